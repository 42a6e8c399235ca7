/*
 * Describes the second title's server config in the same table shapes the first title uses: the
 * ordered config lines, the weapon rows with their group and comment lines, the map rows, the game
 * types with their codes, the Auto Rate input, and the window's defaults. Here every variable line
 * starts with "set ", and ping limits and several server toggles get lines of their own. Two rules
 * join a check box to a list: voice to its quality list and friendly fire to its mode list. The
 * Search and Destroy grace period, round length and round limit boxes carry no frame caption,
 * unlike the other limits. configTable() builds its result once from kTable through withLineCount
 * and returns that object on every call, and defaults() returns kDefaults.
 */
#include "core/titles/second_title/config_table.h"

#include "core/titles/config_layout.h"
#include "core/titles/second_title/captions.h"
#include "core/titles/second_title/controls.h"
#include "core/titles/shared_defaults.h"
#include "core/titles/shared_meanings.h"

namespace tarnex::second_title {
namespace {

using namespace captions;
using namespace controls;
using namespace rows;
using enum Content;

// The lines after the header, with the steps that run between them.
constexpr LineRow kLines[] = {
    C(u"// Hostname and Message of The Day"),
    Q(u"set sv_hostname ", kServerHostNameBox, Text, meanings::sv_hostname, {kServerHostName}),
    Q(u"set scr_motd ", kMessageOfTheDayBox, Text, meanings::scr_motd, {kMessageOfTheDay}),
    E(),
    C(u"// Set the Server IP and Port Address"),
    B(u"set net_ip ", kServerIpBox, Address, meanings::net_ip, {kServerIp}),
    B(u"set net_port ", kPortBox, Port, meanings::net_port, {kPort}),
    E(),
    C(u"// Set the Server Min and Max Ping"),
    Q(u"set sv_maxPing ", kMaxPingBox, WholeNumber, meanings::sv_maxPing, {kMaxPing}),
    Q(u"set sv_minPing ", kMinPingBox, WholeNumber, meanings::sv_minPing, {kMinPing}),
    E(),
    C(u"// Set the Game type: bel, dm, re, sd, tdm"),
    step(LineKind::GameTypeStep),
    Q(u"set g_gametype ", SettingKind::GameTypeCode, meanings::g_gametype, {kGameType}),
    E(),
    C(u"// Set the Rcon Password: To control the Server Remotely"),
    Q(u"set rcon_password ", kRconPasswordBox, Password, meanings::rcon_password, {kRconPassword}),
    E(),
    C(u"// Maximum Players on the Server "),
    Q(u"set sv_maxclients ", kMaximumPlayersBox, PlayerSlots, meanings::sv_maxclients, {kMaximumPlayers}),
    E(),
    C(u"// Setup for Private Player spots on the Server"),
    Q(u"set sv_privateclients ", kPrivateClientsBox, PlayerSlots, meanings::sv_privateclients, {kPrivateClients}),
    Q(u"set sv_privatepassword ", kPrivatePasswordBox, Password, meanings::sv_privatepassword, {kPrivatePassword}),
    E(),
    step(LineKind::MaxRateStep),
    C(u"// Set the Max Rate Per Player on the server"),
    C(u"// MaxRate = Upload Speed / (# of Players * 8)"),
    Q(u"set sv_maxrate ", kMaxRateBox, WholeNumber, meanings::sv_maxrate, {kMaxRate}),
    E(),
    C(u"// Pure on or Off: Pure is basicly an anticheat"),
    F(u"set sv_pure ", kPureCheck, meanings::sv_pure, {kPure}),
    E(),
    C(u"// Have the Server Show Up on GameSpy"),
    F(u"set sv_gamespy ", kListOnGameSpyCheck, meanings::sv_gamespy, {kListOnGameSpy}),
    E(),
    C(u"// Allow Voting on the server: 0=No 1=Yes"),
    C(u"// It is recommended if you have friendly fire on"),
    C(u"// that you also enable voting so that players can kick team killers"),
    F(u"set scr_allow_vote ", kAllowVotingCheck, meanings::scr_allow_vote, {kAllowVoting}),
    E(),
    C(u"// Friendly Fire: 0=Off 1=On 2=Reflect Damage"),
    Q(u"set scr_friendlyfire ", SettingKind::FriendlyFire,
      u"players can hurt their teammates: 0 off, 1 on, 2 reflect damage, 3 share damage", {kFriendlyFire}),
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
    C(u"// Allow Downloads from the Server"),
    F(u"set sv_allowdownload ", kAllowDownloadCheck, meanings::sv_allowDownload, {kAllowDownload}),
    E(),
    C(u"// Flood Protect the Server"),
    F(u"set sv_floodProtect ", kFloodProtectCheck, u"limits how fast players can send chat messages", {kFloodProtect}),
    E(),
    C(u"// Auto Team Balance"),
    F(u"set scr_teamBalance ", kAutoTeamBalanceCheck, u"keeps the teams even automatically", {kAutoTeamBalance}),
    E(),
    C(u"// Allow Free Spectating"),
    F(u"set scr_spectatefree ", kAllowSpectateFreelyCheck, u"spectators may fly around freely", {kAllowSpectateFreely}),
    E(),
    C(u"// Allow Enemy Spectating"),
    F(u"set scr_spectateenemy ", kAllowSpectateEnemyCheck, u"spectators may watch the enemy team", {kAllowSpectateEnemy}),
    E(),
    step(LineKind::VoiceStep),
    C(u"// Allow Voice Communications"),
    F(u"set sv_voice ", kVoiceCheck, u"players may talk to each other by voice", {kVoice}),
    E(),
    C(u"//  Voice Quality"),
    Q(u"set sv_voicequality ", SettingKind::VoiceQuality, u"the quality of voice talk, 0 to 9", {kQuality, kVoice}),
    E(),
    C(u"// Weapons Allowed 1=allow"),
    step(LineKind::WeaponLines),
    E(),
    C(u"// Set the Different Gametype Settings"),
    E(),
    C(u"// Capture the Flag"),
    Q(u"set scr_ctf_scorelimit ", kCaptureTheFlagScoreLimitBox, WholeNumber, u"the score that ends a Capture the Flag map", {kScoreLimit, kCaptureTheFlag}),
    Q(u"set scr_ctf_timelimit ", kCaptureTheFlagTimeLimitBox, DecimalNumber, u"minutes a Capture the Flag map lasts", {kTimeLimit, kCaptureTheFlag}),
    E(),
    C(u"// Deathmatch Settings"),
    Q(u"set scr_dm_scorelimit ", kDeathMatchScoreLimitBox, WholeNumber, meanings::scr_dm_scorelimit, {kScoreLimit, kDeathMatch}),
    Q(u"set scr_dm_timelimit ", kDeathMatchTimeLimitBox, DecimalNumber, meanings::scr_dm_timelimit, {kTimeLimit, kDeathMatch}),
    E(),
    C(u"// Headquaters"),
    Q(u"set scr_hq_scorelimit ", kHeadquartersScoreLimitBox, WholeNumber, u"the score that ends a Headquarters map", {kScoreLimit, kHeadquarters}),
    Q(u"set scr_hq_timelimit ", kHeadquartersTimeLimitBox, DecimalNumber, u"minutes a Headquarters map lasts", {kTimeLimit, kHeadquarters}),
    E(),
    C(u"// Search and Destroy Settings"),
    Q(u"set scr_sd_graceperiod ", kGracePeriodBox, DecimalNumber, meanings::scr_sd_graceperiod, {kGracePeriod}),
    Q(u"set scr_sd_roundlength ", kRoundLengthBox, DecimalNumber, meanings::scr_sd_roundlength, {kRoundLength}),
    Q(u"set scr_sd_roundlimit ", kRoundLimitBox, WholeNumber, meanings::scr_sd_roundlimit, {kRoundLimit}),
    Q(u"set scr_sd_scorelimit ", kSearchAndDestroyScoreLimitBox, WholeNumber, meanings::scr_sd_scorelimit, {kScoreLimit, kSearchAndDestroy}),
    Q(u"set scr_sd_timelimit ", kSearchAndDestroyTimeLimitBox, DecimalNumber, meanings::scr_sd_timelimit, {kTimeLimit, kSearchAndDestroy}),
    Q(u"set scr_sd_bombtimer ", kBombTimerBox, WholeNumber, u"seconds from planting the bomb to its blast", {kBombTimer}),
    E(),
    C(u"// Team Deathmatch Settings"),
    Q(u"set scr_tdm_scorelimit ", kTeamDeathMatchScoreLimitBox, WholeNumber, meanings::scr_tdm_scorelimit, {kScoreLimit, kTeamDeathMatch}),
    Q(u"set scr_tdm_timelimit ", kTeamDeathMatchTimeLimitBox, DecimalNumber, meanings::scr_tdm_timelimit, {kTimeLimit, kTeamDeathMatch}),
    E(),
    C(u"// Set the Allowed Maps and the Rotation"),
    Q(u"set sv_maprotation ", SettingKind::MapRotation, meanings::sv_maprotation, {kMaps}),
};

// Pairs each game type's shown name with the code the g_gametype line carries: ctf, dm, hq, sd and
// tdm. kTable hands it over with kGameTypeList, so the entry "Headquarters" sits beside the code
// "hq". The names reach the list's defaults through kGameTypeNames.
constexpr NamedCode kGameTypes[] = {
    {u"Capture the Flag", u"ctf"},
    {u"Deathmatch", u"dm"},
    {u"Headquarters", u"hq"},
    {u"Search and Destroy", u"sd"},
    {u"Team Deathmatch", u"tdm"},
};

// Is derived from kGameTypes at compile time, so the game type list that kDefaults fills shows the
// same five names, in the same order, as the codes table.
constexpr auto kGameTypeNames = namesOf(kGameTypes);

// Lists the friendly-fire mode list's entries in the order of the values the friendly-fire line's
// meaning gives: "Off" for 0, "On" for 1, "Reflect Damage" for 2 and "Share Damage" for 3.
// kDefaults fills kFriendlyFireModeList with them, and kFriendlyFireModes passes them to the
// config table, so both read the same array.
constexpr const char16_t *kFriendlyFire[] = {u"Off", u"On", u"Reflect Damage", u"Share Damage"};
// Holds ten entries, "0" to "9", matching the range 0 to 9 that the voice quality line's meaning
// states. The same array fills kVoiceQualityList through kDefaults and goes into kVoice, so the
// list shown and the values the rule knows come from one place.
constexpr const char16_t *kVoiceQualities[] = {
    u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9",
};

// The defaults of the window's setting controls, in the order of the load
// handler's steps: the text boxes by number, the check boxes by number, then
// the three combo boxes.
constexpr DefaultRow kDefaults[] = {
    {kMaximumPlayersBox, u"32"},
    defaults::kRconPassword,
    {kPrivateClientsBox, u"4"},
    defaults::kPrivatePassword,
    {kServerIpBox, u"999.999.999.999"},
    {kMaxPingBox, u"300"},
    {kMinPingBox, u"0"},
    {kUpstreamBandwidthBox, u"1540000"},
    {kMaxRateBox, u"9000"},
    {kDeathMatchScoreLimitBox, u"50"},
    {kDeathMatchTimeLimitBox, u"30"},
    {kTeamDeathMatchScoreLimitBox, u"150"},
    {kTeamDeathMatchTimeLimitBox, u"20"},
    {kHeadquartersScoreLimitBox, u"450"},
    {kHeadquartersTimeLimitBox, u"30"},
    {kSearchAndDestroyTimeLimitBox, u"30"},
    {kSearchAndDestroyScoreLimitBox, u"10"},
    {kRoundLimitBox, u"0"},
    {kRoundLengthBox, u"4"},
    {kGracePeriodBox, u"15"},
    {kBombTimerBox, u"60"},
    {kCaptureTheFlagScoreLimitBox, u"5"},
    {kCaptureTheFlagTimeLimitBox, u"30"},
    defaults::kHostName,
    defaults::kMessageOfTheDay,
    {kTeamKillWarningBox, u"3"},
    {kTeamKillKickBox, u"3"},
    {kTeamSwitchDelayBox, u"10"},
    {kInvulnerableTimeBox, u"3"},
    {kPortBox, u"28960"},
    {kAllowDownloadCheck, u"1"},
    {kFloodProtectCheck, u"1"},
    {kVoiceCheck, u"1"},
    {kAutoTeamBalanceCheck, u"1"},
    {kBarCheck, u"1"},
    {kBrenCheck, u"1"},
    {kEnfieldCheck, u"1"},
    {kEnfieldSniperCheck, u"1"},
    {kGewehr43Check, u"1"},
    {kGreaseGunCheck, u"1"},
    {kKar98Check, u"1"},
    {kKar98SniperCheck, u"1"},
    {kM1CarbineCheck, u"1"},
    {kM1GarandCheck, u"1"},
    {kMp44Check, u"1"},
    {kMp40Check, u"1"},
    {kTeamIconsCheck, u"1"},
    {kForcedRespawnCheck, u"1"},
    {kFriendlyFireCheck, u"0"},
    {kAllowVotingCheck, u"1"},
    {kListOnGameSpyCheck, u"1"},
    {kPureCheck, u"1"},
    {kAutoRateCheck, u"0"},
    {kNagantCheck, u"1"},
    {kNagantSniperCheck, u"1"},
    {kPpshCheck, u"1"},
    {kPps42Check, u"1"},
    {kSpringfieldCheck, u"1"},
    {kStenCheck, u"1"},
    {kThompsonCheck, u"1"},
    {kTokarevSvt40Check, u"1"},
    {kTrenchGunCheck, u"0"},
    {kFraggGrenadesCheck, u"1"},
    {kSmokeGrenadesCheck, u"1"},
    {kFarmhouseMapCheck, u"1"},
    {kDeveloperOnCheck, u"0"},
    {kKillCamOnCheck, u"0"},
    {kBrecourtMapCheck, u"1"},
    {kBurgundyMapCheck, u"1"},
    {kTrainstationMapCheck, u"1"},
    {kCarentanMapCheck, u"1"},
    {kDawnvilleMapCheck, u"1"},
    {kAllowSpectateFreelyCheck, u"0"},
    {kAllowSpectateEnemyCheck, u"0"},
    {kBreakoutMapCheck, u"1"},
    {kToujaneMapCheck, u"1"},
    {kMatmataMapCheck, u"1"},
    {kDecoyMapCheck, u"1"},
    {kLeningradMapCheck, u"1"},
    {kDowntownMapCheck, u"1"},
    {kRailyardMapCheck, u"1"},
    {kGameTypeList, nullptr, kGameTypeNames},
    {kFriendlyFireModeList, nullptr, kFriendlyFire},
    {kVoiceQualityList, nullptr, kVoiceQualities},
};

// The weapon lines: each group opens with its name and a hyphen line, then
// each weapon has its comment line and its set line.
constexpr WeaponRow kWeapons[] = {
    {u"// American Weapons", u"// Bar", u"set scr_allow_bar ", kBarCheck, kBar, meanings::scr_allow_bar},
    {u"// American Weapons", u"// Grease Gun", u"set scr_allow_greasegun ", kGreaseGunCheck, kGreaseGun, u"allows the Grease Gun"},
    {u"// American Weapons", u"// M1 Carbine", u"set scr_allow_m1carbine ", kM1CarbineCheck, kM1Carbine, meanings::scr_allow_m1carbine},
    {u"// American Weapons", u"// M1 Garand", u"set scr_allow_m1garand ", kM1GarandCheck, kM1Garand, meanings::scr_allow_m1garand},
    {u"// American Weapons", u"// Springfield Sniper", u"set scr_allow_springfield ", kSpringfieldCheck, kSpringfield, meanings::scr_allow_springfield},
    {u"// American Weapons", u"// Thompson", u"set scr_allow_thompson ", kThompsonCheck, kThompson, meanings::scr_allow_thompson},
    {u"// Russian Weapons", u"// Nagant", u"set scr_allow_nagant ", kNagantCheck, kNagant, meanings::scr_allow_nagant},
    {u"// Russian Weapons", u"// Nagant Sniper", u"set scr_allow_nagantsniper ", kNagantSniperCheck, kNagantSniper, meanings::scr_allow_nagantsniper},
    {u"// Russian Weapons", u"// PPS 42", u"set scr_allow_pps42 ", kPps42Check, kPps42, u"allows the PPS42"},
    {u"// Russian Weapons", u"// PPSH", u"set scr_allow_ppsh ", kPpshCheck, kPpsh, meanings::scr_allow_ppsh},
    {u"// Russian Weapons", u"// Tokarev SVT 40", u"set scr_allow_svt40 ", kTokarevSvt40Check, kTokarevSvt40, u"allows the Tokarev SVT 40"},
    {u"// British Weapons", u"// Bren", u"set scr_allow_bren ", kBrenCheck, kBren, meanings::scr_allow_bren},
    {u"// British Weapons", u"// Enfield", u"set scr_allow_enfield ", kEnfieldCheck, kEnfield, meanings::scr_allow_enfield},
    {u"// British Weapons", u"// Enfield Sniper", u"set scr_allow_enfieldsniper ", kEnfieldSniperCheck, kEnfieldSniper, u"allows the Enfield sniper rifle"},
    {u"// British Weapons", u"// Sten", u"set scr_allow_sten ", kStenCheck, kSten, meanings::scr_allow_sten},
    {u"// German Weapons", u"// Gewehr 43", u"set scr_allow_g43 ", kGewehr43Check, kGewehr43, u"allows the Gewehr 43"},
    {u"// German Weapons", u"// Kar 98k", u"set scr_allow_kar98k ", kKar98Check, kKar98, meanings::scr_allow_kar98k},
    {u"// German Weapons", u"// Kar 98k Sniper", u"set scr_allow_kar98ksniper ", kKar98SniperCheck, kKar98Sniper, meanings::scr_allow_kar98ksniper},
    {u"// German Weapons", u"// MP 44", u"set scr_allow_mp44 ", kMp44Check, kMp44, meanings::scr_allow_mp44},
    {u"// German Weapons", u"// MP 40", u"set scr_allow_mp40 ", kMp40Check, kMp40, meanings::scr_allow_mp40},
    {u"// Common Weapons", u"// M1897 Trench Gun - Shotgun", u"set scr_allow_shotgun ", kTrenchGunCheck, kTrenchGun, u"allows the M1897 Trench Gun (shotgun)"},
    {u"// Common Weapons", u"// Fragg Grenades", u"set scr_allow_fraggrenades ", kFraggGrenadesCheck, kFraggGrenades, u"allows frag grenades"},
    {u"// Common Weapons", u"// Smoke Grenades", u"set scr_allow_smokegrenades ", kSmokeGrenadesCheck, kSmokeGrenades, u"allows smoke grenades"},
};

constexpr MapRow kMaps[] = {
    {kBrecourtMapCheck, u" map mp_brecourt "},
    {kCarentanMapCheck, u" map mp_carentan "},
    {kFarmhouseMapCheck, u" map mp_farmhouse "},
    {kDawnvilleMapCheck, u" map mp_dawnville "},
    {kBurgundyMapCheck, u" map mp_burgundy "},
    {kTrainstationMapCheck, u" map mp_trainstation "},
    {kDecoyMapCheck, u" map mp_decoy "},
    {kToujaneMapCheck, u" map mp_toujane "},
    {kMatmataMapCheck, u" map mp_matmata "},
    {kRailyardMapCheck, u" map mp_railyard "},
    {kBreakoutMapCheck, u" map mp_breakout "},
    {kLeningradMapCheck, u" map mp_leningrad "},
    {kDowntownMapCheck, u" map mp_downtown "},
};

// Joins the Voice check box with the quality list and its entries for the config table. kTable
// keeps only its address, which stays valid because the rule has static storage. The lines run
// LineKind::VoiceStep just before the voice comment and the sv_voice and sv_voicequality lines.
const VoiceRule kVoice = {kVoiceCheck, kVoiceQualityList, kVoiceQualities};
// Joins the Friendly Fire check box with the mode list and its four names. The scr_friendlyfire
// line takes its value through SettingKind::FriendlyFire rather than from a check box, as it does
// in the first title. kTable keeps only this rule's address.
const ModeRule kFriendlyFireModes = {kFriendlyFireCheck, kFriendlyFireModeList, kFriendlyFire};

// Gathers the tables for configTable(), filling both rule slots, where the first title leaves the
// voice slot nullptr and omits the mode slot. The braced row is the Auto Rate input: the Auto Rate
// check box, the upstream bandwidth and maximum players boxes, the max rate box, and the captions
// of the first two. With the defaults 1540000 and 32, the config comment's formula, upload speed /
// (players * 8), gives 1540000 / 256 ≈ 6015.6, while the max rate box starts at 9000. Auto Rate
// starts unchecked through its "0" default.
const ConfigTable kTable = {
    u"http://www.quorlin.example/tarnex2",
    kLines,
    kWeapons,
    kMaps,
    kGameTypeList,
    kGameTypes,
    {kAutoRateCheck, kUpstreamBandwidthBox, kMaximumPlayersBox, kMaxRateBox, kUpstreamBandwidth, kMaximumPlayers},
    &kVoice,
    &kFriendlyFireModes,
};

} // namespace

// Returns the one table for this title. The function-local static is built on the first call,
// exactly once even under concurrent calls, as C++ guarantees. Each later call returns a reference
// to that same object.
const ConfigTable &configTable()
{
    // The table kept is what withLineCount returns for kTable. kTable is only its input, so
    // changes to lines belong in kLines, kWeapons and kMaps.
    static const ConfigTable table = withLineCount(kTable);
    // No copy is handed out; every caller shares the object.
    return table;
}

// Hands the window its control defaults, with the three list rows last. Those rows take their
// entries from kGameTypeNames, kFriendlyFire and kVoiceQualities, the same arrays the config table
// reads.
std::span<const DefaultRow> defaults()
{
    // The span's size comes from the array, and it points into static storage, so it stays valid
    // for the program's life.
    return kDefaults;
}

} // namespace tarnex::second_title
