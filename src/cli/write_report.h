#pragma once

#include "cli/command.h"
#include "core/titles/title.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tarnex {
class ConfigFileLock;
class EditingSession;
}

// The end of write, once the new config's bytes are known: they go in place
// only when they differ from what the file holds, so that writing the same
// values again leaves the file as it is (its bytes, its modification time,
// its inode), and write says what changed, as a step of a fleet tool takes
// it: with --check nothing is written, with --diff a unified diff of the file
// is printed, with --json one object
//     {"changed", "file", "diff": {"before", "after"}, "warnings"}
// with every password hidden.
namespace tarnex::commands {

// A report (--json, --diff, --check) compares the new config with FILE:
// refused, as a usage error, when FILE is standard output.
std::optional<int> refusedReport(const Invocation &invocation);

// A config before and after a write, as its diff shows it: each line
// without its line end, passwords hidden.
struct ShownTexts {
    QString before;
    QString after;
};

// What a write did to its file (with --check: would do). Apply, which
// edits its file with write first, reports it.
struct WrittenFile {
    bool changed = false;
    ShownTexts texts;
};

// Puts `bytes`, which `session` gave, in place as the command's FILE (or
// prints them, for standard output), under the lock that write holds on it,
// and reports; gives the exit status. `written`, when given, gets what the
// write did to the file.
int finishWrite(const Invocation &invocation, EditingSession &session, const QByteArray &bytes, ConfigFileLock &lock,
                std::optional<WrittenFile> *written = nullptr);

// {"before", "after"}, as the JSON reports give a diff.
QJsonObject diffObject(const ShownTexts &texts);

} // namespace tarnex::commands
