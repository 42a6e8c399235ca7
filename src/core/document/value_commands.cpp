/*
 * Finds values whose set command would make the server run further commands, and words the reason
 * a save stops. Each value is put into a set command, either as the title's writer forms its line
 * or as the edited document's changed command. visitConsoleCommands then splits it, and every
 * command after the first is one the value lets through.
 */
#include "core/document/value_commands.h"

#include "core/engine/config_lines.h"
#include "core/engine/console_commands.h"
#include "core/message_text.h"
#include "core/settings/setting_kinds.h"

namespace tarnex {

QStringList commandsBesideSetting(QStringView command, TextEncoding encoding)
{
    QStringList others;
    bool first = true;
    bool afterCut = false;
    // For "set x 1;quit" two commands are visited: "set x 1" is skipped as the first, and "quit"
    // is kept.
    visitConsoleCommands(command, encoding, [&](const CommandView &visited) {
        // What follows a cut at the server's length limit is the value read
        // on, which the value rules tell as a value cut short.
        if (!first && !afterCut)
            others.append(command.sliced(visited.begin, visited.end - visited.begin).trimmed().toString());
        first = false;
        // Each visit resets afterCut from its own command, so only the command right after one cut
        // at the limit is skipped.
        afterCut = visited.cutAtLimit;
    });
    return others;
}

QList<ValueRunningCommands> valuesRunningCommands(const Title &title, const SettingsAccess &settings,
                                                  const RememberedValues &remembered)
{
    QList<ValueRunningCommands> found;
    for (const Binding &binding : title.bindings) {
        const QString value = valueToWrite(title, binding, settings, remembered);
        // Line breaks become spaces as the writer writes them, so the check sees the line the file
        // will hold.
        const QString written = withoutLineBreaks(value);
        const QString command = QStringLiteral("set ") + binding.variable + u' '
            + (binding.quoted ? u'"' + written + u'"' : written);
        // A new config is checked as Windows-1252 bytes.
        const QStringList others = commandsBesideSetting(command, TextEncoding::Windows1252);
        if (!others.isEmpty())
            found.append({&binding, binding.variable, value, others});
    }
    return found;
}

QList<ValueRunningCommands> valuesRunningCommands(const ConfigDocument &edited)
{
    QList<ValueRunningCommands> found;
    for (const QString &variable : edited.changedVariables()) {
        const std::optional<QString> command = edited.changedCommand(variable);
        // A changed variable with no command to write is skipped.
        if (!command)
            continue;
        const QStringList others = commandsBesideSetting(*command, edited.encoding());
        if (!others.isEmpty())
            found.append({edited.title().binding(variable), variable, edited.value(variable).value_or(QString()), others});
    }
    return found;
}

QString valueRunningCommandsMessage(QStringView label, const ValueRunningCommands &found)
{
    QStringList commands;
    for (const QString &command : found.commands)
        commands.append(quoted(command));
    // With an empty label the variable is named alone; otherwise the label, without its colon, is
    // followed by the variable in parentheses.
    const QString named = label.isEmpty()
        ? found.variable
        : QStringLiteral("%1 (%2)").arg(captionWithoutColon(label), found.variable);
    return QStringLiteral("%1: %2 would make the server run %3 as a command of its own; remove the "
                          "semicolon or double quote that lets it through and save again.")
        .arg(named, quoted(found.value), commands.join(QStringLiteral(", ")));
}

} // namespace tarnex
