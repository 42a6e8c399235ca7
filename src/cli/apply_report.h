#pragma once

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
// refused or could not be sent, or the server did not answer. With
// `fileChanged` (the edit step before the apply changed the file) the JSON
// says "changed" whatever the server did.
int printApplyReport(const remote::ApplyReport &report, ReportForm form, const QString &fileName, bool checkOnly,
                     bool fileChanged);

} // namespace tarnex::commands
