#pragma once

#include <QStringList>

namespace tarnex::commands {

// What completes word `current` of a command line being typed (`words`, the
// program's name first, a word holding its "="), for the shell's completion:
// one candidate a line for the whole word, and these directives:
//   :configs    the shell adds the names of config files and folders
//   :files      the names of any files, after the "=" of the word
//   :variables  the names of environment variables, after the "=" of the word
//   :nospace    no blank after the candidate: the word goes on ("sv_hostname=")
// The candidates come from the commands' own description, so the shell
// offers what the parser takes.
QStringList completions(const QStringList &words, qsizetype current);

} // namespace tarnex::commands
