#pragma once

#include "core/settings/setting_defaults.h"

#include <span>

namespace tarnex::second_title {

// The setting controls of the second-title window with their defaults, in
// the order in which the window's load handler puts them in place.
std::span<const DefaultRow> defaults();

// The items of the "Quality:" list, which are also the voice qualities the
// config writer recognises.
std::span<const char16_t *const> voiceQualities();

} // namespace tarnex::second_title
