/*
 * Serves the windows and the command line through three lookup tables keyed by console variable
 * name: a short meaning for each variable, the kind of content a text box holds, and which
 * variables are passwords. Each lookup compares names case-insensitively and scans its table in
 * order, so the first match wins. variableMeaning passes the stored meaning through tableText
 * before returning it. variableContent falls back to a whole number for any name it does not list,
 * and isPasswordVariable answers yes or no.
 */
#include "core/settings/console_variables.h"
#include "core/titles/table_text.h"

#include <algorithm>
#include <iterator>

namespace tarnex {
namespace {

// A variable's name and its meaning in plain words; both point at string literals, so the table
// owns no storage of its own.
struct Variable {
    const char16_t *name;
    const char16_t *meaning;
};

// What each console variable of both titles' configs does.
constexpr Variable kVariables[] = {
    {u"sv_hostname", u"the server's name in the server list"},
    {u"scr_motd", u"the message of the day players see when they join"},
    {u"net_ip", u"the IP address the server listens on"},
    {u"net_port", u"the port the server listens on"},
    {u"g_gametype", u"the game type played; the map rotation plays it too"},
    {u"rconpassword", u"the password for controlling the server remotely"},
    {u"rcon_password", u"the password for controlling the server remotely"},
    {u"sv_maxclients", u"most players the server accepts"},
    {u"sv_privateclients", u"player slots kept for holders of the private password"},
    {u"sv_privatepassword", u"the password for the private player slots"},
    {u"g_teamswitchdelay", u"seconds before a player may switch teams again"},
    {u"g_teamkillkick", u"team kills after which a player is kicked"},
    {u"g_teamkillwarn", u"team kills after which a player is warned"},
    {u"sv_maxPing", u"highest ping a player may join with"},
    {u"sv_minPing", u"lowest ping a player may join with"},
    {u"sv_invulnerabletime", u"seconds a player cannot be hurt after a respawn"},
    {u"sv_maxrate", u"most bytes per second the server sends each player"},
    {u"scr_drawfriend", u"draws a team icon over teammates"},
    {u"scr_forcerespawn", u"dead players respawn at once, without pressing a key"},
    {u"scr_friendlyfire", u"players can hurt their teammates"},
    {u"developer", u"developer mode, which decides the kind of log file"},
    {u"sv_gamespy", u"lists the server on GameSpy"},
    {u"scr_allow_vote", u"players may call votes, e.g. to kick team killers"},
    {u"sv_pure", u"players' game files must match the server's, a basic anticheat"},
    {u"g_forceteamspectate", u"what dead players watch: 0 the kill cam, 1 their team"},
    {u"sv_allowdownload", u"players may download missing files from the server"},
    {u"sv_floodProtect", u"limits how fast players can send chat messages"},
    {u"sv_voice", u"players may talk to each other by voice"},
    {u"sv_voicequality", u"the quality of voice talk, 0 to 9"},
    {u"scr_teamBalance", u"keeps the teams even automatically"},
    {u"scr_spectatefree", u"spectators may fly around freely"},
    {u"scr_spectateenemy", u"spectators may watch the enemy team"},
    {u"scr_allow_bar", u"allows the BAR"},
    {u"scr_allow_greasegun", u"allows the Grease Gun"},
    {u"scr_allow_m1carbine", u"allows the M1 Carbine"},
    {u"scr_allow_m1garand", u"allows the M1 Garand"},
    {u"scr_allow_springfield", u"allows the Springfield sniper rifle"},
    {u"scr_allow_thompson", u"allows the Thompson"},
    {u"scr_allow_nagant", u"allows the Nagant rifle"},
    {u"scr_allow_nagantsniper", u"allows the Nagant sniper rifle"},
    {u"scr_allow_pps42", u"allows the PPS42"},
    {u"scr_allow_ppsh", u"allows the PPSH"},
    {u"scr_allow_svt40", u"allows the Tokarev SVT 40"},
    {u"scr_allow_bren", u"allows the Bren"},
    {u"scr_allow_enfield", u"allows the Enfield rifle"},
    {u"scr_allow_enfieldsniper", u"allows the Enfield sniper rifle"},
    {u"scr_allow_sten", u"allows the Sten"},
    {u"scr_allow_g43", u"allows the Gewehr 43"},
    {u"scr_allow_kar98k", u"allows the Kar 98k rifle"},
    {u"scr_allow_kar98ksniper", u"allows the Kar 98k sniper rifle"},
    {u"scr_allow_mp44", u"allows the MP 44"},
    {u"scr_allow_mp40", u"allows the MP 40"},
    {u"scr_allow_shotgun", u"allows the M1897 Trench Gun (shotgun)"},
    {u"scr_allow_fraggrenades", u"allows frag grenades"},
    {u"scr_allow_smokegrenades", u"allows smoke grenades"},
    {u"scr_ctf_scorelimit", u"the score that ends a Capture the Flag map"},
    {u"scr_ctf_timelimit", u"minutes a Capture the Flag map lasts"},
    {u"scr_dm_scorelimit", u"the score that ends a Deathmatch map"},
    {u"scr_dm_timelimit", u"minutes a Deathmatch map lasts"},
    {u"scr_tdm_scorelimit", u"the score that ends a Team Deathmatch map"},
    {u"scr_tdm_timelimit", u"minutes a Team Deathmatch map lasts"},
    {u"scr_hq_scorelimit", u"the score that ends a Headquarters map"},
    {u"scr_hq_timelimit", u"minutes a Headquarters map lasts"},
    {u"scr_sd_graceperiod", u"seconds at a round's start in which players may still spawn"},
    {u"scr_sd_roundlength", u"minutes a Search and Destroy round lasts"},
    {u"scr_sd_roundlimit", u"rounds played on a map (0: no limit)"},
    {u"scr_sd_scorelimit", u"rounds a team must win to end the map"},
    {u"scr_sd_timelimit", u"minutes a Search and Destroy map lasts"},
    {u"scr_sd_bombtimer", u"seconds from planting the bomb to its blast"},
    {u"scr_re_graceperiod", u"seconds at a round's start in which players may still spawn"},
    {u"scr_re_roundlength", u"minutes a Retrieval round lasts"},
    {u"scr_re_roundlimit", u"rounds played on a map (0: no limit)"},
    {u"scr_re_scorelimit", u"rounds a team must win to end the map"},
    {u"scr_re_showcarrier", u"whether the player carrying the objective is shown (0 no, 1 yes)"},
    {u"scr_re_timelimit", u"minutes a Retrieval map lasts"},
    {u"scr_bel_alivepointtime", u"seconds of staying alive that earn a point"},
    {u"scr_bel_scorelimit", u"the score that ends a Behind Enemy Lines map"},
    {u"scr_bel_timelimit", u"minutes a Behind Enemy Lines map lasts"},
    {u"scr_allow_panzerfaust", u"allows the Panzerfaust"},
    {u"sv_maprotation", u"the maps the server plays in turn, each with its game type"},
};

// Pairs a text-box variable with what its value holds; names missing here default to
// Content::WholeNumber.
struct VariableContent {
    const char16_t *name;
    Content content;
};

// The text-box variables that are not whole numbers.
constexpr VariableContent kContents[] = {
    {u"sv_hostname", Content::Text},
    {u"scr_motd", Content::Text},
    {u"rconpassword", Content::Text},
    {u"rcon_password", Content::Text},
    {u"sv_privatepassword", Content::Text},
    {u"net_ip", Content::Address},
    {u"net_port", Content::Port},
    {u"sv_maxclients", Content::PlayerSlots},
    {u"sv_privateclients", Content::PlayerSlots},
};

// The variables that hold a password, in either title's config.
constexpr const char16_t *kPasswordVariables[] = {
    u"rconpassword",
    u"rcon_password",
    u"sv_privatepassword",
};

} // namespace

// Works on the bare name rather than a binding. For example, "NET_PORT" matches net_port and gives
// Content::Port, while "sv_maxPing" is not listed and gives Content::WholeNumber.
Content variableContent(QStringView variable)
{
    for (const VariableContent &known : kContents) {
        if (variable.compare(QStringView(known.name), Qt::CaseInsensitive) == 0)
            return known.content;
    }
    // The fallback also covers names that are not variables at all, so this result alone cannot
    // tell an unknown name from a number.
    return Content::WholeNumber;
}

bool isPasswordVariable(QStringView variable)
{
    // Captures the view by value; it points into the caller's string, which outlives this call.
    const auto named = [variable](const char16_t *name) {
        return variable.compare(QStringView(name), Qt::CaseInsensitive) == 0;
    };
    // Stops at the first of the three names that matches; e.g. "RCON_Password" counts as a
    // password, "sv_hostname" does not.
    return std::any_of(std::begin(kPasswordVariables), std::end(kPasswordVariables), named);
}

QString variableMeaning(QStringView variable)
{
    // Entries with capitals, such as sv_maxPing or sv_floodProtect, are still found from any
    // casing, e.g. "sv_maxping".
    for (const Variable &known : kVariables) {
        if (variable.compare(QStringView(known.name), Qt::CaseInsensitive) == 0)
            return tableText(known.meaning);
    }
    // Reached only for a name absent from kVariables. Builds with Qt's debug assertions stop here;
    // without them the call goes on to the empty result.
    Q_ASSERT_X(false, "variableMeaning", "every console variable has its meaning");
    return {};
}

} // namespace tarnex
