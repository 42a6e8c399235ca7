/*
 * Compares the names held in the command table with the generated usage text, each command's help,
 * shell completion and the written manual page. Helpers gather every option once, by pointer, from
 * the program-wide list and from every command, and collect the first capture group of each match
 * of a multiline pattern. The manual page is read from TARNEX_MANUAL_PAGE, has roff's escaped
 * dashes turned into plain ones, and is cut into its .SH sections. Most tests then compare a set
 * of names taken from the table with a set taken from a text, so a name missing on either side
 * fails.
 */
#include "cli/command_table.h"
#include "cli/completion.h"
#include "cli/usage.h"
#include "support/core/files.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace tarnex::commands;
using tarnex::testing::readFile;

namespace {

// Every option that the commands and the program take.
QList<const CommandOption *> everyOption()
{
    // Starts from the program-wide options; an option shared by several commands is the same
    // object, so comparing pointers keeps it once.
    QList<const CommandOption *> found = programOptions();
    for (const Command &command : allCommands()) {
        for (const CommandOption *option : command.options) {
            // A linear search keeps first-seen order: program options first, then each command's
            // in table order.
            if (!found.contains(option))
                found.append(option);
        }
    }
    return found;
}

QSet<QString> commandNames()
{
    QSet<QString> names;
    // A duplicate command name collapses here, which namesAreUnique detects by comparing this
    // set's size with the table's.
    for (const Command &command : allCommands())
        names.insert(command.name);
    return names;
}

QSet<QString> asSet(const QStringList &list)
{
    // Drops order and duplicates, so completion results compare as sets.
    return QSet<QString>(list.cbegin(), list.cend());
}

QSet<QString> matches(const QString &text, const QString &pattern)
{
    QSet<QString> found;
    // MultilineOption lets ^ and $ match at each line of the page, so a pattern anchors to a
    // single roff line.
    QRegularExpressionMatchIterator match =
        QRegularExpression(pattern, QRegularExpression::MultilineOption).globalMatch(text);
    while (match.hasNext())
        found.insert(match.next().captured(1));
    return found;
}

// The manual page's source as its reader sees the words: "\-" is a dash.
QString manualPage()
{
    QString page = QString::fromUtf8(readFile(QStringLiteral(TARNEX_MANUAL_PAGE)));
    // After this, patterns can look for --name as the reader sees it rather than as the roff
    // escape.
    page.replace(QLatin1String("\\-"), QLatin1String("-"));
    return page;
}

// The text of a section of the manual page, up to the next section.
QString section(const QString &page, const QString &name)
{
    // The newline after the name keeps a heading from matching a longer heading that starts the
    // same way.
    const qsizetype start = page.indexOf(QStringLiteral(".SH ") + name + u'\n');
    // When the section is the last one, end is -1, and mid with a negative length returns the rest
    // of the page.
    const qsizetype end = page.indexOf(QStringLiteral("\n.SH "), start + 1);
    // A section that is not found yields an empty string; callers that need the section check for
    // that.
    return start < 0 ? QString() : page.mid(start, end - start);
}

} // namespace

// The commands' description is the one source of the usage, each command's
// help and the manual page's lists.
class TestCommandData : public QObject {
    Q_OBJECT
private slots:
    void namesAreUnique();
    void manualPageNamesEveryCommand();
    void manualPageNamesEveryOption();
    void usageNamesEveryCommandAndOption();
    void commandHelpNamesItsOptions();
    void completionOffersCommandsAndTheirOptions();
};

void TestCommandData::namesAreUnique()
{
    QSet<QString> names;
    // Each name of each option is checked against every name seen so far, and the name that
    // repeats is printed.
    for (const CommandOption *option : everyOption()) {
        for (const QString &name : option->names()) {
            QVERIFY2(!names.contains(name), qPrintable(name));
            names.insert(name);
        }
    }
    // The set's size equals the table's only when no two commands share a name.
    QCOMPARE(commandNames().size(), allCommands().size());
}

void TestCommandData::manualPageNamesEveryCommand()
{
    const QString page = manualPage();
    // Fails early, with a clear reason, when the page could not be read.
    QVERIFY(!page.isEmpty());
    // The synopsis lines and the entries of COMMANDS.
    QCOMPARE(matches(section(page, QStringLiteral("SYNOPSIS")), QStringLiteral("^\\.B tarnex-config ([a-z]+)$")),
             commandNames());
    // Each COMMANDS entry is a .TP paragraph whose next line is .B or .BI with the command's name;
    // both the synopsis and the entries must list exactly the table's commands.
    QCOMPARE(matches(section(page, QStringLiteral("COMMANDS")), QStringLiteral("^\\.TP\\n\\.BI? ([a-z]+)")),
             commandNames());
}

void TestCommandData::manualPageNamesEveryOption()
{
    const QString page = manualPage();
    QSet<QString> longNames;
    QSet<QString> shortNames;
    for (const CommandOption *option : everyOption()) {
        longNames.insert(option->name);
        if (!option->shortName.isEmpty())
            shortNames.insert(option->shortName);
        // Only an option that takes a value gets a .BI line naming that value; the quoted space in
        // the string is how roff separates the bold name from the italic value name.
        if (option->takesValue()) {
            // Its entry in OPTIONS, with the value's name.
            const QString entry = QStringLiteral(".BI --%1 \" %2\"\n").arg(option->name, option->valueName);
            QVERIFY2(section(page, QStringLiteral("OPTIONS")).contains(entry), qPrintable(entry));
        }
    }
    // Every option the page names anywhere, and no other; the examples also
    // call other programs, whose short options are theirs.
    QCOMPARE(matches(page, QStringLiteral("(?<![\\w-])--([a-z][a-z-]*[a-z])")), longNames);
    // Long options anywhere on the page must be exactly the table's; the lookbehind stops a match
    // in the middle of a word or of a longer dashed name.
    const QString examples = section(page, QStringLiteral("EXAMPLES"));
    QVERIFY(!examples.isEmpty());
    // A short option counts only when it stands alone, with no word character or dash on either
    // side, so parts of long options and hyphenated words are not taken.
    QCOMPARE(matches(QString(page).remove(examples), QStringLiteral("(?<![\\w-])-([a-z])(?![\\w-])")), shortNames);
}

void TestCommandData::usageNamesEveryCommandAndOption()
{
    const QString usage = usageText();
    for (const Command &command : allCommands()) {
        // Builds the synopsis the usage must hold, for example "tarnex-config show [OPTIONS] CFG"
        // for a command with one argument named CFG; the space required after it stops a longer
        // argument name from matching.
        QString synopsis = QStringLiteral("tarnex-config ") + command.name + QStringLiteral(" [OPTIONS]");
        for (const CommandArgument &argument : command.arguments)
            synopsis += u' ' + argument.name;
        QVERIFY2(usage.contains(synopsis + u' '), qPrintable(synopsis));
    }
    for (const CommandOption *option : everyOption()) {
        // For a flag the value name is empty, so trimmed drops the trailing space and the entry is
        // just --name.
        const QString entry = QStringLiteral("--%1 %2").arg(option->name, option->valueName).trimmed();
        QVERIFY2(usage.contains(entry), qPrintable(entry));
    }
    // Every usage line must fit in 79 columns.
    for (const QString &line : usage.split(u'\n'))
        QVERIFY2(line.size() <= 79, qPrintable(line));
}

void TestCommandData::commandHelpNamesItsOptions()
{
    for (const Command &command : allCommands()) {
        // An Invocation built for one command yields that command's help text.
        Invocation invocation(command);
        const QString help = invocation.helpText();
        QVERIFY2(help.startsWith(QStringLiteral("Usage: tarnex-config ") + command.name), qPrintable(help));
        QVERIFY2(help.contains(command.summary), qPrintable(help));
        for (const CommandArgument &argument : command.arguments)
            QVERIFY2(help.contains(argument.name), qPrintable(argument.name));
        for (const CommandOption *each : everyOption()) {
            // The name must be followed by a space or a line end, so an option whose name is a
            // prefix of another's is not counted as present.
            const bool named = help.contains(QStringLiteral("--") + each->name + u' ')
                || help.contains(QStringLiteral("--") + each->name + u'\n');
            // Checks both directions: a help names an option exactly when the command takes it, so
            // a foreign option fails as well as a missing one.
            QVERIFY2(named == command.takes(*each), qPrintable(command.name + QStringLiteral(" --") + each->name));
        }
    }
}

void TestCommandData::completionOffersCommandsAndTheirOptions()
{
    const QString program = QStringLiteral("tarnex-config");
    // The index is the position of the word being completed; an empty word at position 1 gives
    // every command.
    QCOMPARE(asSet(completions({program, QString()}, 1)), commandNames());
    QSet<QString> programNames;
    for (const CommandOption *option : programOptions())
        programNames.insert(QStringLiteral("--") + option->name);
    // A bare -- at position 1 offers only the program-wide options, written with their dashes.
    QCOMPARE(asSet(completions({program, QStringLiteral("--")}, 1)), programNames);
    for (const Command &command : allCommands()) {
        QSet<QString> names;
        for (const CommandOption *option : command.options)
            names.insert(QStringLiteral("--") + option->name);
        // After a command, -- at position 2 offers that command's own options and no others.
        QCOMPARE(asSet(completions({program, command.name, QStringLiteral("--")}, 2)), names);
    }
}

QTEST_GUILESS_MAIN(TestCommandData)
#include "test_command_data.moc"
