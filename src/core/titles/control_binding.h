#pragma once

#include "core/titles/title.h"

#include <QStringList>
#include <QStringView>

namespace tarnex {

// The binding whose value a control holds, e.g. the console variable of the
// players box that a config table names; null when no set line reads it.
const Binding *bindingOfControl(const Title &title, QStringView control);

// The controls that hold a binding's value: its own control, or for the map
// rotation the check box of every map.
QStringList controlsOfBinding(const Title &title, const Binding &binding);

} // namespace tarnex
