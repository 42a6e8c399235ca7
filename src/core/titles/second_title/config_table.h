#pragma once

#include "core/titles/config_table.h"

namespace tarnex::second_title {

// The second-title server config: 176 lines.
const ConfigTable &configTable();

} // namespace tarnex::second_title
