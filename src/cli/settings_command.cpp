// tarnex-config settings: every setting of a title, one line each, with the
// console variable, the kind of value it takes, its default and its meaning.

#include "cli/commands.h"
#include "cli/console.h"
#include "core/file/config_writer.h"
#include "core/settings/setting_changes.h"
#include "core/settings/setting_defaults.h"
#include "core/titles/secret_values.h"

#include <QList>

#include <algorithm>

namespace tarnex::commands {
int settings(const Invocation &invocation)
{
    const Title *title = &invocation.title();

    // The defaults as a save from a fresh window writes them.
    SettingsMap defaults;
    loadDefaults(title->defaults, defaults);
    RememberedValues remembered;
    settleSettings(title->config, defaults, remembered);

    QList<QStringList> rows{{QStringLiteral("VARIABLE"), QStringLiteral("KIND"), QStringLiteral("DEFAULT"),
                             QStringLiteral("MEANING")}};
    for (const Binding &binding : title->bindings) {
        rows.append({binding.variable, kindName(binding.kind),
                     shownValue(*title, binding.variable, writtenValue(*title, binding, defaults, remembered)),
                     binding.meaning});
    }
    // Columns as wide as their widest entry, except that the long map
    // rotation may not push the meanings of every other line far right.
    constexpr qsizetype kWidestDefault = 24;
    qsizetype widths[3] = {};
    for (const QStringList &row : rows) {
        for (qsizetype column = 0; column < 3; ++column)
            widths[column] = std::max(widths[column], row[column].size());
    }
    widths[2] = std::min(widths[2], kWidestDefault);
    QString text;
    for (const QStringList &row : rows) {
        QString line;
        for (qsizetype column = 0; column < 3; ++column)
            line += row[column].leftJustified(widths[column]) + QLatin1String("  ");
        text += line + row[3] + u'\n';
    }
    return console::writeOut(text) ? console::Succeeded : console::Failed;
}

} // namespace tarnex::commands
