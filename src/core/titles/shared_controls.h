#pragma once

namespace tarnex::shared_controls {

// The setting boxes that both titles' windows have under one object name:
// the server's name and message and the two passwords, whose defaults the
// two windows share.
inline constexpr char16_t kServerHostNameBox[] = u"Text26";  // "Server Host Name:"
inline constexpr char16_t kMessageOfTheDayBox[] = u"Text27"; // "Message of the Day:"
inline constexpr char16_t kRconPasswordBox[] = u"Text2";     // "Rcon Password:"
inline constexpr char16_t kPrivatePasswordBox[] = u"Text4";  // "Private Password:"

} // namespace tarnex::shared_controls
