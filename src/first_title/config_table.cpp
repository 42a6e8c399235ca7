/*
 * Holds, as constant data, the description of one title's text config file and gives it out
 * through configTable. kLines lists the output rows in order: comment rows, empty rows, quoted and
 * bare rows that join a fixed prefix with a value, and step rows that carry only a Row kind.
 * kWeapons holds one row per weapon, kMaps pairs map check boxes with rotation text, and
 * kGameTypes pairs game-type names with codes. kTable bundles these with the control names the
 * window uses. All arrays are constexpr, and the rows keep the order they have here.
 */
#include "config_table.h"

namespace tarnex::first_title {
namespace {

// A comment row. Its text is kept as given, leading slashes included, so each C row carries its
// own comment marker.
constexpr LineRow C(const char16_t *text) { return {Row::Comment, text}; }
// A blank separator row with no text.
constexpr LineRow E() { return {Row::Empty}; }
// A quoted row: the prefix, then the value in quotes. control defaults to null for the two rows
// whose value is not one control's text or flag: the game-type code and the map rotation.
constexpr LineRow Q(const char16_t *prefix, Value value, const char16_t *control = nullptr)
{
    return {Row::Quoted, prefix, value, control};
}
// A bare row always takes a text value and needs a control. In this table only net_ip and net_port
// use it, the two lines the comment above kLines gives as unquoted.
constexpr LineRow B(const char16_t *prefix, const char16_t *control)
{
    return {Row::Bare, prefix, Value::Text, control};
}
// A row with only its kind. It is used for the three step rows, GameTypeStep, MaxRateStep and
// WeaponLines, which carry no prefix or control.
constexpr LineRow step(Row row) { return {row}; }

// Short names keep the rows aligned. T marks a value taken as text, and every T row names a Text
// control.
constexpr Value T = Value::Text;
// F marks a flag value, and every F row in kLines names a Check control.
constexpr Value F = Value::Flag;

// Lines 5 to 113, with the steps that run between them. The private-slot,
// rate, pure, GameSpy and friendly-fire lines of this title carry no "set "
// before the variable name; the address and port go unquoted.
constexpr LineRow kLines[] = {
    C(u"// Hostname and Message of The Day"),
    Q(u"set sv_hostname ", T, u"Text26"),
    Q(u"set scr_motd ", T, u"Text27"),
    E(),
    C(u"// Set the Server IP and Port Address"),
    B(u"set net_ip ", u"Text5"),
    B(u"set net_port ", u"Text32"),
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
    Q(u"sv_privateclients ", T, u"Text3"),
    Q(u"sv_privatepassword ", T, u"Text4"),
    E(),
    step(Row::MaxRateStep),
    C(u"// Set the Max Rate Per Player on the server"),
    C(u"// MaxRate = Upload Speed / (# of Players * 8)"),
    Q(u"sv_maxrate ", T, u"Text6"),
    E(),
    C(u"// Pure on or Off: Pure is basicly an anticheat"),
    Q(u"sv_pure ", F, u"Check22"),
    E(),
    C(u"// Have the Server Show Up on GameSpy"),
    Q(u"sv_gamespy ", F, u"Check21"),
    E(),
    C(u"// Allow Voting on the server: 0=No 1=Yes"),
    C(u"// It is recommended if you have friendly fire on"),
    C(u"// that you also enable voting so that players can kick team killers"),
    Q(u"set scr_allow_vote ", F, u"Check20"),
    E(),
    C(u"// Friendly Fire: 0=Off 1=On 2=Reflect Damage"),
    Q(u"scr_friendlyfire ", F, u"Check19"),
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
    C(u"// Behind Enemy Lines Settings"),
    Q(u"set scr_bel_alivepointtime ", T, u"Text19"),
    Q(u"set scr_bel_scorelimit ", T, u"Text20"),
    Q(u"set scr_bel_timelimit ", T, u"Text21"),
    E(),
    C(u"// Deathmatch Settings"),
    Q(u"set scr_dm_scorelimit ", T, u"Text24"),
    Q(u"set scr_dm_timelimit ", T, u"Text25"),
    E(),
    C(u"// Retrieval Settings"),
    Q(u"set scr_re_graceperiod ", T, u"Text13"),
    Q(u"set scr_re_roundlength ", T, u"Text14"),
    Q(u"set scr_re_roundlimit ", T, u"Text15"),
    Q(u"set scr_re_scorelimit ", T, u"Text16"),
    Q(u"set scr_re_showcarrier ", T, u"Text17"),
    Q(u"set scr_re_timelimit ", T, u"Text18"),
    E(),
    C(u"// Search and Destroy Settings"),
    Q(u"set scr_sd_graceperiod ", T, u"Text8"),
    Q(u"set scr_sd_roundlength ", T, u"Text9"),
    Q(u"set scr_sd_roundlimit ", T, u"Text10"),
    Q(u"set scr_sd_scorelimit ", T, u"Text11"),
    Q(u"set scr_sd_timelimit ", T, u"Text12"),
    E(),
    C(u"// Team Deathmatch Settings"),
    Q(u"set scr_tdm_scorelimit ", T, u"Text22"),
    Q(u"set scr_tdm_timelimit ", T, u"Text23"),
    E(),
    C(u"// Weapons Allowed"),
    step(Row::WeaponLines),
    E(),
    C(u"// Set the Map Rotation"),
    Q(u"set sv_maprotation ", Value::MapRotation),
};

// Lines 95 to 110: one set line per weapon, no comment lines, no groups.
constexpr WeaponRow kWeapons[] = {
    {nullptr, nullptr, u"set scr_allow_bar ", u"Check1"},
    {nullptr, nullptr, u"set scr_allow_bren ", u"Check2"},
    {nullptr, nullptr, u"set scr_allow_enfield ", u"Check3"},
    {nullptr, nullptr, u"set scr_allow_kar98k ", u"Check4"},
    {nullptr, nullptr, u"set scr_allow_kar98ksniper ", u"Check5"},
    {nullptr, nullptr, u"set scr_allow_m1carbine ", u"Check6"},
    {nullptr, nullptr, u"set scr_allow_m1garand ", u"Check7"},
    {nullptr, nullptr, u"set scr_allow_mp40 ", u"Check8"},
    {nullptr, nullptr, u"set scr_allow_mp44 ", u"Check9"},
    {nullptr, nullptr, u"set scr_allow_nagant ", u"Check10"},
    {nullptr, nullptr, u"set scr_allow_nagantsniper ", u"Check11"},
    {nullptr, nullptr, u"set scr_allow_panzerfaust ", u"Check12"},
    {nullptr, nullptr, u"set scr_allow_ppsh ", u"Check13"},
    {nullptr, nullptr, u"set scr_allow_springfield ", u"Check14"},
    {nullptr, nullptr, u"set scr_allow_sten ", u"Check15"},
    {nullptr, nullptr, u"set scr_allow_thompson ", u"Check16"},
};

// Each map pairs its check box with the rotation text it stands for. The text starts and ends with
// a space, so texts placed end to end stay separated: Check24's and Check26's read " map
// mp_brecourt  map mp_chateau ".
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

// The display name and code of each game type. The codes are the five listed in the g_gametype
// comment row, in the same order.
constexpr NamedCode kGameTypes[] = {
    {u"Behind Enemy Lines", u"bel"},
    {u"Deathmatch", u"dm"},
    {u"Retrieval", u"re"},
    {u"Search and Destroy", u"sd"},
    {u"Team Deathmatch", u"tdm"},
};

// The one table for this title. Combo1 is the control whose tool tip names g_gametype. The brace
// group names Check23, Text7, Text1 and Text6 with two captions; these are the controls whose tool
// tips describe computing sv_maxrate.
const ConfigTable kTable = {
    u"http://clan.quorlin.example",
    113,
    kLines,
    kWeapons,
    kMaps,
    u"Combo1",
    kGameTypes,
    {u"Check23", u"Text7", u"Text1", u"Text6", u"Upstream Bandwidth:", u"Maximum Clients:"},
    nullptr,
};

} // namespace

// Returns a reference to a namespace-scope constant, so callers may keep it for the whole run of
// the program.
const ConfigTable &configTable()
{
    return kTable;
}

} // namespace tarnex::first_title
