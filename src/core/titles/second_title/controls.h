#pragma once

#include "core/titles/shared_controls.h"

namespace tarnex::second_title::controls {

// The object names of the second-title window's setting controls, which its
// config table, its defaults and its layout all spell through these names:
// a name that is not here does not compile. The window's layout places
// each of them, and a test holds every one to a control of that layout.

// The boxes both windows share.
using shared_controls::kServerHostNameBox;
using shared_controls::kMessageOfTheDayBox;
using shared_controls::kRconPasswordBox;
using shared_controls::kPrivatePasswordBox;

// Text boxes, check boxes and lists of the server settings.
inline constexpr char16_t kMaximumPlayersBox[] = u"Text1"; // "Maximum Clients / Players:"
inline constexpr char16_t kPrivateClientsBox[] = u"Text3"; // "Private Clients:"
inline constexpr char16_t kServerIpBox[] = u"Text5"; // "Server IP:"
inline constexpr char16_t kMaxPingBox[] = u"Text6"; // "Max. Ping:"
inline constexpr char16_t kMinPingBox[] = u"Text7"; // "Min. Ping:"
inline constexpr char16_t kUpstreamBandwidthBox[] = u"Text8"; // "Upstream Bandwidth:", which Auto Rate reads
inline constexpr char16_t kMaxRateBox[] = u"Text9"; // "Max Rate:"
inline constexpr char16_t kDeathMatchScoreLimitBox[] = u"Text10"; // DeathMatch "Score Limit:"
inline constexpr char16_t kDeathMatchTimeLimitBox[] = u"Text11"; // DeathMatch "Time Limit:"
inline constexpr char16_t kTeamDeathMatchScoreLimitBox[] = u"Text12"; // Team DeathMatch "Score Limit:"
inline constexpr char16_t kTeamDeathMatchTimeLimitBox[] = u"Text13"; // Team DeathMatch "Time Limit:"
inline constexpr char16_t kHeadquartersScoreLimitBox[] = u"Text14"; // Headquarters "Score Limit:"
inline constexpr char16_t kHeadquartersTimeLimitBox[] = u"Text15"; // Headquarters "Time Limit:"
inline constexpr char16_t kSearchAndDestroyTimeLimitBox[] = u"Text16"; // Search and Destroy "Time Limit:"
inline constexpr char16_t kSearchAndDestroyScoreLimitBox[] = u"Text17"; // Search and Destroy "Score Limit:"
inline constexpr char16_t kRoundLimitBox[] = u"Text18"; // Search and Destroy "Round Limit:"
inline constexpr char16_t kRoundLengthBox[] = u"Text19"; // Search and Destroy "Round Length:"
inline constexpr char16_t kGracePeriodBox[] = u"Text20"; // Search and Destroy "Grace Period:"
inline constexpr char16_t kBombTimerBox[] = u"Text21"; // Search and Destroy "Bomb Timer:"
inline constexpr char16_t kCaptureTheFlagScoreLimitBox[] = u"Text22"; // Capture the Flag "Score Limit:"
inline constexpr char16_t kCaptureTheFlagTimeLimitBox[] = u"Text23"; // Capture the Flag "Time Limit:"
inline constexpr char16_t kTeamKillWarningBox[] = u"Text28"; // "Team Kill Warning:"
inline constexpr char16_t kTeamKillKickBox[] = u"Text29"; // "Team Kill Kick:"
inline constexpr char16_t kTeamSwitchDelayBox[] = u"Text30"; // "Team Switch Delay:"
inline constexpr char16_t kInvulnerableTimeBox[] = u"Text31"; // "Invulnerable Time:"
inline constexpr char16_t kPortBox[] = u"Text32"; // "Port:"
inline constexpr char16_t kAllowDownloadCheck[] = u"Check1";
inline constexpr char16_t kFloodProtectCheck[] = u"Check2";
inline constexpr char16_t kVoiceCheck[] = u"Check3";
inline constexpr char16_t kAutoTeamBalanceCheck[] = u"Check4";
inline constexpr char16_t kTeamIconsCheck[] = u"Check17";
inline constexpr char16_t kForcedRespawnCheck[] = u"Check18";
inline constexpr char16_t kFriendlyFireCheck[] = u"Check19"; // "Friendly Fire", with its modes in kFriendlyFireModeList
inline constexpr char16_t kAllowVotingCheck[] = u"Check20";
inline constexpr char16_t kListOnGameSpyCheck[] = u"Check21";
inline constexpr char16_t kPureCheck[] = u"Check22";
inline constexpr char16_t kAutoRateCheck[] = u"Check23"; // "Auto Rate": computes the max rate on SAVE
inline constexpr char16_t kDeveloperOnCheck[] = u"Check36";
inline constexpr char16_t kKillCamOnCheck[] = u"Check37";
inline constexpr char16_t kAllowSpectateFreelyCheck[] = u"Check43";
inline constexpr char16_t kAllowSpectateEnemyCheck[] = u"Check44";
inline constexpr char16_t kGameTypeList[] = u"Combo1"; // "Game Type:"
inline constexpr char16_t kFriendlyFireModeList[] = u"Combo2"; // the modes beside "Friendly Fire"
inline constexpr char16_t kVoiceQualityList[] = u"Combo3"; // "Quality:" of "Voice"

// The allowed weapons, one check box each.
inline constexpr char16_t kBarCheck[] = u"Check5";
inline constexpr char16_t kGreaseGunCheck[] = u"Check10";
inline constexpr char16_t kM1CarbineCheck[] = u"Check13";
inline constexpr char16_t kM1GarandCheck[] = u"Check14";
inline constexpr char16_t kSpringfieldCheck[] = u"Check28";
inline constexpr char16_t kThompsonCheck[] = u"Check30";
inline constexpr char16_t kNagantCheck[] = u"Check24";
inline constexpr char16_t kNagantSniperCheck[] = u"Check25";
inline constexpr char16_t kPps42Check[] = u"Check27";
inline constexpr char16_t kPpshCheck[] = u"Check26";
inline constexpr char16_t kTokarevSvt40Check[] = u"Check31";
inline constexpr char16_t kBrenCheck[] = u"Check6";
inline constexpr char16_t kEnfieldCheck[] = u"Check7";
inline constexpr char16_t kEnfieldSniperCheck[] = u"Check8";
inline constexpr char16_t kStenCheck[] = u"Check29";
inline constexpr char16_t kGewehr43Check[] = u"Check9";
inline constexpr char16_t kKar98Check[] = u"Check11";
inline constexpr char16_t kKar98SniperCheck[] = u"Check12";
inline constexpr char16_t kMp44Check[] = u"Check15";
inline constexpr char16_t kMp40Check[] = u"Check16";
inline constexpr char16_t kTrenchGunCheck[] = u"Check32";
inline constexpr char16_t kFraggGrenadesCheck[] = u"Check33";
inline constexpr char16_t kSmokeGrenadesCheck[] = u"Check34";

// The maps of the rotation, one check box each (named by the map they play).
inline constexpr char16_t kBrecourtMapCheck[] = u"Check38"; // mp_brecourt
inline constexpr char16_t kCarentanMapCheck[] = u"Check41"; // mp_carentan
inline constexpr char16_t kFarmhouseMapCheck[] = u"Check35"; // mp_farmhouse
inline constexpr char16_t kDawnvilleMapCheck[] = u"Check42"; // mp_dawnville
inline constexpr char16_t kBurgundyMapCheck[] = u"Check39"; // mp_burgundy
inline constexpr char16_t kTrainstationMapCheck[] = u"Check40"; // mp_trainstation
inline constexpr char16_t kDecoyMapCheck[] = u"Check48"; // mp_decoy
inline constexpr char16_t kToujaneMapCheck[] = u"Check46"; // mp_toujane
inline constexpr char16_t kMatmataMapCheck[] = u"Check47"; // mp_matmata
inline constexpr char16_t kRailyardMapCheck[] = u"Check51"; // mp_railyard
inline constexpr char16_t kBreakoutMapCheck[] = u"Check45"; // mp_breakout
inline constexpr char16_t kLeningradMapCheck[] = u"Check49"; // mp_leningrad
inline constexpr char16_t kDowntownMapCheck[] = u"Check50"; // mp_downtown

} // namespace tarnex::second_title::controls
