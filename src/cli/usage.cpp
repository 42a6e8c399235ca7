/*
 * Builds the --help text from the command table. It lists each command with its arguments and its
 * own options, then the program's global options, then the exit statuses. usageEntry lays out each
 * entry with its help wrapped into a column.
 */
#include "cli/usage.h"

#include "cli/command_table.h"

#include <QStringList>

namespace tarnex::commands {
namespace {

// Help starts at this column and a wrapped line ends by kWidth, leaving 38 characters per help
// line.
constexpr qsizetype kHelpColumn = 41;
constexpr qsizetype kWidth = 79;

// One entry of the usage: the entry at the left and its help from
// kHelpColumn on, wrapped at word ends within kWidth; the help starts below
// an entry that reaches its column.
QString usageEntry(const QString &entry, const QString &help)
{
    QStringList lines;
    QString line;
    for (const QString &word : help.split(u' ', Qt::SkipEmptyParts)) {
        // Greedy wrap: with a 30-character line, an 8-character word gives 41+30+1+8=80 > 79 and
        // starts a new line. A word longer than 38 characters stays whole on its own line.
        if (!line.isEmpty() && kHelpColumn + line.size() + 1 + word.size() > kWidth) {
            lines.append(line);
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // Appended even when empty, so an entry without help still ends in a newline.
    lines.append(line);
    const QString indent(kHelpColumn, u' ');
    // An entry of up to 39 characters is padded to column 41, keeping at least two spaces; a
    // longer one takes its own line and the help starts below it.
    QString text = entry.size() < kHelpColumn - 1 ? entry.leftJustified(kHelpColumn) : entry + u'\n' + indent;
    return text + lines.join(u'\n' + indent) + u'\n';
}

QString optionEntry(const CommandOption &option)
{
    QString entry = option.shortName.isEmpty() ? QString() : u'-' + option.shortName + QStringLiteral(", ");
    entry += QStringLiteral("--") + option.name;
    if (option.takesValue())
        entry += u' ' + option.valueName;
    return entry;
}

// The commands that take an option.
QStringList takers(const CommandOption &option)
{
    QStringList names;
    for (const Command &command : allCommands()) {
        if (command.takes(option))
            names.append(command.name);
    }
    return names;
}

// An option's help, with what the data says of it besides.
QString optionHelp(const CommandOption &option)
{
    QString help = option.fullHelp();
    // A global option that every command takes gets no note; one taken by fewer commands names
    // them in the added sentence.
    if (const QStringList names = takers(option); option.global && names.size() < allCommands().size())
        help += QStringLiteral(" For %1 only.").arg(names.join(QLatin1String(", ")));
    return help;
}

} // namespace

QString usageText()
{
    QString text = QStringLiteral("Usage:\n");
    text += usageEntry(QStringLiteral("  tarnex-config"), QStringLiteral("The windows."));
    const CommandOption &help = options().help;
    for (const Command &command : allCommands()) {
        QString entry = QStringLiteral("  tarnex-config ") + command.name + QStringLiteral(" [OPTIONS]");
        for (const CommandArgument &argument : command.arguments)
            entry += u' ' + argument.name;
        text += usageEntry(entry, command.summary);
        for (const CommandOption *option : command.options) {
            // Global options are listed once in the section below, and --help is covered by the
            // "COMMAND --help" entry, so both are left out per command.
            if (!option->global && option != &help)
                text += usageEntry(QStringLiteral("      ") + optionEntry(*option), optionHelp(*option));
        }
    }
    text += usageEntry(QStringLiteral("  tarnex-config COMMAND --help"), QStringLiteral("The help of one command."));
    text += usageEntry(QStringLiteral("  tarnex-config --help | --version"),
                       QStringLiteral("This help, or the version."));
    text += QStringLiteral("\nOptions before or after the command's name:\n");
    for (const CommandOption *option : programOptions()) {
        if (option->global)
            text += usageEntry(QStringLiteral("  ") + optionEntry(*option), optionHelp(*option));
    }
    text += QStringLiteral("\nExit status: 0 on success; 1 when a file cannot be read or written, a value is\n"
                           "refused, check finds something, or a server does not take every value of apply\n"
                           "or does not answer; 2 for a usage error.\n");
    return text;
}

} // namespace tarnex::commands
