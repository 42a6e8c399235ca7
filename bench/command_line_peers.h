#pragma once

#include <array>

// What an admin's script could run in place of `tarnex-config write` to put
// the same bytes in a file: a Python one-liner, envsubst filling a template,
// and cp of a finished file. Each is started by its full path, so that what
// is timed is the program itself and not a wrapper that comes first on PATH
// (a version manager's shell shim, say).
namespace tarnex::bench {

inline constexpr const char *kPython = "/usr/bin/python3";
inline constexpr const char *kEnvsubst = "/usr/bin/envsubst";
inline constexpr const char *kCopy = "/usr/bin/cp";

inline constexpr std::array kPeerPrograms{kPython, kEnvsubst, kCopy};

} // namespace tarnex::bench
