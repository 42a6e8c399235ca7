#include "cli/command_line.h"

#include "cli/commands.h"
#include "cli/console.h"
#include "core/application_identity.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace tarnex {
namespace {

const char kUsage[] = R"(Usage:
  tarnex-config                          the windows
  tarnex-config write [OPTIONS] FILE     write a config; FILE "-" writes to standard output
    --title 1|2                          which title's config (default 2)
    --from CFG                           start from the settings read from CFG ("-" = standard
                                         input) instead of the defaults
    --set NAME=VALUE                     set one setting by the console variable it writes
                                         (repeatable, names without regard to case); check
                                         boxes take 0 or 1, g_gametype a game-type code, the
                                         map rotation a rotation text
    --auto-rate BANDWIDTH                compute the max rate from BANDWIDTH and the player
                                         count as the window's Auto Rate does
    --as-typed                           write values that the server would misread
  tarnex-config show [--title 1|2] [--json] CFG
                                         what the tool reads from CFG: each setting with its
                                         value, then each line it cannot place, with line
                                         number and reason
  tarnex-config check [--title 1|2] CFG  what the server would misread in CFG, one finding a
                                         line
  tarnex-config settings [--title 1|2]   every setting: console variable, kind, default, meaning
  tarnex-config --help | --version

Exit status: 0 on success; 1 when a file cannot be read or written, a value is
refused or check finds something; 2 for a usage error.
)";

using CommandRun = int (*)(const QStringList &arguments);

struct CommandRow {
    const char *name;
    CommandRun run;
};

constexpr CommandRow kCommands[] = {
    {"write", commands::write},
    {"show", commands::show},
    {"check", commands::check},
    {"settings", commands::settings},
};

} // namespace

int runCommandLine(const QStringList &arguments)
{
    setCoreApplicationIdentity();
    const QString first = arguments.value(1);
    if (first == u"--help" || first == u"-h" || first == u"help")
        return console::writeOut(QByteArray(kUsage)) ? console::Succeeded : console::Failed;
    if (first == u"--version" || first == u"-v") {
        const QString version = QStringLiteral("tarnex-config %1\n").arg(QCoreApplication::applicationVersion());
        return console::writeOut(version) ? console::Succeeded : console::Failed;
    }
    for (const CommandRow &command : kCommands) {
        if (first == QLatin1String(command.name)) {
            QStringList rest = arguments.mid(2);
            rest.prepend(arguments.value(0));
            return command.run(rest);
        }
    }
    if (first.startsWith(u'-'))
        console::error(QStringLiteral("unknown option '%1'; see tarnex-config --help").arg(first));
    else
        console::error(QStringLiteral("unknown command '%1'; see tarnex-config --help").arg(first));
    return console::UsageError;
}

namespace commands {

Command::Command(const QString &description)
{
    parser.setApplicationDescription(description);
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(title);
    parser.addOption(help);
}

std::optional<int> Command::parse(const QStringList &arguments, const QString &command)
{
    if (!parser.parse(arguments)) {
        QString problem = parser.errorText();
        if (problem.endsWith(u'.'))
            problem.chop(1);
        console::error(QStringLiteral("%1; see tarnex-config %2 --help").arg(problem.toLower(), command));
        return console::UsageError;
    }
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        text.replace(QRegularExpression(QStringLiteral("^Usage: \\S+")),
                     QStringLiteral("Usage: tarnex-config ") + command);
        return console::writeOut(text) ? console::Succeeded : console::Failed;
    }
    return std::nullopt;
}

const Title *Command::chosenTitle() const
{
    const QString id = parser.value(title);
    // "1" or "2" exactly: no sign, no leading zero.
    const Title *chosen = id.size() == 1 ? titleById(id.front().digitValue()) : nullptr;
    if (!chosen)
        console::error(QStringLiteral("--title takes 1 or 2, not '%1'").arg(id));
    return chosen;
}

QString findingLine(const SettingFinding &found)
{
    return findingMessage(found.variable, found.value, found.finding);
}

} // namespace commands
} // namespace tarnex
