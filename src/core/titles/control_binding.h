#pragma once

#include "core/titles/title.h"

#include <QStringView>

namespace tarnex {

// The binding whose value a control holds, e.g. the console variable of the
// players box that a config table names; null when no set line reads it.
const Binding *bindingOfControl(const Title &title, QStringView control);

} // namespace tarnex
