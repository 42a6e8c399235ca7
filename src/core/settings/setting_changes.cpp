#include "core/settings/setting_changes.h"

#include "core/file/config_lines.h"
#include "core/file/config_reader.h"
#include "core/titles/table_text.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace tarnex {
namespace {

const NamedCode *gameTypeOfCode(const ConfigTable &table, QStringView code)
{
    for (const NamedCode &gameType : table.gameTypes) {
        if (QStringView(gameType.code) == code)
            return &gameType;
    }
    return nullptr;
}

QString gameTypeCodes(const ConfigTable &table)
{
    QStringList codes;
    for (const NamedCode &gameType : table.gameTypes)
        codes.append(tableText(gameType.code));
    return codes.join(QLatin1String(", "));
}

QString placeFlag(const QString &control, const QString &value, SettingsAccess &settings)
{
    if (value != u"0" && value != u"1")
        return QStringLiteral("takes 0 or 1");
    settings.setChecked(control, value == u"1");
    return {};
}

QString placeGameType(const ConfigTable &table, const QString &value, SettingsAccess &settings)
{
    const NamedCode *gameType = gameTypeOfCode(table, value);
    if (!gameType)
        return QStringLiteral("takes a game-type code: %1").arg(gameTypeCodes(table));
    settings.setText(tableText(table.gameTypeCombo), tableText(gameType->name));
    return {};
}

QString placeVoiceQuality(const ConfigTable &table, const QString &value, SettingsAccess &settings)
{
    // While voice is off the file writes no quality: an empty one leaves the
    // list as it is (and is refused later if voice is on).
    if (value.isEmpty())
        return {};
    QStringList qualities;
    for (const char16_t *quality : table.voice->qualities) {
        if (value == QStringView(quality)) {
            settings.setText(tableText(table.voice->qualityCombo), value);
            return {};
        }
        qualities.append(tableText(quality));
    }
    return QStringLiteral("takes one of %1").arg(qualities.join(QLatin1String(", ")));
}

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
    switch (binding.kind) {
    case SettingKind::Text:
        settings.setText(binding.control, value);
        return {};
    case SettingKind::Flag:
    case SettingKind::WeaponFlag:
        return placeFlag(binding.control, value, settings);
    case SettingKind::GameTypeCode:
        return placeGameType(title.config, value, settings);
    case SettingKind::VoiceQuality:
        return placeVoiceQuality(title.config, value, settings);
    case SettingKind::MapRotation:
        return placeMapRotation(title, binding, value, settings);
    }
    return {};
}

QString writtenValue(const Title &title, const Binding &binding, const SettingsAccess &settings,
                     const RememberedValues &remembered)
{
    switch (binding.kind) {
    case SettingKind::Text:
        return withoutLineBreaks(settings.text(binding.control));
    case SettingKind::Flag:
    case SettingKind::WeaponFlag:
        return settings.isChecked(binding.control) ? QStringLiteral("1") : QStringLiteral("0");
    case SettingKind::GameTypeCode:
        return remembered.gameTypeCode;
    case SettingKind::VoiceQuality:
        return remembered.voiceQuality;
    case SettingKind::MapRotation:
        return mapRotation(title.config, settings, remembered.gameTypeCode);
    }
    return {};
}

QString unwrittenChange(const Title &title, const Binding &binding, const QString &value,
                        const SettingsAccess &settings, const RememberedValues &remembered)
{
    const QString written = writtenValue(title, binding, settings, remembered);
    const bool same = binding.kind == SettingKind::MapRotation ? rotationWords(written) == rotationWords(value)
                                                               : written == withoutLineBreaks(value);
    if (same)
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
