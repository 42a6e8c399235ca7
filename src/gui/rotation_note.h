#pragma once

#include "core/titles/title.h"

#include <QString>

namespace tarnex {

// What the map check boxes do not show of a rotation that they cannot
// express (its own order, a game type per map, maps of the admin's own, a
// map twice), which the window holds as its text: how many entries it has,
// which of its maps are not stock maps of the title, and that Edit Rotation
// shows them all. Empty while the check boxes are the rotation (no text).
QString rotationNote(const Title &title, const QString &rotationText);

} // namespace tarnex
