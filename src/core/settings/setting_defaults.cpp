/*
 * Fills the settings with a title's default rows, each row's control name telling whether it is a
 * check box, a list or a text box; a text box's default may come from the application's stored
 * settings.
 */
#include "core/settings/setting_defaults.h"
#include "core/titles/table_text.h"

#include <QSettings>

namespace tarnex {

QString defaultText(const DefaultRow &row)
{
    const QString builtIn = tableText(row.text);
    // A row without a stored key always gives its built-in text; with one, the stored value wins,
    // and the built-in text is only the fallback when nothing is stored.
    if (!row.storedKey)
        return builtIn;
    return QSettings().value(tableText(row.storedKey), builtIn).toString();
}

void loadDefaults(std::span<const DefaultRow> rows, SettingsAccess &settings)
{
    for (const DefaultRow &row : rows) {
        const QString control = tableText(row.control);
        // The control's name prefix picks how the row is applied: a check box is checked only when
        // the row's raw text is exactly "1".
        if (control.startsWith(u"Check")) {
            settings.setChecked(control, QStringView(row.text) == u"1");
        } else if (control.startsWith(u"Combo")) {
            QStringList items;
            for (const char16_t *item : row.items)
                items.append(tableText(item));
            settings.setItems(control, items);
        } else {
            settings.setText(control, defaultText(row));
        }
    }
}

} // namespace tarnex
