/*
 * Describes the first title's server config as constant tables: the config lines in order, with
 * the control, content kind, meaning and caption labels of each setting line; the weapon and map
 * rows; the game types with their codes; the controls the Auto Rate rule reads; and the defaults
 * of the window's controls. Each table names its controls through controls.h and its labels
 * through captions.h or shared_defaults.h, so a misspelt control fails to compile. configTable()
 * builds its result once from kTable through withLineCount and hands back that same object on
 * every call. defaults() returns kDefaults, whose order follows the window's load handler and not
 * the order of the config lines. This title has no voice rule and no friendly-fire mode list, so
 * friendly fire has only its check box.
 */
#include "core/titles/first_title/config_table.h"

#include "core/titles/config_layout.h"
#include "core/titles/first_title/captions.h"
#include "core/titles/first_title/controls.h"
#include "core/titles/shared_defaults.h"
#include "core/titles/shared_meanings.h"

namespace tarnex::first_title {
namespace {

using namespace captions;
using namespace controls;
using namespace rows;
using enum Content;

// The lines after the header, with the steps that run between them. The
// private-slot, rate, pure and GameSpy lines of this title carry no "set "
// before the variable name: the server knows those variables before it runs
// the config, so the line sets them. The friendly-fire line has "set ": the
// game creates scr_friendlyfire only when a map loads, after the config ran,
// and a line without "set" leaves it unset. The address and port go unquoted.
constexpr LineRow kLines[] = {
    C(u"// Hostname and Message of The Day"),
    Q(u"set sv_hostname ", kServerHostNameBox, Text, meanings::sv_hostname, {kServerHostName}),
    Q(u"set scr_motd ", kMessageOfTheDayBox, Text, meanings::scr_motd, {kMessageOfTheDay}),
    E(),
    C(u"// Set the Server IP and Port Address"),
    B(u"set net_ip ", kServerIpBox, Address, meanings::net_ip, {kServerIp}),
    B(u"set net_port ", kPortBox, Port, meanings::net_port, {kPort}),
    E(),
    C(u"// Set the Game type: bel, dm, re, sd, tdm"),
    step(LineKind::GameTypeStep),
    Q(u"set g_gametype ", SettingKind::GameTypeCode, meanings::g_gametype, {kGameType}),
    E(),
    C(u"// Set the Rcon Password: To control the Server Remotely"),
    Q(u"set rconpassword ", kRconPasswordBox, Password, meanings::rcon_password, {kRconPassword}),
    E(),
    C(u"// Maximum Players on the Server "),
    Q(u"set sv_maxclients ", kMaximumClientsBox, PlayerSlots, meanings::sv_maxclients, {kMaximumClients}),
    E(),
    C(u"// Setup for Private Player spots on the Server"),
    Q(u"sv_privateclients ", kPrivateClientsBox, PlayerSlots, meanings::sv_privateclients, {kPrivateClients}),
    Q(u"sv_privatepassword ", kPrivatePasswordBox, Password, meanings::sv_privatepassword, {kPrivatePassword}),
    E(),
    step(LineKind::MaxRateStep),
    C(u"// Set the Max Rate Per Player on the server"),
    C(u"// MaxRate = Upload Speed / (# of Players * 8)"),
    Q(u"sv_maxrate ", kMaxRateBox, WholeNumber, meanings::sv_maxrate, {kMaxRate}),
    E(),
    C(u"// Pure on or Off: Pure is basicly an anticheat"),
    F(u"sv_pure ", kPureCheck, meanings::sv_pure, {kPure}),
    E(),
    C(u"// Have the Server Show Up on GameSpy"),
    F(u"sv_gamespy ", kGameSpyCheck, meanings::sv_gamespy, {kGameSpy}),
    E(),
    C(u"// Allow Voting on the server: 0=No 1=Yes"),
    C(u"// It is recommended if you have friendly fire on"),
    C(u"// that you also enable voting so that players can kick team killers"),
    F(u"set scr_allow_vote ", kAllowVotingCheck, meanings::scr_allow_vote, {kAllowVoting}),
    E(),
    C(u"// Friendly Fire: 0=Off 1=On 2=Reflect Damage"),
    F(u"set scr_friendlyfire ", kFriendlyFireCheck, u"players can hurt their teammates", {kFriendlyFire}),
    E(),
    C(u"// Team Kill Options"),
    Q(u"set g_teamkillwarn ", kTeamKillWarningBox, WholeNumber, meanings::g_teamkillwarn, {kTeamKillWarning}),
    Q(u"set g_teamkillkick ", kTeamKillKickBox, WholeNumber, meanings::g_teamkillkick, {kTeamKillKick}),
    E(),
    C(u"// Invulnerable Time After a Respawn "),
    Q(u"set sv_invulnerabletime ", kInvulnerableTimeBox, WholeNumber, meanings::sv_invulnerabletime, {kInvulnerableTime}),
    E(),
    C(u"// Delay in Time Before a Player Can Switch Teams"),
    Q(u"set g_teamswitchdelay ", kTeamSwitchDelayBox, WholeNumber, meanings::g_teamswitchdelay, {kTeamSwitchDelay}),
    E(),
    C(u"// Force Respawn: DM & TDM"),
    F(u"set scr_forcerespawn ", kForcedRespawnCheck, meanings::scr_forcerespawn, {kForcedRespawn}),
    E(),
    C(u"// Draws a Team Icon Over Teammates: 0=Off 1=On"),
    F(u"set scr_drawfriend ", kTeamIconsCheck, meanings::scr_drawfriend, {kTeamIcons}),
    E(),
    C(u"// 0=Kill Cam 1=Team Spectate"),
    F(u"set g_forceteamspectate ", kKillCamOnCheck, meanings::g_forceteamspectate, {kKillCamOn}),
    E(),
    C(u"// Enable Developer it Controls the Type of Log File"),
    F(u"set developer ", kDeveloperOnCheck, meanings::developer, {kDeveloperOn}),
    E(),
    C(u"// Behind Enemy Lines Settings"),
    Q(u"set scr_bel_alivepointtime ", kAlivePointTimeBox, WholeNumber, u"seconds of staying alive that earn a point", {kAlivePointTime}),
    Q(u"set scr_bel_scorelimit ", kBehindEnemyLinesScoreLimitBox, WholeNumber, u"the score that ends a Behind Enemy Lines map", {kScoreLimit, kBehindEnemyLines}),
    Q(u"set scr_bel_timelimit ", kBehindEnemyLinesTimeLimitBox, DecimalNumber, u"minutes a Behind Enemy Lines map lasts", {kTimeLimit, kBehindEnemyLines}),
    E(),
    C(u"// Deathmatch Settings"),
    Q(u"set scr_dm_scorelimit ", kDeathmatchScoreLimitBox, WholeNumber, meanings::scr_dm_scorelimit, {kScoreLimit, kDeathmatch}),
    Q(u"set scr_dm_timelimit ", kDeathmatchTimeLimitBox, DecimalNumber, meanings::scr_dm_timelimit, {kTimeLimit, kDeathmatch}),
    E(),
    C(u"// Retrieval Settings"),
    Q(u"set scr_re_graceperiod ", kRetrievalGracePeriodBox, DecimalNumber, u"seconds at a round's start in which players may still spawn", {kGracePeriod, kRetrievalSettings}),
    Q(u"set scr_re_roundlength ", kRetrievalRoundLengthBox, DecimalNumber, u"minutes a Retrieval round lasts", {kRoundLength, kRetrievalSettings}),
    Q(u"set scr_re_roundlimit ", kRetrievalRoundLimitBox, WholeNumber, u"rounds played on a map (0: no limit)", {kRoundLimit, kRetrievalSettings}),
    Q(u"set scr_re_scorelimit ", kRetrievalScoreLimitBox, WholeNumber, u"rounds a team must win to end the map", {kScoreLimit, kRetrievalSettings}),
    Q(u"set scr_re_showcarrier ", kShowCarrierBox, WholeNumber, u"whether the player carrying the objective is shown (0 no, 1 yes)", {kShowCarrier}),
    Q(u"set scr_re_timelimit ", kRetrievalTimeLimitBox, DecimalNumber, u"minutes a Retrieval map lasts", {kTimeLimit, kRetrievalSettings}),
    E(),
    C(u"// Search and Destroy Settings"),
    Q(u"set scr_sd_graceperiod ", kSearchAndDestroyGracePeriodBox, DecimalNumber, meanings::scr_sd_graceperiod, {kGracePeriod, kSearchAndDestroy}),
    Q(u"set scr_sd_roundlength ", kSearchAndDestroyRoundLengthBox, DecimalNumber, meanings::scr_sd_roundlength, {kRoundLength, kSearchAndDestroy}),
    Q(u"set scr_sd_roundlimit ", kSearchAndDestroyRoundLimitBox, WholeNumber, meanings::scr_sd_roundlimit, {kRoundLimit, kSearchAndDestroy}),
    Q(u"set scr_sd_scorelimit ", kSearchAndDestroyScoreLimitBox, WholeNumber, meanings::scr_sd_scorelimit, {kScoreLimit, kSearchAndDestroy}),
    Q(u"set scr_sd_timelimit ", kSearchAndDestroyTimeLimitBox, DecimalNumber, meanings::scr_sd_timelimit, {kTimeLimit, kSearchAndDestroy}),
    E(),
    C(u"// Team Deathmatch Settings"),
    Q(u"set scr_tdm_scorelimit ", kTeamDeathmatchScoreLimitBox, WholeNumber, meanings::scr_tdm_scorelimit, {kScoreLimit, kTeamDeathmatch}),
    Q(u"set scr_tdm_timelimit ", kTeamDeathmatchTimeLimitBox, DecimalNumber, meanings::scr_tdm_timelimit, {kTimeLimit, kTeamDeathmatch}),
    E(),
    C(u"// Weapons Allowed"),
    step(LineKind::WeaponLines),
    E(),
    C(u"// Set the Map Rotation"),
    Q(u"set sv_maprotation ", SettingKind::MapRotation, meanings::sv_maprotation, {kMapRotation}),
};

// Pairs each game type's shown name with the code the g_gametype line carries, in the order the
// config's own comment lists the codes: bel, dm, re, sd, tdm. kTable hands this table over
// together with kGameTypeList, so the list entry "Retrieval", for example, sits beside the code
// "re". Adding a game type here also adds its name to the list's defaults through kGameTypeNames.
constexpr NamedCode kGameTypes[] = {
    {u"Behind Enemy Lines", u"bel"},
    {u"Deathmatch", u"dm"},
    {u"Retrieval", u"re"},
    {u"Search and Destroy", u"sd"},
    {u"Team Deathmatch", u"tdm"},
};

// The list's entries come from kGameTypes at compile time instead of being written out again, so
// the list's names and the codes table cannot drift apart. kDefaults fills kGameTypeList with
// these five names, in the table's order.
constexpr auto kGameTypeNames = namesOf(kGameTypes);

// The defaults of the window's setting controls, in the order of the load
// handler's steps: the name and address rows, the game-type list, players and
// passwords, the rate boxes, the server toggles, the game-type limits, the
// weapons and maps, the team rows and port, and last the developer and
// kill-cam toggles. "Auto Rate" (Check23) keeps the unchecked
// state it is created with.
constexpr DefaultRow kDefaults[] = {
    defaults::kHostName,
    defaults::kMessageOfTheDay,
    {kServerIpBox, u"999.999.999.999"},
    {kGameTypeList, nullptr, kGameTypeNames},
    {kMaximumClientsBox, u"32"},
    defaults::kRconPassword,
    {kPrivateClientsBox, u"4"},
    defaults::kPrivatePassword,
    {kMaxRateBox, u"9000"},
    {kUpstreamBandwidthBox, u"1540000"},
    {kTeamIconsCheck, u"1"},
    {kForcedRespawnCheck, u"1"},
    {kFriendlyFireCheck, u"0"},
    {kAllowVotingCheck, u"1"},
    {kGameSpyCheck, u"1"},
    {kPureCheck, u"1"},
    // Search and Destroy
    {kSearchAndDestroyGracePeriodBox, u"20"},
    {kSearchAndDestroyRoundLengthBox, u"3"},
    {kSearchAndDestroyRoundLimitBox, u"7"},
    {kSearchAndDestroyScoreLimitBox, u"5"},
    {kSearchAndDestroyTimeLimitBox, u"0"},
    // Team Deathmatch, then Deathmatch
    {kTeamDeathmatchScoreLimitBox, u"150"},
    {kTeamDeathmatchTimeLimitBox, u"20"},
    {kDeathmatchScoreLimitBox, u"80"},
    {kDeathmatchTimeLimitBox, u"20"},
    // Retrieval
    {kRetrievalGracePeriodBox, u"20"},
    {kRetrievalRoundLengthBox, u"3"},
    {kRetrievalRoundLimitBox, u"7"},
    {kRetrievalScoreLimitBox, u"5"},
    {kShowCarrierBox, u"0"},
    {kRetrievalTimeLimitBox, u"0"},
    // Behind Enemy Lines
    {kAlivePointTimeBox, u"10"},
    {kBehindEnemyLinesScoreLimitBox, u"50"},
    {kBehindEnemyLinesTimeLimitBox, u"20"},
    // Weapons
    {kBarCheck, u"1"},
    {kBrenCheck, u"1"},
    {kEnfieldCheck, u"1"},
    {kKar98Check, u"1"},
    {kKar98SniperCheck, u"1"},
    {kM1CarbineCheck, u"1"},
    {kM1GarandCheck, u"1"},
    {kMp40Check, u"1"},
    {kMp44Check, u"1"},
    {kNagantCheck, u"1"},
    {kNagantSniperCheck, u"1"},
    {kPanzerfaustCheck, u"1"},
    {kPpshCheck, u"1"},
    {kSpringfieldCheck, u"1"},
    {kStenCheck, u"1"},
    {kThompsonCheck, u"1"},
    // Maps
    {kBrecourtMapCheck, u"1"},
    {kCarentanMapCheck, u"1"},
    {kChateauMapCheck, u"1"},
    {kDawnvilleMapCheck, u"1"},
    {kDepotMapCheck, u"1"},
    {kHarborMapCheck, u"1"},
    {kHurtgenMapCheck, u"1"},
    {kPavlovMapCheck, u"1"},
    {kPowcampMapCheck, u"1"},
    {kRailyardMapCheck, u"1"},
    {kRocketMapCheck, u"1"},
    {kShipMapCheck, u"1"},
    {kTeamKillWarningBox, u"3"},
    {kTeamKillKickBox, u"3"},
    {kTeamSwitchDelayBox, u"10"},
    {kInvulnerableTimeBox, u"3"},
    {kPortBox, u"28960"},
    {kDeveloperOnCheck, u"0"},
    {kKillCamOnCheck, u"0"},
};

// The weapon lines: one set line per weapon, no comment lines, no groups.
constexpr WeaponRow kWeapons[] = {
    {nullptr, nullptr, u"set scr_allow_bar ", kBarCheck, kBar, meanings::scr_allow_bar},
    {nullptr, nullptr, u"set scr_allow_bren ", kBrenCheck, kBren, meanings::scr_allow_bren},
    {nullptr, nullptr, u"set scr_allow_enfield ", kEnfieldCheck, kEnfield, meanings::scr_allow_enfield},
    {nullptr, nullptr, u"set scr_allow_kar98k ", kKar98Check, kKar98, meanings::scr_allow_kar98k},
    {nullptr, nullptr, u"set scr_allow_kar98ksniper ", kKar98SniperCheck, kKar98Sniper, meanings::scr_allow_kar98ksniper},
    {nullptr, nullptr, u"set scr_allow_m1carbine ", kM1CarbineCheck, kM1Carbine, meanings::scr_allow_m1carbine},
    {nullptr, nullptr, u"set scr_allow_m1garand ", kM1GarandCheck, kM1Garand, meanings::scr_allow_m1garand},
    {nullptr, nullptr, u"set scr_allow_mp40 ", kMp40Check, kMp40, meanings::scr_allow_mp40},
    {nullptr, nullptr, u"set scr_allow_mp44 ", kMp44Check, kMp44, meanings::scr_allow_mp44},
    {nullptr, nullptr, u"set scr_allow_nagant ", kNagantCheck, kNagant, meanings::scr_allow_nagant},
    {nullptr, nullptr, u"set scr_allow_nagantsniper ", kNagantSniperCheck, kNagantSniper, meanings::scr_allow_nagantsniper},
    {nullptr, nullptr, u"set scr_allow_panzerfaust ", kPanzerfaustCheck, kPanzerfaust, u"allows the Panzerfaust"},
    {nullptr, nullptr, u"set scr_allow_ppsh ", kPpshCheck, kPpsh, meanings::scr_allow_ppsh},
    {nullptr, nullptr, u"set scr_allow_springfield ", kSpringfieldCheck, kSpringfield, meanings::scr_allow_springfield},
    {nullptr, nullptr, u"set scr_allow_sten ", kStenCheck, kSten, meanings::scr_allow_sten},
    {nullptr, nullptr, u"set scr_allow_thompson ", kThompsonCheck, kThompson, meanings::scr_allow_thompson},
};

// Holds one row per map check box, with the text that map adds to the rotation, in the same order
// as the map defaults, Check24 to Check35. Each text starts and ends with a space, so two texts
// set side by side, such as " map mp_brecourt " and " map mp_carentan ", stay apart.
constexpr MapRow kMaps[] = {
    {kBrecourtMapCheck, u" map mp_brecourt "},
    {kCarentanMapCheck, u" map mp_carentan "},
    {kChateauMapCheck, u" map mp_chateau "},
    {kDawnvilleMapCheck, u" map mp_dawnville "},
    {kDepotMapCheck, u" map mp_depot "},
    {kHarborMapCheck, u" map mp_harbor "},
    {kHurtgenMapCheck, u" map mp_hurtgen "},
    {kPavlovMapCheck, u" map mp_pavlov "},
    {kPowcampMapCheck, u" map mp_powcamp "},
    {kRailyardMapCheck, u" map mp_railyard "},
    {kRocketMapCheck, u" map mp_rocket "},
    {kShipMapCheck, u" map mp_ship "},
};

// Gathers the tables above for configTable(). The braced row is the Auto Rate rule's input: the
// Auto Rate check box, the upstream bandwidth and maximum clients boxes it reads, the max rate box
// it computes, and the captions of the first two. With the defaults 1540000 and 32, the formula in
// the config's own comment, upload speed / (players * 8), gives 1540000 / 256 ≈ 6015.6, while the
// max rate box's default is 9000. The trailing nullptr takes the slot where the second title
// passes its voice rule, and the friendly-fire mode slot that the second title fills is left out
// here.
const ConfigTable kTable = {
    u"http://clan.quorlin.example",
    kLines,
    kWeapons,
    kMaps,
    kGameTypeList,
    kGameTypes,
    {kAutoRateCheck, kUpstreamBandwidthBox, kMaximumClientsBox, kMaxRateBox, kUpstreamBandwidth, kMaximumClients},
    nullptr,
};

} // namespace

// Returns the one table for this title. The function-local static is built on the first call, and
// C++ runs that initialization exactly once even if several threads call at the same time. Every
// later call gets a reference to the same object, which stays valid until the program ends.
const ConfigTable &configTable()
{
    // The table kept is whatever withLineCount returns for kTable. kTable stays as written and
    // serves only as its input, so changes to the lines belong in kLines.
    static const ConfigTable table = withLineCount(kTable);
    // Returning by reference hands out no copy; every caller sees the one shared table.
    return table;
}

// Hands the window the defaults of its setting controls in load-handler order, which is not the
// config-line order. The port box, for one, comes near the end here but sits in the second group
// of kLines.
std::span<const DefaultRow> defaults()
{
    // The span takes its size from the array, so adding or removing a row needs no other change.
    // It points into static storage and stays valid for the program's life.
    return kDefaults;
}

} // namespace tarnex::first_title
