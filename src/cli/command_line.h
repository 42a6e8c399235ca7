#pragma once

#include <QStringList>

namespace tarnex {

// Runs one command of the command line (arguments as the program got them,
// its own name first) and returns the exit status:
//   tarnex-config write [--title 1|2] [--from CFG] [--set NAME=VALUE]... [--auto-rate BANDWIDTH]
//                       [--as-typed] FILE
//   tarnex-config show [--title 1|2] [--json] CFG
//   tarnex-config check [--title 1|2] CFG
//   tarnex-config settings [--title 1|2]
//   tarnex-config --help | --version
// Results go to standard output, messages to standard error.
int runCommandLine(const QStringList &arguments);

} // namespace tarnex
