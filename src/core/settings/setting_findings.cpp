#include "core/settings/setting_findings.h"

#include "core/titles/control_binding.h"

namespace tarnex {

QList<SettingFinding> settingFindings(const Title &title, const SettingsAccess &settings)
{
    return settingFindings(title, settings, [](const QString &) { return true; });
}

QList<SettingFinding> settingFindings(const Title &title, const SettingsAccess &settings,
                                      const HoldsValue &holdsValue)
{
    QList<SettingFinding> found;
    for (const Binding &binding : title.bindings) {
        if (binding.kind != SettingKind::Text || !holdsValue(binding.control))
            continue;
        const QString value = settings.text(binding.control);
        const ValueForm form = binding.quoted ? ValueForm::Quoted : ValueForm::Bare;
        for (const Finding &finding : valueFindings(binding.variable, value, form, binding.content))
            found.append({binding.control, binding.variable, value, finding});
    }
    // The players box is the one the max rate is shared by; every other box
    // of player slots holds private slots, which must leave room for the
    // public.
    const Binding *players = bindingOfControl(title, title.config.maxRate.playersBox);
    if (!players || !holdsValue(players->control))
        return found;
    const QString playerSlots = settings.text(players->control);
    for (const Binding &binding : title.bindings) {
        if (&binding == players || binding.kind != SettingKind::Text || binding.content != Content::PlayerSlots
            || !holdsValue(binding.control))
            continue;
        const QString privateSlots = settings.text(binding.control);
        if (const auto finding = privateSlotsFinding(playerSlots, privateSlots))
            found.append({binding.control, binding.variable, privateSlots, *finding});
    }
    return found;
}

} // namespace tarnex
