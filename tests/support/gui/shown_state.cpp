/*
 * Captures what a configuration window shows and holds as a map of labelled strings, and lists the
 * differences between two such maps. shownState describes each line edit, check box, combo box and
 * push button, adds a value entry taken from the window's settings, then adds window-wide entries.
 * stateDifferences compares two maps key by key, so a test can report every mismatch at once.
 */
#include "support/gui/shown_state.h"

#include "core/settings/rotation_text.h"
#include "core/table_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace tarnex::testing {
namespace {

// Any other widget type gives an empty string, which shownState then leaves out.
QString shownOf(const QWidget *widget)
{
    if (const auto *box = qobject_cast<const QLineEdit *>(widget))
        return QStringLiteral("text '%1', placeholder '%2'").arg(box->text(), box->placeholderText());
    if (const auto *check = qobject_cast<const QCheckBox *>(widget))
        return QStringLiteral("state %1").arg(int(check->checkState()));
    if (const auto *list = qobject_cast<const QComboBox *>(widget)) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items.append(list->itemText(i));
        // A combo box that is not editable has no line edit, so its placeholder shows as empty.
        const QString placeholder = list->lineEdit() ? list->lineEdit()->placeholderText() : QString();
        return QStringLiteral("item %1 of [%2], text '%3', placeholder '%4'")
            .arg(QString::number(list->currentIndex()), items.join(u'|'), list->currentText(), placeholder);
    }
    if (const auto *button = qobject_cast<const QPushButton *>(widget))
        return QStringLiteral("caption '%1', %2").arg(button->text(),
                                                      button->isEnabled() ? QStringLiteral("enabled")
                                                                          : QStringLiteral("disabled"));
    return {};
}

} // namespace

QMap<QString, QString> shownState(const ConfigWindow &window)
{
    QMap<QString, QString> state;
    for (auto control = window.controls().cbegin(); control != window.controls().cend(); ++control) {
        const QString shown = shownOf(control.value());
        if (shown.isEmpty())
            continue;
        state.insert(control.key(), shown);
        // What the window's settings read, an unset box's held value included.
        state.insert(control.key() + QStringLiteral(" value"),
                     QStringLiteral("%1 '%2' %3")
                         .arg(window.isUnset(control.key()) ? QStringLiteral("unset") : QStringLiteral("set"),
                              window.values().text(control.key()),
                              window.values().isChecked(control.key()) ? QStringLiteral("checked")
                                                              : QStringLiteral("unchecked")));
    }
    // The window-wide keys contain blanks, which sets them apart from the plain control names
    // above.
    state.insert(QStringLiteral("remembered game type"), window.remembered().gameTypeCode);
    state.insert(QStringLiteral("remembered voice quality"), window.remembered().voiceQuality);
    state.insert(QStringLiteral("rotation text"), window.values().text(tableText(kRotationKey)));
    state.insert(QStringLiteral("runs map_rotate"),
                 window.values().isChecked(tableText(kRotatesKey)) ? QStringLiteral("yes") : QStringLiteral("no"));
    state.insert(QStringLiteral("window caption"), window.windowTitle());
    state.insert(QStringLiteral("unsaved changes"),
                 window.hasUnsavedChanges() ? QStringLiteral("yes") : QStringLiteral("no"));
    return state;
}

QStringList stateDifferences(const QMap<QString, QString> &actual, const QMap<QString, QString> &expected)
{
    QStringList keys = actual.keys() + expected.keys();
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    QStringList differences;
    for (const QString &key : keys) {
        const QString a = actual.value(key, QStringLiteral("<none>"));
        const QString b = expected.value(key, QStringLiteral("<none>"));
        // For example, key X with actual 'a' and expected 'b' gives X: 'a' != 'b'.
        if (a != b)
            differences.append(QStringLiteral("%1: '%2' != '%3'").arg(key, a, b));
    }
    return differences;
}

} // namespace tarnex::testing
