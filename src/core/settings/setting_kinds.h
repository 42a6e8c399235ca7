#pragma once

#include "core/values/setting_kind.h"
#include "core/values/value_rules.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace tarnex {

class SettingsAccess;
struct Binding;
struct ConfigTable;
struct ModeRule;
struct NamedCode;
struct RememberedValues;
struct Title;

// What each kind of setting does. Every function here asks the type of the
// setting's kind in setting_kinds.cpp, one type per kind: a new kind is one
// type there and one case of its dispatch.

// What a setting takes, in one word, as the settings listing names it and
// a script may test it: "text", "password", "number" (numberRange says
// which), "flag", "choice" (one of a few values: the game type, the voice
// quality, the friendly-fire mode) or "rotation". `content` tells the text
// boxes apart.
QString kindName(SettingKind kind, Content content);

// The value a file's line writes for a setting of `kind` whose control is
// `control` (the game-type and voice-quality lines write the remembered
// values, the map rotation its text or checked maps), as the settings and the
// remembered values stand once the writer's steps have run.
QString settingValue(SettingKind kind, const QString &control, const ConfigTable &table,
                     const SettingsAccess &settings, const RememberedValues &remembered);

// The same for a binding, on one line as the file writes it.
QString valueToWrite(const Title &title, const Binding &binding, const SettingsAccess &settings,
                     const RememberedValues &remembered);

// Whether the file's value `written` is the setting that `given` asks for:
// a game-type code or a rotation in any case, a text with its line breaks
// written as blanks, and a rotation's blanks as one.
bool writesSameSetting(SettingKind kind, QStringView written, QStringView given);

// The game type of the title's list with this name, compared exactly as the
// list holds it; null for none.
const NamedCode *gameTypeByName(const ConfigTable &table, QStringView name);

// The game type of a code, in any case: the game compares g_gametype to its
// game-type scripts' names without regard to case, so "SD" plays Search and
// Destroy as "sd" does. Null when the title has no such game type.
const NamedCode *gameTypeByCode(const ConfigTable &table, QStringView code);

// Whether the title's voice-quality list holds this quality.
bool isVoiceQuality(const ConfigTable &table, QStringView quality);

// What the control of a setting holds for a value that a file's line or the
// command line's --set gives it.
struct ControlValue {
    QString text;         // a text box's text, a game type's name, a voice quality, a rotation
    bool checked = false; // a check box
    const NamedCode *gameType = nullptr;
};

// The value the setting's control takes for `value`, by one rule for a file
// and for --set; none when the control cannot hold it. An empty voice
// quality, which a file writes while voice is off, takes an empty text: the
// list keeps its quality. A rotation takes any text without a double quote.
std::optional<ControlValue> controlValue(const ConfigTable &table, SettingKind kind, QStringView value);

// Puts a control value into the binding's control (and for friendly fire
// the chosen mode into the list beside it); a rotation is set as its text,
// its maps' check boxes checked (setRotationText).
void putControlValue(const ConfigTable &table, const Binding &binding, const ControlValue &value,
                     SettingsAccess &settings);

// Why a file's line cannot put its value into the binding's control, in the
// words of the list of unplaced lines.
QString unplacedReason(const ConfigTable &table, const Binding &binding, QStringView value);

// What the server holds for a file's value that the controls of the binding
// cannot show, when the game reads it all the same (friendly fire beyond its
// modes); none for every other value.
std::optional<Finding> unshownValueFinding(const ConfigTable &table, const Binding &binding, QStringView value);

// Each number a check box with modes writes, from the mode `first` on,
// with the mode it stands for: "0 Off, 1 On, 2 Reflect Damage, 3 Share Damage".
QString modeNumbers(const ModeRule &rule, std::size_t first = 0);

// What the control of a setting of `kind` takes, in the words of a refused
// --set: "takes 0 or 1".
QString takenValues(const ConfigTable &table, SettingKind kind);

// Why the file writes `written` for a setting in place of the value it was
// given, beyond the value itself: a voice quality while voice is off, a max
// rate that Auto Rate computes; empty for none.
QString unwrittenReason(const ConfigTable &table, const Binding &binding, const SettingsAccess &settings,
                        const QString &written);

} // namespace tarnex
