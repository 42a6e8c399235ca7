/*
 * Dispatches the program's arguments. A --complete request goes straight to the completion
 * printer. Otherwise the leading global options are read and checked one at a time, and --help and
 * --version are answered at once; the next word then picks the command. The checked global options
 * are placed after the program's name and before the words that follow the command's name, so the
 * command's own Invocation parses them with the rest and its exit status is returned.
 */
#include "cli/command_line.h"

#include "cli/command_table.h"
#include "cli/completion.h"
#include "cli/terminal.h"
#include "cli/usage.h"
#include "core/application_identity.h"

#include <QCoreApplication>

namespace tarnex {
namespace {

using commands::Command;
using commands::CommandOption;

// tarnex-config --complete CURRENT WORD...: what completes word CURRENT of
// the words, for the shell's completion script; no part of the usage.
int printCompletions(const QStringList &arguments)
{
    // The index must be a number of at least 1, since word 0 is the program's name, and a missing
    // or non-numeric third argument gives a usage error. For example, --complete 2 tarnex-config
    // write --ti asks what completes "--ti".
    bool isNumber = false;
    const qsizetype current = arguments.value(2).toLongLong(&isNumber);
    if (!isNumber || current < 1)
        return terminal::UsageError;
    const QStringList words = arguments.mid(3);
    const QStringList found = commands::completions(words, current);
    // One candidate per line with a final newline; with no candidates an empty string is written,
    // and a failed write gives Failed.
    return terminal::writeOut(found.isEmpty() ? QString() : found.join(u'\n') + u'\n') ? terminal::Succeeded
                                                                                        : terminal::Failed;
}

int printText(const QString &text)
{
    return terminal::writeOut(text) ? terminal::Succeeded : terminal::Failed;
}

int unknownOption(const QString &word)
{
    // The suggestion compares the name without its dashes against the program options' long names,
    // each offered with "--" before it.
    const QStringView typed = commands::optionNameOfWord(word);
    return commands::usageErrorWithHelp(
        QStringLiteral("unknown option '%1'").arg(commands::typedOption(word).toString())
        + commands::didYouMean(typed, commands::optionNamesOf(commands::programOptions()), QStringLiteral("--")));
}

int unknownCommand(const QString &word)
{
    return commands::usageErrorWithHelp(QStringLiteral("unknown command '%1'").arg(word)
                                        + commands::didYouMean(word, commands::allCommandNames()));
}

} // namespace

int runCommandLine(const QStringList &arguments)
{
    setCoreApplicationIdentity();
    if (arguments.value(1) == u"--complete")
        return printCompletions(arguments);

    // The global options may stand before the command's name; its parser
    // takes them with the rest.
    const commands::CommandOptions &options = commands::options();
    QStringList global;
    qsizetype at = 1;
    for (; at < arguments.size() && commands::optionNameOfWord(arguments[at]).size() > 0; ++at) {
        const QString &word = arguments[at];
        const CommandOption *option = commands::programOption(commands::optionNameOfWord(word));
        if (option == &options.help)
            return printText(commands::usageText());
        if (option == &options.version)
            return printText(QStringLiteral("tarnex-config %1\n").arg(QCoreApplication::applicationVersion()));
        if (!option)
            return unknownOption(word);
        global.append(word);
        // An option whose value is in its own word (--title=1) needs no next word; otherwise the
        // next argument is its value, whatever it looks like.
        if (option->takesValue() && !word.contains(u'=')) {
            if (at + 1 == arguments.size())
                return commands::usageErrorWithHelp(commands::missingValue(*option, word));
            global.append(arguments[++at]);
        }
        // A title that does not exist is told here, before its value is
        // taken for the command.
        const QString value = word.contains(u'=') ? word.section(u'=', 1) : global.last();
        if (option == &options.title && !commands::titleOfId(value))
            return commands::usageErrorWithHelp(commands::wrongTitle(value));
    }

    const QString name = arguments.value(at);
    if (name == u"help")
        return printText(commands::usageText());
    if (name.isEmpty())
        return commands::usageErrorWithHelp(QStringLiteral("%1 needs a command after it").arg(global.first()));
    const Command *command = commands::commandNamed(name);
    if (!command)
        return name.startsWith(u'-') ? unknownOption(name) : unknownCommand(name);
    // Example: prog --title 1 write out.cfg --json reaches write's parser as prog --title 1
    // out.cfg --json.
    const QStringList rest = QStringList{arguments.value(0)} + global + arguments.mid(at + 1);
    commands::Invocation invocation(*command);
    // A value here means parsing alone ended the command; otherwise the command runs.
    if (const std::optional<int> done = invocation.parse(rest))
        return *done;
    return command->run(invocation);
}

} // namespace tarnex
