#pragma once

#include <QString>

class QFontMetrics;

namespace tarnex {

// Tooltips shown in lines of a readable width rather than one line across
// the screen. The widgets keep their tooltips as set (screen readers and
// accessible descriptions read them whole); only what shows is broken into
// lines.

// The widest line a tooltip shows, in pixels: about sixty characters of the
// tooltip font.
int readableToolTipWidth();

// `text` broken into lines no wider than `width`: at blanks where it can,
// inside a word only when the word alone is wider. The line breaks of `text`
// stay; nothing else is added or dropped.
QString wrappedToolTip(const QString &text, const QFontMetrics &metrics, int width);

// Shows every plain-text tooltip of the application wrapped at
// readableToolTipWidth(). Safe to call more than once.
void showReadableToolTips();

} // namespace tarnex
