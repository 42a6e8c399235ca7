#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <functional>

class QPainter;

namespace tarnex {

// The 610 by 60 pixel banner of the game's title that both configuration
// windows show.
QPixmap bannerPicture();
// What the banner shows, in words, for those who cannot see it.
QString bannerDescription();

// The application icon (the raised hand above the red bar) at every size it
// is drawn in, for windows that have no icon of their own and for the
// desktop's task list.
QIcon applicationIcon();

// A small icon drawn by code on a transparent 32 by 32 pixel square, with
// smoothed edges: the eye of a password box, the warning sign of a finding.
QIcon drawnIcon(const std::function<void(QPainter &painter)> &draw);

// A warning sign, a yellow triangle with a black exclamation mark: a value
// that the server will misread.
QIcon warningIcon();

} // namespace tarnex
