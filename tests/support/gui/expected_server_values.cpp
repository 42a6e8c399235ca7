#include "expected_server_values.h"

#include "core/document/config_writer.h"
#include "core/engine/encoding.h"
#include "core/settings/rotation_text.h"

#include <QComboBox>

#include <algorithm>

namespace tarnex::testing {

// The values are worked out here, from the window and the table, and not
// through settingValue, which the writer uses: the server read-back checks
// the file that the writer wrote, so they must not come from the code that
// they check (only the rotation's text still comes from rotationOfCheckedMaps).
QHash<QString, QByteArray> expectedServerValues(const ConfigTable &table, const ConfigWindow &window)
{
    QHash<QString, QByteArray> values;
    for (const LineRow &row : table.lines) {
        if (!row.setsVariable())
            continue;
        QString value;
        switch (row.setting) {
        case SettingKind::Text:
            value = window.values().text(QString::fromUtf16(row.control));
            break;
        case SettingKind::Flag:
        case SettingKind::WeaponFlag:
            value = window.values().isChecked(QString::fromUtf16(row.control)) ? QStringLiteral("1") : QStringLiteral("0");
            break;
        case SettingKind::GameTypeCode:
            value = window.remembered().gameTypeCode;
            break;
        case SettingKind::VoiceQuality:
            value = window.remembered().voiceQuality;
            break;
        case SettingKind::MapRotation:
            value = rotationOfCheckedMaps(table, window.values(), window.remembered().gameTypeCode);
            break;
        case SettingKind::FriendlyFire: {
            // 0 unchecked; checked, the list's place of the text its field
            // shows, Off and a text the list lacks counting as On.
            const auto *list = window.control<QComboBox>(QString::fromUtf16(table.friendlyFire->modeCombo));
            const int mode = list->findText(list->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
            value = window.values().isChecked(QString::fromUtf16(table.friendlyFire->check)) ? QString::number(std::max(mode, 1))
                                                                                  : QStringLiteral("0");
            break;
        }
        }
        values.insert(variableName(row.text).toLower(), toWindows1252(value));
    }
    for (const WeaponRow &weapon : table.weapons)
        values.insert(variableName(weapon.prefix).toLower(),
                      window.values().isChecked(QString::fromUtf16(weapon.check)) ? "1" : "0");
    return values;
}

} // namespace tarnex::testing
