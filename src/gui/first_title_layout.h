#pragma once

#include "forms/form_layout.h"

namespace tarnex::first_title {

// The look of the first-title window: its frame, banner, separator lines,
// sections and controls on one page.
const WindowLayout &windowLayout();

} // namespace tarnex::first_title
