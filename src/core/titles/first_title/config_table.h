#pragma once

#include "core/titles/config_table.h"
#include "core/values/setting_defaults.h"

#include <span>

namespace tarnex::first_title {

// The first-title server config.
const ConfigTable &configTable();

// The setting controls of the first-title window with their defaults, in
// the order in which the window's load handler puts them in place.
std::span<const DefaultRow> defaults();

} // namespace tarnex::first_title
