#include "core/settings/setting_kinds.h"

#include "core/engine/config_lines.h"
#include "core/engine/map_rotation.h"
#include "core/settings/held_rotation.h"
#include "core/settings/setting_choices.h"
#include "core/table_text.h"
#include "core/titles/title.h"
#include "core/values/numbers.h"
#include "core/values/remembered_values.h"
#include "core/values/settings_access.h"

#include <QStringList>

#include <algorithm>

namespace tarnex {
namespace {

QString flagText(bool checked)
{
    return checked ? QStringLiteral("1") : QStringLiteral("0");
}

// Why a rotation text cannot be held: the file writes it between double quotes.
QString rotationRefusal()
{
    return QStringLiteral("a rotation holds no double quote");
}

// The number a check box with modes writes: 0 unchecked, else the place of
// the chosen mode, the first mode and an unknown text writing 1.
QString modeNumber(const ModeRule &rule, const SettingsAccess &settings)
{
    if (!settings.isChecked(tableText(rule.check)))
        return flagText(false);
    const QString chosen = settings.text(tableText(rule.modeCombo));
    for (std::size_t mode = 1; mode < rule.modes.size(); ++mode) {
        if (chosen == QStringView(rule.modes[mode]))
            return QString::number(mode);
    }
    return flagText(true);
}

// The mode of a number that a file or --set gives: "0" to the last place of
// the list, in digits alone; -1 for any other text.
qsizetype modeOfNumber(const ModeRule &rule, QStringView value)
{
    if (value.size() != 1 || !isAsciiDigit(value[0]))
        return -1;
    const qsizetype mode = value[0].unicode() - u'0';
    return mode < qsizetype(rule.modes.size()) ? mode : -1;
}

QString unknownModeText(const ModeRule &rule, QStringView value)
{
    return QStringLiteral("The server holds %1, but the game knows only 0 to %2 (%3); use one of those.")
        .arg(value.toString(), QString::number(rule.modes.size() - 1), modeNumbers(rule));
}

} // namespace

QString modeNumbers(const ModeRule &rule, std::size_t first)
{
    QStringList numbers;
    for (std::size_t mode = first; mode < rule.modes.size(); ++mode)
        numbers.append(QString::number(mode) + u' ' + tableText(rule.modes[mode]));
    return numbers.join(QLatin1String(", "));
}

QString kindName(SettingKind kind, Content content)
{
    switch (kind) {
    case SettingKind::Text:
        switch (content) {
        case Content::Text:
        case Content::Address:
            return QStringLiteral("text");
        case Content::Password:
            return QStringLiteral("password");
        case Content::WholeNumber:
        case Content::DecimalNumber:
        case Content::Port:
        case Content::PlayerSlots:
            return QStringLiteral("number");
        case Content::Flag:
            return QStringLiteral("flag");
        }
        break;
    case SettingKind::Flag:
    case SettingKind::WeaponFlag:
        return QStringLiteral("flag");
    case SettingKind::GameTypeCode:
    case SettingKind::VoiceQuality:
    case SettingKind::FriendlyFire:
        return QStringLiteral("choice");
    case SettingKind::MapRotation:
        return QStringLiteral("rotation");
    }
    return {};
}

QString settingValue(SettingKind kind, const QString &control, const ConfigTable &table,
                     const SettingsAccess &settings, const RememberedValues &remembered)
{
    switch (kind) {
    case SettingKind::Text:
        return settings.text(control);
    case SettingKind::Flag:
    case SettingKind::WeaponFlag:
        return flagText(settings.isChecked(control));
    case SettingKind::GameTypeCode:
        return remembered.gameTypeCode;
    case SettingKind::VoiceQuality:
        return remembered.voiceQuality;
    case SettingKind::MapRotation:
        return heldRotationText(table, settings, remembered.gameTypeCode);
    case SettingKind::FriendlyFire:
        return modeNumber(*table.friendlyFire, settings);
    }
    return {};
}

QString writtenValue(const Title &title, const Binding &binding, const SettingsAccess &settings,
                     const RememberedValues &remembered)
{
    return withoutLineBreaks(settingValue(binding.kind, binding.control, title.config, settings, remembered));
}

bool writesSameSetting(SettingKind kind, QStringView written, QStringView given)
{
    switch (kind) {
    case SettingKind::GameTypeCode:
        return written.compare(given, Qt::CaseInsensitive) == 0;
    case SettingKind::MapRotation: {
        const QList<QStringView> writtenWords = rotationWords(written);
        const QList<QStringView> givenWords = rotationWords(given);
        return std::equal(writtenWords.cbegin(), writtenWords.cend(), givenWords.cbegin(), givenWords.cend(),
                          [](QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; });
    }
    default:
        return written == withoutLineBreaks(given);
    }
}

const NamedCode *gameTypeByName(const ConfigTable &table, QStringView name)
{
    for (const NamedCode &gameType : table.gameTypes) {
        if (name == QStringView(gameType.name))
            return &gameType;
    }
    return nullptr;
}

const NamedCode *gameTypeByCode(const ConfigTable &table, QStringView code)
{
    for (const NamedCode &gameType : table.gameTypes) {
        if (code.compare(QStringView(gameType.code), Qt::CaseInsensitive) == 0)
            return &gameType;
    }
    return nullptr;
}

bool isVoiceQuality(const ConfigTable &table, QStringView quality)
{
    if (!table.voice)
        return false;
    for (const char16_t *known : table.voice->qualities) {
        if (quality == QStringView(known))
            return true;
    }
    return false;
}

std::optional<ControlValue> controlValue(const ConfigTable &table, SettingKind kind, QStringView value)
{
    switch (kind) {
    case SettingKind::Text:
        return ControlValue{value.toString()};
    case SettingKind::Flag:
    case SettingKind::WeaponFlag:
        if (value != u"0" && value != u"1")
            return std::nullopt;
        return ControlValue{{}, value == u"1"};
    case SettingKind::GameTypeCode:
        if (const NamedCode *gameType = gameTypeByCode(table, value))
            return ControlValue{tableText(gameType->name), false, gameType};
        return std::nullopt;
    case SettingKind::VoiceQuality:
        if (value.isEmpty() || isVoiceQuality(table, value))
            return ControlValue{value.toString()};
        return std::nullopt;
    case SettingKind::FriendlyFire:
        // 0 leaves the list as it is: the check box alone is off.
        if (const qsizetype mode = modeOfNumber(*table.friendlyFire, value); mode >= 0)
            return ControlValue{mode > 0 ? tableText(table.friendlyFire->modes[std::size_t(mode)]) : QString(),
                                mode > 0};
        return std::nullopt;
    case SettingKind::MapRotation:
        if (value.contains(u'"'))
            return std::nullopt;
        return ControlValue{value.toString()};
    }
    return std::nullopt;
}

void putControlValue(const ConfigTable &table, const Binding &binding, const ControlValue &value,
                     SettingsAccess &settings)
{
    switch (binding.kind) {
    case SettingKind::FriendlyFire:
        settings.setChecked(binding.control, value.checked);
        if (!value.text.isEmpty())
            settings.setText(tableText(table.friendlyFire->modeCombo), value.text);
        break;
    case SettingKind::Flag:
    case SettingKind::WeaponFlag:
        settings.setChecked(binding.control, value.checked);
        break;
    case SettingKind::VoiceQuality:
        if (!value.text.isEmpty())
            settings.setText(binding.control, value.text);
        break;
    case SettingKind::Text:
    case SettingKind::GameTypeCode:
        settings.setText(binding.control, value.text);
        break;
    case SettingKind::MapRotation:
        holdRotation(table, settings, value.text);
        break;
    }
}

QString unplacedReason(const ConfigTable &table, const Binding &binding, QStringView value)
{
    switch (binding.kind) {
    case SettingKind::FriendlyFire:
        return unknownModeText(*table.friendlyFire, value);
    case SettingKind::Flag:
    case SettingKind::WeaponFlag:
        return QStringLiteral("%1 is a check box, which holds 0 or 1, not \"%2\"").arg(binding.variable, value);
    case SettingKind::GameTypeCode:
        return QStringLiteral("game type \"%1\" of %2 is not in the game-type list").arg(value, binding.variable);
    case SettingKind::VoiceQuality:
        return QStringLiteral("voice quality \"%1\" is not in the quality list").arg(value);
    case SettingKind::MapRotation:
        return rotationRefusal();
    case SettingKind::Text:
        break;
    }
    return {};
}

std::optional<Finding> unshownValueFinding(const ConfigTable &table, const Binding &binding, QStringView value)
{
    if (binding.kind != SettingKind::FriendlyFire || controlValue(table, binding.kind, value))
        return std::nullopt;
    return Finding{Problem::UnknownMode, Severity::ReadDifferently, unknownModeText(*table.friendlyFire, value)};
}

QString takenValues(const ConfigTable &table, SettingKind kind)
{
    const auto choices = [&] { return settingChoices(table, kind).join(QLatin1String(", ")); };
    switch (kind) {
    case SettingKind::Flag:
    case SettingKind::WeaponFlag:
        return QStringLiteral("takes 0 or 1");
    case SettingKind::GameTypeCode:
        return QStringLiteral("takes a game-type code: %1").arg(choices());
    case SettingKind::VoiceQuality:
        return QStringLiteral("takes one of %1").arg(choices());
    case SettingKind::FriendlyFire:
        return QStringLiteral("takes a number: %1").arg(modeNumbers(*table.friendlyFire));
    case SettingKind::MapRotation:
        return rotationRefusal();
    case SettingKind::Text:
        break;
    }
    return {};
}

} // namespace tarnex
