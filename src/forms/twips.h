#pragma once

#include <QRect>

namespace tarnex {

// Layout positions and sizes are in twips; a pixel (Qt's device-independent
// pixel) is always 15 twips, whatever the screen's reported resolution.
constexpr int kTwipsPerPixel = 15;

constexpr int px(int twips)
{
    // round half away from zero, as the layouts are all positive
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

inline QRect pxRect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

// A point size as a pixel size at 96 dots per inch, so that text has the same
// size on every screen, just as the layout does.
constexpr int fontPixels(double points)
{
    return static_cast<int>(points * 96.0 / 72.0 + 0.5);
}

} // namespace tarnex
