#pragma once

#include <QPixmap>

namespace tarnex {

// The 610 by 60 pixel banner of the game's title that both configuration
// windows show.
QPixmap bannerPicture();

} // namespace tarnex
