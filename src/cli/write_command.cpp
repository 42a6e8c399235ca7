// tarnex-config write: a config file from the defaults and the changes given
// on the command line, through the same writer and atomic save as the window.
// Stricter than the window: a change that cannot be placed, or that the file
// would not write as given, is refused and nothing is written.

#include "cli/command_table.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/given_changes.h"
#include "core/file/config_save.h"
#include "core/file/config_writer.h"
#include "core/settings/held_rotation.h"
#include "core/settings/setting_changes.h"
#include "core/settings/setting_defaults.h"
#include "core/settings/setting_findings.h"
#include "core/titles/table_text.h"

#include <QList>

namespace tarnex::commands {
namespace {

struct PlacedChange {
    const Binding *binding;
    QString value;
};

} // namespace

int write(const Invocation &invocation)
{
    const CommandOptions &option = options();
    const Title *title = &invocation.title();
    const QString *file = &invocation.files().first();

    SettingsMap settings;
    loadDefaults(title->defaults, settings);
    RememberedValues remembered; // as a window keeps them from save to save

    // A file to start from must be placed whole: each line it cannot place is
    // named, and nothing is written.
    if (invocation.isSet(option.from)) {
        const QString source = invocation.value(option.from);
        const std::optional<ConfigReading> reading = readConfigOf(*title, source);
        if (!reading)
            return console::Failed;
        for (const UnplacedLine &line : reading->unplaced)
            console::error(QStringLiteral("%1:%2: %3: %4").arg(source).arg(line.line).arg(line.text, line.reason));
        if (!reading->unplaced.isEmpty())
            return console::Failed;
        reading->applyTo(settings, remembered);
    }

    // Names first: a misspelt name is a usage error, reported before any
    // value is read.
    QList<GivenChange> given;
    if (auto done = givenChanges(invocation, given))
        return *done;
    QList<const Binding *> bindings;
    for (const GivenChange &change : given) {
        const Binding *binding = title->bindingOfFileVariable(change.variable);
        if (!binding) {
            console::error(QStringLiteral("unknown setting '%1'%2 for title %3; did you mean '%4'? "
                                          "tarnex-config settings --title %3 lists them all")
                               .arg(change.variable, change.origin())
                               .arg(title->id)
                               .arg(nearestVariable(*title, change.variable)));
            return console::UsageError;
        }
        bindings.append(binding);
    }
    QList<PlacedChange> changes;
    QStringList passwordsInArguments;
    for (qsizetype i = 0; i < given.size(); ++i) {
        const std::optional<QString> value = given[i].value();
        if (!value)
            return console::Failed;
        // A later change of a setting replaces an earlier one: a --set
        // overrides the environment's value.
        changes.removeIf([&](const PlacedChange &earlier) { return earlier.binding == bindings[i]; });
        changes.append({bindings[i], *value});
        if (given[i].source == GivenChange::Source::Argument && bindings[i]->content == Content::Password
            && !passwordsInArguments.contains(bindings[i]->variable))
            passwordsInArguments.append(bindings[i]->variable);
    }
    if (!passwordsInArguments.isEmpty()) {
        console::hint(QStringLiteral("%1 given with --set can be read by other users of this machine; "
                                     "--set-from-file NAME=PATH or --set-from-env NAME=VAR keeps it out")
                          .arg(passwordsInArguments.join(QLatin1String(", "))));
    }

    int refused = 0;
    for (const PlacedChange &change : changes) {
        if (QString problem = applyChange(*title, *change.binding, change.value, settings); !problem.isEmpty()) {
            console::error(QStringLiteral("%1: \"%2\": %3").arg(change.binding->variable, change.value, problem));
            ++refused;
        } else if (change.binding->kind == SettingKind::MapRotation) {
            for (const QString &note : rotationNotes(title->config, MapRotation::fromText(change.value)))
                console::warning(QStringLiteral("%1: %2").arg(change.binding->variable, note));
        }
    }
    if (invocation.isSet(option.autoRate)) {
        const MaxRateRule &rule = title->config.maxRate;
        settings.setChecked(tableText(rule.autoRateCheck), true);
        settings.setText(tableText(rule.bandwidthBox), invocation.value(option.autoRate));
    }
    if (refused)
        return console::Failed;

    WriteResult written;
    const QByteArray bytes = configBytes(title->config, settings, remembered, &written);
    if (!written.completed) {
        console::error(written.problem);
        return console::Failed;
    }
    for (const PlacedChange &change : changes) {
        if (QString problem = unwrittenChange(*title, *change.binding, change.value, settings, remembered);
            !problem.isEmpty()) {
            console::error(QStringLiteral("%1: \"%2\": %3").arg(change.binding->variable, change.value, problem));
            ++refused;
        }
    }
    if (refused)
        return console::Failed;

    // Values that break the file are refused unless the admin asks for them
    // as typed; values that the server reads differently are only warned of.
    const bool asTypedWanted = invocation.isSet(option.asTyped);
    for (const SettingFinding &found : settingFindings(*title, settings)) {
        if (found.finding.severity == Severity::BreaksFile && !asTypedWanted) {
            console::error(findingLine(found) + QStringLiteral(" (--as-typed writes it anyway)"));
            ++refused;
        } else {
            console::warning(findingLine(found));
        }
    }
    if (refused)
        return console::Failed;

    if (*file == u"-" || console::isStandardOutput(*file)) {
        if (console::writeOut(bytes))
            return console::Succeeded;
        console::error(QStringLiteral("cannot write to standard output"));
        return console::Failed;
    }
    const SaveResult saved = saveBytes(*file, bytes);
    if (!saved.saved) {
        console::error(QStringLiteral("cannot write %1: %2").arg(*file, saved.problem));
        return console::Failed;
    }
    if (!saved.warning.isEmpty())
        console::warning(QStringLiteral("%1: %2").arg(*file, saved.warning));
    return console::Succeeded;
}

} // namespace tarnex::commands
