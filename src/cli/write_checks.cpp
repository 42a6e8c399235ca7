// What write checks before it writes anything.

#include "cli/write_checks.h"

#include "cli/command_table.h"
#include "cli/commands.h"
#include "cli/terminal.h"
#include "core/settings/nearest_name.h"
#include "core/settings/setting_changes.h"
#include "core/system/file_names.h"
#include "core/table_text.h"
#include "core/titles/common_variables.h"
#include "core/titles/control_binding.h"
#include "core/titles/secret_values.h"
#include "core/values/numbers.h"

#include <QRegularExpression>

namespace tarnex::commands {
namespace {

// A variable that the title does not know, one or two letters off one it
// knows, is most likely that one misspelt.
void warnOfLikelyTypo(const Title &title, const QString &variable)
{
    // Only a distance of 1 or 2 from the nearest known name warns; the change is written either
    // way.
    const QString nearest = nearestName(variable, knownVariableNames(title));
    const qsizetype distance = nameDistance(variable, nearest);
    if (distance >= 1 && distance <= 2) {
        terminal::warning(QStringLiteral("'%1' is not a variable that tarnex-config knows for title %2; did you "
                                         "mean '%3'? It is written as given")
                              .arg(shownArgument(title, variable), QString::number(title.id), nearest));
    }
}

// A word as a shell takes it back: in single quotes when it holds anything
// but letters, digits and the few marks that a shell leaves alone.
QString shellWord(const QString &word)
{
    // Letters, digits and these marks need no quoting in a shell; anything else, an empty word
    // included, is quoted.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./,:@%+=-]+$"));
    if (plain.match(word).hasMatch())
        return word;
    QString quoted = word;
    // Each ' becomes '\'' which closes the quote, adds an escaped quote and reopens it: it's
    // becomes 'it'\''s'.
    quoted.replace(u'\'', QLatin1String("'\\''"));
    return u'\'' + quoted + u'\'';
}

} // namespace

// Returns nothing when the write may go on, otherwise Failed after the error is printed.
std::optional<int> refusedReplacement(const Invocation &invocation)
{
    const CommandOptions &option = options();
    const QString &file = invocation.files().first();
    // A descriptor's name (/dev/stdout, /dev/fd/N) is written through the
    // descriptor that the shell opened, as it asked: nothing is replaced.
    if (invocation.isSet(option.force) || file == u"-" || terminal::isStandardOutput(file)
        || ownDescriptorNamed(file) >= 0 || !pathFacts(file).isRegularFile)
        return std::nullopt;
    // Reached only for an existing regular file without --force; a --from naming that same file
    // makes the write an in-place edit.
    const QString from = invocation.value(option.from);
    // A --from of "-" is never taken as the target file.
    if (invocation.isSet(option.from) && from != u"-" && isSameFile(file, from))
        return std::nullopt;
    // With another --from, --force is the only way offered. Without --from, the target's own name
    // is offered as a ready-to-paste --from argument through shellWord.
    const QString problem = invocation.isSet(option.from)
        ? QStringLiteral("%1 exists, and --from names another file; --force replaces it with the edited %2")
              .arg(file, configNameOf(from))
        : QStringLiteral("%1 exists; --from %2 edits it in place, --force replaces it with a new config")
              .arg(file, shellWord(file));
    terminal::error(problem);
    return terminal::Failed;
}

std::optional<int> settingsOfChanges(const Title &title, const OpenedConfig *opened,
                                     QList<GivenChange> &given, QList<const Binding *> &bindings)
{
    // Built as a filtered copy so that entry k of bindings belongs to entry k of given, as long as
    // bindings starts empty.
    QList<GivenChange> taken;
    for (const GivenChange &change : given) {
        const Binding *binding = title.binding(change.variable);
        const CommonVariable *common = commonVariable(title, change.variable);
        const QString inFile = common ? QStringLiteral("; --from CFG sets it in a file of yours") : QString();
        const QString id = QString::number(title.id);
        // With a file to start from, an unknown variable is kept with a null binding. A typo is
        // suspected only when neither a common variable nor a line of the file already sets it.
        if (!binding && opened) {
            if (!common && !opened->document().sets(change.variable))
                warnOfLikelyTypo(title, change.variable);
        } else if (!binding && change.fromPrefix) {
            const QString likely = didYouMean(change.variable, settingVariableNames(title));
            terminal::warning(QStringLiteral("%1 names no setting of title %2 and is passed over%3%4")
                                  .arg(shownArgument(title, change.where), id, likely, inFile));
            continue;
        } else if (!binding) {
            terminal::error(QStringLiteral("unknown setting '%1' for title %2; did you mean '%3'? "
                                           "tarnex-config settings --title %2 lists them all%4")
                                .arg(shownArgument(title, change.variable), id, nearestVariable(title, change.variable),
                                     inFile));
            // Returns before given is replaced, so on this error given is unchanged while bindings
            // holds a partial list.
            return terminal::UsageError;
        }
        taken.append(change);
        bindings.append(binding);
    }
    given = taken;
    return std::nullopt;
}

std::optional<int> repeatedChange(const Title &title, const QList<GivenChange> &given,
                                  const QList<const Binding *> &bindings)
{
    // Compares each pair once, later against earlier, and stops at the first repeat.
    for (qsizetype i = 0; i < given.size(); ++i) {
        for (qsizetype j = 0; j < i; ++j) {
            // Environment values are defaults that options override, so a repeat involving one is
            // no conflict.
            if (given[i].fromPrefix || given[j].fromPrefix)
                continue;
            // With a binding, two names of the same setting count as one; without one, names match
            // ignoring case.
            const bool same = bindings[i] ? bindings[i] == bindings[j]
                                          : given[i].variable.compare(given[j].variable, Qt::CaseInsensitive) == 0;
            if (!same)
                continue;
            const QString variable = bindings[i] ? bindings[i]->variable : given[i].variable;
            // Names the earlier option first, or one option with "twice" when both came from the
            // same option.
            const QString options = given[i].optionName() == given[j].optionName()
                ? given[i].optionName() + QStringLiteral(" twice")
                : given[j].optionName() + QStringLiteral(" and ") + given[i].optionName();
            return usageErrorWithHelp(QStringLiteral("%1 is given with %2: give each setting once")
                                          .arg(shownArgument(title, variable), options),
                                      QStringLiteral("write"));
        }
    }
    return std::nullopt;
}

QString autoRateProblem(const Title &title, const SettingsAccess &settings, const QString &bandwidth)
{
    // A title with no player-slots setting has nothing to measure against and reports no problem.
    const Binding *players = bindingOfControl(title, tableText(title.config.maxRate.playersBox));
    if (!players)
        return {};
    const QString playerSlots = settings.text(players->control);
    // Only the failure kind of computeMaxRate is looked at; each kind maps to one message in the
    // option's words.
    switch (computeMaxRate(bandwidth, playerSlots).failure) {
    case MaxRate::Failure::None:
        return {};
    case MaxRate::Failure::BandwidthNotANumber:
        return QStringLiteral("--auto-rate takes the upload bandwidth in bits per second, such as 2560000, "
                              "not '%1'")
            .arg(bandwidth);
    case MaxRate::Failure::NoPlayers:
        return QStringLiteral("--auto-rate shares the bandwidth among the player slots, and %1 is '%2'; give "
                              "a number of players other than 0")
            .arg(players->variable, playerSlots);
    case MaxRate::Failure::OutOfRange:
        return QStringLiteral("--auto-rate %1 with %2 '%3' gives a max rate too large to write")
            .arg(bandwidth, players->variable, playerSlots);
    }
    return {};
}

} // namespace tarnex::commands
