// tarnex-config show: what the tool reads from a config file.

#include "cli/command_table.h"
#include "cli/commands.h"
#include "cli/read_config.h"
#include "cli/terminal.h"
#include "core/document/config_reader.h"
#include "core/engine/map_rotation.h"
#include "core/settings/rotation_text.h"
#include "core/titles/common_variables.h"
#include "core/titles/secret_values.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace tarnex::commands {

namespace {

// The value a setting of the file has, as a save would write it, a
// password's hidden unless asked for; nothing for a setting the file does
// not set.
std::optional<QString> shownValueOf(const ReadConfig &read, const Binding &binding)
{
    // No value means the file does not set the setting; it passes through unchanged and becomes
    // "(not set)" in text or null in JSON.
    const std::optional<QString> value = read.session.value(binding);
    if (!value || read.secretsShown)
        return value;
    // shownValue decides from the title and the variable whether to hide the value.
    return shownValue(*read.title, binding.variable, *value);
}

// A line of the file as shown, its passwords hidden unless asked for.
QString shownLine(const ReadConfig &read, const QString &text)
{
    return read.secretsShown ? text : withSecretsHidden(*read.title, text);
}

QString showText(const ReadConfig &read)
{
    // The widest variable name sets the first column, so every value starts at the same column.
    qsizetype width = 0;
    for (const Binding &binding : read.title->bindings)
        width = std::max(width, binding.variable.size());
    QString text;
    for (const Binding &binding : read.title->bindings) {
        text += binding.variable.leftJustified(width) + QLatin1String("  ")
            + terminal::printable(shownValueOf(read, binding).value_or(QStringLiteral("(not set)"))) + u'\n';
    }
    // After the settings come the lines reported by shownDifferently, each with its line number
    // and the reader's reason. Then come the document's other lines, each with its meaning for the
    // title.
    for (const UnplacedLine &line : read.opened->reading().shownDifferently()) {
        text += QStringLiteral("line %1: %2: %3\n")
                    .arg(QString::number(line.line), terminal::printable(shownLine(read, line.text)),
                         terminal::printable(line.reason));
    }
    for (const OtherLine &line : read.opened->document().otherLines()) {
        text += QStringLiteral("line %1: %2: kept: %3\n")
                    .arg(QString::number(line.line), terminal::printable(shownLine(read, line.text)),
                         otherLineMeaning(*read.title, line));
    }
    return text;
}

// The rotation as the server plays it: each map with its game type, null
// for one that keeps the running game type.
QJsonArray rotationJson(const ReadConfig &read)
{
    QJsonArray entries;
    // The rotation text is built from the session's values and the game type code the session
    // remembers, then parsed into entries.
    const MapRotation rotation = MapRotation::fromText(
        rotationText(read.title->config, read.session.values(), read.session.remembered().gameTypeCode));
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
    // Every binding of the title gets an entry. inFile separates a setting the file sets from one
    // it leaves unset, whose value is null.
    for (const Binding &binding : read.title->bindings) {
        const std::optional<QString> value = shownValueOf(read, binding);
        settings.insert(binding.variable, QJsonObject{{QStringLiteral("value"), value ? QJsonValue(*value) : QJsonValue()},
                                                      {QStringLiteral("inFile"), value.has_value()}});
    }
    QJsonArray shownDifferently;
    for (const UnplacedLine &line : read.opened->reading().shownDifferently())
        shownDifferently.append(QJsonObject{{QStringLiteral("line"), line.line},
                                            {QStringLiteral("text"), shownLine(read, line.text)},
                                            {QStringLiteral("reason"), line.reason}});
    QJsonArray otherLines;
    for (const OtherLine &line : read.opened->document().otherLines())
        otherLines.append(QJsonObject{{QStringLiteral("line"), line.line},
                                      {QStringLiteral("text"), shownLine(read, line.text)},
                                      {QStringLiteral("meaning"), otherLineMeaning(*read.title, line)}});
    // The unplaced array holds the lines that shownDifferently reports, and kept holds the
    // document's other lines, mirroring the two trailing sections of the text output.
    const QJsonObject shown{{QStringLiteral("title"), read.title->id},
                            {QStringLiteral("settings"), settings},
                            {QStringLiteral("rotation"), rotationJson(read)},
                            {QStringLiteral("unplaced"), shownDifferently},
                            {QStringLiteral("kept"), otherLines}};
    return QJsonDocument(shown).toJson(QJsonDocument::Indented);
}

} // namespace

int show(const Invocation &invocation)
{
    ReadConfig read(invocation.title());
    // --show-secrets is stored in read, so every value and line printed later checks it.
    read.secretsShown = invocation.isSet(options().showSecrets);
    // A failed read returns its exit status before anything is printed.
    if (auto done = readCommandConfig(invocation, read))
        return *done;
    return invocation.isSet(options().json) ? terminal::printJson(showJson(read))
                                            : terminal::printResult(showText(read));
}

} // namespace tarnex::commands
