#include "core/settings/setting_changes.h"

#include "core/settings/nearest_name.h"
#include "core/table_text.h"

#include <QStringList>

namespace tarnex {

std::optional<SettingChange> settingChange(QStringView assignment)
{
    const qsizetype equals = assignment.indexOf(u'=');
    if (equals <= 0)
        return std::nullopt;
    return SettingChange{assignment.left(equals).toString(), assignment.mid(equals + 1).toString()};
}

QString applyChange(const Title &title, const Binding &binding, const QString &value,
                    SettingsAccess &settings)
{
    const std::optional<ControlValue> placed = controlValue(title.config, binding.kind, value);
    if (!placed)
        return takenValues(title.config, binding.kind);
    putControlValue(title.config, binding, *placed, settings);
    return {};
}

QString unwrittenChange(const Title &title, const Binding &binding, const QString &value,
                        const SettingsAccess &settings, const RememberedValues &remembered)
{
    const QString written = writtenValue(title, binding, settings, remembered);
    if (writesSameSetting(binding.kind, written, value))
        return {};
    const ConfigTable &table = title.config;
    switch (binding.kind) {
    case SettingKind::VoiceQuality:
        if (!settings.isChecked(tableText(table.voice->voiceCheck)))
            return QStringLiteral("the file writes a voice quality only while voice is on");
        break;
    case SettingKind::Text:
        if (binding.control == QStringView(table.maxRate.rateBox)
            && settings.isChecked(tableText(table.maxRate.autoRateCheck)))
            return QStringLiteral("Auto Rate computes the max rate: %1").arg(written);
        break;
    default:
        break;
    }
    return QStringLiteral("the file writes \"%1\" instead").arg(written);
}

QString nearestVariable(const Title &title, QStringView name)
{
    return nearestName(name, settingVariableNames(title));
}

} // namespace tarnex
