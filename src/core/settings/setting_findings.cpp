#include "core/settings/setting_findings.h"

namespace tarnex {

QList<SettingFinding> settingFindings(const Title &title, const SettingsAccess &settings)
{
    QList<SettingFinding> found;
    for (const Binding &binding : title.bindings) {
        if (binding.kind != SettingKind::Text)
            continue;
        const QString value = settings.text(binding.control);
        const ValueForm form = binding.quoted ? ValueForm::Quoted : ValueForm::Bare;
        for (const Finding &finding : valueFindings(binding.variable, value, form, binding.content))
            found.append({binding.control, binding.variable, value, finding});
    }
    const Binding *players = title.binding(u"sv_maxclients");
    const Binding *privateSlots = title.binding(u"sv_privateclients");
    if (players && privateSlots) {
        const QString privateValue = settings.text(privateSlots->control);
        if (const auto finding = privateSlotsFinding(settings.text(players->control), privateValue))
            found.append({privateSlots->control, privateSlots->variable, privateValue, *finding});
    }
    return found;
}

} // namespace tarnex
