#pragma once

#include "cli/command.h"
#include "cli/write_report.h"
#include "core/document/opened_config.h"
#include "core/settings/setting_findings.h"
#include "core/titles/title.h"

#include <QString>

#include <optional>

namespace tarnex::commands {

// Each command, run with its parsed arguments.
int write(const Invocation &invocation);
int settings(const Invocation &invocation);
int show(const Invocation &invocation);
int check(const Invocation &invocation);
int apply(const Invocation &invocation);
int status(const Invocation &invocation);

// write, telling in `written`, when given, what it did to its file.
int write(const Invocation &invocation, std::optional<WrittenFile> *written);

// Opens a config file ("-": standard input) as the title's config. Empty,
// with the message given, when the file cannot be read; a note that it looks
// like the other title's config is given as a warning.
std::optional<OpenedConfig> openConfigOf(const Title &title, const QString &path);
// How a message names a config file given as `path`: "standard input" for "-".
QString configNameOf(const QString &path);

// "NAME: "value": what happens": a finding as a script reads it, a
// password's value hidden, a value longer than a report gives of a line cut
// there.
QString findingLine(const Title &title, const SettingFinding &found);

// The findings of the value rules on the value of a variable that no setting
// holds, as the file has it or writes it in `form`, judged by `content` in
// the file's code page.
QList<SettingFinding> variableFindings(const OpenedConfig &opened, const QString &variable, const QString &value,
                                       ValueForm form, Content content);

} // namespace tarnex::commands
