// tarnex-config show and check: what the tool reads from a config file, and
// what the server would misread in it.

#include "cli/command_table.h"
#include "cli/commands.h"
#include "cli/terminal.h"
#include "core/document/editing_session.h"
#include "core/document/config_reader.h"
#include "core/titles/config_layout.h"
#include "core/settings/held_rotation.h"
#include "core/settings/setting_changes.h"
#include "core/settings/setting_findings.h"
#include "core/titles/common_variables.h"
#include "core/titles/secret_values.h"
#include "core/values/setting_defaults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace tarnex::commands {

std::optional<OpenedConfig> openConfigOf(const Title &title, const QString &path)
{
    std::optional<OpenedConfig> opened;
    if (path == u"-") {
        QByteArray bytes;
        if (!terminal::readIn(bytes)) {
            terminal::error(QStringLiteral("cannot read standard input"));
            return std::nullopt;
        }
        opened = OpenedConfig::fromBytes(title, bytes);
    } else {
        opened = OpenedConfig::fromFile(title, path);
    }
    if (!opened->isOk()) {
        terminal::error(QStringLiteral("cannot read %1: %2")
                           .arg(configNameOf(path), opened->problem()));
        return std::nullopt;
    }
    if (!opened->reading().otherTitle.isEmpty())
        terminal::warning(opened->reading().otherTitle + QStringLiteral(" (--title picks the title)"));
    return opened;
}

QString configNameOf(const QString &path)
{
    return path == u"-" ? QStringLiteral("standard input") : path;
}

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

struct ReadConfig {
    explicit ReadConfig(const Title &title) : title(&title), session(title) {}
    const Title *title;
    EditingSession session;
    const OpenedConfig *opened = nullptr; // the session's, once read
    bool secretsShown = false;            // --show-secrets
};

// Reads the one config that a command names over the defaults; the exit
// status when that ends the command.
std::optional<int> readCommandConfig(const Invocation &invocation, ReadConfig &read)
{
    std::optional<OpenedConfig> opened = openConfigOf(*read.title, invocation.files().first());
    if (!opened)
        return terminal::Failed;
    read.session.take(std::move(*opened));
    read.opened = read.session.opened();
    return std::nullopt;
}

// The value a setting of the file has, as a save would write it, a
// password's hidden unless asked for; nothing for a setting the file does
// not set.
std::optional<QString> shownValueOf(const ReadConfig &read, const Binding &binding)
{
    const std::optional<QString> value = read.session.value(binding);
    if (!value || read.secretsShown)
        return value;
    return shownValue(*read.title, binding.variable, *value);
}

// A line of the file as shown, its passwords hidden unless asked for.
QString shownLine(const ReadConfig &read, const QString &text)
{
    return read.secretsShown ? text : withSecretsHidden(*read.title, text);
}

QString showText(const ReadConfig &read)
{
    qsizetype width = 0;
    for (const Binding &binding : read.title->bindings)
        width = std::max(width, binding.variable.size());
    QString text;
    for (const Binding &binding : read.title->bindings) {
        text += binding.variable.leftJustified(width) + QLatin1String("  ")
            + terminal::printable(shownValueOf(read, binding).value_or(QStringLiteral("(not set)"))) + u'\n';
    }
    for (const UnplacedLine &line : read.opened->reading().shownDifferently()) {
        text += QStringLiteral("line %1: %2: %3\n")
                    .arg(QString::number(line.line), terminal::printable(shownLine(read, line.text)),
                         terminal::printable(line.reason));
    }
    for (const KeptLine &line : read.opened->document().keptLines()) {
        text += QStringLiteral("line %1: %2: kept: %3\n")
                    .arg(QString::number(line.line), terminal::printable(shownLine(read, line.text)),
                         keptLineMeaning(*read.title, line));
    }
    return text;
}

// The rotation as the server plays it: each map with its game type, null
// for one that keeps the running game type.
QJsonArray rotationJson(const ReadConfig &read)
{
    QJsonArray entries;
    const MapRotation rotation = MapRotation::fromText(
        heldRotationText(read.title->config, read.session.values(), read.session.remembered().gameTypeCode));
    for (const RotationEntry &entry : rotation.entries()) {
        entries.append(QJsonObject{{QStringLiteral("map"), entry.map},
                                   {QStringLiteral("gametype"),
                                    entry.gameType ? QJsonValue(*entry.gameType) : QJsonValue(QJsonValue::Null)}});
    }
    return entries;
}

QByteArray showJson(const ReadConfig &read)
{
    QJsonObject settings;
    for (const Binding &binding : read.title->bindings) {
        const std::optional<QString> value = shownValueOf(read, binding);
        settings.insert(binding.variable, QJsonObject{{QStringLiteral("value"), value ? QJsonValue(*value) : QJsonValue()},
                                                      {QStringLiteral("inFile"), value.has_value()}});
    }
    QJsonArray unplaced;
    for (const UnplacedLine &line : read.opened->reading().shownDifferently())
        unplaced.append(QJsonObject{{QStringLiteral("line"), line.line},
                                    {QStringLiteral("text"), shownLine(read, line.text)},
                                    {QStringLiteral("reason"), line.reason}});
    QJsonArray kept;
    for (const KeptLine &line : read.opened->document().keptLines())
        kept.append(QJsonObject{{QStringLiteral("line"), line.line},
                                {QStringLiteral("text"), shownLine(read, line.text)},
                                {QStringLiteral("meaning"), keptLineMeaning(*read.title, line)}});
    const QJsonObject shown{{QStringLiteral("title"), read.title->id},
                            {QStringLiteral("settings"), settings},
                            {QStringLiteral("rotation"), rotationJson(read)},
                            {QStringLiteral("unplaced"), unplaced},
                            {QStringLiteral("kept"), kept}};
    return QJsonDocument(shown).toJson(QJsonDocument::Indented);
}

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

int show(const Invocation &invocation)
{
    ReadConfig read(invocation.title());
    read.secretsShown = invocation.isSet(options().showSecrets);
    if (auto done = readCommandConfig(invocation, read))
        return *done;
    return invocation.isSet(options().json) ? terminal::printJson(showJson(read))
                                            : terminal::printResult(showText(read));
}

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
