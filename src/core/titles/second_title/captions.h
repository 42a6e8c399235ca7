/*
 * Holds the caption texts of the second-title window as char16_t constants. config_table.cpp gives
 * each setting line one or two of them as its labels. A limit caption shared by several game
 * types, such as "Score Limit:", is paired with the frame caption of its game type, as in
 * {kScoreLimit, kHeadquarters}, so the labels stay apart. Being inline constexpr, each caption has
 * a single definition however many files include this header.
 */
#pragma once

namespace tarnex::second_title::captions {

// The captions of the second-title window that name its settings: the labels
// before its boxes, its check boxes, and the frames and tab that group them.
// The window shows them and the settings take their labels from them, so
// that the command line calls each setting what the window calls it.

// The server's name, address, limits and passwords.
inline constexpr char16_t kServerHostName[] = u"Server Host Name:";
inline constexpr char16_t kMessageOfTheDay[] = u"Message of the Day:";
inline constexpr char16_t kServerIp[] = u"Server IP:";
inline constexpr char16_t kPort[] = u"Port:";
inline constexpr char16_t kGameType[] = u"Game Type:";
inline constexpr char16_t kRconPassword[] = u"Rcon Password:";
// Labels both the sv_maxclients line and the players input of the Auto Rate rule, so the line and
// the rule call that box the same thing.
inline constexpr char16_t kMaximumPlayers[] = u"Maximum Clients / Players:";
// Used only by the Auto Rate rule in the config table; no config line carries it as a label.
inline constexpr char16_t kUpstreamBandwidth[] = u"Upstream Bandwidth:";
inline constexpr char16_t kMaxRate[] = u"Max Rate:";
inline constexpr char16_t kPrivateClients[] = u"Private Clients:";
inline constexpr char16_t kPrivatePassword[] = u"Private Password:";
inline constexpr char16_t kTeamKillKick[] = u"Team Kill Kick:";
inline constexpr char16_t kTeamKillWarning[] = u"Team Kill Warning:";
inline constexpr char16_t kMaxPing[] = u"Max. Ping:";
inline constexpr char16_t kInvulnerableTime[] = u"Invulnerable Time:";
inline constexpr char16_t kMinPing[] = u"Min. Ping:";
inline constexpr char16_t kTeamSwitchDelay[] = u"Team Switch Delay:";

// The server toggles.
inline constexpr char16_t kTeamIcons[] = u"Team Icons";
inline constexpr char16_t kForcedRespawn[] = u"Forced Respawn";
inline constexpr char16_t kFriendlyFire[] = u"Friendly Fire";
inline constexpr char16_t kDeveloperOn[] = u"Developer On";
inline constexpr char16_t kListOnGameSpy[] = u"List on GameSpy";
inline constexpr char16_t kAllowVoting[] = u"Allow Voting";
inline constexpr char16_t kPure[] = u"Pure";
inline constexpr char16_t kKillCamOn[] = u"Kill Cam On";
inline constexpr char16_t kAllowDownload[] = u"Allow Download";
inline constexpr char16_t kFloodProtect[] = u"Flood Protect";
inline constexpr char16_t kVoice[] = u"Voice";
// Is too general on its own, so the voice quality line pairs it with kVoice and it reads as the
// Voice frame's quality.
inline constexpr char16_t kQuality[] = u"Quality:";
inline constexpr char16_t kAutoTeamBalance[] = u"Auto Team Balance";
inline constexpr char16_t kAllowSpectateFreely[] = u"Allow Spectate Freely";
inline constexpr char16_t kAllowSpectateEnemy[] = u"Allow Spectate Enemy";

// The weapons.
inline constexpr char16_t kBar[] = u"Bar";
inline constexpr char16_t kM1Garand[] = u"M1 Garand";
inline constexpr char16_t kGreaseGun[] = u"Grease Gun";
inline constexpr char16_t kSpringfield[] = u"Springfield";
inline constexpr char16_t kM1Carbine[] = u"M1 Carbine";
inline constexpr char16_t kThompson[] = u"Thompson";
inline constexpr char16_t kNagant[] = u"Nagant";
inline constexpr char16_t kPpsh[] = u"PPSH";
inline constexpr char16_t kNagantSniper[] = u"Nagant Sniper";
inline constexpr char16_t kTokarevSvt40[] = u"Tokarev SVT 40";
inline constexpr char16_t kPps42[] = u"PPS42";
inline constexpr char16_t kBren[] = u"Bren";
inline constexpr char16_t kSten[] = u"Sten";
inline constexpr char16_t kEnfield[] = u"Enfield";
inline constexpr char16_t kEnfieldSniper[] = u"Enfield Sniper";
inline constexpr char16_t kGewehr43[] = u"Gewehr 43";
inline constexpr char16_t kMp44[] = u"MP 44";
inline constexpr char16_t kKar98[] = u"Kar 98";
inline constexpr char16_t kMp40[] = u"MP 40";
inline constexpr char16_t kKar98Sniper[] = u"Kar 98 Sniper";
inline constexpr char16_t kTrenchGun[] = u"M1897 Trench Gun";
inline constexpr char16_t kSmokeGrenades[] = u"Smoke Grenades";
inline constexpr char16_t kFraggGrenades[] = u"Fragg Grenades";

// The maps' tab.
inline constexpr char16_t kMaps[] = u"Maps";

// The game types' frames and the limits in them.
inline constexpr char16_t kCaptureTheFlag[] = u"Capture the Flag";
inline constexpr char16_t kDeathMatch[] = u"DeathMatch";
inline constexpr char16_t kTeamDeathMatch[] = u"Team DeathMatch";
inline constexpr char16_t kHeadquarters[] = u"Headquarters";
inline constexpr char16_t kSearchAndDestroy[] = u"Search and Destroy";
// Appears under every game-type frame along with kTimeLimit, so each line using either pairs it
// with its frame caption.
inline constexpr char16_t kScoreLimit[] = u"Score Limit:";
inline constexpr char16_t kTimeLimit[] = u"Time Limit:";
// Grace period, round length and round limit stand alone as labels. In this window only the Search
// and Destroy lines use them, so no frame caption is added.
inline constexpr char16_t kGracePeriod[] = u"Grace Period:";
inline constexpr char16_t kRoundLength[] = u"Round Length:";
inline constexpr char16_t kRoundLimit[] = u"Round Limit:";
// Labels the scr_sd_bombtimer line on its own, without a frame caption.
inline constexpr char16_t kBombTimer[] = u"Bomb Timer:";

} // namespace tarnex::second_title::captions
