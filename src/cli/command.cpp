/*
 * Parses a command's arguments with QCommandLineParser and words each usage error with a pointer
 * to the right --help. An Invocation registers every option and positional argument of its Command
 * when built. parse then checks in order for an option left at the end without its value, parser
 * errors (an unknown option gets a did-you-mean from likelyName), --help, repeated options that
 * are not repeatable, the number of files, and --title, and stops at the first of these that ends
 * the command. isSet, value and values look options up by long name, so they answer whichever name
 * the admin typed.
 */
#include "cli/command.h"

#include "cli/command_table.h"
#include "cli/terminal.h"
#include "core/settings/nearest_name.h"
#include "core/titles/title.h"

#include <QCommandLineOption>
#include <QRegularExpression>

#include <algorithm>

namespace tarnex::commands {
namespace {

QCommandLineOption parserOption(const CommandOption &option)
{
    // An empty valueName makes Qt treat the option as a switch that takes no value.
    return QCommandLineOption(option.names(), option.fullHelp(), option.valueName, option.defaultValue);
}

} // namespace

QStringView optionNameOfWord(QStringView word)
{
    // A lone "-" or "--" is no option, nor is a word that does not start with a dash.
    if (!word.startsWith(u'-') || word == u"-" || word == u"--")
        return {};
    const QStringView name = word.mid(word.startsWith(u"--") ? 2 : 1);
    // Without an "=" indexOf gives -1 and left keeps the whole view, so "--from" and
    // "--from=x.cfg" both give "from".
    return name.left(name.indexOf(u'='));
}

QStringView typedOption(QStringView word)
{
    return word.left(word.indexOf(u'='));
}

QString missingValue(const CommandOption &option, QStringView word)
{
    QString taken = option.valueName;
    // "1|2" becomes "1 or 2", giving "it takes 1 or 2".
    taken.replace(u'|', QLatin1String(" or "));
    return QStringLiteral("missing value after '%1': it takes %2").arg(typedOption(word).toString(), taken);
}

QString likelyName(QStringView typed, const QStringList &names)
{
    if (typed.isEmpty())
        return {};
    const QString nearest = nearestName(typed, names);
    // Half the letters may be wrong, at least one: "sohw" is "show", "colour"
    // is nothing that the program takes.
    const qsizetype allowed = std::max<qsizetype>(1, typed.size() / 2);
    return !nearest.isEmpty() && nameDistance(typed, nearest) <= allowed ? nearest : QString();
}

QString didYouMean(QStringView typed, const QStringList &names, const QString &dashes)
{
    const QString likely = likelyName(typed, names);
    return likely.isEmpty() ? QString() : QStringLiteral("; did you mean '%1%2'?").arg(dashes, likely);
}

const Title *titleOfId(QStringView id)
{
    // Only a single character reaches titleById, so "01", "+1" and "12" are refused by length
    // alone.
    return id.size() == 1 ? titleById(id.front().digitValue()) : nullptr;
}

QString wrongTitle(const QString &id)
{
    return QStringLiteral("--title takes 1 or 2, not '%1'").arg(id);
}

int usageErrorWithHelp(const QString &problem, const QString &command)
{
    // A question ("did you mean 'show'?") needs no semicolon after it.
    const QString joint = problem.endsWith(u'?') ? QStringLiteral(" ") : QStringLiteral("; ");
    // An empty command sends the admin to the program's own help.
    const QString help = command.isEmpty() ? QStringLiteral("tarnex-config --help")
                                           : QStringLiteral("tarnex-config %1 --help").arg(command);
    terminal::error(problem + joint + QStringLiteral("see ") + help);
    return terminal::UsageError;
}

QStringList CommandOption::names() const
{
    // The short name, when there is one, comes first, as Qt shows the names in that order.
    return shortName.isEmpty() ? QStringList{name} : QStringList{shortName, name};
}

QString CommandOption::fullHelp() const
{
    return repeatable ? help + QStringLiteral(" Repeatable.") : help;
}

const CommandOption *Command::option(QStringView name) const
{
    // The first option either of whose names matches is returned.
    for (const CommandOption *option : options) {
        if (option->names().contains(name))
            return option;
    }
    return nullptr;
}

Invocation::Invocation(const Command &command)
    : m_command(command)
{
    m_parser.setApplicationDescription(command.summary);
    // A single dash reads as a long option, so "-json" is --json and not -j -s -o -n.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const CommandOption *option : command.options)
        m_parser.addOption(parserOption(*option));
    for (const CommandArgument &argument : command.arguments)
        m_parser.addPositionalArgument(argument.name, argument.help);
}

bool Invocation::isSet(const CommandOption &option) const
{
    // Qt finds the option by any of its names, so the long name answers whether the short or the
    // long one was typed.
    return m_parser.isSet(option.name);
}

QString Invocation::value(const CommandOption &option) const
{
    return m_parser.value(option.name);
}

QStringList Invocation::values(const CommandOption &option) const
{
    return m_parser.values(option.name);
}

std::optional<int> Invocation::usageError(const QString &problem) const
{
    terminal::error(problem);
    return terminal::UsageError;
}

QString Invocation::helpText()
{
    QString text = m_parser.helpText();
    text.replace(QRegularExpression(QStringLiteral("^Usage: \\S+")),
                 QStringLiteral("Usage: tarnex-config ") + m_command.name);
    return text;
}

std::optional<int> Invocation::parse(const QStringList &arguments)
{
    const QString &name = m_command.name;
    // An option given last without its value: what it takes.
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != u"--"; ++i) {
        const CommandOption *option = m_command.option(optionNameOfWord(arguments[i]));
        // An "=" carries the value in the same word, so the next word needs no check.
        if (!option || !option->takesValue() || arguments[i].contains(u'='))
            continue;
        if (i + 1 == arguments.size())
            return usageErrorWithHelp(missingValue(*option, arguments[i]), name);
        // Skips the value word so it is not taken for an option: in "--from --set", "--set" is the
        // value of --from.
        ++i;
    }
    if (!m_parser.parse(arguments)) {
        const QString unknown = m_parser.unknownOptionNames().value(0);
        // A name that programOption accepts but this command does not take gets "COMMAND takes no
        // --NAME" instead of "unknown option".
        if (!unknown.isEmpty() && programOption(unknown))
            return usageErrorWithHelp(QStringLiteral("%1 takes no --%2").arg(name, unknown), name);
        if (!unknown.isEmpty()) {
            // Quoted as typed, one dash or two.
            const auto typed = std::find_if(arguments.cbegin() + 1, arguments.cend(), [&unknown](const QString &word) {
                return optionNameOfWord(word) == unknown;
            });
            // Falls back to "--NAME" when no word gives the name Qt reported.
            const QString shown = typed == arguments.cend() ? u"--"_qs + unknown : typedOption(*typed).toString();
            return usageErrorWithHelp(QStringLiteral("unknown option '%1'").arg(shown)
                                          + didYouMean(unknown, optionNamesOf(m_command.options), QStringLiteral("--")),
                                      name);
        }
        // Qt's own message is lower-cased and loses its full stop to fit the "problem; see ..."
        // form; with no unknown name, didYouMean adds nothing, since likelyName returns empty for
        // empty input.
        QString problem = m_parser.errorText();
        if (problem.endsWith(u'.'))
            problem.chop(1);
        problem = problem.toLower();
        problem += didYouMean(unknown, optionNamesOf(m_command.options), QStringLiteral("--"));
        return usageErrorWithHelp(problem, name);
    }
    // --help is handled only after the arguments parse cleanly, and ends the command with the
    // status of writing the help.
    if (isSet(options().help))
        return terminal::writeOut(helpText()) ? terminal::Succeeded : terminal::Failed;
    // This sets the program-wide warning switch, so a later parse, such as a nested one, sets it
    // again from its own arguments.
    terminal::setWarningsShown(!isSet(options().quiet));

    const QStringList given = m_parser.optionNames();
    for (const CommandOption *option : m_command.options) {
        if (option->repeatable)
            continue;
        // optionNames has one entry per use under the name typed, so "-h --help" counts as 2 uses
        // of help.
        const qsizetype uses = std::count_if(given.cbegin(), given.cend(), [option](const QString &used) {
            return option->names().contains(used);
        });
        if (uses > 1)
            return usageError(
                QStringLiteral("--%1 is given %2 times; it takes one").arg(option->name, QString::number(uses)));
    }

    // The files: as many as the command names, no more and no fewer.
    m_files = m_parser.positionalArguments();
    const qsizetype wanted = m_command.arguments.size();
    if (m_files.size() < wanted) {
        // With two files wanted and one given, this names the second argument, the first one
        // missing.
        return usageErrorWithHelp(QStringLiteral("%1 needs a %2").arg(name, m_command.arguments[m_files.size()].name),
                                  name);
    }
    if (m_files.size() > wanted && wanted == 0)
        return usageErrorWithHelp(QStringLiteral("%1 takes no file").arg(name), name);
    if (m_files.size() > wanted) {
        QStringList names;
        for (const CommandArgument &argument : m_command.arguments)
            names.append(argument.name);
        return usageError(QStringLiteral("%1 takes %2 %3, not %4")
                              .arg(name, wanted == 1 ? QStringLiteral("one") : QString::number(wanted),
                                   names.join(u' '), QString::number(m_files.size())));
    }

    // A command that does not take --title leaves m_title null, and title() dereferences it, so
    // such a command must not call title().
    if (m_command.takes(options().title)) {
        const QString id = value(options().title);
        m_title = titleOfId(id);
        if (!m_title)
            return usageError(wrongTitle(id));
    }
    return std::nullopt;
}

} // namespace tarnex::commands
