#pragma once

#include "core/titles/shared_controls.h"

namespace tarnex::first_title::controls {

// The object names of the first-title window's setting controls, which its
// config table, its defaults and its layout all spell through these names:
// a name that is not here does not compile. The window's layout places
// each of them, and a test holds every one to a control of that layout.

// The boxes both windows share.
using shared_controls::kServerHostNameBox;
using shared_controls::kMessageOfTheDayBox;
using shared_controls::kRconPasswordBox;
using shared_controls::kPrivatePasswordBox;

// Text boxes, check boxes and lists of the server settings.
inline constexpr char16_t kMaximumClientsBox[] = u"Text1"; // "Maximum Clients:"
inline constexpr char16_t kPrivateClientsBox[] = u"Text3"; // "Private Clients:"
inline constexpr char16_t kServerIpBox[] = u"Text5"; // "Server IP:"
inline constexpr char16_t kMaxRateBox[] = u"Text6"; // "Max Rate:"
inline constexpr char16_t kUpstreamBandwidthBox[] = u"Text7"; // "Upstream Bandwidth:", which Auto Rate reads
inline constexpr char16_t kSearchAndDestroyGracePeriodBox[] = u"Text8"; // Search and Destroy "Grace Period:"
inline constexpr char16_t kSearchAndDestroyRoundLengthBox[] = u"Text9"; // Search and Destroy "Round Length:"
inline constexpr char16_t kSearchAndDestroyRoundLimitBox[] = u"Text10"; // Search and Destroy "Round Limit:"
inline constexpr char16_t kSearchAndDestroyScoreLimitBox[] = u"Text11"; // Search and Destroy "Score Limit:"
inline constexpr char16_t kSearchAndDestroyTimeLimitBox[] = u"Text12"; // Search and Destroy "Time Limit:"
inline constexpr char16_t kRetrievalGracePeriodBox[] = u"Text13"; // Retrieval "Grace Period:"
inline constexpr char16_t kRetrievalRoundLengthBox[] = u"Text14"; // Retrieval "Round Length:"
inline constexpr char16_t kRetrievalRoundLimitBox[] = u"Text15"; // Retrieval "Round Limit:"
inline constexpr char16_t kRetrievalScoreLimitBox[] = u"Text16"; // Retrieval "Score Limit:"
inline constexpr char16_t kShowCarrierBox[] = u"Text17"; // Retrieval "Show Carrier:"
inline constexpr char16_t kRetrievalTimeLimitBox[] = u"Text18"; // Retrieval "Time Limit:"
inline constexpr char16_t kAlivePointTimeBox[] = u"Text19"; // Behind Enemy Lines "Alive Point Time:"
inline constexpr char16_t kBehindEnemyLinesScoreLimitBox[] = u"Text20"; // Behind Enemy Lines "Score Limit:"
inline constexpr char16_t kBehindEnemyLinesTimeLimitBox[] = u"Text21"; // Behind Enemy Lines "Time Limit:"
inline constexpr char16_t kTeamDeathmatchScoreLimitBox[] = u"Text22"; // Team Deathmatch "Score Limit:"
inline constexpr char16_t kTeamDeathmatchTimeLimitBox[] = u"Text23"; // Team Deathmatch "Time Limit:"
inline constexpr char16_t kDeathmatchScoreLimitBox[] = u"Text24"; // Deathmatch "Score Limit:"
inline constexpr char16_t kDeathmatchTimeLimitBox[] = u"Text25"; // Deathmatch "Time Limit:"
inline constexpr char16_t kTeamKillWarningBox[] = u"Text28"; // "Team Kill Warning:"
inline constexpr char16_t kTeamKillKickBox[] = u"Text29"; // "Team Kill Kick:"
inline constexpr char16_t kTeamSwitchDelayBox[] = u"Text30"; // "Team Switch Delay:"
inline constexpr char16_t kInvulnerableTimeBox[] = u"Text31"; // "Invulnerable Time:"
inline constexpr char16_t kPortBox[] = u"Text32"; // "Port:"
inline constexpr char16_t kTeamIconsCheck[] = u"Check17";
inline constexpr char16_t kForcedRespawnCheck[] = u"Check18";
inline constexpr char16_t kFriendlyFireCheck[] = u"Check19";
inline constexpr char16_t kAllowVotingCheck[] = u"Check20";
inline constexpr char16_t kGameSpyCheck[] = u"Check21";
inline constexpr char16_t kPureCheck[] = u"Check22";
inline constexpr char16_t kAutoRateCheck[] = u"Check23"; // "Auto Rate": computes the max rate on SAVE
inline constexpr char16_t kDeveloperOnCheck[] = u"Check36";
inline constexpr char16_t kKillCamOnCheck[] = u"Check37";
inline constexpr char16_t kGameTypeList[] = u"Combo1"; // "Game Type:"

// The allowed weapons, one check box each.
inline constexpr char16_t kBarCheck[] = u"Check1";
inline constexpr char16_t kBrenCheck[] = u"Check2";
inline constexpr char16_t kEnfieldCheck[] = u"Check3";
inline constexpr char16_t kKar98Check[] = u"Check4";
inline constexpr char16_t kKar98SniperCheck[] = u"Check5";
inline constexpr char16_t kM1CarbineCheck[] = u"Check6";
inline constexpr char16_t kM1GarandCheck[] = u"Check7";
inline constexpr char16_t kMp40Check[] = u"Check8";
inline constexpr char16_t kMp44Check[] = u"Check9";
inline constexpr char16_t kNagantCheck[] = u"Check10";
inline constexpr char16_t kNagantSniperCheck[] = u"Check11";
inline constexpr char16_t kPanzerfaustCheck[] = u"Check12";
inline constexpr char16_t kPpshCheck[] = u"Check13";
inline constexpr char16_t kSpringfieldCheck[] = u"Check14";
inline constexpr char16_t kStenCheck[] = u"Check15";
inline constexpr char16_t kThompsonCheck[] = u"Check16";

// The maps of the rotation, one check box each (named by the map they play).
inline constexpr char16_t kBrecourtMapCheck[] = u"Check24"; // mp_brecourt
inline constexpr char16_t kCarentanMapCheck[] = u"Check25"; // mp_carentan
inline constexpr char16_t kChateauMapCheck[] = u"Check26"; // mp_chateau
inline constexpr char16_t kDawnvilleMapCheck[] = u"Check27"; // mp_dawnville
inline constexpr char16_t kDepotMapCheck[] = u"Check28"; // mp_depot
inline constexpr char16_t kHarborMapCheck[] = u"Check29"; // mp_harbor
inline constexpr char16_t kHurtgenMapCheck[] = u"Check30"; // mp_hurtgen
inline constexpr char16_t kPavlovMapCheck[] = u"Check31"; // mp_pavlov
inline constexpr char16_t kPowcampMapCheck[] = u"Check32"; // mp_powcamp
inline constexpr char16_t kRailyardMapCheck[] = u"Check33"; // mp_railyard
inline constexpr char16_t kRocketMapCheck[] = u"Check34"; // mp_rocket
inline constexpr char16_t kShipMapCheck[] = u"Check35"; // mp_ship

} // namespace tarnex::first_title::controls
