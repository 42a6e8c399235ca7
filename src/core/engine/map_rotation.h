#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace tarnex {

// One map of a rotation and the game type it is played in.
struct RotationEntry {
    QString map;                     // as written: any name, a custom map's too
    std::optional<QString> gameType; // the code as written; none: "map NAME" alone keeps the running one

    friend bool operator==(const RotationEntry &, const RotationEntry &) = default;
};

// The words of a rotation as the server splits them: at every character
// that ends a word of a command (blanks, tabs, control characters, and the
// characters above 0x7F, which the server's signed bytes make separators).
QList<QStringView> rotationWords(QStringView rotation);

// The value of sv_mapRotation as the server plays it on map_rotate: in turn,
// "gametype CODE" sets the game type and "map NAME" starts a map; the two
// words compare without regard to case, and a word that is neither is
// skipped. An entry is a map with the game type named since the map before
// it, if any.
//
// A rotation keeps the text it was read from: an entry that is not changed
// is written back in its own words and spacing, so a rotation read and
// written with no change gives the same text. A new or changed entry is
// written "gametype CODE map NAME " (or "map NAME "), as the windows write
// their rotation.
class MapRotation {
public:
    MapRotation() = default;
    static MapRotation fromText(QStringView text);

    QString text() const;
    const QList<RotationEntry> &entries() const { return m_entries; }
    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }

    void append(const RotationEntry &entry);
    void replace(qsizetype index, const RotationEntry &entry);
    void removeAt(qsizetype index);
    void move(qsizetype from, qsizetype to);
    // Removes every entry of the map, its name compared without regard to case.
    void removeMap(QStringView map);
    // The entries of another list, each keeping its own words where it is
    // one of this rotation's entries, unchanged.
    void setEntries(const QList<RotationEntry> &entries);

private:
    QString m_leading;          // what stands before the first entry
    QList<RotationEntry> m_entries;
    QList<QString> m_written;   // each entry's text as read, up to the next entry; empty once changed
};

// What the server plays nothing from in a rotation text, in the order of the
// text: the words that are neither "gametype CODE" nor "map NAME", and a last
// "gametype" or "map" with nothing after it.
struct UnplayedWords {
    QList<QStringView> skipped;   // "level", "mp_brecourt" of "gametype  map mp_brecourt"
    QStringView endsWithoutName;  // "gametype" or "map" as written; empty when the text does not
};
UnplayedWords unplayedWords(QStringView rotation);

} // namespace tarnex
