#pragma once

#include "forms/form_layout.h"

#include <QColor>
#include <QFont>

class QStyle;

namespace tarnex {

// A colour of a layout row (red << 16 | green << 8 | blue) as a QColor.
QColor layoutColour(int value);

// The default control colour of frames, labels and check boxes.
QColor controlColour();

// The font that a layout names, in a pixel size so that text keeps its size
// on every screen. Arial is drawn with Liberation Sans where Arial itself is
// missing (the two share their widths); the old sans serif, whose letters were
// narrower, is drawn with Liberation Sans one pixel smaller.
QFont layoutFont(const FontChoice &layout);

// The windows' default font: the old sans serif at 8.25 points.
QFont defaultFormFont();

// The look shared by the windows' controls: the toolkit's own, with the
// 13-pixel check box indicator that the layouts' 13-pixel high check boxes
// were made for.
QStyle *formStyle();

} // namespace tarnex
