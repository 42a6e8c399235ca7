#pragma once

#include "core/titles/config_table.h"

namespace tarnex::first_title {

// The first-title server config: 113 lines.
const ConfigTable &configTable();

} // namespace tarnex::first_title
