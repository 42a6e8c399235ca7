// tarnex-config show and check: what the tool reads from a config file, and
// what the server would misread in it.

#include "cli/command_table.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "core/file/config_writer.h"
#include "core/settings/setting_changes.h"
#include "core/settings/setting_defaults.h"
#include "core/settings/setting_findings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace tarnex::commands {

std::optional<ConfigReading> readConfigOf(const Title &title, const QString &path)
{
    ConfigReading reading;
    if (path == u"-") {
        QByteArray bytes;
        if (!console::readIn(bytes)) {
            console::error(QStringLiteral("cannot read standard input"));
            return std::nullopt;
        }
        reading = readConfigBytes(title, bytes);
    } else {
        reading = readConfigFile(title, path);
    }
    if (!reading.ok) {
        console::error(QStringLiteral("cannot read %1: %2")
                           .arg(path == u"-" ? QStringLiteral("standard input") : path, reading.problem));
        return std::nullopt;
    }
    if (!reading.otherTitle.isEmpty())
        console::warning(reading.otherTitle + QStringLiteral(" (--title picks the title)"));
    return reading;
}

QString findingLine(const SettingFinding &found)
{
    return findingMessage(found.variable, found.value, found.finding);
}

namespace {

struct ReadConfig {
    const Title *title = nullptr;
    SettingsMap settings;
    RememberedValues remembered;
    QList<UnplacedLine> unplaced;
    QList<SettingFinding> unshown; // values the settings cannot show, with what the server holds
};

// Reads the one config that a command names over the defaults; the exit
// status when that ends the command.
std::optional<int> readCommandConfig(const Invocation &invocation, ReadConfig &read)
{
    read.title = &invocation.title();
    loadDefaults(read.title->defaults, read.settings);
    const std::optional<ConfigReading> reading = readConfigOf(*read.title, invocation.files().first());
    if (!reading)
        return console::Failed;
    reading->applyTo(read.settings, read.remembered);
    read.unplaced = reading->unplaced;
    read.unshown = reading->findings;
    settleSettings(read.title->config, read.settings, read.remembered);
    return std::nullopt;
}

QString showText(const ReadConfig &read)
{
    qsizetype width = 0;
    for (const Binding &binding : read.title->bindings)
        width = std::max(width, binding.variable.size());
    QString text;
    for (const Binding &binding : read.title->bindings) {
        text += binding.variable.leftJustified(width) + QLatin1String("  ")
            + writtenValue(*read.title, binding, read.settings, read.remembered) + u'\n';
    }
    for (const UnplacedLine &line : read.unplaced)
        text += QStringLiteral("line %1: %2: %3\n").arg(line.line).arg(line.text, line.reason);
    return text;
}

QByteArray showJson(const ReadConfig &read)
{
    QJsonObject settings;
    for (const Binding &binding : read.title->bindings)
        settings.insert(binding.variable, writtenValue(*read.title, binding, read.settings, read.remembered));
    QJsonArray unplaced;
    for (const UnplacedLine &line : read.unplaced)
        unplaced.append(QJsonObject{{QStringLiteral("line"), line.line},
                                    {QStringLiteral("text"), line.text},
                                    {QStringLiteral("reason"), line.reason}});
    const QJsonObject shown{{QStringLiteral("title"), read.title->id},
                            {QStringLiteral("settings"), settings},
                            {QStringLiteral("unplaced"), unplaced}};
    return QJsonDocument(shown).toJson(QJsonDocument::Indented);
}

} // namespace

int show(const Invocation &invocation)
{
    ReadConfig read;
    if (auto done = readCommandConfig(invocation, read))
        return *done;
    const bool shown = invocation.isSet(options().json) ? console::writeOut(showJson(read))
                                                        : console::writeOut(showText(read));
    if (!shown) {
        console::error(QStringLiteral("cannot write to standard output"));
        return console::Failed;
    }
    return console::Succeeded;
}

int check(const Invocation &invocation)
{
    ReadConfig read;
    if (auto done = readCommandConfig(invocation, read))
        return *done;
    const QList<SettingFinding> findings = settingFindings(*read.title, read.settings) + read.unshown;
    QString text;
    for (const SettingFinding &found : findings)
        text += findingLine(found) + u'\n';
    if (!console::writeOut(text)) {
        console::error(QStringLiteral("cannot write to standard output"));
        return console::Failed;
    }
    return findings.isEmpty() ? console::Succeeded : console::Failed;
}

} // namespace tarnex::commands
