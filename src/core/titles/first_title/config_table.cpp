#include "core/titles/first_title/config_table.h"

#include "core/titles/first_title/captions.h"
#include "core/titles/shared_defaults.h"
#include "core/titles/shared_meanings.h"

namespace tarnex::first_title {
namespace {

using namespace captions;
using namespace rows;
using enum Content;

// Lines 5 to 113, with the steps that run between them. The private-slot,
// rate, pure and GameSpy lines of this title carry no "set " before the
// variable name: the server knows those variables before it runs the config,
// so the line sets them. The friendly-fire line has "set ": the game creates
// scr_friendlyfire only when a map loads, after the config ran, and a line
// without "set" leaves it unset. The address and port go unquoted.
constexpr LineRow kLines[] = {
    C(u"// Hostname and Message of The Day"),
    Q(u"set sv_hostname ", u"Text26", Text, meanings::sv_hostname, {kServerHostName}),
    Q(u"set scr_motd ", u"Text27", Text, meanings::scr_motd, {kMessageOfTheDay}),
    E(),
    C(u"// Set the Server IP and Port Address"),
    B(u"set net_ip ", u"Text5", Address, meanings::net_ip, {kServerIp}),
    B(u"set net_port ", u"Text32", Port, meanings::net_port, {kPort}),
    E(),
    C(u"// Set the Game type: bel, dm, re, sd, tdm"),
    step(LineKind::GameTypeStep),
    Q(u"set g_gametype ", SettingKind::GameTypeCode, meanings::g_gametype, {kGameType}),
    E(),
    C(u"// Set the Rcon Password: To control the Server Remotely"),
    Q(u"set rconpassword ", u"Text2", Password, meanings::rcon_password, {kRconPassword}),
    E(),
    C(u"// Maximum Players on the Server "),
    Q(u"set sv_maxclients ", u"Text1", PlayerSlots, meanings::sv_maxclients, {kMaximumClients}),
    E(),
    C(u"// Setup for Private Player spots on the Server"),
    Q(u"sv_privateclients ", u"Text3", PlayerSlots, meanings::sv_privateclients, {kPrivateClients}),
    Q(u"sv_privatepassword ", u"Text4", Password, meanings::sv_privatepassword, {kPrivatePassword}),
    E(),
    step(LineKind::MaxRateStep),
    C(u"// Set the Max Rate Per Player on the server"),
    C(u"// MaxRate = Upload Speed / (# of Players * 8)"),
    Q(u"sv_maxrate ", u"Text6", WholeNumber, meanings::sv_maxrate, {kMaxRate}),
    E(),
    C(u"// Pure on or Off: Pure is basicly an anticheat"),
    F(u"sv_pure ", u"Check22", meanings::sv_pure, {kPure}),
    E(),
    C(u"// Have the Server Show Up on GameSpy"),
    F(u"sv_gamespy ", u"Check21", meanings::sv_gamespy, {kGameSpy}),
    E(),
    C(u"// Allow Voting on the server: 0=No 1=Yes"),
    C(u"// It is recommended if you have friendly fire on"),
    C(u"// that you also enable voting so that players can kick team killers"),
    F(u"set scr_allow_vote ", u"Check20", meanings::scr_allow_vote, {kAllowVoting}),
    E(),
    C(u"// Friendly Fire: 0=Off 1=On 2=Reflect Damage"),
    F(u"set scr_friendlyfire ", u"Check19", u"players can hurt their teammates", {kFriendlyFire}),
    E(),
    C(u"// Team Kill Options"),
    Q(u"set g_teamkillwarn ", u"Text28", WholeNumber, meanings::g_teamkillwarn, {kTeamKillWarning}),
    Q(u"set g_teamkillkick ", u"Text29", WholeNumber, meanings::g_teamkillkick, {kTeamKillKick}),
    E(),
    C(u"// Invulnerable Time After a Respawn "),
    Q(u"set sv_invulnerabletime ", u"Text31", WholeNumber, meanings::sv_invulnerabletime, {kInvulnerableTime}),
    E(),
    C(u"// Delay in Time Before a Player Can Switch Teams"),
    Q(u"set g_teamswitchdelay ", u"Text30", WholeNumber, meanings::g_teamswitchdelay, {kTeamSwitchDelay}),
    E(),
    C(u"// Force Respawn: DM & TDM"),
    F(u"set scr_forcerespawn ", u"Check18", meanings::scr_forcerespawn, {kForcedRespawn}),
    E(),
    C(u"// Draws a Team Icon Over Teammates: 0=Off 1=On"),
    F(u"set scr_drawfriend ", u"Check17", meanings::scr_drawfriend, {kTeamIcons}),
    E(),
    C(u"// 0=Kill Cam 1=Team Spectate"),
    F(u"set g_forceteamspectate ", u"Check37", meanings::g_forceteamspectate, {kKillCamOn}),
    E(),
    C(u"// Enable Developer it Controls the Type of Log File"),
    F(u"set developer ", u"Check36", meanings::developer, {kDeveloperOn}),
    E(),
    C(u"// Behind Enemy Lines Settings"),
    Q(u"set scr_bel_alivepointtime ", u"Text19", WholeNumber, u"seconds of staying alive that earn a point", {kAlivePointTime}),
    Q(u"set scr_bel_scorelimit ", u"Text20", WholeNumber, u"the score that ends a Behind Enemy Lines map", {kScoreLimit, kBehindEnemyLines}),
    Q(u"set scr_bel_timelimit ", u"Text21", DecimalNumber, u"minutes a Behind Enemy Lines map lasts", {kTimeLimit, kBehindEnemyLines}),
    E(),
    C(u"// Deathmatch Settings"),
    Q(u"set scr_dm_scorelimit ", u"Text24", WholeNumber, meanings::scr_dm_scorelimit, {kScoreLimit, kDeathmatch}),
    Q(u"set scr_dm_timelimit ", u"Text25", DecimalNumber, meanings::scr_dm_timelimit, {kTimeLimit, kDeathmatch}),
    E(),
    C(u"// Retrieval Settings"),
    Q(u"set scr_re_graceperiod ", u"Text13", DecimalNumber, u"seconds at a round's start in which players may still spawn", {kGracePeriod, kRetrievalSettings}),
    Q(u"set scr_re_roundlength ", u"Text14", DecimalNumber, u"minutes a Retrieval round lasts", {kRoundLength, kRetrievalSettings}),
    Q(u"set scr_re_roundlimit ", u"Text15", WholeNumber, u"rounds played on a map (0: no limit)", {kRoundLimit, kRetrievalSettings}),
    Q(u"set scr_re_scorelimit ", u"Text16", WholeNumber, u"rounds a team must win to end the map", {kScoreLimit, kRetrievalSettings}),
    Q(u"set scr_re_showcarrier ", u"Text17", WholeNumber, u"whether the player carrying the objective is shown (0 no, 1 yes)", {kShowCarrier}),
    Q(u"set scr_re_timelimit ", u"Text18", DecimalNumber, u"minutes a Retrieval map lasts", {kTimeLimit, kRetrievalSettings}),
    E(),
    C(u"// Search and Destroy Settings"),
    Q(u"set scr_sd_graceperiod ", u"Text8", DecimalNumber, meanings::scr_sd_graceperiod, {kGracePeriod, kSearchAndDestroy}),
    Q(u"set scr_sd_roundlength ", u"Text9", DecimalNumber, meanings::scr_sd_roundlength, {kRoundLength, kSearchAndDestroy}),
    Q(u"set scr_sd_roundlimit ", u"Text10", WholeNumber, meanings::scr_sd_roundlimit, {kRoundLimit, kSearchAndDestroy}),
    Q(u"set scr_sd_scorelimit ", u"Text11", WholeNumber, meanings::scr_sd_scorelimit, {kScoreLimit, kSearchAndDestroy}),
    Q(u"set scr_sd_timelimit ", u"Text12", DecimalNumber, meanings::scr_sd_timelimit, {kTimeLimit, kSearchAndDestroy}),
    E(),
    C(u"// Team Deathmatch Settings"),
    Q(u"set scr_tdm_scorelimit ", u"Text22", WholeNumber, meanings::scr_tdm_scorelimit, {kScoreLimit, kTeamDeathmatch}),
    Q(u"set scr_tdm_timelimit ", u"Text23", DecimalNumber, meanings::scr_tdm_timelimit, {kTimeLimit, kTeamDeathmatch}),
    E(),
    C(u"// Weapons Allowed"),
    step(LineKind::WeaponLines),
    E(),
    C(u"// Set the Map Rotation"),
    Q(u"set sv_maprotation ", SettingKind::MapRotation, meanings::sv_maprotation, {kMapRotation}),
};

constexpr NamedCode kGameTypes[] = {
    {u"Behind Enemy Lines", u"bel"},
    {u"Deathmatch", u"dm"},
    {u"Retrieval", u"re"},
    {u"Search and Destroy", u"sd"},
    {u"Team Deathmatch", u"tdm"},
};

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
    {u"Text5", u"999.999.999.999"},
    {u"Combo1", nullptr, kGameTypeNames},
    {u"Text1", u"32"},
    defaults::kRconPassword,
    {u"Text3", u"4"},
    defaults::kPrivatePassword,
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

// Lines 95 to 110: one set line per weapon, no comment lines, no groups.
constexpr WeaponRow kWeapons[] = {
    {nullptr, nullptr, u"set scr_allow_bar ", u"Check1", kBar, meanings::scr_allow_bar},
    {nullptr, nullptr, u"set scr_allow_bren ", u"Check2", kBren, meanings::scr_allow_bren},
    {nullptr, nullptr, u"set scr_allow_enfield ", u"Check3", kEnfield, meanings::scr_allow_enfield},
    {nullptr, nullptr, u"set scr_allow_kar98k ", u"Check4", kKar98, meanings::scr_allow_kar98k},
    {nullptr, nullptr, u"set scr_allow_kar98ksniper ", u"Check5", kKar98Sniper, meanings::scr_allow_kar98ksniper},
    {nullptr, nullptr, u"set scr_allow_m1carbine ", u"Check6", kM1Carbine, meanings::scr_allow_m1carbine},
    {nullptr, nullptr, u"set scr_allow_m1garand ", u"Check7", kM1Garand, meanings::scr_allow_m1garand},
    {nullptr, nullptr, u"set scr_allow_mp40 ", u"Check8", kMp40, meanings::scr_allow_mp40},
    {nullptr, nullptr, u"set scr_allow_mp44 ", u"Check9", kMp44, meanings::scr_allow_mp44},
    {nullptr, nullptr, u"set scr_allow_nagant ", u"Check10", kNagant, meanings::scr_allow_nagant},
    {nullptr, nullptr, u"set scr_allow_nagantsniper ", u"Check11", kNagantSniper, meanings::scr_allow_nagantsniper},
    {nullptr, nullptr, u"set scr_allow_panzerfaust ", u"Check12", kPanzerfaust, u"allows the Panzerfaust"},
    {nullptr, nullptr, u"set scr_allow_ppsh ", u"Check13", kPpsh, meanings::scr_allow_ppsh},
    {nullptr, nullptr, u"set scr_allow_springfield ", u"Check14", kSpringfield, meanings::scr_allow_springfield},
    {nullptr, nullptr, u"set scr_allow_sten ", u"Check15", kSten, meanings::scr_allow_sten},
    {nullptr, nullptr, u"set scr_allow_thompson ", u"Check16", kThompson, meanings::scr_allow_thompson},
};

constexpr MapRow kMaps[] = {
    {u"Check24", u" map mp_brecourt "},
    {u"Check25", u" map mp_carentan "},
    {u"Check26", u" map mp_chateau "},
    {u"Check27", u" map mp_dawnville "},
    {u"Check28", u" map mp_depot "},
    {u"Check29", u" map mp_harbor "},
    {u"Check30", u" map mp_hurtgen "},
    {u"Check31", u" map mp_pavlov "},
    {u"Check32", u" map mp_powcamp "},
    {u"Check33", u" map mp_railyard "},
    {u"Check34", u" map mp_rocket "},
    {u"Check35", u" map mp_ship "},
};

const ConfigTable kTable = {
    u"http://clan.quorlin.example",
    113,
    kLines,
    kWeapons,
    kMaps,
    u"Combo1",
    kGameTypes,
    {u"Check23", u"Text7", u"Text1", u"Text6", kUpstreamBandwidth, kMaximumClients},
    nullptr,
};

} // namespace

const ConfigTable &configTable()
{
    return kTable;
}

std::span<const DefaultRow> defaults()
{
    return kDefaults;
}

} // namespace tarnex::first_title
