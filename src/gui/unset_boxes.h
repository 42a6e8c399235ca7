#pragma once

#include "core/titles/title.h"
#include "core/values/settings_access.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

namespace tarnex {

class FormWindow;

// The boxes of the settings that an opened file does not set: the server
// keeps its own value for them. Such a text box or list holds no text and
// shows the window's default as grey placeholder text; such a check box shows
// its third, partial state; the tooltip and the description for screen
// readers say so. The box still stands for that default, which stays among
// the session's values where the writer's steps need it (the players box
// that Auto Rate shares the rate by). Typing in such a box, choosing from such a
// list or clicking such a check box sets the setting: its boxes show values
// of their own again. While a file is open, the context menu of a box that
// is set offers to leave its setting unset again.
class UnsetBoxes : public QObject {
    Q_OBJECT
public:
    // `values` are the settings' values, which the boxes show: an unset box
    // stands for its value there.
    UnsetBoxes(FormWindow &window, const Title &title, const SettingsAccess &values);

    // Every box shows a value of its own again, the one it stood for.
    void setAll();
    // The boxes of `controls` become unset, in that order, each standing for
    // its value; a control without a box is passed over.
    void unsetBoxesOf(const QStringList &controls);

    bool isUnset(const QString &control) const { return m_unset.contains(control); }
    // The value an unset box stands for changed; it stays unset and its
    // placeholder shows the new value.
    void showStoodFor(const QString &control);

    // What an unset box's tooltip and description say first.
    static QString notSetText();
    // The context menu's entry that leaves a set box unset.
    static QString leaveUnsetText();

    // Whether the context menus of set boxes offer leaveUnsetText: while a
    // file is open, whose commands a save can remove.
    void offerLeavingUnset(bool offered) { m_offerLeavingUnset = offered; }

signals:
    // The admin set a setting that the file does not set.
    void settingSet(const Binding &binding);
    // The admin asked to leave a setting unset, from the context menu of one
    // of its boxes.
    void leaveUnsetAsked(const Binding &binding);

private:
    // The box's context menu: the box's own entries (cut, copy, paste of a
    // text box), and leaveUnsetText while it is offered.
    void addContextMenu(QWidget *widget, const QString &control);
    void setByAdmin(const QString &control);
    void unset(const QString &control);
    // The box shows a value of its own again: the one it stood for, unless
    // the admin's own typing or click put one there.
    void setAgain(const QString &control, bool byAdmin);

    // What an unset box says of itself while it is set.
    struct SetBoxTexts {
        QString toolTip;
        QString description;
    };
    FormWindow &m_window;
    const Title &m_title;
    const SettingsAccess &m_values;
    QHash<QString, const Binding *> m_bindingOf; // by control
    QHash<QString, SetBoxTexts> m_unset;         // the unset boxes, by control
    bool m_offerLeavingUnset = false;
};

} // namespace tarnex
