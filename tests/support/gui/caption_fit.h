#pragma once

#include <QStringList>

class QWidget;

namespace tarnex {
class FormWindow;
}

namespace tarnex::testing {

// Whether a control's caption is whole in its box when drawn in the font the
// control draws it with. Labels wrap at word boundaries inside their box and
// are cut when a line is wider than the box or a letter of the last line
// reaches below it; check boxes need room for their indicator and a line of
// their text; frames, buttons and the tabs of a tab control draw one line.
// Returns what is cut, or an empty string when everything shows.
QString captionCut(const QWidget *control);

// The cut captions of every control of a window, one line each:
// "Label6: 'Maximum Clients / Players:' needs 133x12 px, has 129x17".
QStringList cutCaptions(const FormWindow &window);

} // namespace tarnex::testing
