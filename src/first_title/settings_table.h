#pragma once

#include "output/form_defaults.h"

#include <span>

namespace tarnex::first_title {

// The setting controls of the first-title window with their defaults, in
// the order in which the window's load handler puts them in place.
std::span<const DefaultRow> defaults();

// The items of the "Game Type:" list, in list order.
std::span<const char16_t *const> gameTypeNames();

} // namespace tarnex::first_title
