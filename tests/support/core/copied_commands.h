#pragma once

#include "core/engine/console_commands.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The commands of a config file held in copies, for the tests and the fuzzer
// to compare with what the reader and a real server make of the same text.
namespace tarnex::testing {

// One command of a config file as the game's dedicated server executes it.
struct ConsoleCommand {
    int line = 0;       // 1-based line where the command's first word starts
    QString lineText;   // that line, without its line end
    QStringList words;  // the words the server passes to the command
};

// The commands that visitConsoleCommands visits, each with its own copies of
// its words; the commands of one line share one copy of its text.
QList<ConsoleCommand> consoleCommands(QStringView text,
                                      TextEncoding encoding = TextEncoding::Windows1252);

// A console variable and the value a command gives it.
struct ConsoleSetting {
    QString variable;  // as written; the server ignores its case
    QString value;
};

// The setting that a command makes, as settingIn tells it; nullopt when it
// sets nothing.
std::optional<ConsoleSetting> settingOf(const ConsoleCommand &command, const KnownVariable &isKnown);

// The value each variable ends with after all commands, keyed by lower-case
// name: the last setting of a variable wins.
QHash<QString, QString> finalValues(const QList<ConsoleCommand> &commands, const KnownVariable &isKnown);

} // namespace tarnex::testing
