/*
 * Describes, as constant data, the config file that the second-title window writes and the control
 * that feeds each of its lines. kLines gives the lines in output order, with step rows marking
 * where the game-type, rate, voice and weapon rules fit in. kWeapons, kMaps and kGameTypes supply
 * the data for those steps, and kTable bundles all the tables for configTable(). The small
 * builders below make LineRow values, so that each row fits on one line.
 */
#include "config_table.h"

#include "settings_table.h"

namespace tarnex::second_title {
namespace {

// A comment row holds only its text; it reads no control.
constexpr LineRow C(const char16_t *text) { return {Row::Comment, text}; }
// An empty row holds neither text nor a control.
constexpr LineRow E() { return {Row::Empty}; }
// A quoted row pairs a fixed prefix, such as "set sv_hostname ", with the kind of value and, when
// one is given, the control the value comes from. The GameTypeCode, VoiceQuality and MapRotation
// kinds are used here with no control.
constexpr LineRow Q(const char16_t *prefix, Value value, const char16_t *control = nullptr)
{
    return {Row::Quoted, prefix, value, control};
}
// A bare row is always a text value and always names its control, as for net_ip and net_port.
constexpr LineRow B(const char16_t *prefix, const char16_t *control)
{
    return {Row::Bare, prefix, Value::Text, control};
}
// A step row holds only its kind and marks where one of the table's rules applies between the text
// lines.
constexpr LineRow step(Row row) { return {row}; }

// Shorthands for the two value kinds that most rows use: a text box's text, or a check box's
// state.
constexpr Value T = Value::Text;
constexpr Value F = Value::Flag;

// Lines 5 to 176, with the steps that run between them.
constexpr LineRow kLines[] = {
    C(u"// Hostname and Message of The Day"),
    Q(u"set sv_hostname ", T, u"Text26"),
    Q(u"set scr_motd ", T, u"Text27"),
    E(),
    C(u"// Set the Server IP and Port Address"),
    B(u"set net_ip ", u"Text5"),
    B(u"set net_port ", u"Text32"),
    E(),
    C(u"// Set the Server Min and Max Ping"),
    Q(u"set sv_maxPing ", T, u"Text6"),
    Q(u"set sv_minPing ", T, u"Text7"),
    E(),
    C(u"// Set the Game type: bel, dm, re, sd, tdm"),
    step(Row::GameTypeStep),
    Q(u"set g_gametype ", Value::GameTypeCode),
    E(),
    C(u"// Set the Rcon Password: To control the Server Remotely"),
    Q(u"set rconpassword ", T, u"Text2"),
    E(),
    C(u"// Maximum Players on the Server "),
    Q(u"set sv_maxclients ", T, u"Text1"),
    E(),
    C(u"// Setup for Private Player spots on the Server"),
    Q(u"set sv_privateclients ", T, u"Text3"),
    Q(u"set sv_privatepassword ", T, u"Text4"),
    E(),
    step(Row::MaxRateStep),
    C(u"// Set the Max Rate Per Player on the server"),
    C(u"// MaxRate = Upload Speed / (# of Players * 8)"),
    Q(u"set sv_maxrate ", T, u"Text9"),
    E(),
    C(u"// Pure on or Off: Pure is basicly an anticheat"),
    Q(u"set sv_pure ", F, u"Check22"),
    E(),
    C(u"// Have the Server Show Up on GameSpy"),
    Q(u"set sv_gamespy ", F, u"Check21"),
    E(),
    C(u"// Allow Voting on the server: 0=No 1=Yes"),
    C(u"// It is recommended if you have friendly fire on"),
    C(u"// that you also enable voting so that players can kick team killers"),
    Q(u"set scr_allow_vote ", F, u"Check20"),
    E(),
    C(u"// Friendly Fire: 0=Off 1=On 2=Reflect Damage"),
    Q(u"set scr_friendlyfire ", F, u"Check19"),
    E(),
    C(u"// Team Kill Options"),
    Q(u"set g_teamkillwarn ", T, u"Text28"),
    Q(u"set g_teamkillkick ", T, u"Text29"),
    E(),
    C(u"// Invulnerable Time After a Respawn "),
    Q(u"set sv_invulnerabletime ", T, u"Text31"),
    E(),
    C(u"// Delay in Time Before a Player Can Switch Teams"),
    Q(u"set g_teamswitchdelay ", T, u"Text30"),
    E(),
    C(u"// Force Respawn: DM & TDM"),
    Q(u"set scr_forcerespawn ", F, u"Check18"),
    E(),
    C(u"// Draws a Team Icon Over Teammates: 0=Off 1=On"),
    Q(u"set scr_drawfriend ", F, u"Check17"),
    E(),
    C(u"// 0=Kill Cam 1=Team Spectate"),
    Q(u"set g_forceteamspectate ", F, u"Check37"),
    E(),
    C(u"// Enable Developer it Controls the Type of Log File"),
    Q(u"set developer ", F, u"Check36"),
    E(),
    C(u"// Allow Downloads from the Server"),
    Q(u"set sv_allowdownload ", F, u"Check1"),
    E(),
    C(u"// Flood Protect the Server"),
    Q(u"set sv_floodProtect ", F, u"Check2"),
    E(),
    C(u"// Auto Team Balance"),
    Q(u"set scr_teamBalance ", F, u"Check4"),
    E(),
    C(u"// Allow Free Spectating"),
    Q(u"set scr_spectatefree ", F, u"Check43"),
    E(),
    C(u"// Allow Enemy Spectating"),
    Q(u"set scr_spectateenemy ", F, u"Check44"),
    E(),
    step(Row::VoiceStep),
    C(u"// Allow Voice Communications"),
    Q(u"set sv_voice ", F, u"Check3"),
    E(),
    C(u"//  Voice Quality"),
    Q(u"set sv_voicequality ", Value::VoiceQuality),
    E(),
    C(u"// Weapons Allowed 1=allow"),
    step(Row::WeaponLines),
    E(),
    C(u"// Set the Different Gametype Settings"),
    E(),
    C(u"// Capture the Flag"),
    Q(u"set scr_ctf_scorelimit ", T, u"Text22"),
    Q(u"set scr_ctf_timelimit ", T, u"Text23"),
    E(),
    C(u"// Deathmatch Settings"),
    Q(u"set scr_dm_scorelimit ", T, u"Text10"),
    Q(u"set scr_dm_timelimit ", T, u"Text11"),
    E(),
    C(u"// Headquaters"),
    Q(u"set scr_hq_scorelimit ", T, u"Text14"),
    Q(u"set scr_hq_timelimit ", T, u"Text15"),
    E(),
    C(u"// Search and Destroy Settings"),
    Q(u"set scr_sd_graceperiod ", T, u"Text20"),
    Q(u"set scr_sd_roundlength ", T, u"Text19"),
    Q(u"set scr_sd_roundlimit ", T, u"Text18"),
    Q(u"set scr_sd_scorelimit ", T, u"Text17"),
    Q(u"set scr_sd_timelimit ", T, u"Text16"),
    Q(u"set scr_sd_bombtimer ", T, u"Text21"),
    E(),
    C(u"// Team Deathmatch Settings"),
    Q(u"set scr_tdm_scorelimit ", T, u"Text12"),
    Q(u"set scr_tdm_timelimit ", T, u"Text13"),
    E(),
    C(u"// Set the Allowed Maps and the Rotation"),
    Q(u"set sv_maprotation ", Value::MapRotation),
};

// Lines 92 to 147: each group opens with its name and a hyphen line, then
// each weapon has its comment line and its set line.
constexpr WeaponRow kWeapons[] = {
    {u"// American Weapons", u"// Bar", u"set scr_allow_bar ", u"Check5"},
    {u"// American Weapons", u"// Grease Gun", u"set scr_allow_greasegun ", u"Check10"},
    {u"// American Weapons", u"// M1 Carbine", u"set scr_allow_m1carbine ", u"Check13"},
    {u"// American Weapons", u"// M1 Garand", u"set scr_allow_m1garand ", u"Check14"},
    {u"// American Weapons", u"// Springfield Sniper", u"set scr_allow_springfield ", u"Check28"},
    {u"// American Weapons", u"// Thompson", u"set scr_allow_thompson ", u"Check30"},
    {u"// Russian Weapons", u"// Nagant", u"set scr_allow_nagant ", u"Check24"},
    {u"// Russian Weapons", u"// Nagant Sniper", u"set scr_allow_nagantsniper ", u"Check25"},
    {u"// Russian Weapons", u"// PPS 42", u"set scr_allow_pps42 ", u"Check27"},
    {u"// Russian Weapons", u"// PPSH", u"set scr_allow_ppsh ", u"Check26"},
    {u"// Russian Weapons", u"// Tokarev SVT 40", u"set scr_allow_svt40 ", u"Check31"},
    {u"// British Weapons", u"// Bren", u"set scr_allow_bren ", u"Check6"},
    {u"// British Weapons", u"// Enfield", u"set scr_allow_enfield ", u"Check7"},
    {u"// British Weapons", u"// Enfield Sniper", u"set scr_allow_enfieldsniper ", u"Check8"},
    {u"// British Weapons", u"// Sten", u"set scr_allow_sten ", u"Check29"},
    {u"// German Weapons", u"// Gewehr 43", u"set scr_allow_g43 ", u"Check9"},
    {u"// German Weapons", u"// Kar 98k", u"set scr_allow_kar98k ", u"Check11"},
    {u"// German Weapons", u"// Kar 98k Sniper", u"set scr_allow_kar98ksniper ", u"Check12"},
    {u"// German Weapons", u"// MP 44", u"set scr_allow_mp44 ", u"Check15"},
    {u"// German Weapons", u"// MP 40", u"set scr_allow_mp40 ", u"Check16"},
    {u"// Common Weapons", u"// M1897 Trench Gun - Shotgun", u"set scr_allow_shotgun ", u"Check32"},
    {u"// Common Weapons", u"// Fragg Grenades", u"set scr_allow_fraggrenades ", u"Check33"},
    {u"// Common Weapons", u"// Smoke Grenades", u"set scr_allow_smokegrenades ", u"Check34"},
};

// Each map row pairs a check box with its rotation text, which carries a space on each side. The
// rows are not in the order of the check-box numbers.
constexpr MapRow kMaps[] = {
    {u"Check38", u" map mp_brecourt "},
    {u"Check41", u" map mp_carentan "},
    {u"Check35", u" map mp_farmhouse "},
    {u"Check42", u" map mp_dawnville "},
    {u"Check39", u" map mp_burgundy "},
    {u"Check40", u" map mp_trainstation "},
    {u"Check48", u" map mp_decoy "},
    {u"Check46", u" map mp_toujane "},
    {u"Check47", u" map mp_matmata "},
    {u"Check51", u" map mp_railyard "},
    {u"Check45", u" map mp_breakout "},
    {u"Check49", u" map mp_leningrad "},
    {u"Check50", u" map mp_downtown "},
};

// Each game type pairs the name shown in the list with its code for g_gametype; for example,
// "Search and Destroy" goes with "sd".
constexpr NamedCode kGameTypes[] = {
    {u"Capture the Flag", u"ctf"},
    {u"Deathmatch", u"dm"},
    {u"Headquarters", u"hq"},
    {u"Search and Destroy", u"sd"},
    {u"Team Deathmatch", u"tdm"},
};

// Ties the sv_voice check box Check3 to the quality list Combo3 and to the choices that
// voiceQualities() gives.
const VoiceRule kVoice = {u"Check3", u"Combo3", voiceQualities()};

// The fields are set positionally, in the declaration order of ConfigTable. Combo1 is the
// game-type list. The braced row names the Auto Rate check box, the upstream bandwidth box, the
// maximum players box, the sv_maxrate box and two captions. The tool tips describe the rate as
// bandwidth / (players x 8); for example, 256000 / (16 x 8) = 2000.
const ConfigTable kTable = {
    u"http://www.quorlin.example/tarnex2",
    176,
    kLines,
    kWeapons,
    kMaps,
    u"Combo1",
    kGameTypes,
    {u"Check23", u"Text8", u"Text1", u"Text9", u"Upstream Bandwidth:", u"Maximum Clients / Players:"},
    &kVoice,
};

} // namespace

// Returns the one table of this file. It lives for the whole program, so callers may keep the
// reference.
const ConfigTable &configTable()
{
    return kTable;
}

} // namespace tarnex::second_title
