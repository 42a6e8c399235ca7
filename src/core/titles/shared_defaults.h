#pragma once

#include "core/settings/setting_defaults.h"

namespace tarnex::defaults {

// The defaults that both titles' windows give the same box: the server's
// name, its message, and the built-in passwords, which the admin's stored
// passwords replace in either window.

inline constexpr DefaultRow kHostName{u"Text26", u"Call of Duty Server"};
inline constexpr DefaultRow kMessageOfTheDay{u"Text27", u"Wellcome to My Server"};
inline constexpr DefaultRow kRconPassword{u"Text2", u"Bafcecuq", {}, u"defaults/rconPassword"};
inline constexpr DefaultRow kPrivatePassword{u"Text4", u"Meygbpku6", {}, u"defaults/privatePassword"};

} // namespace tarnex::defaults
