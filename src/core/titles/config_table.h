#pragma once

#include "core/file/config_lines.h"
#include "core/settings/setting_kind.h"
#include "core/settings/value_rules.h"

#include <QString>

#include <array>
#include <cstddef>
#include <span>

namespace tarnex {

// What a config file of one title holds, as data that the config writer walks.

// What a row of a line table stands for: a line in one of the four forms, or
// a step that updates what the following lines carry.
enum class LineKind {
    Comment,        // text is the whole line
    Quoted,         // text is the prefix; the value follows in double quotes
    Bare,           // text is the prefix; the value follows unquoted
    Empty,
    GameTypeStep,   // update the remembered game-type code
    MaxRateStep,    // with Auto Rate checked, compute the max rate
    VoiceStep,      // update the remembered voice quality
    WeaponLines,    // the lines of the weapon table
};

// What the window calls a setting: the caption of the label before its box
// or of its check box, after the caption of the frame or heading it stands
// under where the caption alone does not tell it apart ("Capture the Flag"
// "Score Limit:"). Both are the window's own captions.
struct SettingLabel {
    const char16_t *caption = nullptr;
    const char16_t *group = nullptr;
};

// One row of a line table. A set line (Quoted or Bare) is the one place of
// its setting: it names the setting's kind, for a text or a flag the control
// that holds it (the game-type code, the voice quality and the map rotation
// are held by the title's lists and map check boxes), what the console
// variable does, what a text value means to the server and what the window
// calls the setting.
struct LineRow {
    LineKind line;
    const char16_t *text = nullptr;
    SettingKind setting = SettingKind::Text;
    const char16_t *control = nullptr;
    Content content = Content::Text; // Text for every kind but a text box
    const char16_t *meaning = nullptr; // in a few words: "most players the server accepts"
    SettingLabel label = {};

    bool setsVariable() const { return line == LineKind::Quoted || line == LineKind::Bare; }
};

// The console variable a set line's prefix names: "set sv_hostname " and
// "sv_pure " name sv_hostname and sv_pure.
inline QString variableName(const char16_t *prefix)
{
    QStringView name = QStringView(prefix).trimmed();
    if (name.startsWith(u"set "))
        name = name.mid(4);
    return name.toString();
}

// Short forms that keep a line table readable, one row per line.
namespace rows {
constexpr LineRow C(const char16_t *text) { return {LineKind::Comment, text}; }
constexpr LineRow E() { return {LineKind::Empty}; }
// A text box's setting, written in double quotes or bare.
constexpr LineRow Q(const char16_t *prefix, const char16_t *control, Content content, const char16_t *meaning,
                    SettingLabel label)
{
    return {LineKind::Quoted, prefix, SettingKind::Text, control, content, meaning, label};
}
constexpr LineRow B(const char16_t *prefix, const char16_t *control, Content content, const char16_t *meaning,
                    SettingLabel label)
{
    return {LineKind::Bare, prefix, SettingKind::Text, control, content, meaning, label};
}
// A check box's setting, "0" or "1" in double quotes.
constexpr LineRow F(const char16_t *prefix, const char16_t *control, const char16_t *meaning, SettingLabel label)
{
    return {LineKind::Quoted, prefix, SettingKind::Flag, control, Content::Text, meaning, label};
}
// A setting that the title's lists or map check boxes hold, in double quotes.
constexpr LineRow Q(const char16_t *prefix, SettingKind setting, const char16_t *meaning, SettingLabel label)
{
    return {LineKind::Quoted, prefix, setting, nullptr, Content::Text, meaning, label};
}
constexpr LineRow step(LineKind step) { return {step}; }
} // namespace rows

// One allowed weapon: a comment line when `comment` is set, then a quoted set
// line with the flag of `check`. A weapon whose `group` differs from the one
// before it is preceded by the group line and a line of 16 hyphens.
struct WeaponRow {
    const char16_t *group;
    const char16_t *comment;
    const char16_t *prefix;
    const char16_t *check;
    const char16_t *caption; // the check box's: "Bren"
    const char16_t *meaning; // what allowing it does: "allows the Bren"
};

struct MapRow {
    const char16_t *check;
    const char16_t *piece; // begins and ends with one blank
};

// The map a map row names: " map mp_carentan " names mp_carentan.
inline QStringView mapName(const MapRow &map)
{
    return QStringView(map.piece).trimmed().mid(4);
}

struct NamedCode {
    const char16_t *name;
    const char16_t *code;
};

// The names of a list of named codes, in its order: the items of the list
// that shows them.
template <std::size_t N>
constexpr std::array<const char16_t *, N> namesOf(const NamedCode (&named)[N])
{
    std::array<const char16_t *, N> names{};
    for (std::size_t i = 0; i < N; ++i)
        names[i] = named[i].name;
    return names;
}

struct MaxRateRule {
    const char16_t *autoRateCheck;
    const char16_t *bandwidthBox;
    const char16_t *playersBox;
    const char16_t *rateBox;
    const char16_t *bandwidthCaption; // names the box in a failure message
    const char16_t *playersCaption;
};

struct VoiceRule {
    const char16_t *voiceCheck;
    const char16_t *qualityCombo;
    std::span<const char16_t *const> qualities;
};

// A check box with a list of modes beside it, written as one number:
// unchecked "0", checked the place of the chosen mode in the list, the first
// mode (and a text the list does not hold) writing "1" as the check box alone
// does.
struct ModeRule {
    const char16_t *check;
    const char16_t *modeCombo;
    std::span<const char16_t *const> modes;
};

struct ConfigTable {
    const char16_t *webAddress; // header line 3 follows "// "
    std::span<const LineRow> lines; // lines 5 onwards, with their steps
    std::span<const WeaponRow> weapons;
    std::span<const MapRow> maps;
    const char16_t *gameTypeCombo;
    std::span<const NamedCode> gameTypes;
    MaxRateRule maxRate;
    const VoiceRule *voice; // null when the title has no voice settings
    const ModeRule *friendlyFire = nullptr; // null when friendly fire is a check box alone
    // Every completed save writes this many lines: the header and each line
    // of the layout. Counted from the rows (withLineCount), never typed.
    int lineCount = 0;
};

} // namespace tarnex
