// The window as a view of its session's values: each control shows the value
// of its name, the admin's typing and clicks go into that value, and what the
// session changes (the defaults, an opened file, Auto Rate's rate) shows at
// once. An unset box stands for its value without showing it.

#include "gui/config_window.h"

#include "gui/finding_markers.h"
#include "gui/unset_boxes.h"
#include "core/settings/rotation_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace tarnex {
namespace {

bool holdsItems(const QComboBox &list, const QStringList &items)
{
    if (list.count() != items.size())
        return false;
    for (int i = 0; i < list.count(); ++i) {
        if (list.itemText(i) != items.at(i))
            return false;
    }
    return true;
}

} // namespace

void ConfigWindow::showValue(const QString &name)
{
    const QScopedValueRollback settingControls(m_settingControls, true);
    const SettingsAccess &values = m_session.values();
    QWidget *widget = control(name);
    if (!widget) {
        // A value that no control shows: the rotation's text, whether the
        // file rotates.
        if (name == QStringView(kRotationKey))
            showRotationNote();
        // Nor has it a box whose typing its marker follows.
        if (m_findingMarkers)
            m_findingMarkers->refreshUnlessBatched();
        return;
    }
    auto *list = qobject_cast<QComboBox *>(widget);
    if (list) {
        const QStringList items = m_session.items(name);
        if (!items.isEmpty() && !holdsItems(*list, items)) {
            list->clear();
            list->addItems(items);
            list->setCurrentIndex(isUnset(name) ? -1 : 0);
        }
    }
    if (isUnset(name)) {
        m_unsetBoxes->showStoodFor(name);
        return;
    }
    // A control that shows its value already is left as it is: the admin's
    // own typing comes back here, cursor and all.
    if (auto *box = qobject_cast<QLineEdit *>(widget)) {
        if (box->text() != values.text(name)) {
            box->setText(values.text(name));
            box->setCursorPosition(0);
        }
    } else if (list) {
        const QString text = values.text(name);
        if (list->currentText() != text) {
            const int index = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (index >= 0)
                list->setCurrentIndex(index);
            else
                list->setEditText(text);
        }
    } else if (auto *check = qobject_cast<QCheckBox *>(widget)) {
        check->setChecked(values.isChecked(name));
    }
}

void ConfigWindow::showValues()
{
    for (auto widget = controls().cbegin(); widget != controls().cend(); ++widget)
        showValue(widget.key());
    showRotationNote();
}

void ConfigWindow::takeValueOf(const QString &name)
{
    // What the program shows is the value already; an unset box shows none.
    if (m_settingControls || isUnset(name))
        return;
    SettingsAccess &values = m_session.values();
    QWidget *widget = control(name);
    if (auto *box = qobject_cast<QLineEdit *>(widget))
        values.setText(name, box->text());
    else if (auto *list = qobject_cast<QComboBox *>(widget))
        values.setText(name, list->currentText());
    else if (auto *check = qobject_cast<QCheckBox *>(widget))
        values.setChecked(name, check->isChecked());
}

void ConfigWindow::followChangesOfControls()
{
    // Each change the admin makes goes into the values at once, before
    // anything that reads them hears of it (the markers, the rotation's
    // view), and shows in the modified marker; what the program puts into
    // the controls is followed once it is all in place.
    for (auto widget = controls().cbegin(); widget != controls().cend(); ++widget) {
        const QString name = widget.key();
        const auto changed = [this, name] {
            takeValueOf(name);
            if (!m_settingControls)
                updateModifiedMarker();
        };
        if (auto *box = qobject_cast<QLineEdit *>(widget.value()))
            connect(box, &QLineEdit::textChanged, this, changed);
        else if (auto *list = qobject_cast<QComboBox *>(widget.value()))
            connect(list, &QComboBox::currentTextChanged, this, changed);
        else if (auto *check = qobject_cast<QCheckBox *>(widget.value())) {
            // Those who follow the map boxes hear `toggled`; the partial
            // state of an unset box tells `stateChanged` alone.
            connect(check, &QCheckBox::toggled, this, changed);
            connect(check, &QCheckBox::stateChanged, this, changed);
        }
    }
}

} // namespace tarnex
