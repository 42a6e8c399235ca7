#pragma once

#include "cli/write_report.h"
#include "remote/live_settings.h"

#include <QString>

namespace tarnex::commands {

enum class ReportForm {
    Text, // a line a setting, then what it comes to
    Diff, // the values that differ, the server's (-) against the file's (+)
    Json, // one object
};

// Prints what an apply did, a password's values hidden, and gives the exit
// status: 0 when the file's values are on the server or wait for a restart
// (read and compared only: when they would be), 1 when anything failed, was
// refused or could not be sent, or the server did not answer. `edit` is
// what the edit step before the apply did to the file, if it ran: the JSON
// gives its diff, and says "changed" when it changed the file, whatever the
// server did.
int printApplyReport(const remote::ApplyReport &report, ReportForm form, const QString &fileName, bool checkOnly,
                     const std::optional<WrittenFile> &edit);

} // namespace tarnex::commands
