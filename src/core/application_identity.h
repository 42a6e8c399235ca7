#pragma once

namespace tarnex {

// Names the application and its maker, and gives it the build's version, so
// that its settings land in the platform's usual place: the file
// "~/.config/Quorlin/Tarnex Config.conf" on Linux, the registry key
// "HKEY_CURRENT_USER\Software\Quorlin" on Windows, a preferences list named
// from the reversed domain on macOS. The windows and the command line both start with it, so both read
// the same stored passwords.
void setCoreApplicationIdentity();

} // namespace tarnex
