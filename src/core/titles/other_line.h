#pragma once

#include <QString>

namespace tarnex {

// An other line of a config: one that holds a command the title has no
// setting for (another variable, exec, map_rotate, ...). An opened file keeps
// it as it stands; the windows list it under Other Lines.
struct OtherLine {
    int line = 0;  // 1-based
    QString text;  // without its line end; a long line as a report gives it (reportedLineText)
};

} // namespace tarnex
