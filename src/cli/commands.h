#pragma once

#include "core/file/config_reader.h"
#include "core/settings/setting_findings.h"
#include "core/settings/settings_access.h"
#include "core/titles/title.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include <optional>

namespace tarnex::commands {

// What every command shares: its parser with --title and --help, and the
// reading of both.
struct Command {
    QCommandLineParser parser;
    QCommandLineOption title{QStringLiteral("title"), QStringLiteral("Which title's config: 1 or 2 (default 2)."),
                             QStringLiteral("1|2"), QStringLiteral("2")};
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help.")};

    Command(const QString &description);
    // Parses the arguments after the command's name; on --help prints the
    // command's help. Returns the exit status when the command is done (help,
    // or a usage error already reported), else nothing.
    std::optional<int> parse(const QStringList &arguments, const QString &command);
    // The title that --title names; reports a usage error and gives null for
    // anything but 1 or 2.
    const Title *chosenTitle() const;
};

// Each command: the arguments after its name, with the program's name first.
int write(const QStringList &arguments);
int settings(const QStringList &arguments);
int show(const QStringList &arguments);
int check(const QStringList &arguments);

// Reads a config file ("-": standard input) as the title's config. Empty,
// with the message given, when the file cannot be read; a note that it looks
// like the other title's config is given as a warning.
std::optional<ConfigReading> readConfigOf(const Title &title, const QString &path);

// The one file that a command names (its `argument` in the usage, "FILE" or
// "CFG"); a usage error when there is not exactly one.
std::optional<QString> oneFile(const QCommandLineParser &parser, const QString &command, const QString &argument);

// "NAME: "value": what happens": a finding as a script reads it.
QString findingLine(const SettingFinding &found);

} // namespace tarnex::commands
