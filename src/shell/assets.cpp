/*
 * Loads the banner from the application's resources as a QPixmap.
 */
#include "assets.h"

namespace tarnex {

QPixmap bannerPicture()
{
    return QPixmap(QStringLiteral(":/banner.bmp"));
}

} // namespace tarnex
