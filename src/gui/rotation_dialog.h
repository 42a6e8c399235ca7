#pragma once

#include "core/engine/map_rotation.h"
#include "core/titles/config_table.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarnex {

// The rotation editor: the entries of a map rotation in the order the server
// plays them, each a map (one of the title's or any name typed) and its game
// type (one of the title's, "keep the running one" or any code typed). A map
// of the title shows as the Maps tab names it, its place and its map name
// ("Toujane, Tunisia (mp_toujane)"). Add, Remove, Move Up, Move Down and
// dragging an entry change the order; OK applies, Cancel leaves the rotation
// as it was. A warning under the entries says what the server loses of a
// rotation too long for its line.
class RotationDialog : public QDialog {
    Q_OBJECT
public:
    // `newGameType` is the game type of an added entry: the game-type list's.
    // `mapCaptions` are the captions of the maps' check boxes, in the order
    // of the table's maps.
    RotationDialog(const ConfigTable &table, const MapRotation &rotation, const QString &newGameType,
                   const QStringList &mapCaptions, QWidget *parent = nullptr);

    // The rotation the entries make; unchanged entries keep their words.
    MapRotation rotation() const;

    // What the game-type column shows for an entry that keeps the running game type.
    static QString keepsRunningGameType();

private:
    void addEntry();
    void removeEntry();
    void moveEntry(int by);
    void followCurrentEntry();
    QTreeWidgetItem *makeItem(const RotationEntry &entry) const;
    // A map as the entries show it: with its place when it is one of the
    // title's maps.
    QString shownMap(const QString &map) const;

    const ConfigTable &m_table;
    QStringList m_mapCaptions;
    MapRotation m_rotation;
    QString m_newGameType;
    QString m_firstMap;
    QTreeWidget *m_entries;
    QPushButton *m_remove;
    QPushButton *m_moveUp;
    QPushButton *m_moveDown;

    // The warning of a rotation longer than its line.
    void followLength();
    QWidget *m_lineCut = nullptr;
    QLabel *m_lineCutText = nullptr;
};

} // namespace tarnex
