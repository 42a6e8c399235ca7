/*
 * Turns the console reader's commands into owned copies and derives settings and final values from
 * them. consoleCommands copies each command's words along with its line's text. settingOf hands
 * the words back to settingIn as views. finalValues keeps the value of the last setting per
 * variable.
 */
#include "copied_commands.h"

#include <vector>

namespace tarnex::testing {

QList<ConsoleCommand> consoleCommands(QStringView text, TextEncoding encoding)
{
    QList<ConsoleCommand> commands;
    // The commands of one line share one copy of its text.
    qsizetype lineStart = -1;
    QString lineText;
    visitConsoleCommands(text, encoding, [&](const CommandView &view) {
        // Commands arrive in order of their lines, so a line's text is copied only when the line
        // start changes.
        if (view.lineStart != lineStart) {
            lineStart = view.lineStart;
            lineText = lineTextAt(text, lineStart).toString();
        }
        ConsoleCommand command;
        command.line = view.line;
        command.lineText = lineText;
        command.words.reserve(qsizetype(view.words.size()));
        for (const QStringView word : view.words)
            command.words.append(word.toString());
        commands.append(std::move(command));
    });
    return commands;
}

std::optional<ConsoleSetting> settingOf(const ConsoleCommand &command, const KnownVariable &isKnown)
{
    // The views point into command.words, which outlives the call, and joinedValue makes the value
    // into its own text.
    std::vector<QStringView> words(command.words.cbegin(), command.words.cend());
    const std::optional<SettingWords> setting = settingIn(words, isKnown);
    if (!setting)
        return std::nullopt;
    return ConsoleSetting{setting->variable.toString(), joinedValue(setting->valueWords)};
}

QHash<QString, QString> finalValues(const QList<ConsoleCommand> &commands, const KnownVariable &isKnown)
{
    QHash<QString, QString> values;
    for (const ConsoleCommand &command : commands) {
        if (const std::optional<ConsoleSetting> setting = settingOf(command, isKnown))
            values.insert(setting->variable.toLower(), setting->value);
    }
    return values;
}

} // namespace tarnex::testing
