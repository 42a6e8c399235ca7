#pragma once

#include <QString>

namespace tarnex::commands {

// The program's usage, as --help prints it: each command with its files and
// options, the options of the program, and the exit statuses.
QString usageText();

} // namespace tarnex::commands
