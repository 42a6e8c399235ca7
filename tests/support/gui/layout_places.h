#pragma once

#include "forms/form_layout.h"

#include <QStringList>

namespace tarnex::testing {

// Each row's place as "NAME CONTAINER LEFT TOP WIDTH HEIGHT" in twips, the
// container "-" for the window's client area: the lines of a title's fixture
// "layout.txt".
QStringList placesOf(const WindowLayout &layout);

} // namespace tarnex::testing
