// tarnex-config write: a config file from the defaults and the changes given
// on the command line, through the same writer and atomic save as the window;
// with --from, the admin's own file edited in place, as a save after OPEN
// edits it. Stricter than the window: a change that cannot be placed, or that
// the file would not write as given, is refused and nothing is written.

#include "cli/command_table.h"
#include "cli/commands.h"
#include "cli/given_changes.h"
#include "cli/terminal.h"
#include "cli/write_checks.h"
#include "cli/write_report.h"
#include "core/document/editing_session.h"
#include "core/document/config_file_lock.h"
#include "core/titles/config_layout.h"
#include "core/engine/console_commands.h"
#include "core/document/other_lines.h"
#include "core/settings/rotation_text.h"
#include "core/settings/setting_changes.h"
#include "core/settings/setting_findings.h"
#include "core/table_text.h"
#include "core/titles/control_binding.h"
#include "core/titles/secret_values.h"
#include "core/values/setting_defaults.h"

#include <QList>

#include <algorithm>

namespace tarnex::commands {
namespace {

struct PlacedChange {
    const Binding *binding;
    QString value;
};

// Names a change that is refused and why, a password's value hidden.
void refuseChange(const Title &title, const PlacedChange &change, const QString &problem)
{
    const QString &variable = change.binding->variable;
    terminal::error(QStringLiteral("%1: \"%2\": %3").arg(variable, shownValue(title, variable, change.value), problem));
}

// A change of a variable that no setting of the title holds.
struct OtherChange {
    QString variable;
    QString value;
};

// The changes given, as they go into the session: each setting's last
// value, and each other variable's.
struct Changes {
    QList<PlacedChange> settings;
    QList<OtherChange> others;
};

// The findings of the value rules on the changes of other variables, by
// what the dictionary says each one holds, in the form the file writes it.
QList<SettingFinding> otherChangeFindings(const OpenedConfig &opened, const QList<OtherChange> &changes)
{
    QList<SettingFinding> found;
    for (const OtherChange &change : changes) {
        for (const Finding &finding : otherVariableFindings(opened.document(), change.variable, change.value))
            found.append({QString(), change.variable, change.value, finding});
    }
    return found;
}

// Whether a finding stops the write: a value that breaks the file, or one
// that the server reads differently among the values given (for the private
// slots measured against the player slots, when either of them is given).
// The defaults and a file's own values that the server reads differently are
// only warned of.
bool isRefused(const Title &title, const SettingFinding &found, const QList<PlacedChange> &changes,
               const QList<OtherChange> &otherChanges)
{
    if (found.finding.severity == Severity::BreaksFile)
        return true;
    if (found.finding.severity != Severity::ReadDifferently)
        return false;
    const Binding *players = bindingOfControl(title, tableText(title.config.maxRate.playersBox));
    return std::any_of(changes.cbegin(), changes.cend(), [&](const PlacedChange &change) {
               return change.binding->control == found.control
                   || (found.finding.problem == Problem::MorePrivateThanPlayers && change.binding == players);
           })
        || std::any_of(otherChanges.cbegin(), otherChanges.cend(), [&](const OtherChange &change) {
               return found.control.isEmpty() && change.variable == found.variable;
           });
}


// The options that go together, checked before anything is read; the exit
// status when they do not.
std::optional<int> refusedOptions(const Invocation &invocation)
{
    const CommandOptions &option = options();
    const bool rewrite = invocation.isSet(option.rewrite);
    const bool unsets = invocation.isSet(option.unset);
    if (!invocation.isSet(option.from) && (rewrite || unsets)) {
        return usageErrorWithHelp(QStringLiteral("--%1 edits a file given with --from CFG")
                                      .arg(rewrite ? option.rewrite.name : option.unset.name),
                                  QStringLiteral("write"));
    }
    if (rewrite && unsets) {
        return usageErrorWithHelp(QStringLiteral("--rewrite writes every setting; it does not go with --unset"),
                                  QStringLiteral("write"));
    }
    if (const std::optional<int> refused = refusedReplacement(invocation))
        return refused;
    return refusedReport(invocation);
}

// A file to start from is the admin's: it is edited in place, and every
// line without a setting of the title stays as it stands. A line whose
// value the tool holds differently also stays, unless a change sets its
// setting. Nothing to open without --from.
std::optional<int> openFileToStartFrom(const Invocation &invocation, EditingSession &session)
{
    const CommandOptions &option = options();
    if (!invocation.isSet(option.from))
        return std::nullopt;
    const QString source = invocation.value(option.from);
    std::optional<OpenedConfig> opened = openConfigOf(session.title(), source);
    if (!opened)
        return terminal::Failed;
    for (const UnplacedLine &line : opened->reading().shownDifferently()) {
        terminal::warning(QStringLiteral("%1:%2: %3: %4; the line stays as it is")
                              .arg(source, QString::number(line.line), withSecretsHidden(session.title(), line.text),
                                   line.reason));
    }
    session.take(std::move(*opened));
    return std::nullopt;
}

// The changes and unsets given, names first: a misspelt name is a usage
// error, reported before any value is read. The unsets are made at once.
std::optional<int> gatherChanges(const Invocation &invocation, EditingSession &session, Changes &changes)
{
    const CommandOptions &option = options();
    const Title &title = session.title();
    const QStringList unsets = invocation.values(option.unset);
    QList<GivenChange> given;
    if (auto done = givenChanges(invocation, given))
        return done;
    for (const GivenChange &change : given) {
        const auto unset = std::find_if(unsets.cbegin(), unsets.cend(), [&](const QString &name) {
            return sameName(change.variable, name);
        });
        if (unset != unsets.cend()) {
            return usageErrorWithHelp(QStringLiteral("'%1' is both set and unset: give one of them")
                                          .arg(shownArgument(title, *unset)),
                                      QStringLiteral("write"));
        }
    }
    for (const QString &name : unsets) {
        if (const QList<int> kept = session.opened()->document().linesUnsetKeeps(name); !kept.isEmpty()) {
            terminal::error(QStringLiteral("%1, line %2: '%3' cannot be removed in place: the line holds bytes that "
                                           "are not UTF-8 and other commands; edit it by hand")
                                .arg(configNameOf(invocation.value(option.from)), QString::number(kept.first()),
                                     shownArgument(title, name)));
            return terminal::Failed;
        }
        if (session.unset(name) == 0)
            terminal::warning(QStringLiteral("%1 does not set '%2': nothing to remove")
                                  .arg(configNameOf(invocation.value(option.from)), shownArgument(title, name)));
    }
    QList<const Binding *> bindings; // null for another variable
    if (auto done = settingsOfChanges(title, session.opened(), given, bindings))
        return done;
    if (auto done = repeatedChange(title, given, bindings))
        return done;
    if (const Binding *rate = bindingOfControl(title, tableText(title.config.maxRate.rateBox));
        rate && invocation.isSet(option.autoRate) && bindings.contains(rate)) {
        return usageErrorWithHelp(QStringLiteral("--set %1 and --auto-rate conflict: --auto-rate computes %1; "
                                                 "give one of them")
                                      .arg(rate->variable),
                                  QStringLiteral("write"));
    }
    QStringList passwordsInArguments;
    for (qsizetype i = 0; i < given.size(); ++i) {
        const std::optional<QString> value = given[i].value(title);
        if (!value)
            return terminal::Failed;
        // A later change of a setting replaces an earlier one: a --set
        // overrides the environment's value.
        if (bindings[i]) {
            changes.settings.removeIf([&](const PlacedChange &earlier) { return earlier.binding == bindings[i]; });
            changes.settings.append({bindings[i], *value});
        } else {
            changes.others.removeIf([&](const OtherChange &earlier) {
                return sameName(earlier.variable, given[i].variable);
            });
            changes.others.append({given[i].variable, *value});
        }
        const QString variable = bindings[i] ? bindings[i]->variable : given[i].variable;
        if (given[i].source == GivenChange::Source::Argument && isSecretVariable(title, variable)
            && !passwordsInArguments.contains(variable))
            passwordsInArguments.append(variable);
    }
    if (!passwordsInArguments.isEmpty()) {
        terminal::hint(QStringLiteral("%1 given with --set can be read by other users of this machine; "
                                      "--set-from-file NAME=PATH or --set-from-env NAME=VAR keeps it out")
                           .arg(passwordsInArguments.join(QLatin1String(", "))));
    }
    return std::nullopt;
}

// Puts the changes into the session, and with --auto-rate the bandwidth;
// a change that cannot be placed is refused.
std::optional<int> applyChanges(const Invocation &invocation, EditingSession &session, const Changes &changes)
{
    const CommandOptions &option = options();
    const Title &title = session.title();
    for (const OtherChange &change : changes.others)
        session.changeOther(change.variable, change.value);

    int refused = 0;
    for (const PlacedChange &change : changes.settings) {
        if (QString problem = session.change(*change.binding, change.value); !problem.isEmpty()) {
            refuseChange(title, change, problem);
            ++refused;
        } else if (change.binding->kind == SettingKind::MapRotation) {
            for (const QString &note : rotationNotes(title, MapRotation::fromText(change.value)))
                terminal::warning(QStringLiteral("%1: %2").arg(change.binding->variable, note));
        }
    }
    if (invocation.isSet(option.autoRate)) {
        const MaxRateRule &rule = title.config.maxRate;
        const QString bandwidth = invocation.value(option.autoRate);
        if (const QString problem = autoRateProblem(title, session.values(), bandwidth); !problem.isEmpty()) {
            terminal::error(problem);
            return terminal::Failed;
        }
        session.values().setChecked(tableText(rule.autoRateCheck), true);
        session.values().setText(tableText(rule.bandwidthBox), bandwidth);
        if (const Binding *rate = bindingOfControl(title, tableText(rule.rateBox)))
            session.markChanged(*rate);
    }
    if (refused)
        return terminal::Failed;
    return std::nullopt;
}

// The bytes the session saves, written again in the tool's layout with
// --rewrite; a change that they would not hold as given is refused.
std::optional<int> bytesToWrite(const Invocation &invocation, EditingSession &session, const Changes &changes,
                                QByteArray &bytes)
{
    const CommandOptions &option = options();
    WriteResult written;
    bytes = invocation.isSet(option.rewrite)
        ? session.rewrittenBytes(configNameOf(invocation.value(option.from)), &written)
        : session.bytesToSave(&written);
    if (!written.completed) {
        terminal::error(written.problem);
        return terminal::Failed;
    }
    int refused = 0;
    for (const PlacedChange &change : changes.settings) {
        if (QString problem = unwrittenChange(session.title(), *change.binding, change.value, session.values(),
                                              session.remembered());
            !problem.isEmpty()) {
            refuseChange(session.title(), change, problem);
            ++refused;
        }
    }
    if (refused)
        return terminal::Failed;
    return std::nullopt;
}

// Values that break the file, and given values that the server reads
// differently, are refused unless the admin asks for them as typed; the
// defaults that the server reads differently are only warned of. The values
// a file to start from holds are the admin's: only the changes given here
// are judged in it.
std::optional<int> reportFindings(const Invocation &invocation, const EditingSession &session, const Changes &changes)
{
    const bool asTypedWanted = invocation.isSet(options().asTyped);
    const Title &title = session.title();
    QList<SettingFinding> findings = session.findings();
    if (const OpenedConfig *opened = session.opened()) {
        findings.removeIf([&](const SettingFinding &found) {
            return std::none_of(changes.settings.cbegin(), changes.settings.cend(), [&found](const PlacedChange &change) {
                return change.binding->control == found.control;
            });
        });
        findings += otherChangeFindings(*opened, changes.others);
    }
    int refused = 0;
    for (const SettingFinding &found : findings) {
        if (!asTypedWanted && isRefused(title, found, changes.settings, changes.others)) {
            terminal::error(findingLine(title, found) + QStringLiteral(" (--as-typed writes it anyway)"));
            ++refused;
        } else {
            terminal::warning(findingLine(title, found));
        }
    }
    if (refused)
        return terminal::Failed;
    return std::nullopt;
}

} // namespace

int write(const Invocation &invocation)
{
    return write(invocation, nullptr);
}

int write(const Invocation &invocation, std::optional<WrittenFile> *written)
{
    if (const std::optional<int> refused = refusedOptions(invocation))
        return *refused;

    // The file is locked from before the file to start from is read until
    // the new one is in place: saves of one file run one after another, each
    // on the bytes the one before left.
    const QString &file = invocation.files().first();
    const bool toStandardOutput = file == u"-" || terminal::isStandardOutput(file);
    ConfigFileLock lock(file);
    if (!toStandardOutput && !lock.lock()) {
        terminal::error(QStringLiteral("cannot write %1: %2").arg(file, lock.problem()));
        return terminal::Failed;
    }

    EditingSession session(invocation.title());
    Changes changes;
    QByteArray bytes;
    if (auto done = openFileToStartFrom(invocation, session))
        return *done;
    if (auto done = gatherChanges(invocation, session, changes))
        return *done;
    if (auto done = applyChanges(invocation, session, changes))
        return *done;
    if (auto done = bytesToWrite(invocation, session, changes, bytes))
        return *done;
    if (auto done = reportFindings(invocation, session, changes))
        return *done;
    return finishWrite(invocation, session, bytes, lock, written);
}

} // namespace tarnex::commands
