// tarnex-config check: what the server would misread in a config file.

#include "cli/command_table.h"
#include "cli/commands.h"
#include "cli/read_config.h"
#include "cli/terminal.h"
#include "core/document/config_reader.h"
#include "core/settings/setting_findings.h"
#include "core/titles/common_variables.h"
#include "core/titles/secret_values.h"
#include "core/values/value_rules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tarnex::commands {

QString findingLine(const Title &title, const SettingFinding &found)
{
    // A value as long as a line shows as a report gives a line: its start.
    return shownFindingMessage(title, found.variable, reportedLineText(found.value), found.finding);
}

QList<SettingFinding> variableFindings(const OpenedConfig &opened, const QString &variable, const QString &value,
                                       ValueForm form, Content content)
{
    QList<SettingFinding> found;
    for (const Finding &finding : valueFindings(variable, value, form, content, opened.document().encoding()))
        found.append({QString(), variable, value, finding});
    return found;
}

namespace {

// The findings of the value rules on the variables of the title's
// dictionary that the file sets, by the content the dictionary gives each.
QList<SettingFinding> commonVariableFindings(const OpenedConfig &opened)
{
    QList<SettingFinding> found;
    for (const CommonVariable *common : commonVariables(opened.title())) {
        const SettingCommand *command = opened.document().winningCommand(QStringView(common->name));
        if (!command)
            continue;
        const ValueForm form = command->quoted ? ValueForm::Quoted : ValueForm::Bare;
        found += variableFindings(opened, command->variable, command->value, form, common->content);
    }
    return found;
}

// The findings as one JSON object: each with the line that sets its
// variable as the server reads it last (null for none), a password's value
// and every part of it that the finding quotes hidden.
QByteArray checkJson(const ReadConfig &read, const QString &file, const QList<SettingFinding> &findings)
{
    QJsonArray listed;
    for (const SettingFinding &found : findings) {
        const SettingCommand *command = read.opened->document().winningCommand(found.variable);
        listed.append(QJsonObject{
            {QStringLiteral("line"), command ? QJsonValue(command->line) : QJsonValue()},
            {QStringLiteral("variable"), found.variable},
            {QStringLiteral("value"), shownValue(*read.title, found.variable, reportedLineText(found.value))},
            {QStringLiteral("finding"), shownFinding(*read.title, found.variable, found.finding).text}});
    }
    const QJsonObject checked{{QStringLiteral("file"), file},
                              {QStringLiteral("title"), read.title->id},
                              {QStringLiteral("findings"), listed}};
    return QJsonDocument(checked).toJson(QJsonDocument::Indented);
}

} // namespace

int check(const Invocation &invocation)
{
    ReadConfig read(invocation.title());
    if (auto done = readCommandConfig(invocation, read))
        return *done;
    // Only what the file sets: a setting it leaves to the server has no
    // value of the file's to misread.
    QList<SettingFinding> findings = read.session.findings();
    findings += commonVariableFindings(*read.opened);
    // What the file's lines make the server hold that the settings cannot
    // show: a line cut at the length limit, a value beyond the controls.
    findings = withLineFindings(findings, read.opened->reading().findings);
    terminal::Status printed = terminal::Succeeded;
    if (invocation.isSet(options().json)) {
        printed = terminal::printJson(checkJson(read, invocation.files().first(), findings));
    } else {
        QString text;
        for (const SettingFinding &found : findings)
            text += terminal::printable(findingLine(*read.title, found)) + u'\n';
        printed = terminal::printResult(text);
    }
    if (printed != terminal::Succeeded)
        return printed;
    return findings.isEmpty() ? terminal::Succeeded : terminal::Failed;
}

} // namespace tarnex::commands
