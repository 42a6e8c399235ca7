/*
 * Builds a title's config text from the window's settings by walking the table's line rows in
 * order. Comment, quoted, bare and empty rows write lines, and the weapon row writes the weapon
 * list. Step rows update the remembered values or the rate box before the rows after them are
 * written. A failing step, which only Auto Rate can give, stops the walk and is told in the
 * WriteResult. settleSettings runs the same steps without writing, and configBytes puts the header
 * before the body.
 */
#include "core/file/config_writer.h"

#include "core/settings/numbers.h"
#include "core/titles/table_text.h"

namespace tarnex {
namespace {

void updateGameTypeCode(const ConfigTable &table, const SettingsAccess &settings,
                        RememberedValues &remembered)
{
    // Matches the combo's text exactly against each game type's name; with no match the remembered
    // code keeps its old value.
    const QString chosen = settings.text(tableText(table.gameTypeCombo));
    for (const NamedCode &gameType : table.gameTypes) {
        if (chosen == QStringView(gameType.name)) {
            remembered.gameTypeCode = tableText(gameType.code);
            return;
        }
    }
}

void updateVoiceQuality(const VoiceRule &voice, const SettingsAccess &settings,
                        RememberedValues &remembered)
{
    // Only a checked voice box whose combo shows one of the listed qualities changes the
    // remembered quality.
    if (!settings.isChecked(tableText(voice.voiceCheck)))
        return;
    const QString chosen = settings.text(tableText(voice.qualityCombo));
    for (const char16_t *quality : voice.qualities) {
        if (chosen == QStringView(quality)) {
            remembered.voiceQuality = chosen;
            return;
        }
    }
}

// Returns an empty text when the rate was computed (or Auto Rate is off),
// else the reason it could not be.
QString applyMaxRate(const MaxRateRule &rule, SettingsAccess &settings)
{
    if (!settings.isChecked(tableText(rule.autoRateCheck)))
        return {};
    const MaxRate rate = computeMaxRate(settings.text(tableText(rule.bandwidthBox)),
                                        settings.text(tableText(rule.playersBox)));
    // Only success writes the rate box; each failure names the captions of the boxes the admin
    // must fix.
    switch (rate.failure) {
    case MaxRate::Failure::None:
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
    return {};
}

// Carries out a step row of the table; returns the reason when Auto Rate
// cannot compute the rate, else an empty text.
QString runStep(Row step, const ConfigTable &table, SettingsAccess &settings, RememberedValues &remembered)
{
    // Rows other than steps fall to default and do nothing, which is why settleSettings can pass
    // every row here.
    switch (step) {
    case Row::GameTypeStep:
        updateGameTypeCode(table, settings, remembered);
        break;
    case Row::MaxRateStep:
        return applyMaxRate(table.maxRate, settings);
    case Row::VoiceStep:
        if (table.voice)
            updateVoiceQuality(*table.voice, settings, remembered);
        break;
    default:
        break;
    }
    return {};
}

QString flag(const SettingsAccess &settings, const char16_t *check)
{
    return settings.isChecked(tableText(check)) ? QStringLiteral("1") : QStringLiteral("0");
}

void writeWeapons(const ConfigTable &table, const SettingsAccess &settings, ConfigLines &lines)
{
    const char16_t *group = nullptr;
    for (const WeaponRow &weapon : table.weapons) {
        // A heading is written when a weapon's group differs from the previous weapon's. A weapon
        // with no group resets the tracking, so the same group after it gets its heading again.
        if (weapon.group && (!group || QStringView(group) != QStringView(weapon.group))) {
            lines.comment(weapon.group);
            lines.comment(u"// ----------------");
        }
        group = weapon.group;
        if (weapon.comment)
            lines.comment(weapon.comment);
        lines.quoted(weapon.prefix, flag(settings, weapon.check));
    }
}

QString valueOf(const LineRow &row, const ConfigTable &table, const SettingsAccess &settings,
                const RememberedValues &remembered)
{
    switch (row.value) {
    case Value::None:
        return {};
    case Value::Text:
        return settings.text(tableText(row.control));
    case Value::Flag:
        return flag(settings, row.control);
    // The remembered code, which a GameTypeStep row earlier in the table has brought in line with
    // the combo.
    case Value::GameTypeCode:
        return remembered.gameTypeCode;
    case Value::VoiceQuality:
        return remembered.voiceQuality;
    case Value::MapRotation:
        return mapRotation(table, settings, remembered.gameTypeCode);
    }
    return {};
}

} // namespace

// Each checked map, in the table's order, adds "gametype ", the code and the map's piece, so every
// map plays the same game type. With maps a and b checked and code ctf it gives "gametype ctf",
// a's piece, "gametype ctf", b's piece. With no map checked the text is empty.
QString mapRotation(const ConfigTable &table, const SettingsAccess &settings,
                    const QString &gameTypeCode)
{
    QString rotation;
    for (const MapRow &map : table.maps) {
        if (settings.isChecked(tableText(map.check))) {
            rotation += QLatin1String("gametype ");
            rotation += gameTypeCode;
            rotation += QStringView(map.piece);
        }
    }
    return rotation;
}

WriteResult writeConfigBody(const ConfigTable &table, SettingsAccess &settings,
                            RememberedValues &remembered, ConfigLines &lines)
{
    for (const LineRow &row : table.lines) {
        switch (row.row) {
        case Row::Comment:
            lines.comment(row.text);
            break;
        case Row::Quoted:
            lines.quoted(row.text, valueOf(row, table, settings, remembered));
            break;
        case Row::Bare:
            lines.bare(row.text, valueOf(row, table, settings, remembered));
            break;
        case Row::Empty:
            lines.empty();
            break;
        case Row::GameTypeStep:
        case Row::MaxRateStep:
        case Row::VoiceStep:
            // A failed step stops the walk at once: the lines written so far stay in lines, and
            // the result says why.
            if (QString problem = runStep(row.row, table, settings, remembered); !problem.isEmpty())
                return {false, problem};
            break;
        case Row::WeaponLines:
            writeWeapons(table, settings, lines);
            break;
        }
    }
    return {};
}

WriteResult settleSettings(const ConfigTable &table, SettingsAccess &settings, RememberedValues &remembered)
{
    // Runs only the step rows, in table order, updating the settings and remembered values without
    // writing anything.
    for (const LineRow &row : table.lines) {
        if (QString problem = runStep(row.row, table, settings, remembered); !problem.isEmpty())
            return {false, problem};
    }
    return {};
}

QByteArray configBytes(const ConfigTable &table, SettingsAccess &settings,
                       RememberedValues &remembered, WriteResult *result)
{
    QByteArray bytes;
    bytes.reserve(8192);
    ConfigLines lines(bytes);
    writeHeader(lines, table.webAddress);
    const WriteResult written = writeConfigBody(table, settings, remembered, lines);
    // The bytes are returned even when the body stopped early. Only the result tells whether they
    // are complete, so a null result hides a failure.
    if (result)
        *result = written;
    return bytes;
}

} // namespace tarnex
