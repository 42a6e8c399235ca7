/*
 * Writes a config file's body from the title's table: writeConfigBody walks the layout, turning
 * comment, set and empty rows into lines and running the step rows on the way. The step rows
 * update the remembered game-type code and voice quality and, with Auto Rate checked, fill the
 * rate box. settleSettings runs the same steps over the table's rows without writing, so a later
 * read of the values matches a save. configBytes puts the header before the body.
 */
#include "core/document/config_writer.h"

#include "core/settings/rotation_text.h"
#include "core/settings/setting_kinds.h"
#include "core/table_text.h"
#include "core/values/numbers.h"

namespace tarnex {
namespace {

void updateVoiceQuality(const ConfigTable &table, const SettingsAccess &settings,
                        RememberedValues &remembered, QualityFrom qualityFrom)
{
    // With ListWhileVoiceOn and voice unchecked, the remembered quality stays as the last save
    // left it.
    if (qualityFrom == QualityFrom::ListWhileVoiceOn && !settings.isChecked(tableText(table.voice->voiceCheck)))
        return;
    const QString chosen = settings.text(tableText(table.voice->qualityCombo));
    // A text that is not one of the title's qualities leaves the remembered one in place.
    if (isVoiceQuality(table, chosen))
        remembered.voiceQuality = chosen;
}

// Returns an empty text when the rate was computed (or Auto Rate is off),
// else the reason it could not be.
QString applyMaxRate(const MaxRateRule &rule, SettingsAccess &settings)
{
    // With Auto Rate off the rate box keeps whatever the admin typed.
    if (!settings.isChecked(tableText(rule.autoRateCheck)))
        return {};
    const MaxRate rate = computeMaxRate(settings.text(tableText(rule.bandwidthBox)),
                                        settings.text(tableText(rule.playersBox)));
    switch (rate.failure) {
    case MaxRate::Failure::None:
        // Only a computation that succeeds writes the rate box; every failure leaves it untouched.
        settings.setText(tableText(rule.rateBox), rate.text);
        return {};
    case MaxRate::Failure::BandwidthNotANumber:
        return QStringLiteral("Auto Rate needs a number in \"%1\".").arg(tableText(rule.bandwidthCaption));
    case MaxRate::Failure::NoPlayers:
        return QStringLiteral("Auto Rate needs a number of players other than 0 in \"%1\".")
            .arg(tableText(rule.playersCaption));
    case MaxRate::Failure::OutOfRange:
        return QStringLiteral("Auto Rate gives a rate too large to write from \"%1\" and \"%2\".")
            .arg(tableText(rule.bandwidthCaption), tableText(rule.playersCaption));
    }
    // Reached only for a failure value outside the enum's named ones.
    return {};
}

// Carries out a step row of the table; returns the reason when Auto Rate
// cannot compute the rate, else an empty text.
QString runStep(LineKind step, const ConfigTable &table, SettingsAccess &settings, RememberedValues &remembered,
                QualityFrom qualityFrom = QualityFrom::ListWhileVoiceOn)
{
    switch (step) {
    case LineKind::GameTypeStep:
        remembered.gameTypeCode = listedGameTypeCode(table, settings, remembered);
        break;
    case LineKind::MaxRateStep:
        return applyMaxRate(table.maxRate, settings);
    case LineKind::VoiceStep:
        if (table.voice)
            updateVoiceQuality(table, settings, remembered, qualityFrom);
        break;
    // Every other kind is a line, not a step, so settleSettings can hand each row here.
    default:
        break;
    }
    return {};
}

// The value a set line of the layout writes.
QString valueOf(const LayoutLine &line, const ConfigTable &table, const SettingsAccess &settings,
                const RememberedValues &remembered)
{
    if (line.weapon)
        return settingValue(SettingKind::WeaponFlag, tableText(line.weapon->check), table, settings, {});
    return settingValue(line.row->setting, tableText(line.row->control), table, settings, remembered);
}

} // namespace

WriteResult writeConfigBody(const ConfigTable &table, SettingsAccess &settings,
                            RememberedValues &remembered, ConfigLines &lines)
{
    WriteResult result;
    visitLayout(table, [&](const LayoutLine &line) {
        switch (line.kind) {
        case LineKind::Comment:
            lines.comment(line.text);
            break;
        case LineKind::Quoted:
            lines.quoted(line.text, valueOf(line, table, settings, remembered));
            break;
        case LineKind::Bare:
            lines.bare(line.text, valueOf(line, table, settings, remembered));
            break;
        case LineKind::Empty:
            lines.empty();
            break;
        case LineKind::GameTypeStep:
        case LineKind::MaxRateStep:
        case LineKind::VoiceStep:
            // Steps must run where they stand in the layout, since the lines after them read the
            // remembered values and the rate box they set.
            if (QString problem = runStep(line.kind, table, settings, remembered); !problem.isEmpty()) {
                result = {false, problem};
                // Returning false ends the walk, so no line after the failing step is written.
                return false;
            }
            break;
        case LineKind::WeaponLines:
            break; // visitLayout gives the weapon table's lines
        }
        return true;
    });
    return result;
}

WriteResult settleSettings(const ConfigTable &table, SettingsAccess &settings, RememberedValues &remembered,
                           QualityFrom qualityFrom)
{
    // Runs the steps in the table's row order, the same order writeConfigBody meets them in.
    for (const LineRow &row : table.lines) {
        if (QString problem = runStep(row.line, table, settings, remembered, qualityFrom); !problem.isEmpty())
            return {false, problem};
    }
    return {};
}

QByteArray configBytes(const ConfigTable &table, SettingsAccess &settings, RememberedValues &remembered,
                       WriteResult *result, TextEncoding encoding)
{
    QByteArray bytes;
    // Only saves reallocations while the lines grow.
    bytes.reserve(8192);
    ConfigLines lines(bytes, encoding);
    writeHeader(lines, table.webAddress);
    const WriteResult written = writeConfigBody(table, settings, remembered, lines);
    if (result)
        *result = written;
    // The bytes are returned even when the body stopped, holding the lines up to the failing step;
    // callers check `result`.
    return bytes;
}

} // namespace tarnex
