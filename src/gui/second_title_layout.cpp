/*
 * Holds, as constant tables, every control of the second title's configuration window, and hands
 * them out through windowLayout. The fonts and the tab strip come first so that the control rows,
 * kTabs and kWindow can point at them. kWindow then joins the window's size and colour to
 * kControls, kTabs and the tab control's name. Each row names its parent: the tab control for a
 * frame, a frame for the controls inside it, and none for the banner, the tab control and the
 * button row, so positions nest one level at a time. No code runs here beyond handing out the
 * reference, so the window changes only when its rows are edited.
 */
#include "gui/second_title_layout.h"

#include "core/titles/second_title/captions.h"
#include "core/titles/second_title/controls.h"
#include "gui/control_names.h"

namespace tarnex::second_title {
namespace {

// The path of the help text is set in Arial, which at 8.25 points draws it
// two pixels wider than its box; at 7.5 points it stays whole.
constexpr FontChoice kArialPath{u"Arial", 7.5};
// The tab strip's font, used in this file only by kTabs. The sizes of every FontChoice are in
// points, as kArialPath's note reads them.
constexpr FontChoice kArial9{u"Arial", 9};
// Used only by Label37, the blue command-line half of the help example. The path label beside it,
// at 7.5 points, runs from x 120 for 4215 and ends at 4335. The command label starts at 4440 with
// width 4335, so it ends at 8775, inside Frame22's width of 8895.
constexpr FontChoice kSans8_25{u"MS Sans Serif", 8.25};
// The third member, true here, is the only thing that sets it apart from kSans8_25. Only Frame23's
// caption, the second question on the HELP tab, uses it, so that caption draws smaller than
// Frame22's.
constexpr FontChoice kSans8_25Bold{u"MS Sans Serif", 8.25, true};
// The largest font in the window, used by Frame22's caption and the four question labels Label31,
// Label40, Label45 and Label47. Their answers give no font and are coloured rgb(0, 192, 0), so the
// questions stand out by size and weight alone. Frame24's caption gives no font of its own.
constexpr FontChoice kSans9_75Bold{u"MS Sans Serif", 9.75, true};

// One caption per tab, in order. A frame row's tab field is an index into this array, while the
// controls inside a frame give -1 there or leave the field out. So Frame1 to Frame5 sit on 0
// (Server), Frame6 to Frame11 on 1 (Weapons), Frame12 to Frame16 on 2 (Maps), Frame17 to Frame21
// on 3 (Game Type) and Frame22 to Frame24 on 4 (HELP). Inserting or reordering a caption means
// renumbering those rows to match. Only the HELP frames take rgb(255, 0, 0) captions; all the
// others take rgb(128, 128, 0).
constexpr const char16_t *kTabCaptions[] = {u"Server", u"Weapons", captions::kMaps, u"Game Type", u"HELP"};

// The name here, the tab control's row and the last member of kWindow all read "SSTab1", and every
// frame names it as its parent, so renaming it means changing each of them. Its row places it at y
// 960, under the banner, which is 975 high, so the two overlap by 15. It is 9135 wide, like the
// banner and the window, and 7575 high, so it ends at 8535. The button row below it starts at y
// 8640 and, being 375 high, ends at 9015, inside the window's second size of 9090.
const TabLayout kTabs = {u"SSTab1", kTabCaptions, 520, &kArial9, rgb(255, 255, 255)};

// Every control of the window: the banner, the tab control, the frames on its
// tabs, the controls inside each frame (positions relative to their frame)
// and the buttons: SAVE, EXIT and the way to the first-title window. The tab
// index orders the Tab key. The host name and the message of the day are the
// two light grey boxes, drawn flat.
constexpr ControlRow kControls[] = {
    {kSecondTitleBanner, ControlKind::Picture, nullptr, 0, 0, 9135, 975, 1},
    {u"SSTab1", ControlKind::TabControl, nullptr, 0, 960, 9135, 7575, 0},
    {u"Frame1", ControlKind::Frame, u"GIVE YOUR SERVER A NAME", 120, 480, 8895, 1095, 4, u"SSTab1", 0, Align::Left, nullptr, rgb(128, 128, 0)},
    {u"Frame2", ControlKind::Frame, u"REQUIRED SERVER INFO", 120, 1680, 4695, 2055, 9, u"SSTab1", 0, Align::Left, nullptr, rgb(128, 128, 0)},
    {u"Frame4", ControlKind::Frame, u"SET THE MAX RATE", 120, 3840, 4695, 1215, 37, u"SSTab1", 0, Align::Left, nullptr, rgb(128, 128, 0)},
    {u"Frame3", ControlKind::Frame, u"OPTIONAL SERVER INFO", 120, 5160, 4695, 2295, 20, u"SSTab1", 0, Align::Left, nullptr, rgb(128, 128, 0)},
    {u"Frame5", ControlKind::Frame, u"SERVER TOGGLES", 5040, 1680, 3975, 5775, 43, u"SSTab1", 0, Align::Left, nullptr, rgb(128, 128, 0)},
    {u"Frame6", ControlKind::Frame, u"US Weapons", 120, 480, 3975, 1335, 58, u"SSTab1", 1, Align::Left, nullptr, rgb(128, 128, 0)},
    {u"Frame8", ControlKind::Frame, u"RUSSIAN Weapons", 120, 1920, 3975, 1335, 60, u"SSTab1", 1, Align::Left, nullptr, rgb(128, 128, 0)},
    {u"Frame9", ControlKind::Frame, u"BRITISH Weapons", 120, 3360, 3975, 1335, 61, u"SSTab1", 1, Align::Left, nullptr, rgb(128, 128, 0)},
    {u"Frame10", ControlKind::Frame, u"GERMAN Weapons", 120, 4800, 3975, 1335, 62, u"SSTab1", 1, Align::Left, nullptr, rgb(128, 128, 0)},
    {u"Frame11", ControlKind::Frame, u"COMMON Weapons", 120, 6240, 3975, 975, 83, u"SSTab1", 1, Align::Left, nullptr, rgb(128, 128, 0)},
    {u"Frame7", ControlKind::Frame, u"Weapon Pictures", 4320, 480, 4455, 3495, 59, u"SSTab1", 1, Align::Left, nullptr, rgb(128, 128, 0)},
    {u"Frame12", ControlKind::Frame, u"AMERICAN vs. GERMAN", 120, 600, 4335, 1335, 87, u"SSTab1", 2, Align::Left, nullptr, rgb(128, 128, 0)},
    {u"Frame14", ControlKind::Frame, u"BRITISH vs. GERMAN", 120, 2040, 4335, 975, 94, u"SSTab1", 2, Align::Left, nullptr, rgb(128, 128, 0)},
    {u"Frame13", ControlKind::Frame, u"RUSSIAN vs. GERMAN", 120, 3120, 4335, 975, 99, u"SSTab1", 2, Align::Left, nullptr, rgb(128, 128, 0)},
    {u"Frame15", ControlKind::Frame, u"CUSTOM MAPS", 120, 4200, 4335, 3255, 103, u"SSTab1", 2, Align::Left, nullptr, rgb(128, 128, 0)},
    {u"Frame16", ControlKind::Frame, u"Map Pictures", 4680, 600, 4215, 3255, 105, u"SSTab1", 2, Align::Left, nullptr, rgb(128, 128, 0)},
    {u"Frame17", ControlKind::Frame, captions::kCaptureTheFlag, 480, 480, 1695, 1095, 106, u"SSTab1", 3, Align::Left, nullptr, rgb(128, 128, 0)},
    {u"Frame18", ControlKind::Frame, captions::kDeathMatch, 2640, 480, 1695, 1095, 111, u"SSTab1", 3, Align::Left, nullptr, rgb(128, 128, 0)},
    {u"Frame19", ControlKind::Frame, captions::kTeamDeathMatch, 4800, 480, 1695, 1095, 116, u"SSTab1", 3, Align::Left, nullptr, rgb(128, 128, 0)},
    {u"Frame20", ControlKind::Frame, captions::kHeadquarters, 6960, 480, 1695, 1095, 121, u"SSTab1", 3, Align::Left, nullptr, rgb(128, 128, 0)},
    {u"Frame21", ControlKind::Frame, captions::kSearchAndDestroy, 3600, 1920, 2055, 2535, 126, u"SSTab1", 3, Align::Left, nullptr, rgb(128, 128, 0)},
    {u"Frame22", ControlKind::Frame, u"THE MOST ASKED QUESTION EVER", 120, 480, 8895, 2055, 144, u"SSTab1", 4, Align::Left, &kSans9_75Bold, rgb(255, 0, 0)},
    {u"Frame23", ControlKind::Frame, u"THE NEXT MOST ASKED QUESTION", 120, 2760, 8895, 1095, 152, u"SSTab1", 4, Align::Left, &kSans8_25Bold, rgb(255, 0, 0)},
    {u"Frame24", ControlKind::Frame, u"OTHERS", 120, 4080, 8895, 2055, 155, u"SSTab1", 4, Align::Left, nullptr, rgb(255, 0, 0)},
    {u"Label2", ControlKind::Label, captions::kServerHostName, 240, 240, 1455, 255, 5, u"Frame1"},
    {controls::kServerHostNameBox, ControlKind::TextBox, nullptr, 1680, 240, 6975, 285, 6, u"Frame1", -1, Align::Left, nullptr, kNoColour, rgb(224, 224, 224), true, true},
    {u"Label3", ControlKind::Label, captions::kMessageOfTheDay, 120, 600, 1575, 255, 7, u"Frame1"},
    {controls::kMessageOfTheDayBox, ControlKind::TextBox, nullptr, 1680, 600, 6975, 285, 8, u"Frame1", -1, Align::Left, nullptr, kNoColour, rgb(224, 224, 224), true, true},
    {u"Label11", ControlKind::Label, captions::kServerIp, 240, 240, 735, 255, 13, u"Frame2"},
    {controls::kServerIpBox, ControlKind::TextBox, nullptr, 1080, 240, 2055, 285, 11, u"Frame2"},
    {u"Label43", ControlKind::Label, captions::kPort, 3240, 240, 375, 255, 12, u"Frame2"},
    {controls::kPortBox, ControlKind::TextBox, nullptr, 3720, 240, 855, 285, 10, u"Frame2"},
    {u"Label12", ControlKind::Label, captions::kGameType, 120, 720, 975, 255, 17, u"Frame2"},
    {controls::kGameTypeList, ControlKind::ComboBox, nullptr, 1080, 720, 2055, 315, 15, u"Frame2"},
    {u"Label7", ControlKind::Label, captions::kRconPassword, 840, 1200, 1215, 255, 16, u"Frame2", -1, Align::Right},
    {controls::kRconPasswordBox, ControlKind::TextBox, nullptr, 2160, 1200, 1215, 285, 14, u"Frame2"},
    {u"Label6", ControlKind::Label, captions::kMaximumPlayers, 120, 1680, 1935, 255, 19, u"Frame2", -1, Align::Right},
    {controls::kMaximumPlayersBox, ControlKind::TextBox, nullptr, 2160, 1680, 375, 285, 18, u"Frame2"},
    // The window's values given to a running server, beside the address,
    // port and rcon password it uses, in the free end of the players' row;
    // the Tab key reaches it right after the players' box.
    {kApplyButton, ControlKind::Button, u"Apply to Server...", 2760, 1620, 1815, 375, 18, u"Frame2"},
    {controls::kAutoRateCheck, ControlKind::CheckBox, u"Auto Rate", 120, 240, 1215, 255, 38, u"Frame4"},
    {u"Label14", ControlKind::Label, captions::kUpstreamBandwidth, 480, 480, 1575, 255, 40, u"Frame4"},
    {controls::kUpstreamBandwidthBox, ControlKind::TextBox, nullptr, 2040, 480, 1575, 285, 39, u"Frame4"},
    {u"Label13", ControlKind::Label, captions::kMaxRate, 120, 840, 735, 255, 42, u"Frame4"},
    {controls::kMaxRateBox, ControlKind::TextBox, nullptr, 960, 840, 735, 285, 41, u"Frame4"},
    {u"Label8", ControlKind::Label, captions::kPrivateClients, 120, 360, 1095, 255, 23, u"Frame3", -1, Align::Right},
    {controls::kPrivateClientsBox, ControlKind::TextBox, nullptr, 1320, 360, 375, 285, 21, u"Frame3"},
    {u"Label9", ControlKind::Label, captions::kPrivatePassword, 1800, 360, 1455, 255, 24, u"Frame3", -1, Align::Right},
    {controls::kPrivatePasswordBox, ControlKind::TextBox, nullptr, 3360, 360, 1215, 285, 22, u"Frame3"},
    {u"Label5", ControlKind::Label, captions::kTeamKillKick, 120, 840, 1095, 255, 28, u"Frame3", -1, Align::Right},
    {controls::kTeamKillKickBox, ControlKind::TextBox, nullptr, 1320, 840, 375, 285, 26, u"Frame3"},
    {u"Label10", ControlKind::Label, captions::kTeamKillWarning, 1920, 840, 1335, 255, 36, u"Frame3", -1, Align::Right},
    {controls::kTeamKillWarningBox, ControlKind::TextBox, nullptr, 3360, 840, 375, 285, 34, u"Frame3"},
    {u"Label1", ControlKind::Label, captions::kMaxPing, 360, 1320, 855, 255, 29, u"Frame3", -1, Align::Right},
    {controls::kMaxPingBox, ControlKind::TextBox, nullptr, 1320, 1320, 375, 285, 30, u"Frame3"},
    {u"Label42", ControlKind::Label, captions::kInvulnerableTime, 1920, 1320, 1335, 255, 35, u"Frame3"},
    {controls::kInvulnerableTimeBox, ControlKind::TextBox, nullptr, 3360, 1320, 375, 285, 33, u"Frame3"},
    {u"Label4", ControlKind::Label, captions::kMinPing, 360, 1800, 855, 255, 31, u"Frame3", -1, Align::Right},
    {controls::kMinPingBox, ControlKind::TextBox, nullptr, 1320, 1800, 375, 285, 32, u"Frame3"},
    {u"Label41", ControlKind::Label, captions::kTeamSwitchDelay, 1800, 1800, 1455, 255, 27, u"Frame3", -1, Align::Right},
    {controls::kTeamSwitchDelayBox, ControlKind::TextBox, nullptr, 3360, 1800, 375, 285, 25, u"Frame3"},
    {controls::kTeamIconsCheck, ControlKind::CheckBox, captions::kTeamIcons, 120, 240, 1215, 255, 44, u"Frame5"},
    {controls::kForcedRespawnCheck, ControlKind::CheckBox, captions::kForcedRespawn, 120, 600, 1575, 255, 45, u"Frame5"},
    {controls::kFriendlyFireCheck, ControlKind::CheckBox, captions::kFriendlyFire, 120, 960, 1215, 255, 46, u"Frame5"},
    {controls::kFriendlyFireModeList, ControlKind::ComboBox, nullptr, 2040, 960, 1575, 315, 56, u"Frame5"},
    {controls::kDeveloperOnCheck, ControlKind::CheckBox, captions::kDeveloperOn, 120, 1320, 1335, 255, 47, u"Frame5"},
    {controls::kListOnGameSpyCheck, ControlKind::CheckBox, captions::kListOnGameSpy, 120, 1680, 1695, 255, 48, u"Frame5"},
    {controls::kAllowVotingCheck, ControlKind::CheckBox, captions::kAllowVoting, 120, 2040, 1215, 255, 49, u"Frame5"},
    {controls::kPureCheck, ControlKind::CheckBox, captions::kPure, 120, 2400, 735, 255, 50, u"Frame5"},
    {controls::kKillCamOnCheck, ControlKind::CheckBox, captions::kKillCamOn, 120, 2760, 1215, 255, 51, u"Frame5"},
    {controls::kAllowDownloadCheck, ControlKind::CheckBox, captions::kAllowDownload, 120, 3120, 1935, 255, 52, u"Frame5"},
    {controls::kFloodProtectCheck, ControlKind::CheckBox, captions::kFloodProtect, 120, 3480, 2175, 255, 53, u"Frame5"},
    {controls::kVoiceCheck, ControlKind::CheckBox, captions::kVoice, 120, 3840, 735, 255, 54, u"Frame5"},
    {u"Label30", ControlKind::Label, captions::kQuality, 1200, 3840, 735, 255, 141, u"Frame5", -1, Align::Right},
    {controls::kVoiceQualityList, ControlKind::ComboBox, nullptr, 2040, 3840, 1575, 315, 57, u"Frame5"},
    {controls::kAutoTeamBalanceCheck, ControlKind::CheckBox, captions::kAutoTeamBalance, 120, 4200, 1815, 255, 55, u"Frame5"},
    {controls::kAllowSpectateFreelyCheck, ControlKind::CheckBox, captions::kAllowSpectateFreely, 120, 4560, 1935, 255, 142, u"Frame5"},
    {controls::kAllowSpectateEnemyCheck, ControlKind::CheckBox, captions::kAllowSpectateEnemy, 120, 4920, 2175, 255, 143, u"Frame5"},
    {controls::kBarCheck, ControlKind::CheckBox, captions::kBar, 120, 240, 735, 255, 63, u"Frame6"},
    {controls::kM1GarandCheck, ControlKind::CheckBox, captions::kM1Garand, 2160, 240, 1215, 255, 72, u"Frame6"},
    {controls::kGreaseGunCheck, ControlKind::CheckBox, captions::kGreaseGun, 120, 600, 1335, 255, 68, u"Frame6"},
    {controls::kSpringfieldCheck, ControlKind::CheckBox, captions::kSpringfield, 2160, 600, 1335, 255, 79, u"Frame6"},
    {controls::kM1CarbineCheck, ControlKind::CheckBox, captions::kM1Carbine, 120, 960, 1215, 255, 71, u"Frame6"},
    {controls::kThompsonCheck, ControlKind::CheckBox, captions::kThompson, 2160, 960, 1215, 255, 81, u"Frame6"},
    {controls::kNagantCheck, ControlKind::CheckBox, captions::kNagant, 120, 240, 975, 255, 75, u"Frame8"},
    {controls::kPpshCheck, ControlKind::CheckBox, captions::kPpsh, 2160, 240, 855, 255, 77, u"Frame8"},
    {controls::kNagantSniperCheck, ControlKind::CheckBox, captions::kNagantSniper, 120, 600, 1335, 255, 76, u"Frame8"},
    {controls::kTokarevSvt40Check, ControlKind::CheckBox, captions::kTokarevSvt40, 2160, 600, 1575, 255, 82, u"Frame8"},
    {controls::kPps42Check, ControlKind::CheckBox, captions::kPps42, 120, 960, 1215, 255, 78, u"Frame8"},
    {controls::kBrenCheck, ControlKind::CheckBox, captions::kBren, 120, 240, 855, 255, 64, u"Frame9"},
    {controls::kStenCheck, ControlKind::CheckBox, captions::kSten, 2160, 240, 855, 255, 80, u"Frame9"},
    {controls::kEnfieldCheck, ControlKind::CheckBox, captions::kEnfield, 120, 600, 975, 255, 65, u"Frame9"},
    {controls::kEnfieldSniperCheck, ControlKind::CheckBox, captions::kEnfieldSniper, 120, 960, 1455, 255, 66, u"Frame9"},
    {controls::kGewehr43Check, ControlKind::CheckBox, captions::kGewehr43, 120, 240, 1215, 255, 67, u"Frame10"},
    {controls::kMp44Check, ControlKind::CheckBox, captions::kMp44, 2160, 240, 855, 255, 73, u"Frame10"},
    {controls::kKar98Check, ControlKind::CheckBox, captions::kKar98, 120, 600, 1095, 255, 69, u"Frame10"},
    {controls::kMp40Check, ControlKind::CheckBox, captions::kMp40, 2160, 600, 855, 255, 74, u"Frame10"},
    {controls::kKar98SniperCheck, ControlKind::CheckBox, captions::kKar98Sniper, 120, 960, 1335, 255, 70, u"Frame10"},
    {controls::kTrenchGunCheck, ControlKind::CheckBox, captions::kTrenchGun, 120, 240, 1935, 255, 84, u"Frame11"},
    {controls::kSmokeGrenadesCheck, ControlKind::CheckBox, captions::kSmokeGrenades, 2160, 240, 1575, 255, 86, u"Frame11"},
    {controls::kFraggGrenadesCheck, ControlKind::CheckBox, captions::kFraggGrenades, 120, 600, 1695, 255, 85, u"Frame11"},
    {u"Label29", ControlKind::Label, u"Next update you will see weapon pictures", 360, 360, 3495, 255, 140, u"Frame7", -1, Align::Centre},
    {controls::kFarmhouseMapCheck, ControlKind::CheckBox, u"Beltot, France", 120, 240, 1935, 255, 88, u"Frame12"},
    {controls::kBrecourtMapCheck, ControlKind::CheckBox, u"Brecourt, France", 2160, 240, 1815, 195, 89, u"Frame12"},
    {controls::kBurgundyMapCheck, ControlKind::CheckBox, u"Burgundy, France", 120, 600, 1935, 195, 90, u"Frame12"},
    {controls::kTrainstationMapCheck, ControlKind::CheckBox, u"Caen, France", 2160, 600, 1695, 195, 91, u"Frame12"},
    {controls::kCarentanMapCheck, ControlKind::CheckBox, u"Carentan, France", 120, 960, 1695, 195, 92, u"Frame12"},
    {controls::kDawnvilleMapCheck, ControlKind::CheckBox, u"St. Mere Eglise, France", 2160, 960, 2055, 195, 93, u"Frame12"},
    {controls::kDecoyMapCheck, ControlKind::CheckBox, u"El Alamein, Egypt", 120, 240, 1935, 255, 98, u"Frame14"},
    {controls::kMatmataMapCheck, ControlKind::CheckBox, u"Matmata, Tunisia", 2160, 240, 1815, 195, 97, u"Frame14"},
    {controls::kToujaneMapCheck, ControlKind::CheckBox, u"Toujane, Tunisia", 120, 600, 1935, 195, 96, u"Frame14"},
    {controls::kBreakoutMapCheck, ControlKind::CheckBox, u"Villers-Bocage, France", 2160, 600, 2055, 195, 95, u"Frame14"},
    {controls::kLeningradMapCheck, ControlKind::CheckBox, u"Leningrad, Russia", 120, 240, 1935, 255, 100, u"Frame13"},
    {controls::kDowntownMapCheck, ControlKind::CheckBox, u"Moscow, Russia", 2160, 240, 1815, 195, 101, u"Frame13"},
    {controls::kRailyardMapCheck, ControlKind::CheckBox, u"Stalingrad, Russia", 120, 600, 1935, 195, 102, u"Frame13"},
    {u"Label15", ControlKind::Label, u"Not in this version", 120, 360, 4095, 255, 104, u"Frame15", -1, Align::Centre},
    // The rotation editor plays maps of the admin's own: under the custom
    // maps' caption, after the maps in the Tab order.
    {kRotationButton, ControlKind::Button, u"Edit Rotation...", 1200, 840, 1935, 375, 104, u"Frame15"},
    // Under it, what the map boxes do not show of a rotation of the admin's
    // own; empty while they show all of it.
    {kRotationNote, ControlKind::Label, u"", 120, 1320, 4095, 1815, 104, u"Frame15"},
    {u"Label28", ControlKind::Label, u"Next update you will see map pictures", 360, 360, 3495, 255, 139, u"Frame16", -1, Align::Centre},
    {u"Label34", ControlKind::Label, captions::kScoreLimit, 120, 240, 855, 255, 110, u"Frame17", -1, Align::Right},
    {controls::kCaptureTheFlagScoreLimitBox, ControlKind::TextBox, nullptr, 1080, 240, 375, 285, 108, u"Frame17"},
    {u"Label35", ControlKind::Label, captions::kTimeLimit, 120, 600, 855, 255, 109, u"Frame17", -1, Align::Right},
    {controls::kCaptureTheFlagTimeLimitBox, ControlKind::TextBox, nullptr, 1080, 600, 375, 285, 107, u"Frame17"},
    {u"Label16", ControlKind::Label, captions::kScoreLimit, 120, 240, 855, 255, 114, u"Frame18", -1, Align::Right},
    {controls::kDeathMatchScoreLimitBox, ControlKind::TextBox, nullptr, 1080, 240, 375, 285, 112, u"Frame18"},
    {u"Label17", ControlKind::Label, captions::kTimeLimit, 120, 600, 855, 255, 115, u"Frame18", -1, Align::Right},
    {controls::kDeathMatchTimeLimitBox, ControlKind::TextBox, nullptr, 1080, 600, 375, 285, 113, u"Frame18"},
    {u"Label18", ControlKind::Label, captions::kScoreLimit, 120, 240, 855, 255, 119, u"Frame19", -1, Align::Right},
    {controls::kTeamDeathMatchScoreLimitBox, ControlKind::TextBox, nullptr, 1080, 240, 375, 285, 117, u"Frame19"},
    {u"Label19", ControlKind::Label, captions::kTimeLimit, 120, 600, 855, 255, 120, u"Frame19", -1, Align::Right},
    {controls::kTeamDeathMatchTimeLimitBox, ControlKind::TextBox, nullptr, 1080, 600, 375, 285, 118, u"Frame19"},
    {u"Label20", ControlKind::Label, captions::kScoreLimit, 120, 240, 855, 255, 124, u"Frame20", -1, Align::Right},
    {controls::kHeadquartersScoreLimitBox, ControlKind::TextBox, nullptr, 1080, 240, 375, 285, 122, u"Frame20"},
    {u"Label21", ControlKind::Label, captions::kTimeLimit, 120, 600, 855, 255, 125, u"Frame20", -1, Align::Right},
    {controls::kHeadquartersTimeLimitBox, ControlKind::TextBox, nullptr, 1080, 600, 375, 285, 123, u"Frame20"},
    {u"Label26", ControlKind::Label, captions::kGracePeriod, 120, 240, 1095, 255, 136, u"Frame21", -1, Align::Right},
    {controls::kGracePeriodBox, ControlKind::TextBox, nullptr, 1440, 240, 375, 285, 131, u"Frame21"},
    {u"Label25", ControlKind::Label, captions::kRoundLength, 120, 600, 1095, 255, 135, u"Frame21", -1, Align::Right},
    {controls::kRoundLengthBox, ControlKind::TextBox, nullptr, 1440, 600, 375, 285, 130, u"Frame21"},
    {u"Label24", ControlKind::Label, captions::kRoundLimit, 120, 960, 1095, 255, 134, u"Frame21", -1, Align::Right},
    {controls::kRoundLimitBox, ControlKind::TextBox, nullptr, 1440, 960, 375, 285, 129, u"Frame21"},
    {u"Label23", ControlKind::Label, captions::kScoreLimit, 120, 1320, 1095, 255, 133, u"Frame21", -1, Align::Right},
    {controls::kSearchAndDestroyScoreLimitBox, ControlKind::TextBox, nullptr, 1440, 1320, 375, 285, 128, u"Frame21"},
    {u"Label22", ControlKind::Label, captions::kTimeLimit, 120, 1680, 1095, 255, 132, u"Frame21", -1, Align::Right},
    {controls::kSearchAndDestroyTimeLimitBox, ControlKind::TextBox, nullptr, 1440, 1680, 375, 285, 127, u"Frame21"},
    {u"Label27", ControlKind::Label, captions::kBombTimer, 360, 2040, 975, 255, 138, u"Frame21"},
    {controls::kBombTimerBox, ControlKind::TextBox, nullptr, 1440, 2040, 375, 285, 137, u"Frame21"},
    {u"Label31", ControlKind::Label, u"I can not get my server to load the config file!", 120, 240, 5055, 255, 145, u"Frame22", -1, Align::Left, &kSans9_75Bold},
    {u"Label32", ControlKind::Label, u"You need to tell your server to load the config file!! You need a shortcut to load the server with the details for the config file!", 120, 600, 8655, 255, 146, u"Frame22", -1, Align::Left, nullptr, rgb(0, 192, 0)},
    {u"Label33", ControlKind::Label, u"For example: ", 120, 1080, 975, 255, 147, u"Frame22"},
    {u"Label36", ControlKind::Label, u"\"C:\\Program Files\\Activision\\Call of Duty 2\\cod2mp_s.exe\"", 120, 1440, 4215, 255, 148, u"Frame22", -1, Align::Left, &kArialPath},
    {u"Label37", ControlKind::Label, u"+set net_ip my.ip.add.ress +exec myconfig.cfg +map_rotate", 4440, 1440, 4335, 255, 149, u"Frame22", -1, Align::Left, &kSans8_25, rgb(0, 0, 255)},
    {u"Label38", ControlKind::Label, u"This is your IP^^^^^^^^^^", 4320, 1680, 2055, 255, 150, u"Frame22", -1, Align::Left, nullptr, rgb(0, 192, 0)},
    {u"Label39", ControlKind::Label, u"^^^^The Name of your file", 6840, 1680, 1935, 255, 151, u"Frame22", -1, Align::Left, nullptr, rgb(0, 192, 0)},
    {u"Label40", ControlKind::Label, u"Where do I put my config file?", 120, 360, 8535, 255, 153, u"Frame23", -1, Align::Left, &kSans9_75Bold},
    {u"Label44", ControlKind::Label, u"If you used the default directories: C:\\Program Files\\Activision\\Call of Duty 2\\main", 120, 720, 6255, 255, 154, u"Frame23", -1, Align::Left, nullptr, rgb(0, 192, 0)},
    {u"Label45", ControlKind::Label, u"How do I contact you guys?", 120, 240, 4455, 255, 156, u"Frame24", -1, Align::Left, &kSans9_75Bold},
    {u"Label46", ControlKind::Label, u"tarnex@quorlin.example   or   http://www.quorlin.example", 120, 600, 6495, 255, 157, u"Frame24", -1, Align::Left, nullptr, rgb(0, 192, 0)},
    {u"Label47", ControlKind::Label, u"When will the next version be released?", 120, 960, 5415, 255, 158, u"Frame24", -1, Align::Left, &kSans9_75Bold},
    {u"Label48", ControlKind::Label, u"When we have time, We have full time jobs also. Hard to make a living releasing free software. Unless you want to pay us !! :) We would make all different programs!", 120, 1320, 8655, 495, 159, u"Frame24", -1, Align::Left, nullptr, rgb(0, 192, 0)},
    // OPEN shares SAVE's tab index and stands before it: the Tab key reaches
    // it right before SAVE.
    // The opened file's lines that no box holds, in the free space of the
    // button row; the Tab key reaches it right before OPEN.
    {kOtherLinesButton, ControlKind::Button, u"Other Lines (0)...", 3240, 8640, 2175, 375, 2},
    {kOpenButton, ControlKind::Button, u"OPEN", 5640, 8640, 975, 375, 2},
    {kSaveButton, ControlKind::Button, u"SAVE", 6840, 8640, 975, 375, 2},
    {kExitButton, ControlKind::Button, u"EXIT", 8040, 8640, 975, 375, 3},
    {kFirstTitleButton, ControlKind::Button, u"First Title Config...", 120, 8640, 2175, 375, 160},
};

// The Server tab shows how the frames fit. Frame1 runs from x 120 for 8895 to 9015, leaving 120
// before the tab control's edge at 9135. Below it, Frame2 (1680 to 3735), Frame4 (3840 to 5055)
// and Frame3 (5160 to 7455) stack with gaps of 105 inside the tab's 7575, and Frame5 stands beside
// them from x 5040, after Frame2 ends at 4815. Apply, at x 2760 for 1815, ends at 4575, inside
// Frame2's 4695. Nothing here stops overlap, so resizing a frame means redoing these sums.
const WindowLayout kWindow = {
    u"Tarnex2_Config",
    u"Quorlin Tarnex2 Config",
    9135,
    9090,
    rgb(255, 255, 255),
    true,
    true,
    kControls,
    &kTabs,
    nullptr,
    u"SSTab1",
};

} // namespace

// The Tab order follows each row's tab index, and rows that share an index follow the order of the
// table. The players' box and Apply both hold 18; Other Lines, OPEN and SAVE all hold 2; and
// Label15, Edit Rotation and the note all hold 104. Moving a row within kControls can therefore
// change the Tab order even when its index stays the same. The tab control holds 0 and the banner
// 1, both before EXIT's 3. The first-title button's 160 is the highest index, one after the last
// help label's 159.
const WindowLayout &windowLayout()
{
    // Returns the one constant object, so every caller shares the same tables for the life of the
    // program. Among them, the Maps tab's 13 map check rows take a place as their caption rather
    // than their control's name; kFarmhouseMapCheck, for example, reads "Beltot, France".
    // RotationDialog's mapCaptions are described as these boxes' captions. In Frame15, Edit
    // Rotation spans y 840 to 1215 and the note spans 1320 to 3135, inside the frame's height of
    // 3255, and both end by x 4215, within its width of 4335.
    return kWindow;
}

} // namespace tarnex::second_title
