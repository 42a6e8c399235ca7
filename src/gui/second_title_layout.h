#pragma once

#include "forms/form_layout.h"

namespace tarnex::second_title {

// The look of the second-title window: its frame, banner, tabs and controls.
const WindowLayout &windowLayout();

} // namespace tarnex::second_title
