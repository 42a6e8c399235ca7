#include "core/settings/setting_choices.h"

#include "core/table_text.h"

namespace tarnex {

QStringList settingChoices(const Title &title, const Binding &binding)
{
    return settingChoices(title.config, binding.kind);
}

QStringList settingChoices(const ConfigTable &table, SettingKind kind)
{
    QStringList choices;
    switch (kind) {
    case SettingKind::Flag:
    case SettingKind::WeaponFlag:
        return {QStringLiteral("0"), QStringLiteral("1")};
    case SettingKind::GameTypeCode:
        for (const NamedCode &gameType : table.gameTypes)
            choices.append(tableText(gameType.code));
        return choices;
    case SettingKind::VoiceQuality:
        for (const char16_t *quality : table.voice->qualities)
            choices.append(tableText(quality));
        return choices;
    case SettingKind::FriendlyFire:
        for (std::size_t mode = 0; mode < table.friendlyFire->modes.size(); ++mode)
            choices.append(QString::number(mode));
        return choices;
    case SettingKind::Text:
    case SettingKind::MapRotation:
        return {};
    }
    return {};
}

} // namespace tarnex
