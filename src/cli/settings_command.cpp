// tarnex-config settings: every setting of a title, one line each, with the
// console variable, the kind of value it takes, its default and its meaning;
// with --json also its label and the values it takes.

#include "cli/command_table.h"
#include "cli/commands.h"
#include "cli/terminal.h"
#include "core/document/config_writer.h"
#include "core/settings/setting_changes.h"
#include "core/settings/setting_choices.h"
#include "core/titles/secret_values.h"
#include "core/values/setting_defaults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

#include <algorithm>

namespace tarnex::commands {
namespace {

// One setting of the listing, with its kind in one word and its default as
// a save from a fresh window writes it, a password's hidden.
struct ListedSetting {
    const Binding *binding;
    QString kind;
    QString shownDefault;
};

QList<ListedSetting> listedSettings(const Title &title)
{
    SettingsMap defaults;
    loadDefaults(title.defaults, defaults);
    RememberedValues remembered;
    settleSettings(title.config, defaults, remembered);
    QList<ListedSetting> listed;
    for (const Binding &binding : title.bindings) {
        listed.append({&binding, kindName(binding.kind, binding.content),
                       shownValue(title, binding.variable, valueToWrite(title, binding, defaults, remembered))});
    }
    return listed;
}

// Every setting, in the order of the file's lines, for a script: the label
// is what the window calls the setting, the choices are the values a
// setting of a few takes, and a number says which numbers it takes.
QByteArray settingsJson(const Title &title)
{
    QJsonArray settings;
    for (const ListedSetting &listed : listedSettings(title)) {
        QJsonObject setting{{QStringLiteral("variable"), listed.binding->variable},
                            {QStringLiteral("label"), listed.binding->label},
                            {QStringLiteral("kind"), listed.kind},
                            {QStringLiteral("default"), listed.shownDefault},
                            {QStringLiteral("meaning"), listed.binding->meaning}};
        const QStringList choices = settingChoices(title, *listed.binding);
        if (!choices.isEmpty())
            setting.insert(QStringLiteral("choices"), QJsonArray::fromStringList(choices));
        if (const std::optional<NumberRange> range = numberRange(listed.binding->content)) {
            setting.insert(QStringLiteral("minimum"), range->lowest);
            if (range->highest)
                setting.insert(QStringLiteral("maximum"), *range->highest);
            setting.insert(QStringLiteral("decimals"), range->decimals);
        }
        settings.append(setting);
    }
    const QJsonObject listing{{QStringLiteral("title"), title.id}, {QStringLiteral("settings"), settings}};
    return QJsonDocument(listing).toJson(QJsonDocument::Indented);
}

QString settingsTable(const Title &title)
{
    QList<QStringList> rows{{QStringLiteral("VARIABLE"), QStringLiteral("KIND"), QStringLiteral("DEFAULT"),
                             QStringLiteral("MEANING")}};
    for (const ListedSetting &listed : listedSettings(title))
        rows.append({listed.binding->variable, listed.kind, listed.shownDefault, listed.binding->meaning});
    // Columns as wide as their widest entry, except that a default as long
    // as the map rotation is cut at its column, with "...", so that every
    // meaning starts in one column (--json gives it whole).
    constexpr qsizetype kWidestDefault = 24;
    const QString cut = QStringLiteral("...");
    for (QStringList &row : rows) {
        if (row[2].size() > kWidestDefault)
            row[2] = row[2].left(kWidestDefault - cut.size()) + cut;
    }
    qsizetype widths[3] = {};
    for (const QStringList &row : rows) {
        for (qsizetype column = 0; column < 3; ++column)
            widths[column] = std::max(widths[column], row[column].size());
    }
    QString text;
    for (const QStringList &row : rows) {
        QString line;
        for (qsizetype column = 0; column < 3; ++column)
            line += row[column].leftJustified(widths[column]) + QLatin1String("  ");
        text += line + row[3] + u'\n';
    }
    return text;
}

} // namespace

int settings(const Invocation &invocation)
{
    const Title &title = invocation.title();
    return invocation.isSet(options().json) ? terminal::printJson(settingsJson(title))
                                            : terminal::printResult(settingsTable(title));
}

} // namespace tarnex::commands
