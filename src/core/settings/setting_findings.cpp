#include "core/settings/setting_findings.h"

#include "core/titles/control_binding.h"

namespace tarnex {
namespace {

// The built-in text of a box whose default may be stored in the
// application's settings (the passwords); null for any other box.
const char16_t *builtInDefault(const Title &title, QStringView control)
{
    for (const DefaultRow &row : title.defaults) {
        if (row.storedKey && control == QStringView(row.control))
            return row.text;
    }
    return nullptr;
}

} // namespace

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
        if (binding.content != Content::Password)
            continue;
        if (const char16_t *builtIn = builtInDefault(title, binding.control)) {
            if (const auto finding = builtInPasswordFinding(value, builtIn))
                found.append({binding.control, binding.variable, value, *finding});
        }
    }
    // The players box is the one the max rate is shared by; every other box
    // of player slots holds private slots, which must leave room for the
    // public.
    const Binding *players = bindingOfControl(title, title.config.maxRate.playersBox);
    if (!players)
        return found;
    const QString playerSlots = settings.text(players->control);
    for (const Binding &binding : title.bindings) {
        if (&binding == players || binding.kind != SettingKind::Text || binding.content != Content::PlayerSlots)
            continue;
        const QString privateSlots = settings.text(binding.control);
        if (const auto finding = privateSlotsFinding(playerSlots, privateSlots))
            found.append({binding.control, binding.variable, privateSlots, *finding});
    }
    return found;
}

} // namespace tarnex
