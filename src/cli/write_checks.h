#pragma once

#include "cli/command.h"
#include "cli/given_changes.h"
#include "core/document/opened_config.h"
#include "core/titles/title.h"
#include "core/values/settings_access.h"

#include <QList>
#include <QString>

#include <optional>

// What write checks before it writes anything: that it replaces no existing
// file by surprise, that each change names a setting and none twice, and
// that --auto-rate can compute its rate. Each gives the exit status when
// what it finds ends the command, after saying why.
namespace tarnex::commands {

// An existing config is the admin's: write replaces it only when asked to
// (--force) or when it edits that very file (--from FILE). Standard output,
// a name of one of the process's descriptors (/dev/stdout, /dev/fd/N)
// and a name that is no regular file (a pipe, a device) are the save's to
// judge.
std::optional<int> refusedReplacement(const Invocation &invocation);

// The setting that each change names, null for another variable: a change
// names a setting of the title, or, in a file to start from, any variable,
// which the file sets in place or in a line added at the end. Without one, a
// variable of --env-prefix that names no setting is passed over with a
// warning (taken out of `given`): the environment holds more than the config.
std::optional<int> settingsOfChanges(const Title &title, const OpenedConfig *opened,
                                     QList<GivenChange> &given, QList<const Binding *> &bindings);

// A setting given twice on the command line is a slip: which value was
// meant? The environment's of --env-prefix are the defaults that the options
// override.
std::optional<int> repeatedChange(const Title &title, const QList<GivenChange> &given,
                                  const QList<const Binding *> &bindings);

// Why --auto-rate cannot compute the max rate from `bandwidth` and the
// player slots the settings hold, in the option's words; empty when it can.
QString autoRateProblem(const Title &title, const SettingsAccess &settings, const QString &bandwidth);

} // namespace tarnex::commands
