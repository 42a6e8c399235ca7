#pragma once

#include "core/file/config_lines.h"

#include <QString>

#include <span>

namespace tarnex {

// What a config file of one title holds, as data that the config writer walks.

// One row of a line table: a line in one of the four forms, or a step that
// updates what the following lines carry.
enum class Row {
    Comment,        // text is the whole line
    Quoted,         // text is the prefix; the value follows in double quotes
    Bare,           // text is the prefix; the value follows unquoted
    Empty,
    GameTypeStep,   // update the remembered game-type code
    MaxRateStep,    // with Auto Rate checked, compute the max rate
    VoiceStep,      // update the remembered voice quality
    WeaponLines,    // the lines of the weapon table
};

// Where the value of a set line comes from.
enum class Value {
    None,
    Text,          // the text of `control`, unchanged
    Flag,          // "1" when `control` is checked, else "0"
    GameTypeCode,  // the remembered game-type code
    VoiceQuality,  // the remembered voice quality
    MapRotation,   // built from the map table and the game-type code
};

struct LineRow {
    Row row;
    const char16_t *text = nullptr;
    Value value = Value::None;
    const char16_t *control = nullptr;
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
constexpr LineRow C(const char16_t *text) { return {Row::Comment, text}; }
constexpr LineRow E() { return {Row::Empty}; }
constexpr LineRow Q(const char16_t *prefix, Value value, const char16_t *control = nullptr)
{
    return {Row::Quoted, prefix, value, control};
}
constexpr LineRow B(const char16_t *prefix, const char16_t *control)
{
    return {Row::Bare, prefix, Value::Text, control};
}
constexpr LineRow step(Row row) { return {row}; }
constexpr Value T = Value::Text;
constexpr Value F = Value::Flag;
} // namespace rows

// One allowed weapon: a comment line when `comment` is set, then a quoted set
// line with the flag of `check`. A weapon whose `group` differs from the one
// before it is preceded by the group line and a line of 16 hyphens.
struct WeaponRow {
    const char16_t *group;
    const char16_t *comment;
    const char16_t *prefix;
    const char16_t *check;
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

struct ConfigTable {
    const char16_t *webAddress; // header line 3 follows "// "
    int lineCount;              // every completed save writes this many lines
    std::span<const LineRow> lines; // lines 5 onwards, with their steps
    std::span<const WeaponRow> weapons;
    std::span<const MapRow> maps;
    const char16_t *gameTypeCombo;
    std::span<const NamedCode> gameTypes;
    MaxRateRule maxRate;
    const VoiceRule *voice; // null when the title has no voice settings
};

} // namespace tarnex
