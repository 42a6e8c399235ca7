// tarnex-config write: a config file from the defaults and the changes given
// on the command line, through the same writer and atomic save as the window;
// with --from, the admin's own file edited in place, as a save after OPEN
// edits it. Stricter than the window: a change that cannot be placed, or that
// the file would not write as given, is refused and nothing is written.

#include "cli/command_table.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/given_changes.h"
#include "core/file/config_file_lock.h"
#include "cli/write_checks.h"
#include "cli/write_report.h"
#include "core/file/config_writer.h"
#include "core/file/console_commands.h"
#include "core/file/other_lines.h"
#include "core/settings/held_rotation.h"
#include "core/settings/setting_changes.h"
#include "core/settings/setting_defaults.h"
#include "core/settings/setting_findings.h"
#include "core/titles/control_binding.h"
#include "core/titles/secret_values.h"
#include "core/titles/table_text.h"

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
    console::error(QStringLiteral("%1: \"%2\": %3").arg(variable, shownValue(title, variable, change.value), problem));
}

// A change of a variable that no setting of the title holds.
struct OtherChange {
    QString variable;
    QString value;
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

} // namespace

int write(const Invocation &invocation)
{
    const CommandOptions &option = options();
    const Title *title = &invocation.title();
    const QString *file = &invocation.files().first();

    SettingsMap settings;
    loadDefaults(title->defaults, settings);
    RememberedValues remembered; // as a window keeps them from save to save

    const QStringList unsets = invocation.values(option.unset);
    const bool rewrite = invocation.isSet(option.rewrite);
    if (!invocation.isSet(option.from) && (rewrite || !unsets.isEmpty())) {
        return usageErrorWithHelp(QStringLiteral("--%1 edits a file given with --from CFG")
                                      .arg(rewrite ? option.rewrite.name : option.unset.name),
                                  QStringLiteral("write"));
    }
    if (rewrite && !unsets.isEmpty()) {
        return usageErrorWithHelp(QStringLiteral("--rewrite writes every setting; it does not go with --unset"),
                                  QStringLiteral("write"));
    }
    if (const std::optional<int> refused = refusedReplacement(invocation))
        return *refused;
    if (const std::optional<int> refused = refusedReport(invocation))
        return *refused;

    // The file is locked from before the file to start from is read until
    // the new one is in place: saves of one file run one after another, each
    // on the bytes the one before left.
    const bool toStandardOutput = *file == u"-" || console::isStandardOutput(*file);
    ConfigFileLock lock(*file);
    if (!toStandardOutput && !lock.lock()) {
        console::error(QStringLiteral("cannot write %1: %2").arg(*file, lock.problem()));
        return console::Failed;
    }

    // A file to start from is the admin's: it is edited in place, and every
    // line without a setting of the title stays as it stands. A line whose
    // value the tool holds differently also stays, unless a change below
    // sets its setting.
    std::optional<OpenedConfig> opened;
    if (invocation.isSet(option.from)) {
        const QString source = invocation.value(option.from);
        opened = openConfigOf(*title, source);
        if (!opened)
            return console::Failed;
        for (const UnplacedLine &line : opened->reading().shownDifferently()) {
            console::warning(QStringLiteral("%1:%2: %3: %4; the line stays as it is")
                                 .arg(source, QString::number(line.line), withSecretsHidden(*title, line.text),
                                      line.reason));
        }
        opened->applyTo(settings, remembered);
    }

    // Names first: a misspelt name is a usage error, reported before any
    // value is read.
    QList<GivenChange> given;
    if (auto done = givenChanges(invocation, given))
        return *done;
    for (const GivenChange &change : given) {
        const auto unset = std::find_if(unsets.cbegin(), unsets.cend(), [&](const QString &name) {
            return sameName(change.variable, name);
        });
        if (unset != unsets.cend()) {
            return usageErrorWithHelp(QStringLiteral("'%1' is both set and unset: give one of them")
                                          .arg(shownArgument(*title, *unset)),
                                      QStringLiteral("write"));
        }
    }
    for (const QString &name : unsets) {
        if (const QList<int> kept = opened->document().linesUnsetKeeps(name); !kept.isEmpty()) {
            console::error(QStringLiteral("%1, line %2: '%3' cannot be removed in place: the line holds bytes that "
                                          "are not UTF-8 and other commands; edit it by hand")
                               .arg(configNameOf(invocation.value(option.from)), QString::number(kept.first()),
                                    shownArgument(*title, name)));
            return console::Failed;
        }
        if (opened->unset(name) == 0)
            console::warning(QStringLiteral("%1 does not set '%2': nothing to remove")
                                 .arg(configNameOf(invocation.value(option.from)), shownArgument(*title, name)));
    }
    QList<const Binding *> bindings; // null for another variable
    if (auto done = settingsOfChanges(*title, opened, given, bindings))
        return *done;
    if (auto done = repeatedChange(*title, given, bindings))
        return *done;
    if (const Binding *rate = bindingOfControl(*title, tableText(title->config.maxRate.rateBox));
        rate && invocation.isSet(option.autoRate) && bindings.contains(rate)) {
        return usageErrorWithHelp(QStringLiteral("--set %1 and --auto-rate conflict: --auto-rate computes %1; "
                                                 "give one of them")
                                      .arg(rate->variable),
                                  QStringLiteral("write"));
    }
    QList<PlacedChange> changes;
    QList<OtherChange> otherChanges;
    QStringList passwordsInArguments;
    for (qsizetype i = 0; i < given.size(); ++i) {
        const std::optional<QString> value = given[i].value(*title);
        if (!value)
            return console::Failed;
        // A later change of a setting replaces an earlier one: a --set
        // overrides the environment's value.
        if (bindings[i]) {
            changes.removeIf([&](const PlacedChange &earlier) { return earlier.binding == bindings[i]; });
            changes.append({bindings[i], *value});
        } else {
            otherChanges.removeIf([&](const OtherChange &earlier) {
                return sameName(earlier.variable, given[i].variable);
            });
            otherChanges.append({given[i].variable, *value});
        }
        const QString variable = bindings[i] ? bindings[i]->variable : given[i].variable;
        if (given[i].source == GivenChange::Source::Argument && isSecretVariable(*title, variable)
            && !passwordsInArguments.contains(variable))
            passwordsInArguments.append(variable);
    }
    if (!passwordsInArguments.isEmpty()) {
        console::hint(QStringLiteral("%1 given with --set can be read by other users of this machine; "
                                     "--set-from-file NAME=PATH or --set-from-env NAME=VAR keeps it out")
                          .arg(passwordsInArguments.join(QLatin1String(", "))));
    }
    for (const OtherChange &change : otherChanges)
        opened->setOtherVariable(change.variable, change.value);

    int refused = 0;
    for (const PlacedChange &change : changes) {
        if (QString problem = applyChange(*title, *change.binding, change.value, settings); !problem.isEmpty()) {
            refuseChange(*title, change, problem);
            ++refused;
        } else if (change.binding->kind == SettingKind::MapRotation) {
            for (const QString &note : rotationNotes(*title, MapRotation::fromText(change.value)))
                console::warning(QStringLiteral("%1: %2").arg(change.binding->variable, note));
        }
        if (opened)
            opened->markSet(*change.binding);
    }
    if (invocation.isSet(option.autoRate)) {
        const MaxRateRule &rule = title->config.maxRate;
        const QString bandwidth = invocation.value(option.autoRate);
        if (const QString problem = autoRateProblem(*title, settings, bandwidth); !problem.isEmpty()) {
            console::error(problem);
            return console::Failed;
        }
        settings.setChecked(tableText(rule.autoRateCheck), true);
        settings.setText(tableText(rule.bandwidthBox), bandwidth);
        if (const Binding *rate = bindingOfControl(*title, tableText(rule.rateBox)); rate && opened)
            opened->markSet(*rate);
    }
    if (refused)
        return console::Failed;

    WriteResult written;
    QByteArray bytes;
    if (rewrite) {
        bytes = opened->rewrittenBytes(settings, remembered, configNameOf(invocation.value(option.from)), &written);
    } else if (opened) {
        bytes = opened->bytes(settings, remembered, &written);
    } else {
        bytes = configBytes(title->config, settings, remembered, &written);
    }
    if (!written.completed) {
        console::error(written.problem);
        return console::Failed;
    }
    for (const PlacedChange &change : changes) {
        if (QString problem = unwrittenChange(*title, *change.binding, change.value, settings, remembered);
            !problem.isEmpty()) {
            refuseChange(*title, change, problem);
            ++refused;
        }
    }
    if (refused)
        return console::Failed;

    // Values that break the file, and given values that the server reads
    // differently, are refused unless the admin asks for them as typed; the
    // defaults that the server reads differently are only warned of. The
    // values a file to start from holds are the admin's: only the changes
    // given here are judged in it.
    const bool asTypedWanted = invocation.isSet(option.asTyped);
    QList<SettingFinding> findings =
        settingFindings(*title, settings, opened ? opened->document().encoding() : TextEncoding::Windows1252);
    if (opened) {
        findings.removeIf([&](const SettingFinding &found) {
            return std::none_of(changes.cbegin(), changes.cend(), [&found](const PlacedChange &change) {
                return change.binding->control == found.control;
            });
        });
        findings += otherChangeFindings(*opened, otherChanges);
    }
    for (const SettingFinding &found : findings) {
        if (!asTypedWanted && isRefused(*title, found, changes, otherChanges)) {
            console::error(findingLine(*title, found) + QStringLiteral(" (--as-typed writes it anyway)"));
            ++refused;
        } else {
            console::warning(findingLine(*title, found));
        }
    }
    if (refused)
        return console::Failed;

    return finishWrite(invocation, *file, bytes, lock);
}

} // namespace tarnex::commands
