/*
 * Handles setting changes that a script gives as NAME=VALUE: splitting them, placing the value in
 * its control, explaining when a save writes something else, and suggesting the nearest variable
 * for an unknown name.
 */
#include "core/settings/setting_changes.h"

#include "core/settings/nearest_name.h"
#include "core/table_text.h"

#include <QStringList>

namespace tarnex {

std::optional<SettingChange> settingChange(QStringView assignment)
{
    const qsizetype equals = assignment.indexOf(u'=');
    // Both -1 (no "=") and 0 ("=x", with no name) fail. Only the first "=" splits, so "a=b=c"
    // gives the value "b=c", and "a=" gives an empty value.
    if (equals <= 0)
        return std::nullopt;
    return SettingChange{assignment.left(equals).toString(), assignment.mid(equals + 1).toString()};
}

QString applyChange(const Title &title, const Binding &binding, const QString &value,
                    SettingsAccess &settings)
{
    const std::optional<ControlValue> placed = controlValue(title.config, binding.kind, value);
    // For a value the kind cannot take, the text of the values it does take serves as the reason.
    if (!placed)
        return takenValues(title.config, binding.kind);
    putControlValue(title.config, binding, *placed, settings);
    return {};
}

QString unwrittenChange(const Title &title, const Binding &binding, const QString &value,
                        const SettingsAccess &settings, const RememberedValues &remembered)
{
    const QString written = valueToWrite(title, binding, settings, remembered);
    // A match means nothing to report. Otherwise the config's own reason comes first, and only
    // without one is the written value quoted.
    if (writesSameSetting(binding.kind, written, value))
        return {};
    if (QString reason = unwrittenReason(title.config, binding, settings, written); !reason.isEmpty())
        return reason;
    return QStringLiteral("the file writes \"%1\" instead").arg(written);
}

QString nearestVariable(const Title &title, QStringView name)
{
    return nearestName(name, settingVariableNames(title));
}

} // namespace tarnex
