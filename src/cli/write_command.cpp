// tarnex-config write: a config file from the defaults and the changes given
// on the command line, through the same writer and atomic save as the window.
// Stricter than the window: a change that cannot be placed, or that the file
// would not write as given, is refused and nothing is written.

#include "cli/commands.h"
#include "cli/console.h"
#include "core/file/config_save.h"
#include "core/file/config_writer.h"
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

int write(const QStringList &arguments)
{
    Command command(QStringLiteral("Writes a config file; FILE \"-\" writes to standard output."));
    const QCommandLineOption from(QStringLiteral("from"),
                                  QStringLiteral("Starts from the settings read from CFG (\"-\": standard input)."),
                                  QStringLiteral("CFG"));
    const QCommandLineOption set(QStringLiteral("set"),
                                 QStringLiteral("Sets one setting by its console variable (repeatable)."),
                                 QStringLiteral("NAME=VALUE"));
    const QCommandLineOption autoRate(QStringLiteral("auto-rate"),
                                      QStringLiteral("Computes the max rate from BANDWIDTH and the players."),
                                      QStringLiteral("BANDWIDTH"));
    const QCommandLineOption asTyped(QStringLiteral("as-typed"),
                                     QStringLiteral("Writes values that the server would misread."));
    command.parser.addOptions({from, set, autoRate, asTyped});
    command.parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The config file, or \"-\"."));
    if (auto done = command.parse(arguments, QStringLiteral("write")))
        return *done;
    const std::optional<QString> file = oneFile(command.parser, QStringLiteral("write"), QStringLiteral("FILE"));
    if (!file)
        return console::UsageError;
    const Title *title = command.chosenTitle();
    if (!title)
        return console::UsageError;

    SettingsMap settings;
    loadDefaults(title->defaults, settings);
    RememberedValues remembered; // as a window keeps them from save to save

    // A file to start from must be placed whole: each line it cannot place is
    // named, and nothing is written.
    if (command.parser.isSet(from)) {
        const QString source = command.parser.value(from);
        const std::optional<ConfigReading> reading = readConfigOf(*title, source);
        if (!reading)
            return console::Failed;
        for (const UnplacedLine &line : reading->unplaced)
            console::error(QStringLiteral("%1:%2: %3: %4").arg(source).arg(line.line).arg(line.text, line.reason));
        if (!reading->unplaced.isEmpty())
            return console::Failed;
        reading->applyTo(settings, remembered);
    }

    // Names first: a misspelt name is a usage error, reported before any value.
    QList<PlacedChange> changes;
    for (const QString &assignment : command.parser.values(set)) {
        const std::optional<SettingChange> change = settingChange(assignment);
        if (!change) {
            console::error(QStringLiteral("--set takes NAME=VALUE, not '%1'").arg(assignment));
            return console::UsageError;
        }
        const Binding *binding = title->bindingOfFileVariable(change->variable);
        if (!binding) {
            console::error(QStringLiteral("unknown setting '%1' for title %2; did you mean '%3'? "
                                          "tarnex-config settings --title %2 lists them all")
                               .arg(change->variable)
                               .arg(title->id)
                               .arg(nearestVariable(*title, change->variable)));
            return console::UsageError;
        }
        changes.append({binding, change->value});
    }

    int refused = 0;
    for (const PlacedChange &change : changes) {
        if (QString problem = applyChange(*title, *change.binding, change.value, settings); !problem.isEmpty()) {
            console::error(QStringLiteral("%1: \"%2\": %3").arg(change.binding->variable, change.value, problem));
            ++refused;
        }
    }
    if (command.parser.isSet(autoRate)) {
        const MaxRateRule &rule = title->config.maxRate;
        settings.setChecked(tableText(rule.autoRateCheck), true);
        settings.setText(tableText(rule.bandwidthBox), command.parser.value(autoRate));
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
    const bool asTypedWanted = command.parser.isSet(asTyped);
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
