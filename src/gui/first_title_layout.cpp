/*
 * Describes the first-title window as constant data. Small constexpr builders fill ControlRow
 * entries with the height, tab index and alignment that each kind of control uses. kControls lists
 * every control with its position in twips and its tab index, and kWindow ties that table to the
 * window's frame settings and icon. windowLayout hands out that one constant, so every window
 * built from it reads the same table, and nothing here changes at run time.
 */
#include "gui/first_title_layout.h"

#include "core/titles/first_title/captions.h"
#include "core/titles/first_title/controls.h"
#include "gui/control_names.h"

namespace tarnex::first_title {
namespace {

// Font for the five game-type headings. It differs from kBigTitle in point size (8.25 against
// 9.75) and in its first flag.
constexpr FontChoice kTitle{u"MS Sans Serif", 8.25, false, true};
// Font for the map-rotation and weapons headings, larger than kTitle.
constexpr FontChoice kBigTitle{u"MS Sans Serif", 9.75, true, true};

// Colour of the game-type headings. rgb has to be usable in constant expressions, because these
// values feed the constexpr table.
constexpr int kBlue = rgb(0, 0, 255);
// Colour of the map-rotation and weapons headings, which sets them apart from the blue game-type
// headings.
constexpr int kMagenta = rgb(255, 0, 255);

// A plain caption. kNoTabIndex keeps it out of the Tab order, and its height defaults to 255
// twips, one row. The long notes near the bottom pass 615 or 375 so their longer text has room.
constexpr ControlRow label(const char16_t *name, const char16_t *caption, int left, int top,
                           int width, Align align = Align::Left, int height = 255)
{
    // Captions beside a box are mostly right-aligned so their text ends near the box. For example,
    // Label17 spans 120 to 1215 and its box starts at 1440.
    return {name, ControlKind::Label, caption, left, top, width, height, kNoTabIndex, nullptr, -1, align};
}
// A text box has no caption and stands 285 twips high, 30 more than a label or check box. The
// 360-twip steps between rows (3720, 4080, 4440) leave room for it.
constexpr ControlRow textBox(const char16_t *name, int left, int top, int width, int tabIndex)
{
    // The fields after the tab index take ControlRow's member defaults, so a text box gets no
    // font, colour or alignment of its own.
    return {name, ControlKind::TextBox, nullptr, left, top, width, 285, tabIndex};
}
// A check box carries its own caption, so its width has to cover the text: the Pure box is 735
// twips wide, the Kar98 Sniper box 1335.
constexpr ControlRow checkBox(const char16_t *name, const char16_t *caption, int left, int top,
                              int width, int tabIndex)
{
    // It has the same 255-twip height as a label, so a check box lines up with the captions in its
    // row.
    return {name, ControlKind::CheckBox, caption, left, top, width, 255, tabIndex};
}
// A separator line. The four numbers are its two end points, not a position and a size.
constexpr ControlRow line(const char16_t *name, int x1, int y1, int x2, int y2)
{
    // The second point goes into the width and height slots. For example, Line4 runs from (2520,
    // 3240) down to (2520, 7920), the rule between the first two columns.
    return {name, ControlKind::Line, nullptr, x1, y1, x2, y2};
}
// A section heading: centred over its column, with its own font and colour and no Tab stop.
constexpr ControlRow title(const char16_t *name, const char16_t *caption, int left, int top,
                           int width, const FontChoice *font, int colour)
{
    // Heading widths fit their columns. The left game-type headings start at 120 and span 2295,
    // ending at 2415, just short of the line at 2520. Those at 2640 end at 4935, short of the line
    // at 5040.
    return {name, ControlKind::Label, caption, left, top, width, 255, kNoTabIndex, nullptr, -1,
            Align::Centre, font, colour};
}
// A button in the bottom row. Only its caption, left edge, tab index and visibility vary; HELP and
// ABOUT pass false.
constexpr ControlRow button(const char16_t *name, const char16_t *caption, int left, int tabIndex,
                            bool visible)
{
    // Each such button is 975 by 375 twips with its top at 7440. OPEN, SAVE and EXIT start 1200
    // apart (7440, 8640, 9840), leaving 225-twip gaps, so EXIT ends at 10815, the banner's right
    // edge. Both colour fields are kNoColour.
    return {name,      ControlKind::Button, caption,  left,    7440,       975, 375, tabIndex,
            nullptr,   -1,           Align::Left, nullptr, kNoColour, kNoColour, visible};
}

// Every control of the window, positions in twips from the client area's
// top-left corner. The tab index orders the Tab key: the name rows and the
// rate, the toggles from the right, the middle rows from the right, the team
// rows, the maps, the game-type limits, the buttons, the weapons and last the
// banner. The hidden ABOUT and HELP buttons keep their places in that order.
constexpr ControlRow kControls[] = {
    {kFirstTitleBanner, ControlKind::Picture, nullptr, 0, 0, 10815, 495, 74},

    label(u"Label2", captions::kServerHostName, 240, 600, 1455),
    textBox(controls::kServerHostNameBox, 1800, 600, 8895, 0),
    label(u"Label3", captions::kMessageOfTheDay, 120, 960, 1575),
    textBox(controls::kMessageOfTheDayBox, 1800, 960, 8895, 1),

    label(u"Label11", captions::kServerIp, 120, 1440, 735),
    textBox(controls::kServerIpBox, 840, 1440, 1695, 12),
    label(u"Label43", captions::kPort, 2880, 1440, 375),
    textBox(controls::kPortBox, 3360, 1440, 855, 22),
    label(u"Label7", captions::kRconPassword, 4560, 1440, 1335, Align::Right),
    textBox(controls::kRconPasswordBox, 6000, 1440, 1215, 15),
    label(u"Label12", captions::kGameType, 7560, 1440, 975),
    {controls::kGameTypeList, ControlKind::ComboBox, nullptr, 8640, 1440, 2055, 315, 11},

    label(u"Label6", captions::kMaximumClients, 120, 1920, 1335, Align::Right),
    textBox(controls::kMaximumClientsBox, 1560, 1920, 375, 16),
    label(u"Label8", captions::kPrivateClients, 2160, 1920, 1095),
    textBox(controls::kPrivateClientsBox, 3360, 1920, 375, 14),
    label(u"Label9", captions::kPrivatePassword, 3960, 1920, 1335, Align::Right),
    textBox(controls::kPrivatePasswordBox, 5400, 1920, 1215, 13),
    label(u"Label5", captions::kTeamKillKick, 6840, 1920, 1095),
    textBox(controls::kTeamKillKickBox, 8040, 1920, 375, 19),
    label(u"Label41", captions::kTeamSwitchDelay, 8640, 1920, 1455),
    textBox(controls::kTeamSwitchDelayBox, 10200, 1920, 375, 20),

    label(u"Label42", captions::kInvulnerableTime, 120, 2400, 1335),
    textBox(controls::kInvulnerableTimeBox, 1560, 2400, 375, 21),
    label(u"Label4", captions::kTeamKillWarning, 2160, 2400, 1455),
    textBox(controls::kTeamKillWarningBox, 3600, 2400, 375, 18),
    label(u"Label13", captions::kMaxRate, 4320, 2400, 735),
    textBox(controls::kMaxRateBox, 5160, 2400, 735, 4),
    checkBox(controls::kAutoRateCheck, u"Auto Rate", 6120, 2400, 1215, 3),
    label(u"Label14", captions::kUpstreamBandwidth, 7440, 2400, 1575),
    textBox(controls::kUpstreamBandwidthBox, 9120, 2400, 1575, 2),

    checkBox(controls::kTeamIconsCheck, captions::kTeamIcons, 120, 2880, 1215, 10),
    checkBox(controls::kForcedRespawnCheck, captions::kForcedRespawn, 1440, 2880, 1575, 9),
    checkBox(controls::kFriendlyFireCheck, captions::kFriendlyFire, 3120, 2880, 1215, 8),
    checkBox(controls::kDeveloperOnCheck, captions::kDeveloperOn, 4440, 2880, 1335, 17),
    checkBox(controls::kGameSpyCheck, captions::kGameSpy, 6000, 2880, 1095, 6),
    checkBox(controls::kAllowVotingCheck, captions::kAllowVoting, 7200, 2880, 1215, 7),
    checkBox(controls::kPureCheck, captions::kPure, 8640, 2880, 735, 5),
    checkBox(controls::kKillCamOnCheck, captions::kKillCamOn, 9480, 2880, 1215, 72),

    line(u"Line1", 0, 1320, 10920, 1320),
    line(u"Line3", 10920, 3240, 0, 3240),
    line(u"Line4", 2520, 3240, 2520, 7920),
    line(u"Line2", 5040, 3240, 5040, 7920),
    line(u"Line10", 7920, 3240, 7920, 5640),
    line(u"Line5", 2520, 5520, 0, 5520),
    line(u"Line7", 2520, 6720, 0, 6720),
    line(u"Line6", 5040, 5880, 2520, 5880),
    line(u"Line8", 5040, 5640, 10920, 5640),
    line(u"Line9", 5040, 7320, 10920, 7320),

    title(headings::kSearchAndDestroy, captions::kSearchAndDestroy, 120, 3360, 2295, &kTitle, kBlue),
    title(headings::kTeamDeathmatch, captions::kTeamDeathmatch, 120, 5640, 2295, &kTitle, kBlue),
    title(headings::kDeathmatch, captions::kDeathmatch, 120, 6840, 2295, &kTitle, kBlue),
    title(headings::kRetrieval, captions::kRetrievalSettings, 2640, 3360, 2295, &kTitle, kBlue),
    title(headings::kBehindEnemyLines, captions::kBehindEnemyLines, 2640, 6000, 2295, &kTitle, kBlue),
    title(u"Label15", captions::kMapRotation, 5160, 3360, 3135, &kBigTitle, kMagenta),
    title(u"Label10", u"WEAPONS ALLOWED", 8040, 3360, 2775, &kBigTitle, kMagenta),

    label(u"Label17", captions::kGracePeriod, 120, 3720, 1095, Align::Right),
    textBox(controls::kSearchAndDestroyGracePeriodBox, 1440, 3720, 375, 35),
    label(u"Label18", captions::kRoundLength, 120, 4080, 1095, Align::Right),
    textBox(controls::kSearchAndDestroyRoundLengthBox, 1440, 4080, 375, 36),
    label(u"Label19", captions::kRoundLimit, 120, 4440, 1095, Align::Right),
    textBox(controls::kSearchAndDestroyRoundLimitBox, 1440, 4440, 375, 37),
    label(u"Label20", captions::kScoreLimit, 120, 4800, 1095, Align::Right),
    textBox(controls::kSearchAndDestroyScoreLimitBox, 1440, 4800, 375, 38),
    label(u"Label21", captions::kTimeLimit, 120, 5160, 1095, Align::Right),
    textBox(controls::kSearchAndDestroyTimeLimitBox, 1440, 5160, 375, 39),
    label(u"Label34", captions::kScoreLimit, 120, 6000, 1095, Align::Right),
    textBox(controls::kTeamDeathmatchScoreLimitBox, 1440, 6000, 375, 49),
    label(u"Label35", captions::kTimeLimit, 120, 6360, 1095, Align::Right),
    textBox(controls::kTeamDeathmatchTimeLimitBox, 1440, 6360, 375, 50),
    label(u"Label37", captions::kScoreLimit, 120, 7200, 1095, Align::Right),
    textBox(controls::kDeathmatchScoreLimitBox, 1440, 7200, 375, 51),
    label(u"Label38", captions::kTimeLimit, 120, 7560, 1095, Align::Right),
    textBox(controls::kDeathmatchTimeLimitBox, 1440, 7560, 375, 52),
    label(u"Label24", captions::kGracePeriod, 2760, 3720, 975, Align::Right),
    textBox(controls::kRetrievalGracePeriodBox, 3960, 3720, 375, 40),
    label(u"Label25", captions::kRoundLength, 2640, 4080, 1095, Align::Right),
    textBox(controls::kRetrievalRoundLengthBox, 3960, 4080, 375, 41),
    label(u"Label29", captions::kRoundLimit, 2640, 4440, 1095, Align::Right),
    textBox(controls::kRetrievalRoundLimitBox, 3960, 4440, 375, 42),
    label(u"Label26", captions::kScoreLimit, 2640, 4800, 1095, Align::Right),
    textBox(controls::kRetrievalScoreLimitBox, 3960, 4800, 375, 43),
    label(u"Label27", captions::kShowCarrier, 2640, 5160, 1095, Align::Right),
    textBox(controls::kShowCarrierBox, 3960, 5160, 375, 44),
    label(u"Label28", captions::kTimeLimit, 2640, 5520, 1095, Align::Right),
    textBox(controls::kRetrievalTimeLimitBox, 3960, 5520, 375, 45),
    label(u"Label30", captions::kAlivePointTime, 2640, 6360, 1215, Align::Right),
    textBox(controls::kAlivePointTimeBox, 4080, 6360, 375, 46),
    label(u"Label31", captions::kScoreLimit, 2640, 6720, 1215, Align::Right),
    textBox(controls::kBehindEnemyLinesScoreLimitBox, 4080, 6720, 375, 47),
    label(u"Label32", captions::kTimeLimit, 2640, 7080, 1215, Align::Right),
    textBox(controls::kBehindEnemyLinesTimeLimitBox, 4080, 7080, 375, 48),

    checkBox(controls::kBrecourtMapCheck, u"Brecourt", 5280, 3720, 1095, 23),
    checkBox(controls::kCarentanMapCheck, u"Carentan", 5280, 3960, 1095, 24),
    checkBox(controls::kChateauMapCheck, u"Chateau", 5280, 4200, 975, 25),
    checkBox(controls::kDawnvilleMapCheck, u"Dawnville", 5280, 4440, 1095, 26),
    checkBox(controls::kDepotMapCheck, u"Depot", 5280, 4680, 855, 27),
    checkBox(controls::kHarborMapCheck, u"Harbor", 5280, 4920, 855, 28),
    checkBox(controls::kHurtgenMapCheck, u"Hurtgen", 6720, 3720, 975, 29),
    checkBox(controls::kPavlovMapCheck, u"Pavlov", 6720, 3960, 855, 30),
    checkBox(controls::kPowcampMapCheck, u"Powcamp", 6720, 4200, 1095, 31),
    checkBox(controls::kRailyardMapCheck, u"Railyard", 6720, 4440, 975, 32),
    checkBox(controls::kRocketMapCheck, u"Rocket", 6720, 4680, 975, 33),
    checkBox(controls::kShipMapCheck, u"Ship", 6720, 4920, 735, 34),
    // Under the maps, after them in the Tab order.
    {kRotationButton, ControlKind::Button, u"Edit Rotation...", 5520, 5220, 1935, 375, 34},

    checkBox(controls::kBarCheck, captions::kBar, 8160, 3600, 735, 56),
    checkBox(controls::kEnfieldCheck, captions::kEnfield, 8160, 3840, 975, 58),
    checkBox(controls::kStenCheck, captions::kSten, 8160, 4080, 855, 70),
    checkBox(controls::kKar98SniperCheck, captions::kKar98Sniper, 8160, 4320, 1335, 60),
    checkBox(controls::kNagantSniperCheck, captions::kNagantSniper, 8160, 4560, 1335, 66),
    checkBox(controls::kSpringfieldCheck, captions::kSpringfield, 8160, 4800, 1335, 69),
    checkBox(controls::kThompsonCheck, captions::kThompson, 8160, 5040, 1215, 71),
    checkBox(controls::kPpshCheck, captions::kPpsh, 8160, 5280, 855, 68),
    checkBox(controls::kBrenCheck, captions::kBren, 9600, 3600, 855, 57),
    checkBox(controls::kNagantCheck, captions::kNagant, 9600, 3840, 975, 65),
    checkBox(controls::kKar98Check, captions::kKar98, 9600, 4080, 1095, 59),
    checkBox(controls::kPanzerfaustCheck, captions::kPanzerfaust, 9600, 4320, 1215, 67),
    checkBox(controls::kM1CarbineCheck, captions::kM1Carbine, 9600, 4560, 1215, 61),
    checkBox(controls::kM1GarandCheck, captions::kM1Garand, 9600, 4800, 1215, 62),
    checkBox(controls::kMp44Check, captions::kMp44, 9600, 5040, 855, 64),
    checkBox(controls::kMp40Check, captions::kMp40, 9600, 5280, 855, 63),

    label(u"Label39",
          u"This is a very simple program to use, all you need to do is plug in the values that "
          u"you want for your server and hit save. When possible default values are given.",
          5280, 5760, 5415, Align::Centre, 615),
    label(u"Label40",
          u"For questions or comments write to tarnex@quorlin.example\nor visit http://www.quorlin.example",
          5160, 6360, 5535, Align::Centre, 375),
    label(u"Label44", u"Play on our own Quorlin clan servers, such as 203.0.113.10:28960", 5160, 6720,
          5655),
    label(u"Label45", u"Call of Duty - 203.0.113.10", 7200, 6960, 2175, Align::Centre),

    button(u"Command4", u"HELP", 6240, 73, false),
    button(u"Command3", u"ABOUT", 7440, 55, false),
    // The window's values given to a running server: in the button row's
    // line, under the Behind Enemy Lines column, whose rows end above it;
    // the Tab key reaches it right before Other Lines.
    {kApplyButton, ControlKind::Button, u"Apply to Server...", 2640, 7440, 2295, 375, 54},
    // OPEN stands where the hidden ABOUT button is, and the Tab key reaches
    // it right before SAVE (the same tab index, earlier in the table).
    // The opened file's lines that no box holds, first in the button row,
    // over the hidden HELP button; the Tab key reaches it right before OPEN.
    {kOtherLinesButton, ControlKind::Button, u"Other Lines (0)...", 5160, 7440, 2055, 375, 54},
    button(kOpenButton, u"OPEN", 7440, 54, true),
    button(kSaveButton, u"SAVE", 8640, 54, true),
    button(kExitButton, u"EXIT", 9840, 53, true),
};

// Binds the control table and the icon resource to the window. The last entry names the server
// host name box, the only control with tab index 0.
const WindowLayout kWindow = {
    u"Tarnex_Config",
    u"QUORLIN Tarnex",
    10875,
    7935,
    rgb(224, 224, 224),
    false,
    false,
    kControls,
    nullptr,
    u":/icons/first_title.png",
    controls::kServerHostNameBox,
};

} // namespace

// Returns the one file-scope constant, so the reference stays valid for the program's whole life
// and every call gets the same layout.
const WindowLayout &windowLayout()
{
    return kWindow;
}

} // namespace tarnex::first_title
