#include "core/settings/setting_changes.h"

#include "core/file/config_lines.h"
#include "core/file/config_reader.h"
#include "core/titles/table_text.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace tarnex {
namespace {

QString placeMapRotation(const Title &title, const Binding &binding, const QString &value,
                         SettingsAccess &settings)
{
    if (value.contains(u'"'))
        return QStringLiteral("a rotation holds no double quote");
    ConfigText line;
    line.ok = true;
    line.text = QStringLiteral("set %1 \"%2\"").arg(binding.variable, value);
    const ConfigReading reading = readConfig(title, line);
    QStringList reasons;
    for (const UnplacedLine &unplaced : reading.unplaced)
        reasons.append(unplaced.reason);
    if (!reasons.isEmpty())
        return reasons.join(QLatin1String("; "));
    RememberedValues unused; // the writer takes the game type from its list
    reading.applyTo(settings, unused);
    return {};
}

// Levenshtein distance, case ignored.
qsizetype editDistance(QStringView a, QStringView b)
{
    const QString left = a.toString().toLower();
    const QString right = b.toString().toLower();
    std::vector<qsizetype> row(right.size() + 1);
    for (qsizetype j = 0; j <= right.size(); ++j)
        row[j] = j;
    for (qsizetype i = 1; i <= left.size(); ++i) {
        qsizetype diagonal = row[0];
        row[0] = i;
        for (qsizetype j = 1; j <= right.size(); ++j) {
            const qsizetype above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1,
                               diagonal + (left[i - 1] == right[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[right.size()];
}

} // namespace

std::optional<SettingChange> settingChange(QStringView assignment)
{
    const qsizetype equals = assignment.indexOf(u'=');
    if (equals <= 0)
        return std::nullopt;
    return SettingChange{assignment.left(equals).toString(), assignment.mid(equals + 1).toString()};
}

QString applyChange(const Title &title, const Binding &binding, const QString &value,
                    SettingsAccess &settings)
{
    if (binding.kind == SettingKind::MapRotation)
        return placeMapRotation(title, binding, value, settings);
    const std::optional<ControlValue> placed = controlValue(title.config, binding.kind, value);
    if (!placed)
        return takenValues(title.config, binding.kind);
    putControlValue(title.config, binding, *placed, settings);
    return {};
}

QString unwrittenChange(const Title &title, const Binding &binding, const QString &value,
                        const SettingsAccess &settings, const RememberedValues &remembered)
{
    const QString written = writtenValue(title, binding, settings, remembered);
    if (writesSameSetting(binding.kind, written, value))
        return {};
    const ConfigTable &table = title.config;
    switch (binding.kind) {
    case SettingKind::VoiceQuality:
        if (!settings.isChecked(tableText(table.voice->voiceCheck)))
            return QStringLiteral("the file writes a voice quality only while voice is on");
        break;
    case SettingKind::MapRotation:
        return QStringLiteral("the file writes the checked maps in the order of the map list, "
                              "each with the config's game type: \"%1\"")
            .arg(written.trimmed());
    case SettingKind::Text:
        if (binding.control == QStringView(table.maxRate.rateBox)
            && settings.isChecked(tableText(table.maxRate.autoRateCheck)))
            return QStringLiteral("Auto Rate computes the max rate: %1").arg(written);
        break;
    default:
        break;
    }
    return QStringLiteral("the file writes \"%1\" instead").arg(written);
}

QString nearestVariable(const Title &title, QStringView name)
{
    QString nearest;
    qsizetype nearestDistance = -1;
    for (const Binding &binding : title.bindings) {
        const qsizetype distance = editDistance(name, binding.variable);
        if (nearestDistance < 0 || distance < nearestDistance) {
            nearest = binding.variable;
            nearestDistance = distance;
        }
    }
    return nearest;
}

} // namespace tarnex
