/*
 * Applies a config's settings straight into a SettingsAccess and gives back the lines it could not
 * use, sorted by line. Each command's value goes in through applyChange in file order, so a later
 * line overrides an earlier one; lines that set nothing, set unknown variables or are refused by
 * applyChange are reported. A save is then simulated with configBytes, and the last value of each
 * variable is checked with unwrittenChange for values the settings hold but a save would write
 * differently.
 */
#include "core/config_reading.h"

#include "core/config_writer.h"
#include "core/console_commands.h"
#include "core/setting_changes.h"

#include <QHash>

#include <algorithm>

namespace tarnex {
namespace {

// command points into the local commands list, so a PlacedValue is only good inside
// readConfigSettings.
struct PlacedValue {
    const Binding *binding;
    QString value;
    const ConsoleCommand *command;
};

} // namespace

QList<UnplacedLine> readConfigSettings(const Title &title, const ConfigText &text, SettingsAccess &settings)
{
    const QList<ConsoleCommand> commands = consoleCommands(text.text, text.encoding);
    const KnownVariable isKnown = [&title](QStringView name) { return title.binding(name) != nullptr; };

    QList<UnplacedLine> unplaced;
    QList<PlacedValue> placed;
    for (const ConsoleCommand &command : commands) {
        const std::optional<ConsoleSetting> setting = settingOf(command, isKnown);
        if (!setting) {
            unplaced.append({command.line, command.lineText,
                             QStringLiteral("\"%1\" sets no setting of the tool").arg(command.words.join(u' '))});
            continue;
        }
        const Binding *binding = title.binding(setting->variable);
        if (!binding) {
            unplaced.append({command.line, command.lineText,
                             QStringLiteral("the title %1 config has no setting %2")
                                 .arg(title.id)
                                 .arg(setting->variable)});
            continue;
        }
        // The change goes in at once, so settings follow the file line by line; a refused value is
        // reported with its variable in front.
        if (QString problem = applyChange(title, *binding, setting->value, settings); !problem.isEmpty()) {
            unplaced.append({command.line, command.lineText, binding->variable + QStringLiteral(" ") + problem});
            continue;
        }
        placed.append({binding, setting->value, &command});
    }

    // A value that the settings hold, but that a save writes differently (a
    // voice quality while voice is off, a rotation of another game type):
    // only the last value of each variable counts.
    RememberedValues remembered;
    // The bytes are dropped; only remembered, as configBytes leaves it, goes on to
    // unwrittenChange.
    configBytes(title.config, settings, remembered);
    QHash<const Binding *, qsizetype> last;
    // The index of each binding's last value: for example, x set at indexes 0 and 3 gives last[x]
    // = 3, so only index 3 is checked.
    for (qsizetype i = 0; i < placed.size(); ++i)
        last[placed[i].binding] = i;
    for (qsizetype i = 0; i < placed.size(); ++i) {
        const PlacedValue &value = placed[i];
        if (last.value(value.binding) != i)
            continue;
        if (QString problem = unwrittenChange(title, *value.binding, value.value, settings, remembered);
            !problem.isEmpty())
            unplaced.append({value.command->line, value.command->lineText,
                             value.binding->variable + QStringLiteral(": ") + problem});
    }
    // Merges the two kinds of reasons in line order, keeping the order of one line's reasons.
    std::stable_sort(unplaced.begin(), unplaced.end(),
                     [](const UnplacedLine &a, const UnplacedLine &b) { return a.line < b.line; });
    return unplaced;
}

} // namespace tarnex
