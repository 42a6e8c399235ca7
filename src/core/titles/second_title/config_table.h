#pragma once

#include "core/titles/config_table.h"
#include "core/values/setting_defaults.h"

#include <span>

namespace tarnex::second_title {

// The second-title server config.
const ConfigTable &configTable();

// The setting controls of the second-title window with their defaults, in
// the order in which the window's load handler puts them in place.
std::span<const DefaultRow> defaults();

} // namespace tarnex::second_title
