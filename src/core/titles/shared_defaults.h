#pragma once

#include "core/titles/shared_controls.h"
#include "core/values/setting_defaults.h"

namespace tarnex::defaults {

// The defaults that both titles' windows give the same box: the server's
// name, its message, and the built-in passwords, which the admin's stored
// passwords replace in either window.

inline constexpr DefaultRow kHostName{shared_controls::kServerHostNameBox, u"Call of Duty Server"};
inline constexpr DefaultRow kMessageOfTheDay{shared_controls::kMessageOfTheDayBox, u"Wellcome to My Server"};
inline constexpr DefaultRow kRconPassword{shared_controls::kRconPasswordBox, u"Bafcecuq", {}, u"defaults/rconPassword"};
inline constexpr DefaultRow kPrivatePassword{shared_controls::kPrivatePasswordBox, u"Meygbpku6", {}, u"defaults/privatePassword"};

} // namespace tarnex::defaults
