#include "core/titles/first_title/settings_table.h"

namespace tarnex::first_title {
namespace {

constexpr const char16_t *kGameTypes[] = {
    u"Behind Enemy Lines", u"Deathmatch", u"Retrieval", u"Search and Destroy", u"Team Deathmatch",
};

// The load handler's steps in order: the name and address rows, the game-type
// list, players and passwords, the rate boxes, the server toggles, the
// game-type limits, the weapons and maps, the team rows and port, and last the
// developer and kill-cam toggles. "Auto Rate" (Check23) keeps the unchecked
// state it is created with.
constexpr DefaultRow kDefaults[] = {
    {u"Text26", u"Call of Duty Server"},
    {u"Text27", u"Wellcome to My Server"},
    {u"Text5", u"999.999.999.999"},
    {u"Combo1", nullptr, kGameTypes},
    {u"Text1", u"32"},
    {u"Text2", u"Bafcecuq", {}, u"defaults/rconPassword"},
    {u"Text3", u"4"},
    {u"Text4", u"Meygbpku6", {}, u"defaults/privatePassword"},
    {u"Text6", u"9000"},
    {u"Text7", u"1540000"},
    {u"Check17", u"1"},
    {u"Check18", u"1"},
    {u"Check19", u"0"},
    {u"Check20", u"1"},
    {u"Check21", u"1"},
    {u"Check22", u"1"},
    // Search and Destroy
    {u"Text8", u"20"},
    {u"Text9", u"3"},
    {u"Text10", u"7"},
    {u"Text11", u"5"},
    {u"Text12", u"0"},
    // Team Deathmatch, then Deathmatch
    {u"Text22", u"150"},
    {u"Text23", u"20"},
    {u"Text24", u"80"},
    {u"Text25", u"20"},
    // Retrieval
    {u"Text13", u"20"},
    {u"Text14", u"3"},
    {u"Text15", u"7"},
    {u"Text16", u"5"},
    {u"Text17", u"0"},
    {u"Text18", u"0"},
    // Behind Enemy Lines
    {u"Text19", u"10"},
    {u"Text20", u"50"},
    {u"Text21", u"20"},
    // Weapons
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
    // Maps
    {u"Check24", u"1"},
    {u"Check25", u"1"},
    {u"Check26", u"1"},
    {u"Check27", u"1"},
    {u"Check28", u"1"},
    {u"Check29", u"1"},
    {u"Check30", u"1"},
    {u"Check31", u"1"},
    {u"Check32", u"1"},
    {u"Check33", u"1"},
    {u"Check34", u"1"},
    {u"Check35", u"1"},
    {u"Text28", u"3"},
    {u"Text29", u"3"},
    {u"Text30", u"10"},
    {u"Text31", u"3"},
    {u"Text32", u"28960"},
    {u"Check36", u"0"},
    {u"Check37", u"0"},
};

} // namespace

std::span<const DefaultRow> defaults()
{
    return kDefaults;
}

} // namespace tarnex::first_title
