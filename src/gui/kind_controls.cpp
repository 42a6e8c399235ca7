/*
 * Maps each setting kind to what the window does with its controls, and lists the controls to
 * reset when a setting is left unset.
 */
#include "gui/kind_controls.h"

#include "core/titles/control_binding.h"
#include "core/table_text.h"
#include "core/titles/title.h"

namespace tarnex {

KindControls kindControls(SettingKind kind)
{
    // There is no default case, so a new SettingKind with no case here draws the compiler's switch
    // warning. The return after the switch covers values outside the enumerators.
    switch (kind) {
    case SettingKind::Text:
        return {.markedTextBox = true};
    case SettingKind::Flag:
    case SettingKind::WeaponFlag:
    case SettingKind::GameTypeCode:
    case SettingKind::VoiceQuality:
        return {};
    case SettingKind::MapRotation:
        return {.rotation = true};
    case SettingKind::FriendlyFire:
        return {.modeList = true};
    }
    return {};
}

QStringList controlsLeftUnset(const Title &title, const Binding &binding)
{
    QStringList controls = controlsOfBinding(title, binding);
    // Only the FriendlyFire kind gets here, and it reads the title's friendlyFire config to add
    // the mode combo's name.
    if (kindControls(binding.kind).modeList)
        controls.append(tableText(title.config.friendlyFire->modeCombo));
    return controls;
}

} // namespace tarnex
