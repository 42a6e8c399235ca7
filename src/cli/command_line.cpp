#include "cli/command_line.h"

#include "cli/command_table.h"
#include "cli/completion.h"
#include "cli/console.h"
#include "cli/usage.h"
#include "core/application_identity.h"

#include <QCoreApplication>

namespace tarnex {
namespace {

// tarnex-config --complete CURRENT WORD...: what completes word CURRENT of
// the words, for the shell's completion script; no part of the usage.
int printCompletions(const QStringList &arguments)
{
    bool isNumber = false;
    const qsizetype current = arguments.value(2).toLongLong(&isNumber);
    if (!isNumber || current < 1)
        return console::UsageError;
    const QStringList words = arguments.mid(3);
    const QStringList found = commands::completions(words, current);
    return console::writeOut(found.isEmpty() ? QString() : found.join(u'\n') + u'\n') ? console::Succeeded
                                                                                       : console::Failed;
}

} // namespace

int runCommandLine(const QStringList &arguments)
{
    setCoreApplicationIdentity();
    const QString first = arguments.value(1);
    if (first == u"--complete")
        return printCompletions(arguments);
    if (first == u"--help" || first == u"-h" || first == u"help")
        return console::writeOut(commands::usageText()) ? console::Succeeded : console::Failed;
    if (first == u"--version" || first == u"-v") {
        const QString version = QStringLiteral("tarnex-config %1\n").arg(QCoreApplication::applicationVersion());
        return console::writeOut(version) ? console::Succeeded : console::Failed;
    }
    if (const commands::Command *command = commands::commandNamed(first)) {
        QStringList rest = arguments.mid(2);
        rest.prepend(arguments.value(0));
        commands::Invocation invocation(*command);
        if (const std::optional<int> done = invocation.parse(rest))
            return *done;
        return command->run(invocation);
    }
    if (first.startsWith(u'-'))
        console::error(QStringLiteral("unknown option '%1'; see tarnex-config --help").arg(first));
    else
        console::error(QStringLiteral("unknown command '%1'; see tarnex-config --help").arg(first));
    return console::UsageError;
}

} // namespace tarnex
