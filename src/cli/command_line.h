#pragma once

#include <QStringList>

namespace tarnex {

// Runs the command line (arguments as the program got them, its own name
// first) and returns the exit status. The commands and their options are
// described in command_table.cpp. Results go to standard output, messages to
// standard error.
int runCommandLine(const QStringList &arguments);

} // namespace tarnex
