/*
 * Holds, as constant arrays in static storage, the defaults that the second-title window's load
 * handler puts into its setting controls and the items of its three lists. Each row names a
 * control by its object name. It then gives either a text, where check boxes take "1" or "0", or,
 * for a list, nullptr and the list's items. The two password rows add a further path. Both
 * functions return spans over these arrays, which stay valid for the whole run.
 */
#include "core/titles/second_title/settings_table.h"

namespace tarnex::second_title {
namespace {

// Items of the Combo1 row, in the order that row hands them to the list.
constexpr const char16_t *kGameTypes[] = {
    u"Capture the Flag", u"Deathmatch", u"Headquarters", u"Search and Destroy", u"Team Deathmatch",
};
constexpr const char16_t *kFriendlyFire[] = {u"Off", u"On", u"Reflect Damage", u"Share Damage"};
// The Combo3 row's items, ten of them from "0" to "9". voiceQualities() returns this same array,
// so the list's items and the qualities the config writer recognises come from one place.
constexpr const char16_t *kVoiceQualities[] = {
    u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9",
};

// The load handler's steps in order: the text boxes by number, the check
// boxes by number, then the three combo boxes.
constexpr DefaultRow kDefaults[] = {
    {u"Text1", u"32"},
    {u"Text2", u"Bafcecuq", {}, u"defaults/rconPassword"},
    {u"Text3", u"4"},
    {u"Text4", u"Meygbpku6", {}, u"defaults/privatePassword"},
    {u"Text5", u"999.999.999.999"},
    {u"Text6", u"300"},
    {u"Text7", u"0"},
    {u"Text8", u"1540000"},
    {u"Text9", u"9000"},
    {u"Text10", u"50"},
    {u"Text11", u"30"},
    {u"Text12", u"150"},
    {u"Text13", u"20"},
    {u"Text14", u"450"},
    {u"Text15", u"30"},
    {u"Text16", u"30"},
    {u"Text17", u"10"},
    {u"Text18", u"0"},
    {u"Text19", u"4"},
    {u"Text20", u"15"},
    {u"Text21", u"60"},
    {u"Text22", u"5"},
    {u"Text23", u"30"},
    {u"Text26", u"Call of Duty Server"},
    {u"Text27", u"Wellcome to My Server"},
    {u"Text28", u"3"},
    {u"Text29", u"3"},
    {u"Text30", u"10"},
    {u"Text31", u"3"},
    {u"Text32", u"28960"},
    {u"Check1", u"1"},
    {u"Check2", u"1"},
    {u"Check3", u"1"},
    {u"Check4", u"1"},
    {u"Check5", u"1"},
    {u"Check6", u"1"},
    {u"Check7", u"1"},
    {u"Check8", u"1"},
    {u"Check9", u"1"},
    {u"Check10", u"1"},
    {u"Check11", u"1"},
    {u"Check12", u"1"},
    {u"Check13", u"1"},
    {u"Check14", u"1"},
    {u"Check15", u"1"},
    {u"Check16", u"1"},
    {u"Check17", u"1"},
    {u"Check18", u"1"},
    {u"Check19", u"0"},
    {u"Check20", u"1"},
    {u"Check21", u"1"},
    {u"Check22", u"1"},
    {u"Check23", u"0"},
    {u"Check24", u"1"},
    {u"Check25", u"1"},
    {u"Check26", u"1"},
    {u"Check27", u"1"},
    {u"Check28", u"1"},
    {u"Check29", u"1"},
    {u"Check30", u"1"},
    {u"Check31", u"1"},
    {u"Check32", u"0"},
    {u"Check33", u"1"},
    {u"Check34", u"1"},
    {u"Check35", u"1"},
    {u"Check36", u"0"},
    {u"Check37", u"0"},
    {u"Check38", u"1"},
    {u"Check39", u"1"},
    {u"Check40", u"1"},
    {u"Check41", u"1"},
    {u"Check42", u"1"},
    {u"Check43", u"0"},
    {u"Check44", u"0"},
    {u"Check45", u"1"},
    {u"Check46", u"1"},
    {u"Check47", u"1"},
    {u"Check48", u"1"},
    {u"Check49", u"1"},
    {u"Check50", u"1"},
    {u"Check51", u"1"},
    {u"Combo1", nullptr, kGameTypes},
    {u"Combo2", nullptr, kFriendlyFire},
    {u"Combo3", nullptr, kVoiceQualities},
};

} // namespace

// The span covers all 84 rows: 30 text boxes, then check boxes Check1 to Check51, then the three
// lists. Callers that apply them in order follow the load handler's steps.
std::span<const DefaultRow> defaults()
{
    return kDefaults;
}

// Returns the same storage that the Combo3 row points to, not a copy.
std::span<const char16_t *const> voiceQualities()
{
    return kVoiceQualities;
}

} // namespace tarnex::second_title
