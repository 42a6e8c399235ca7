/*
 * Lists what an opened config holds beyond the title's settings, checks a value given to such a
 * variable, and gives a text of the edits made to them. The rows come from the document's other
 * commands. Each variable is kept only at its last command, and only while it is not unset; the
 * variables added since the file was read follow. The findings take the value's content from the
 * title's dictionary and its quoting from the command that wins. The edits text lists changed
 * values, then removals, leaving out every variable that a binding holds.
 */
#include "core/document/other_lines.h"

#include "core/engine/console_commands.h"
#include "core/titles/common_variables.h"
#include "core/titles/secret_values.h"

#include <QHash>

namespace tarnex {

QList<OtherLineRow> otherLineRows(const ConfigDocument &document)
{
    const QList<OtherCommand> commands = document.otherCommands();
    // The last command of each variable is the one the server keeps.
    QHash<QString, qsizetype> last;
    // Later commands overwrite earlier ones in the hash, so each folded name maps to the index of
    // its last command: a variable set at commands 0 and 3 maps to 3.
    for (qsizetype i = 0; i < commands.size(); ++i) {
        if (!commands[i].variable.isEmpty())
            last.insert(foldedName(commands[i].variable), i);
    }
    QList<OtherLineRow> rows;
    for (qsizetype i = 0; i < commands.size(); ++i) {
        const OtherCommand &command = commands[i];
        // A command that sets no variable is listed where it stands, with its text as the name and
        // no value.
        if (command.variable.isEmpty()) {
            rows.append({OtherLineRow::Kind::Command, command.line, command.text, QString(), false});
            continue;
        }
        if (last.value(foldedName(command.variable)) != i || document.isUnset(command.variable))
            continue;
        const SettingCommand *winning = document.winningCommand(command.variable);
        const QString value = document.value(command.variable).value_or(QString());
        // A variable counts as changed when its value now differs from the winning command's; with
        // no winning command it is listed as unchanged.
        rows.append({OtherLineRow::Kind::Variable, command.line, command.variable, value,
                     winning && value != winning->value});
    }
    for (const QString &variable : document.changedVariables()) {
        if (!document.sets(variable) && !document.title().binding(variable))
            rows.append({OtherLineRow::Kind::Variable, 0, variable, document.value(variable).value_or(QString()), true});
    }
    return rows;
}

QList<Finding> otherVariableFindings(const ConfigDocument &document, QStringView variable, const QString &value)
{
    const CommonVariable *common = commonVariable(document.title(), variable);
    const Content content = common                                   ? common->content
                          : isSecretVariable(document.title(), variable) ? Content::Password
                                                                         : Content::Text;
    const SettingCommand *command = document.winningCommand(variable);
    // Quoted when no command of the file sets the variable (the save adds the line), when that
    // command is quoted, or when the value needs quotes.
    const bool quoted = !command || command->quoted || valueNeedsQuotes(value);
    return valueFindings(variable, value, quoted ? ValueForm::Quoted : ValueForm::Bare, content, document.encoding());
}

QString otherLineEdits(const ConfigDocument &document)
{
    QString edits;
    for (const QString &variable : document.changedVariables()) {
        // Only variables that no setting of the title holds go into the text; unset variables
        // follow the changed ones with a leading '-'.
        if (!document.title().binding(variable))
            edits += variable + u'=' + document.value(variable).value_or(QString()) + u'\n';
    }
    for (const QString &variable : document.unsetVariables()) {
        if (!document.title().binding(variable))
            edits += u'-' + variable + u'\n';
    }
    return edits;
}

} // namespace tarnex
