/*
 * Gathers the setting changes a command line gives through --set, --set-from-file, --set-from-env
 * and --env-prefix, and checks each variable name before any value is read. givenChanges builds
 * the list in two steps. First come the prefixed environment variables, sorted by name. Then come
 * the assignment options in the order they were written. A GivenChange keeps only where its value
 * lives; value() fetches it from the argument, the file or the environment when asked, and its
 * messages stop naming the source when the setting is a secret. optionName maps a change back to
 * the option that produced it, for messages.
 */
#include "cli/given_changes.h"

#include "cli/command_table.h"
#include "cli/terminal.h"
#include "core/engine/config_text.h"
#include "core/engine/console_commands.h"
#include "core/settings/setting_changes.h"
#include "core/titles/secret_values.h"

#include <QProcessEnvironment>
#include <QRegularExpression>

#include <algorithm>

namespace tarnex::commands {
namespace {

// The environment variables named PREFIX_<VARIABLE> (PREFIX given with or
// without its "_"), as changes of VARIABLE.
QList<GivenChange> prefixedChanges(const QString &prefix)
{
    // With prefix "SV" or "SV_", start is "SV_", so SV_HOSTNAME becomes a change of HOSTNAME whose
    // value is read from the environment variable SV_HOSTNAME.
    const QString start = prefix.endsWith(u'_') ? prefix : prefix + u'_';
    QStringList names = QProcessEnvironment::systemEnvironment().keys();
    // Sorting makes the order of the changes follow the names, not the order in which the
    // environment lists its keys.
    std::sort(names.begin(), names.end());
    QList<GivenChange> changes;
    for (const QString &name : names) {
        // The length test skips a variable named exactly the prefix, which would give an empty
        // variable name.
        if (name.startsWith(start) && name.size() > start.size())
            changes.append({name.mid(start.size()), GivenChange::Source::Environment, name, true});
    }
    return changes;
}

// Refuses a name given for a console variable that is none, with a message
// that names where it was given. Only the part of it before the first
// character it cannot hold is shown, so that nothing given after the name (a
// value, a password) is printed.
bool refusedName(QStringView name, const QString &where)
{
    if (isVariableName(name))
        return false;
    const QString rule = QStringLiteral("a console variable's name holds only the letters A to Z, digits and '_'");
    if (name.isEmpty()) {
        terminal::error(QStringLiteral("%1 names no variable: %2").arg(where, rule));
        return true;
    }
    // Counts the leading characters that pass isVariableName one at a time, so that only a run
    // already known to be valid is ever echoed.
    qsizetype good = 0;
    while (isVariableName(name.sliced(good, 1)))
        ++good;
    char32_t c = name[good].unicode();
    // A character outside the basic plane arrives as two UTF-16 units; joining them lets the
    // message give the real code point, such as U+10000, rather than the lone high surrogate.
    if (QChar::isHighSurrogate(c) && good + 1 < name.size() && name[good + 1].isLowSurrogate())
        c = QChar::surrogateToUcs4(name[good], name[good + 1]);
    // Printable ASCII other than space is shown quoted; space, control characters and everything
    // else appear as U+ and at least four hex digits, e.g. a tab as U+0009.
    const QString character = c > u' ' && c < 0x7f
        ? QStringLiteral("'%1'").arg(QChar(char16_t(c)))
        : QStringLiteral("U+") + QString::number(c, 16).toUpper().rightJustified(4, u'0');
    const QString shown = good == 0 ? QStringLiteral("the name starts with")
                                    : QStringLiteral("the name '%1' is followed by").arg(name.first(good));
    terminal::error(QStringLiteral("%1: %2 %3; %4").arg(where, shown, character, rule));
    return true;
}

} // namespace

std::optional<QString> GivenChange::value(const Title &title) const
{
    const QString name = shownArgument(title, variable);
    // When shownArgument shows something other than the variable as given, the change counts as
    // secret too, so the messages below name neither the file nor the environment variable.
    const bool secret = isSecretVariable(title, variable) || name != variable;
    switch (source) {
    case Source::Argument:
        // For an argument, where already holds the value itself.
        return where;
    case Source::File: {
        const ConfigText read = readConfigText(where);
        if (!read.ok) {
            terminal::error(secret ? QStringLiteral("cannot read the file given for %1: %2").arg(name, read.problem)
                                   : QStringLiteral("cannot read %1 (for %2): %3").arg(where, name, read.problem));
            return std::nullopt;
        }
        // Keeps the text before the first CR or LF, e.g. "pass\r\nx" gives "pass"; with no line
        // end indexOf gives -1, and left(-1) returns the whole text.
        return read.text.left(read.text.indexOf(QRegularExpression(QStringLiteral("[\r\n]"))));
    }
    case Source::Environment: {
        const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Only an unset variable fails; one set to an empty string gives an empty value.
        if (!environment.contains(where)) {
            terminal::error(secret ? QStringLiteral("the environment variable given for %1 is not set").arg(name)
                                   : QStringLiteral("the environment variable %1 (for %2) is not set").arg(where, name));
            return std::nullopt;
        }
        return environment.value(where);
    }
    }
    return std::nullopt;
}

QString GivenChange::optionName() const
{
    const CommandOptions &option = options();
    // A change found through --env-prefix names that option, even though its source is
    // Environment.
    if (fromPrefix)
        return QStringLiteral("--") + option.envPrefix.name;
    switch (source) {
    case Source::Argument:
        return QStringLiteral("--") + option.set.name;
    case Source::File:
        return QStringLiteral("--") + option.setFromFile.name;
    case Source::Environment:
        return QStringLiteral("--") + option.setFromEnvironment.name;
    }
    return {};
}

std::optional<int> givenChanges(const Invocation &invocation, QList<GivenChange> &changes)
{
    const CommandOptions &option = options();
    // A name that the server would read as something else (another
    // variable, a second command, a comment) is refused before anything is
    // read.
    if (invocation.isSet(option.envPrefix))
        changes = prefixedChanges(invocation.value(option.envPrefix));
    for (const GivenChange &change : changes) {
        // For a prefixed change, where is the environment variable's name, so the message points
        // at it.
        if (refusedName(change.variable, change.where))
            return terminal::UsageError;
    }
    // Names given to --unset are only checked here; they are not added to changes.
    for (const QString &name : invocation.values(option.unset)) {
        if (refusedName(name, QStringLiteral("--") + option.unset.name))
            return terminal::UsageError;
    }

    // Each option's values come back as one list, while optionNames gives the options in the order
    // they appear. used is the cursor into that list, so the nth use of an option takes its nth
    // value. For example, --set a=1 --set-from-file b=f --set c=2 takes value 0 of set, value 0 of
    // set-from-file, then value 1 of set.
    struct Form {
        const CommandOption &option;
        GivenChange::Source source;
        qsizetype used = 0; // how many of the option's values are taken
    };
    Form forms[] = {{option.set, GivenChange::Source::Argument},
                    {option.setFromFile, GivenChange::Source::File},
                    {option.setFromEnvironment, GivenChange::Source::Environment}};
    // The options in the order given, each of its values in turn.
    for (const QString &name : invocation.optionNames()) {
        for (Form &form : forms) {
            if (!form.option.names().contains(name))
                continue;
            // QList::value yields an empty string instead of failing if the index runs past the
            // list.
            const QString assignment = invocation.values(form.option).value(form.used++);
            const std::optional<SettingChange> change = settingChange(assignment);
            if (!change) {
                terminal::error(QStringLiteral("--%1 takes %2, not '%3'")
                                    .arg(form.option.name, form.option.valueName,
                                         shownArgument(invocation.title(), assignment)));
                return terminal::UsageError;
            }
            if (refusedName(change->variable, QStringLiteral("--") + form.option.name))
                return terminal::UsageError;
            // where gets the assignment's right-hand side: the value itself, a file path or an
            // environment variable name, depending on the form; fromPrefix stays false.
            changes.append({change->variable, form.source, change->value});
        }
    }
    // No value means every change was accepted; a number is the exit status the caller returns.
    return std::nullopt;
}

} // namespace tarnex::commands
