#pragma once

#include "cli/command.h"
#include "core/titles/title.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tarnex {
class ConfigFileLock;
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

// Puts `bytes` in place as `file` (or prints them, for standard output),
// under the lock that write holds on it, and reports; gives the exit status.
int finishWrite(const Invocation &invocation, const QString &file, const QByteArray &bytes, ConfigFileLock &lock);

// Whether the last write of this run changed its file, or with --check
// would: apply, which edits its file with write first, reports it.
bool lastWriteChangedItsFile();

} // namespace tarnex::commands
