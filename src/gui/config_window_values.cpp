// The window as the store of its settings: each setting by the name of its
// control, a box the admin left unset holding its value aside, and the
// settings no control shows (the rotation's text) held in memory.

#include "gui/config_window.h"

#include "gui/finding_markers.h"
#include "gui/unset_boxes.h"
#include "core/settings/rotation_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace tarnex {

QString ConfigWindow::text(const QString &name) const
{
    if (isUnset(name))
        return m_unsetBoxes->heldText(name);
    if (auto *box = control<QLineEdit>(name))
        return box->text();
    if (auto *combo = control<QComboBox>(name))
        return combo->currentText();
    return m_heldSettings.text(name);
}

bool ConfigWindow::isChecked(const QString &name) const
{
    if (isUnset(name))
        return m_unsetBoxes->heldChecked(name);
    if (auto *check = control<QCheckBox>(name))
        return check->isChecked();
    return m_heldSettings.isChecked(name);
}

void ConfigWindow::setText(const QString &name, const QString &text)
{
    const QScopedValueRollback settingControls(m_settingControls, true);
    if (isUnset(name)) {
        m_unsetBoxes->holdText(name, text);
        return;
    }
    if (!control(name)) {
        m_heldSettings.setText(name, text);
        if (name == QStringView(kRotationKey))
            showRotationNote();
        // A held setting has no box whose typing its marker follows.
        if (m_findingMarkers)
            m_findingMarkers->refreshUnlessHeld();
    } else if (auto *box = control<QLineEdit>(name)) {
        box->setText(text);
        box->setCursorPosition(0);
    } else if (auto *combo = control<QComboBox>(name)) {
        combo->setEditText(text);
    }
}

void ConfigWindow::setChecked(const QString &name, bool checked)
{
    const QScopedValueRollback settingControls(m_settingControls, true);
    if (isUnset(name)) {
        m_unsetBoxes->holdChecked(name, checked);
        return;
    }
    if (auto *check = control<QCheckBox>(name))
        check->setChecked(checked);
    else if (!control(name))
        m_heldSettings.setChecked(name, checked);
}

void ConfigWindow::setItems(const QString &name, const QStringList &items)
{
    const QScopedValueRollback settingControls(m_settingControls, true);
    if (auto *combo = control<QComboBox>(name)) {
        combo->clear();
        combo->addItems(items);
        combo->setCurrentIndex(isUnset(name) ? -1 : 0);
    }
    if (isUnset(name))
        m_unsetBoxes->holdText(name, items.value(0));
}

} // namespace tarnex
