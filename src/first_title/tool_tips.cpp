/*
 * Supplies the hover text for the first-title window's controls as a fixed table of pairs: the
 * control's object name first, the tip second. Each tip opens with the config variable of that
 * control's row in config_table.cpp. When a control is renamed or moved to another variable, both
 * tables must change together. The pairs are grouped by window area only. Nothing here searches or
 * sorts them, so their order has no meaning for lookups.
 */
#include "tool_tips.h"

namespace tarnex::first_title {
namespace {

using Tip = QPair<const char16_t *, const char16_t *>;

// Every control name appears exactly once: Text1 to Text32, Check1 to Check37 and Combo1. A map
// keyed by name built from this array therefore loses no entry. Three entries, Text6, Check23 and
// Text7, concern sv_maxrate. Text7's tip states the rule the kLines comment gives: an upstream
// bandwidth of 256000 bits per second with 16 clients comes to 256000 / (16 x 8) = 2000. The map
// tips cover Check24 to Check35, the same controls and map names as kMaps, in the same order.
constexpr Tip kToolTips[] = {
    // Top rows
    {u"Text26", u"sv_hostname: the server's name in the server list"},
    {u"Text27", u"scr_motd: the message of the day players see when they join"},
    {u"Text5", u"net_ip: the IP address the server listens on"},
    {u"Text32", u"net_port: the port the server listens on"},
    {u"Text2", u"rconpassword: the password for controlling the server remotely"},
    {u"Combo1", u"g_gametype: the game type played; the map rotation plays it too"},
    {u"Text1", u"sv_maxclients: most players the server accepts"},
    {u"Text3", u"sv_privateclients: player slots kept for holders of the private password"},
    {u"Text4", u"sv_privatepassword: the password for the private player slots"},
    {u"Text29", u"g_teamkillkick: team kills after which a player is kicked"},
    {u"Text30", u"g_teamswitchdelay: seconds before a player may switch teams again"},
    {u"Text31", u"sv_invulnerabletime: seconds a player cannot be hurt after a respawn"},
    {u"Text28", u"g_teamkillwarn: team kills after which a player is warned"},
    {u"Text6", u"sv_maxrate: most bytes per second the server sends each player"},
    {u"Check23", u"sv_maxrate: when checked, SAVE computes it from the upstream bandwidth and "
                 u"the maximum clients"},
    {u"Text7", u"sv_maxrate: with Auto Rate checked, SAVE computes it from this upstream "
               u"bandwidth (bits per second) / (clients x 8)"},

    // Server toggles
    {u"Check17", u"scr_drawfriend: draws a team icon over teammates"},
    {u"Check18", u"scr_forcerespawn: dead players respawn at once, without pressing a key"},
    {u"Check19", u"scr_friendlyfire: players can hurt their teammates"},
    {u"Check36", u"developer: developer mode, which decides the kind of log file"},
    {u"Check21", u"sv_gamespy: lists the server on GameSpy"},
    {u"Check20", u"scr_allow_vote: players may call votes, e.g. to kick team killers"},
    {u"Check22", u"sv_pure: players' game files must match the server's, a basic anticheat"},
    {u"Check37", u"g_forceteamspectate: what dead players watch: 0 the kill cam, 1 their team"},

    // Game types
    {u"Text8", u"scr_sd_graceperiod: seconds at a round's start in which players may still spawn"},
    {u"Text9", u"scr_sd_roundlength: minutes a Search and Destroy round lasts"},
    {u"Text10", u"scr_sd_roundlimit: rounds played on a map (0: no limit)"},
    {u"Text11", u"scr_sd_scorelimit: rounds a team must win to end the map"},
    {u"Text12", u"scr_sd_timelimit: minutes a Search and Destroy map lasts"},
    {u"Text13", u"scr_re_graceperiod: seconds at a round's start in which players may still spawn"},
    {u"Text14", u"scr_re_roundlength: minutes a Retrieval round lasts"},
    {u"Text15", u"scr_re_roundlimit: rounds played on a map (0: no limit)"},
    {u"Text16", u"scr_re_scorelimit: rounds a team must win to end the map"},
    {u"Text17", u"scr_re_showcarrier: whether the player carrying the objective is shown "
                u"(0 no, 1 yes)"},
    {u"Text18", u"scr_re_timelimit: minutes a Retrieval map lasts"},
    {u"Text22", u"scr_tdm_scorelimit: the score that ends a Team Deathmatch map"},
    {u"Text23", u"scr_tdm_timelimit: minutes a Team Deathmatch map lasts"},
    {u"Text19", u"scr_bel_alivepointtime: seconds of staying alive that earn a point"},
    {u"Text20", u"scr_bel_scorelimit: the score that ends a Behind Enemy Lines map"},
    {u"Text21", u"scr_bel_timelimit: minutes a Behind Enemy Lines map lasts"},
    {u"Text24", u"scr_dm_scorelimit: the score that ends a Deathmatch map"},
    {u"Text25", u"scr_dm_timelimit: minutes a Deathmatch map lasts"},

    // Map rotation: each checked map joins the rotation
    {u"Check24", u"sv_maprotation: puts mp_brecourt (Brecourt) in the map rotation"},
    {u"Check25", u"sv_maprotation: puts mp_carentan (Carentan) in the map rotation"},
    {u"Check26", u"sv_maprotation: puts mp_chateau (Chateau) in the map rotation"},
    {u"Check27", u"sv_maprotation: puts mp_dawnville (Dawnville) in the map rotation"},
    {u"Check28", u"sv_maprotation: puts mp_depot (Depot) in the map rotation"},
    {u"Check29", u"sv_maprotation: puts mp_harbor (Harbor) in the map rotation"},
    {u"Check30", u"sv_maprotation: puts mp_hurtgen (Hurtgen) in the map rotation"},
    {u"Check31", u"sv_maprotation: puts mp_pavlov (Pavlov) in the map rotation"},
    {u"Check32", u"sv_maprotation: puts mp_powcamp (Powcamp) in the map rotation"},
    {u"Check33", u"sv_maprotation: puts mp_railyard (Railyard) in the map rotation"},
    {u"Check34", u"sv_maprotation: puts mp_rocket (Rocket) in the map rotation"},
    {u"Check35", u"sv_maprotation: puts mp_ship (Ship) in the map rotation"},

    // Weapons allowed
    {u"Check1", u"scr_allow_bar: allows the BAR"},
    {u"Check2", u"scr_allow_bren: allows the Bren"},
    {u"Check3", u"scr_allow_enfield: allows the Enfield rifle"},
    {u"Check4", u"scr_allow_kar98k: allows the Kar 98k rifle"},
    {u"Check5", u"scr_allow_kar98ksniper: allows the Kar 98k sniper rifle"},
    {u"Check6", u"scr_allow_m1carbine: allows the M1 Carbine"},
    {u"Check7", u"scr_allow_m1garand: allows the M1 Garand"},
    {u"Check8", u"scr_allow_mp40: allows the MP 40"},
    {u"Check9", u"scr_allow_mp44: allows the MP 44"},
    {u"Check10", u"scr_allow_nagant: allows the Nagant rifle"},
    {u"Check11", u"scr_allow_nagantsniper: allows the Nagant sniper rifle"},
    {u"Check12", u"scr_allow_panzerfaust: allows the Panzerfaust"},
    {u"Check13", u"scr_allow_ppsh: allows the PPSH"},
    {u"Check14", u"scr_allow_springfield: allows the Springfield sniper rifle"},
    {u"Check15", u"scr_allow_sten: allows the Sten"},
    {u"Check16", u"scr_allow_thompson: allows the Thompson"},
};

} // namespace

// Returns a span over the static array, valid for the whole program. The return type spells out
// the same QPair as Tip, so the array converts to the span directly.
std::span<const QPair<const char16_t *, const char16_t *>> toolTips()
{
    return kToolTips;
}

} // namespace tarnex::first_title
