/*
 * Builds, for each variable line and each weapon of a config table, a map from the lower-case
 * variable name to the Windows-1252 bytes of the value the window currently holds.
 */
#include "held_values.h"

#include "core/file/config_writer.h"
#include "core/file/encoding.h"

namespace tarnex::testing {

QHash<QString, QByteArray> heldValues(const ConfigTable &table, const ConfigWindow &window)
{
    QHash<QString, QByteArray> values;
    for (const LineRow &row : table.lines) {
        // Only Quoted and Bare rows set a variable; all other rows are skipped.
        if (row.row != Row::Quoted && row.row != Row::Bare)
            continue;
        QString value;
        switch (row.value) {
        case Value::Text:
            value = window.text(QString::fromUtf16(row.control));
            break;
        case Value::Flag:
            value = window.isChecked(QString::fromUtf16(row.control)) ? QStringLiteral("1") : QStringLiteral("0");
            break;
        case Value::GameTypeCode:
            value = window.remembered().gameTypeCode;
            break;
        case Value::VoiceQuality:
            value = window.remembered().voiceQuality;
            break;
        case Value::MapRotation:
            value = mapRotation(table, window, window.remembered().gameTypeCode);
            break;
        // A None row still gets an entry, with an empty value.
        case Value::None:
            break;
        }
        values.insert(variableName(row.text).toLower(), toWindows1252(value));
    }
    // Weapon entries are always 1 or 0, and they come last, so they overwrite any line entry with
    // the same name.
    for (const WeaponRow &weapon : table.weapons)
        values.insert(variableName(weapon.prefix).toLower(),
                      window.isChecked(QString::fromUtf16(weapon.check)) ? "1" : "0");
    return values;
}

} // namespace tarnex::testing
