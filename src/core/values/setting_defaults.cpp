#include "core/values/setting_defaults.h"

#include "core/table_text.h"

#include <QSettings>

#include <optional>

namespace tarnex {

namespace {

// The text of a row with a stored key, from settings already open.
QString storedText(const QSettings &stored, const DefaultRow &row)
{
    return stored.value(tableText(row.storedKey), tableText(row.text)).toString();
}

} // namespace

QString defaultText(const DefaultRow &row)
{
    if (!row.storedKey)
        return tableText(row.text);
    return storedText(QSettings(), row);
}

void loadDefaults(std::span<const DefaultRow> rows, SettingsAccess &settings)
{
    // The application's settings, opened once for every row that reads them
    // (opening them looks for the settings files each time).
    std::optional<QSettings> stored;
    for (const DefaultRow &row : rows) {
        const QString control = tableText(row.control);
        if (control.startsWith(u"Check")) {
            settings.setChecked(control, QStringView(row.text) == u"1");
        } else if (control.startsWith(u"Combo")) {
            QStringList items;
            for (const char16_t *item : row.items)
                items.append(tableText(item));
            settings.setItems(control, items);
        } else if (row.storedKey) {
            if (!stored)
                stored.emplace();
            settings.setText(control, storedText(*stored, row));
        } else {
            settings.setText(control, tableText(row.text));
        }
    }
}

} // namespace tarnex
