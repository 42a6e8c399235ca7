#pragma once

namespace tarnex::first_title::captions {

// The captions of the first-title window that name its settings: the labels
// before its boxes, its check boxes, and the headings that group them.
// The window shows them and the settings take their labels from them, so
// that the command line calls each setting what the window calls it.

// The server's name, address, limits and passwords.
inline constexpr char16_t kServerHostName[] = u"Server Host Name:";
inline constexpr char16_t kMessageOfTheDay[] = u"Message of the Day:";
inline constexpr char16_t kServerIp[] = u"Server IP:";
inline constexpr char16_t kPort[] = u"Port:";
inline constexpr char16_t kRconPassword[] = u"Rcon Password:";
inline constexpr char16_t kGameType[] = u"Game Type:";
inline constexpr char16_t kMaximumClients[] = u"Maximum Clients:";
inline constexpr char16_t kPrivateClients[] = u"Private Clients:";
inline constexpr char16_t kPrivatePassword[] = u"Private Password:";
inline constexpr char16_t kTeamKillKick[] = u"Team Kill Kick:";
inline constexpr char16_t kTeamSwitchDelay[] = u"Team Switch Delay:";
inline constexpr char16_t kInvulnerableTime[] = u"Invulnerable Time:";
inline constexpr char16_t kTeamKillWarning[] = u"Team Kill Warning:";
inline constexpr char16_t kMaxRate[] = u"Max Rate:";
inline constexpr char16_t kUpstreamBandwidth[] = u"Upstream Bandwidth:";

// The server toggles.
inline constexpr char16_t kTeamIcons[] = u"Team Icons";
inline constexpr char16_t kForcedRespawn[] = u"Forced Respawn";
inline constexpr char16_t kFriendlyFire[] = u"Friendly Fire";
inline constexpr char16_t kDeveloperOn[] = u"Developer On";
inline constexpr char16_t kGameSpy[] = u"GameSpy";
inline constexpr char16_t kAllowVoting[] = u"Allow Voting";
inline constexpr char16_t kPure[] = u"Pure";
inline constexpr char16_t kKillCamOn[] = u"Kill Cam On";

// The game types' headings and the limits under them; the map rotation's heading.
inline constexpr char16_t kSearchAndDestroy[] = u"Search and Destroy";
inline constexpr char16_t kTeamDeathmatch[] = u"Team Deathmatch";
inline constexpr char16_t kDeathmatch[] = u"Deathmatch";
inline constexpr char16_t kRetrievalSettings[] = u"Retrieval Settings";
inline constexpr char16_t kBehindEnemyLines[] = u"Behind Enemy Lines";
inline constexpr char16_t kGracePeriod[] = u"Grace Period:";
inline constexpr char16_t kRoundLength[] = u"Round Length:";
inline constexpr char16_t kRoundLimit[] = u"Round Limit:";
inline constexpr char16_t kScoreLimit[] = u"Score Limit:";
inline constexpr char16_t kTimeLimit[] = u"Time Limit:";
inline constexpr char16_t kShowCarrier[] = u"Show Carrier:";
inline constexpr char16_t kAlivePointTime[] = u"Alive Point Time:";
inline constexpr char16_t kMapRotation[] = u"MAP ROTATION";

// The weapons.
inline constexpr char16_t kBar[] = u"Bar";
inline constexpr char16_t kEnfield[] = u"Enfield";
inline constexpr char16_t kSten[] = u"Sten";
inline constexpr char16_t kKar98Sniper[] = u"Kar 98 Sniper";
inline constexpr char16_t kNagantSniper[] = u"Nagant Sniper";
inline constexpr char16_t kSpringfield[] = u"Springfield";
inline constexpr char16_t kThompson[] = u"Thompson";
inline constexpr char16_t kPpsh[] = u"PPSH";
inline constexpr char16_t kBren[] = u"Bren";
inline constexpr char16_t kNagant[] = u"Nagant";
inline constexpr char16_t kKar98[] = u"Kar 98";
inline constexpr char16_t kPanzerfaust[] = u"Panzerfaust";
inline constexpr char16_t kM1Carbine[] = u"M1 Carbine";
inline constexpr char16_t kM1Garand[] = u"M1 Garand";
inline constexpr char16_t kMp44[] = u"MP 44";
inline constexpr char16_t kMp40[] = u"MP 40";

} // namespace tarnex::first_title::captions
