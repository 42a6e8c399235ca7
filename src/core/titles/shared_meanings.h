/*
 * Short descriptions of the console variables that both titles' configs set, one string per
 * variable and named after it, so either title's table can point at the same text. Each is an
 * inline constexpr pointer to a string literal, so the name is one entity in every file that
 * includes this header, and its text lasts for the whole run. The texts are the meanings a title's
 * bindings carry, so each stays a few words long and says what the server does with the value.
 */
#pragma once

namespace tarnex::meanings {

// What each console variable that both titles' configs set does, in a few
// words: one text for the two tables (rcon_password is the first title's
// rconpassword).

inline constexpr const char16_t *sv_hostname = u"the server's name in the server list";
inline constexpr const char16_t *scr_motd = u"the message of the day players see when they join";
inline constexpr const char16_t *net_ip = u"the IP address the server listens on";
inline constexpr const char16_t *net_port = u"the port the server listens on";
// The text ties the game type to the rotation because, while the rotation's own text is empty, the
// window writes each checked map in the game type of the list (see kRotationKey in title.h).
inline constexpr const char16_t *g_gametype = u"the game type played; the map rotation plays it too";
// Both passwords here, this one and sv_privatepassword, get their defaults from shared_defaults.h,
// where the admin's stored setting, when present, takes the place of the built-in text.
inline constexpr const char16_t *rcon_password = u"the password for controlling the server remotely";
inline constexpr const char16_t *sv_maxclients = u"most players the server accepts";
inline constexpr const char16_t *sv_privateclients = u"player slots kept for holders of the private password";
inline constexpr const char16_t *sv_privatepassword = u"the password for the private player slots";
inline constexpr const char16_t *sv_maxrate = u"most bytes per second the server sends each player";
inline constexpr const char16_t *sv_pure = u"players' game files must match the server's, a basic anticheat";
inline constexpr const char16_t *sv_gamespy = u"lists the server on GameSpy";
inline constexpr const char16_t *scr_allow_vote = u"players may call votes, e.g. to kick team killers";
inline constexpr const char16_t *g_teamkillwarn = u"team kills after which a player is warned";
inline constexpr const char16_t *g_teamkillkick = u"team kills after which a player is kicked";
inline constexpr const char16_t *sv_invulnerabletime = u"seconds a player cannot be hurt after a respawn";
inline constexpr const char16_t *g_teamswitchdelay = u"seconds before a player may switch teams again";
inline constexpr const char16_t *scr_forcerespawn = u"dead players respawn at once, without pressing a key";
inline constexpr const char16_t *scr_drawfriend = u"draws a team icon over teammates";
inline constexpr const char16_t *g_forceteamspectate = u"what dead players watch: 0 the kill cam, 1 their team";
inline constexpr const char16_t *developer = u"developer mode, which decides the kind of log file";
inline constexpr const char16_t *scr_dm_scorelimit = u"the score that ends a Deathmatch map";
inline constexpr const char16_t *scr_dm_timelimit = u"minutes a Deathmatch map lasts";
inline constexpr const char16_t *scr_sd_graceperiod = u"seconds at a round's start in which players may still spawn";
inline constexpr const char16_t *scr_sd_roundlength = u"minutes a Search and Destroy round lasts";
inline constexpr const char16_t *scr_sd_roundlimit = u"rounds played on a map (0: no limit)";
inline constexpr const char16_t *scr_sd_scorelimit = u"rounds a team must win to end the map";
inline constexpr const char16_t *scr_sd_timelimit = u"minutes a Search and Destroy map lasts";
inline constexpr const char16_t *scr_tdm_scorelimit = u"the score that ends a Team Deathmatch map";
inline constexpr const char16_t *scr_tdm_timelimit = u"minutes a Team Deathmatch map lasts";
// Its value is a list of maps, each with a game type, rather than one number or word; kRotationKey
// in title.h describes how the window stores it.
inline constexpr const char16_t *sv_maprotation = u"the maps the server plays in turn, each with its game type";

// Variables that the second title's config sets and that the first title's
// configs set as common variables (common_variables.cpp).
inline constexpr const char16_t *sv_maxPing = u"highest ping a player may join with";
// Both titles' servers know the ping and download variables, so a file that sets them points to
// neither title; they are not among the variables that title_evidence.cpp counts as one title's
// own.
inline constexpr const char16_t *sv_minPing = u"lowest ping a player may join with";
inline constexpr const char16_t *sv_allowDownload = u"players may download missing files from the server";

// The weapons both titles allow, what allowing each does.
inline constexpr const char16_t *scr_allow_bar = u"allows the BAR";
// Every weapon here is shared: none is in the own-variable list of title_evidence.cpp, so
// onlyTitleOf gives 0 for them, and setting one says nothing about which title a file is for.
// Weapons that only one title has are listed there, not here.
inline constexpr const char16_t *scr_allow_bren = u"allows the Bren";
inline constexpr const char16_t *scr_allow_enfield = u"allows the Enfield rifle";
inline constexpr const char16_t *scr_allow_kar98k = u"allows the Kar 98k rifle";
inline constexpr const char16_t *scr_allow_kar98ksniper = u"allows the Kar 98k sniper rifle";
inline constexpr const char16_t *scr_allow_m1carbine = u"allows the M1 Carbine";
inline constexpr const char16_t *scr_allow_m1garand = u"allows the M1 Garand";
inline constexpr const char16_t *scr_allow_mp40 = u"allows the MP 40";
inline constexpr const char16_t *scr_allow_mp44 = u"allows the MP 44";
inline constexpr const char16_t *scr_allow_nagant = u"allows the Nagant rifle";
inline constexpr const char16_t *scr_allow_nagantsniper = u"allows the Nagant sniper rifle";
inline constexpr const char16_t *scr_allow_ppsh = u"allows the PPSH";
inline constexpr const char16_t *scr_allow_springfield = u"allows the Springfield sniper rifle";
inline constexpr const char16_t *scr_allow_sten = u"allows the Sten";
inline constexpr const char16_t *scr_allow_thompson = u"allows the Thompson";

} // namespace tarnex::meanings
