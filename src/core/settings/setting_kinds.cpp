#include "core/settings/setting_kinds.h"

#include "core/engine/config_lines.h"
#include "core/engine/map_rotation.h"
#include "core/settings/rotation_text.h"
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

// Why a rotation text cannot be set: the file writes it between double quotes.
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

// What each kind of setting does, one type per kind. Every type answers
// every question below; the public functions at the end ask the kind's type
// through withKind, whose switch names every kind, so that a kind added to
// SettingKind fails to build until it has a type here, and a type that
// misses a question fails to build where the question is asked.
//
// The questions:
//   name(content)                     the one word of the settings listing
//   written(table, control, settings, remembered)
//                                     the value the file's line writes
//   writesSame(written, given)        whether the file's value is the given one
//   choices(table)                    the values it takes when it takes one of a few
//   controlValue(table, value)        what its control holds for a value; none if it cannot
//   put(table, binding, value, settings)
//                                     puts that into its control
//   unplacedReason(table, binding, value)
//                                     why a file's value cannot be put there
//   takenValues(table)                what it takes, in the words of a refused --set
//   unshownValue(table, value)        a finding for a value the server reads but no control shows
//   unwrittenReason(table, binding, settings)
//                                     why the file writes another value than the one given

struct TextKind {
    static QString name(Content content)
    {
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
        return {};
    }
    static QString written(const ConfigTable &, const QString &control, const SettingsAccess &settings,
                           const RememberedValues &)
    {
        return settings.text(control);
    }
    static bool writesSame(QStringView written, QStringView given) { return written == withoutLineBreaks(given); }
    static QStringList choices(const ConfigTable &) { return {}; }
    static std::optional<ControlValue> controlValue(const ConfigTable &, QStringView value)
    {
        return ControlValue{value.toString()};
    }
    static void put(const ConfigTable &, const Binding &binding, const ControlValue &value, SettingsAccess &settings)
    {
        settings.setText(binding.control, value.text);
    }
    static QString unplacedReason(const ConfigTable &, const Binding &, QStringView) { return {}; }
    static QString takenValues(const ConfigTable &) { return {}; }
    static std::optional<Finding> unshownValue(const ConfigTable &, QStringView) { return std::nullopt; }
    static QString unwrittenReason(const ConfigTable &table, const Binding &binding, const SettingsAccess &settings,
                                   const QString &written)
    {
        if (binding.control == QStringView(table.maxRate.rateBox)
            && settings.isChecked(tableText(table.maxRate.autoRateCheck)))
            return QStringLiteral("Auto Rate computes the max rate: %1").arg(written);
        return {};
    }
};

// A check box: a weapon's and any other write the same.
struct FlagKind {
    static QString name(Content) { return QStringLiteral("flag"); }
    static QString written(const ConfigTable &, const QString &control, const SettingsAccess &settings,
                           const RememberedValues &)
    {
        return flagText(settings.isChecked(control));
    }
    static bool writesSame(QStringView written, QStringView given) { return TextKind::writesSame(written, given); }
    static QStringList choices(const ConfigTable &) { return {QStringLiteral("0"), QStringLiteral("1")}; }
    static std::optional<ControlValue> controlValue(const ConfigTable &, QStringView value)
    {
        if (value != u"0" && value != u"1")
            return std::nullopt;
        return ControlValue{{}, value == u"1"};
    }
    static void put(const ConfigTable &, const Binding &binding, const ControlValue &value, SettingsAccess &settings)
    {
        settings.setChecked(binding.control, value.checked);
    }
    static QString unplacedReason(const ConfigTable &, const Binding &binding, QStringView value)
    {
        return QStringLiteral("%1 is a check box, which holds 0 or 1, not \"%2\"").arg(binding.variable, value);
    }
    static QString takenValues(const ConfigTable &) { return QStringLiteral("takes 0 or 1"); }
    static std::optional<Finding> unshownValue(const ConfigTable &, QStringView) { return std::nullopt; }
    static QString unwrittenReason(const ConfigTable &, const Binding &, const SettingsAccess &, const QString &)
    {
        return {};
    }
};

struct GameTypeCodeKind {
    static QString name(Content) { return QStringLiteral("choice"); }
    static QString written(const ConfigTable &, const QString &, const SettingsAccess &,
                           const RememberedValues &remembered)
    {
        return remembered.gameTypeCode;
    }
    static bool writesSame(QStringView written, QStringView given)
    {
        return written.compare(given, Qt::CaseInsensitive) == 0;
    }
    static QStringList choices(const ConfigTable &table)
    {
        QStringList choices;
        for (const NamedCode &gameType : table.gameTypes)
            choices.append(tableText(gameType.code));
        return choices;
    }
    static std::optional<ControlValue> controlValue(const ConfigTable &table, QStringView value)
    {
        if (const NamedCode *gameType = gameTypeByCode(table, value))
            return ControlValue{tableText(gameType->name), false, gameType};
        return std::nullopt;
    }
    static void put(const ConfigTable &, const Binding &binding, const ControlValue &value, SettingsAccess &settings)
    {
        settings.setText(binding.control, value.text);
    }
    static QString unplacedReason(const ConfigTable &, const Binding &binding, QStringView value)
    {
        return QStringLiteral("game type \"%1\" of %2 is not in the game-type list").arg(value, binding.variable);
    }
    static QString takenValues(const ConfigTable &table)
    {
        return QStringLiteral("takes a game-type code: %1").arg(choices(table).join(QLatin1String(", ")));
    }
    static std::optional<Finding> unshownValue(const ConfigTable &, QStringView) { return std::nullopt; }
    static QString unwrittenReason(const ConfigTable &, const Binding &, const SettingsAccess &, const QString &)
    {
        return {};
    }
};

struct VoiceQualityKind {
    static QString name(Content) { return QStringLiteral("choice"); }
    static QString written(const ConfigTable &, const QString &, const SettingsAccess &,
                           const RememberedValues &remembered)
    {
        return remembered.voiceQuality;
    }
    static bool writesSame(QStringView written, QStringView given) { return TextKind::writesSame(written, given); }
    static QStringList choices(const ConfigTable &table)
    {
        QStringList choices;
        for (const char16_t *quality : table.voice->qualities)
            choices.append(tableText(quality));
        return choices;
    }
    // An empty voice quality, which a file writes while voice is off, takes
    // an empty text: the list keeps its quality.
    static std::optional<ControlValue> controlValue(const ConfigTable &table, QStringView value)
    {
        if (value.isEmpty() || isVoiceQuality(table, value))
            return ControlValue{value.toString()};
        return std::nullopt;
    }
    static void put(const ConfigTable &, const Binding &binding, const ControlValue &value, SettingsAccess &settings)
    {
        if (!value.text.isEmpty())
            settings.setText(binding.control, value.text);
    }
    static QString unplacedReason(const ConfigTable &, const Binding &, QStringView value)
    {
        return QStringLiteral("voice quality \"%1\" is not in the quality list").arg(value);
    }
    static QString takenValues(const ConfigTable &table)
    {
        return QStringLiteral("takes one of %1").arg(choices(table).join(QLatin1String(", ")));
    }
    static std::optional<Finding> unshownValue(const ConfigTable &, QStringView) { return std::nullopt; }
    static QString unwrittenReason(const ConfigTable &table, const Binding &, const SettingsAccess &settings,
                                   const QString &)
    {
        if (!settings.isChecked(tableText(table.voice->voiceCheck)))
            return QStringLiteral("the file writes a voice quality only while voice is on");
        return {};
    }
};

struct MapRotationKind {
    static QString name(Content) { return QStringLiteral("rotation"); }
    static QString written(const ConfigTable &table, const QString &, const SettingsAccess &settings,
                           const RememberedValues &remembered)
    {
        return rotationText(table, settings, remembered.gameTypeCode);
    }
    // A rotation's words in any case, its blanks as one.
    static bool writesSame(QStringView written, QStringView given)
    {
        const QList<QStringView> writtenWords = rotationWords(written);
        const QList<QStringView> givenWords = rotationWords(given);
        return std::equal(writtenWords.cbegin(), writtenWords.cend(), givenWords.cbegin(), givenWords.cend(),
                          [](QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; });
    }
    static QStringList choices(const ConfigTable &) { return {}; }
    // Any text without a double quote: the file writes it between them.
    static std::optional<ControlValue> controlValue(const ConfigTable &, QStringView value)
    {
        if (value.contains(u'"'))
            return std::nullopt;
        return ControlValue{value.toString()};
    }
    // Set as the rotation's text, its maps' check boxes checked (setRotationText).
    static void put(const ConfigTable &table, const Binding &, const ControlValue &value, SettingsAccess &settings)
    {
        setRotationText(table, settings, value.text);
    }
    static QString unplacedReason(const ConfigTable &, const Binding &, QStringView) { return rotationRefusal(); }
    static QString takenValues(const ConfigTable &) { return rotationRefusal(); }
    static std::optional<Finding> unshownValue(const ConfigTable &, QStringView) { return std::nullopt; }
    static QString unwrittenReason(const ConfigTable &, const Binding &, const SettingsAccess &, const QString &)
    {
        return {};
    }
};

// The friendly-fire check box and the list of its modes beside it.
struct FriendlyFireKind {
    static QString name(Content) { return QStringLiteral("choice"); }
    static QString written(const ConfigTable &table, const QString &, const SettingsAccess &settings,
                           const RememberedValues &)
    {
        return modeNumber(*table.friendlyFire, settings);
    }
    static bool writesSame(QStringView written, QStringView given) { return TextKind::writesSame(written, given); }
    static QStringList choices(const ConfigTable &table)
    {
        QStringList choices;
        for (std::size_t mode = 0; mode < table.friendlyFire->modes.size(); ++mode)
            choices.append(QString::number(mode));
        return choices;
    }
    // 0 leaves the list as it is: the check box alone is off.
    static std::optional<ControlValue> controlValue(const ConfigTable &table, QStringView value)
    {
        if (const qsizetype mode = modeOfNumber(*table.friendlyFire, value); mode >= 0)
            return ControlValue{mode > 0 ? tableText(table.friendlyFire->modes[std::size_t(mode)]) : QString(),
                                mode > 0};
        return std::nullopt;
    }
    static void put(const ConfigTable &table, const Binding &binding, const ControlValue &value,
                    SettingsAccess &settings)
    {
        settings.setChecked(binding.control, value.checked);
        if (!value.text.isEmpty())
            settings.setText(tableText(table.friendlyFire->modeCombo), value.text);
    }
    static QString unplacedReason(const ConfigTable &table, const Binding &, QStringView value)
    {
        return unknownModeText(*table.friendlyFire, value);
    }
    static QString takenValues(const ConfigTable &table)
    {
        return QStringLiteral("takes a number: %1").arg(modeNumbers(*table.friendlyFire));
    }
    // The game reads a number beyond the modes all the same.
    static std::optional<Finding> unshownValue(const ConfigTable &table, QStringView value)
    {
        if (controlValue(table, value))
            return std::nullopt;
        return Finding{Problem::UnknownMode, Severity::ReadDifferently, unknownModeText(*table.friendlyFire, value)};
    }
    static QString unwrittenReason(const ConfigTable &, const Binding &, const SettingsAccess &, const QString &)
    {
        return {};
    }
};

// Calls ask(KindType{}) with the type of `kind`.
template <typename Ask>
decltype(auto) withKind(SettingKind kind, Ask ask)
{
    switch (kind) {
    case SettingKind::Text:
        return ask(TextKind{});
    case SettingKind::Flag:
    case SettingKind::WeaponFlag:
        return ask(FlagKind{});
    case SettingKind::GameTypeCode:
        return ask(GameTypeCodeKind{});
    case SettingKind::VoiceQuality:
        return ask(VoiceQualityKind{});
    case SettingKind::MapRotation:
        return ask(MapRotationKind{});
    case SettingKind::FriendlyFire:
        return ask(FriendlyFireKind{});
    }
    return ask(TextKind{}); // not reached: every kind has its case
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
    return withKind(kind, [&](auto type) { return decltype(type)::name(content); });
}

QString settingValue(SettingKind kind, const QString &control, const ConfigTable &table,
                     const SettingsAccess &settings, const RememberedValues &remembered)
{
    return withKind(kind, [&](auto type) { return decltype(type)::written(table, control, settings, remembered); });
}

QString valueToWrite(const Title &title, const Binding &binding, const SettingsAccess &settings,
                     const RememberedValues &remembered)
{
    return withoutLineBreaks(settingValue(binding.kind, binding.control, title.config, settings, remembered));
}

bool writesSameSetting(SettingKind kind, QStringView written, QStringView given)
{
    return withKind(kind, [&](auto type) { return decltype(type)::writesSame(written, given); });
}

QStringList settingChoices(const ConfigTable &table, SettingKind kind)
{
    return withKind(kind, [&](auto type) { return decltype(type)::choices(table); });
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
    return withKind(kind, [&](auto type) { return decltype(type)::controlValue(table, value); });
}

void putControlValue(const ConfigTable &table, const Binding &binding, const ControlValue &value,
                     SettingsAccess &settings)
{
    withKind(binding.kind, [&](auto type) { decltype(type)::put(table, binding, value, settings); });
}

QString unplacedReason(const ConfigTable &table, const Binding &binding, QStringView value)
{
    return withKind(binding.kind, [&](auto type) { return decltype(type)::unplacedReason(table, binding, value); });
}

std::optional<Finding> unshownValueFinding(const ConfigTable &table, const Binding &binding, QStringView value)
{
    return withKind(binding.kind, [&](auto type) { return decltype(type)::unshownValue(table, value); });
}

QString takenValues(const ConfigTable &table, SettingKind kind)
{
    return withKind(kind, [&](auto type) { return decltype(type)::takenValues(table); });
}

QString unwrittenReason(const ConfigTable &table, const Binding &binding, const SettingsAccess &settings,
                        const QString &written)
{
    return withKind(binding.kind,
                    [&](auto type) { return decltype(type)::unwrittenReason(table, binding, settings, written); });
}

} // namespace tarnex
