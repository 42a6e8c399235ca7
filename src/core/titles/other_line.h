#pragma once

#include <QString>

namespace tarnex {

// A line that holds a command the title has no setting for.
struct KeptLine {
    int line = 0;  // 1-based
    QString text;  // without its line end; a long line as a report gives it (reportedLineText)
};

} // namespace tarnex
