/*
 * Holds the tooltip text for the settings controls of the second-title window, keyed by each
 * control's object name. Each text starts with the console variable that the control sets, then a
 * colon and a few words on its effect, so the user can see which config line the control drives.
 * The entries are grouped by the window's tabs only for reading; toolTips() hands the whole array
 * out as one span with no tab boundaries.
 */
#include "tool_tips.h"

namespace tarnex::second_title {
namespace {

using Tip = QPair<const char16_t *, const char16_t *>;

// Each pair is a control name and its text, both UTF-16 string literals. Every control that
// config_table.cpp names has an entry here, including the rate pair Check23 and Text8 and the
// lists Combo1 and Combo3, and no name appears twice. Combo2 is the one entry that names no
// console variable, because its list is not written to the config; tarnex2_config.cpp gives the
// same text for it. Texts state the unit where the variable has one, such as seconds, minutes, or
// bits or bytes per second. The map entries add a second name in brackets, e.g. mp_farmhouse
// (Beltot).
constexpr Tip kToolTips[] = {
    // Tab "Server"
    {u"Text26", u"sv_hostname: the server's name in the server list"},
    {u"Text27", u"scr_motd: the message of the day players see when they join"},
    {u"Text5", u"net_ip: the IP address the server listens on"},
    {u"Text32", u"net_port: the port the server listens on"},
    {u"Combo1", u"g_gametype: the game type played; the map rotation plays it too"},
    {u"Text2", u"rconpassword: the password for controlling the server remotely"},
    {u"Text1", u"sv_maxclients: most players the server accepts"},
    {u"Text3", u"sv_privateclients: player slots kept for holders of the private password"},
    {u"Text4", u"sv_privatepassword: the password for the private player slots"},
    {u"Text30", u"g_teamswitchdelay: seconds before a player may switch teams again"},
    {u"Text29", u"g_teamkillkick: team kills after which a player is kicked"},
    {u"Text28", u"g_teamkillwarn: team kills after which a player is warned"},
    {u"Text6", u"sv_maxPing: highest ping a player may join with"},
    {u"Text7", u"sv_minPing: lowest ping a player may join with"},
    {u"Text31", u"sv_invulnerabletime: seconds a player cannot be hurt after a respawn"},
    {u"Check23", u"sv_maxrate: when checked, SAVE computes it from the upstream bandwidth and "
                 u"the maximum players"},
    {u"Text8", u"sv_maxrate: with Auto Rate checked, SAVE computes it from this upstream "
               u"bandwidth (bits per second) / (players x 8)"},
    {u"Text9", u"sv_maxrate: most bytes per second the server sends each player"},
    {u"Check17", u"scr_drawfriend: draws a team icon over teammates"},
    {u"Check18", u"scr_forcerespawn: dead players respawn at once, without pressing a key"},
    {u"Check19", u"scr_friendlyfire: players can hurt their teammates"},
    {u"Combo2", u"Sets no console variable: this list is not written to the config; "
                u"Friendly Fire sets scr_friendlyfire"},
    {u"Check36", u"developer: developer mode, which decides the kind of log file"},
    {u"Check21", u"sv_gamespy: lists the server on GameSpy"},
    {u"Check20", u"scr_allow_vote: players may call votes, e.g. to kick team killers"},
    {u"Check22", u"sv_pure: players' game files must match the server's, a basic anticheat"},
    {u"Check37", u"g_forceteamspectate: what dead players watch: 0 the kill cam, 1 their team"},
    {u"Check1", u"sv_allowdownload: players may download missing files from the server"},
    {u"Check2", u"sv_floodProtect: limits how fast players can send chat messages"},
    {u"Check3", u"sv_voice: players may talk to each other by voice"},
    {u"Combo3", u"sv_voicequality: the quality of voice talk, 0 to 9"},
    {u"Check4", u"scr_teamBalance: keeps the teams even automatically"},
    {u"Check43", u"scr_spectatefree: spectators may fly around freely"},
    {u"Check44", u"scr_spectateenemy: spectators may watch the enemy team"},

    // Tab "Weapons"
    {u"Check5", u"scr_allow_bar: allows the BAR"},
    {u"Check10", u"scr_allow_greasegun: allows the Grease Gun"},
    {u"Check13", u"scr_allow_m1carbine: allows the M1 Carbine"},
    {u"Check14", u"scr_allow_m1garand: allows the M1 Garand"},
    {u"Check28", u"scr_allow_springfield: allows the Springfield sniper rifle"},
    {u"Check30", u"scr_allow_thompson: allows the Thompson"},
    {u"Check24", u"scr_allow_nagant: allows the Nagant rifle"},
    {u"Check25", u"scr_allow_nagantsniper: allows the Nagant sniper rifle"},
    {u"Check27", u"scr_allow_pps42: allows the PPS42"},
    {u"Check26", u"scr_allow_ppsh: allows the PPSH"},
    {u"Check31", u"scr_allow_svt40: allows the Tokarev SVT 40"},
    {u"Check6", u"scr_allow_bren: allows the Bren"},
    {u"Check7", u"scr_allow_enfield: allows the Enfield rifle"},
    {u"Check8", u"scr_allow_enfieldsniper: allows the Enfield sniper rifle"},
    {u"Check29", u"scr_allow_sten: allows the Sten"},
    {u"Check9", u"scr_allow_g43: allows the Gewehr 43"},
    {u"Check11", u"scr_allow_kar98k: allows the Kar 98 rifle"},
    {u"Check12", u"scr_allow_kar98ksniper: allows the Kar 98 sniper rifle"},
    {u"Check15", u"scr_allow_mp44: allows the MP 44"},
    {u"Check16", u"scr_allow_mp40: allows the MP 40"},
    {u"Check32", u"scr_allow_shotgun: allows the M1897 Trench Gun (shotgun)"},
    {u"Check33", u"scr_allow_fraggrenades: allows frag grenades"},
    {u"Check34", u"scr_allow_smokegrenades: allows smoke grenades"},

    // Tab "Maps": each checked map joins the rotation
    {u"Check35", u"sv_maprotation: puts mp_farmhouse (Beltot) in the map rotation"},
    {u"Check38", u"sv_maprotation: puts mp_brecourt (Brecourt) in the map rotation"},
    {u"Check39", u"sv_maprotation: puts mp_burgundy (Burgundy) in the map rotation"},
    {u"Check40", u"sv_maprotation: puts mp_trainstation (Caen) in the map rotation"},
    {u"Check41", u"sv_maprotation: puts mp_carentan (Carentan) in the map rotation"},
    {u"Check42", u"sv_maprotation: puts mp_dawnville (St. Mere Eglise) in the map rotation"},
    {u"Check48", u"sv_maprotation: puts mp_decoy (El Alamein) in the map rotation"},
    {u"Check47", u"sv_maprotation: puts mp_matmata (Matmata) in the map rotation"},
    {u"Check46", u"sv_maprotation: puts mp_toujane (Toujane) in the map rotation"},
    {u"Check45", u"sv_maprotation: puts mp_breakout (Villers-Bocage) in the map rotation"},
    {u"Check49", u"sv_maprotation: puts mp_leningrad (Leningrad) in the map rotation"},
    {u"Check50", u"sv_maprotation: puts mp_downtown (Moscow) in the map rotation"},
    {u"Check51", u"sv_maprotation: puts mp_railyard (Stalingrad) in the map rotation"},

    // Tab "Game Type"
    {u"Text22", u"scr_ctf_scorelimit: the score that ends a Capture the Flag map"},
    {u"Text23", u"scr_ctf_timelimit: minutes a Capture the Flag map lasts"},
    {u"Text10", u"scr_dm_scorelimit: the score that ends a DeathMatch map"},
    {u"Text11", u"scr_dm_timelimit: minutes a DeathMatch map lasts"},
    {u"Text12", u"scr_tdm_scorelimit: the score that ends a Team DeathMatch map"},
    {u"Text13", u"scr_tdm_timelimit: minutes a Team DeathMatch map lasts"},
    {u"Text14", u"scr_hq_scorelimit: the score that ends a Headquarters map"},
    {u"Text15", u"scr_hq_timelimit: minutes a Headquarters map lasts"},
    {u"Text20", u"scr_sd_graceperiod: seconds at a round's start in which players may still spawn"},
    {u"Text19", u"scr_sd_roundlength: minutes a Search and Destroy round lasts"},
    {u"Text18", u"scr_sd_roundlimit: rounds played on a map (0: no limit)"},
    {u"Text17", u"scr_sd_scorelimit: rounds a team must win to end the map"},
    {u"Text16", u"scr_sd_timelimit: minutes a Search and Destroy map lasts"},
    {u"Text21", u"scr_sd_bombtimer: seconds from planting the bomb to its blast"},
};

} // namespace

// The span is built from the array by implicit conversion, so its size follows the number of
// entries and needs no change when one is added. The pointers it holds point into string literals,
// so the span and its texts stay valid for the whole program. A caller turns them into text
// itself, for example with QString::fromUtf16.
std::span<const QPair<const char16_t *, const char16_t *>> toolTips()
{
    return kToolTips;
}

} // namespace tarnex::second_title
