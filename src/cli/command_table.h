#pragma once

#include "cli/command.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace tarnex::commands {

// Every option of the command line, each described once.
struct CommandOptions {
    CommandOption title;
    CommandOption json;
    CommandOption quiet;
    CommandOption help;
    CommandOption version;
    CommandOption from;
    CommandOption set;
    CommandOption unset;
    CommandOption rewrite;
    CommandOption force;
    CommandOption setFromFile;
    CommandOption setFromEnvironment;
    CommandOption envPrefix;
    CommandOption autoRate;
    CommandOption asTyped;
    CommandOption showSecrets;
    CommandOption server;
    CommandOption passwordFile;
    CommandOption passwordEnvironment;
    CommandOption check;
    CommandOption diff;
    CommandOption restart;
    CommandOption whenEmpty;
};
const CommandOptions &options();

// Every command, in the order that the usage lists them.
const QList<Command> &allCommands();
// The command of that name; null for none.
const Command *commandNamed(QStringView name);
// The commands' names, in that order.
QStringList allCommandNames();

// What may stand before a command's name: the global options, --help and
// --version.
QList<const CommandOption *> programOptions();
// The option of programOptions() given as `name` (without dashes); null for
// none.
const CommandOption *programOption(QStringView name);

// The long names of the options, in their order, each after `dashes`.
QStringList optionNamesOf(const QList<const CommandOption *> &options, const QString &dashes = {});

} // namespace tarnex::commands
