/*
 * Keeps the rotation text and the maps' check boxes plus game-type list in step. The text stored
 * under kRotationKey is the rotation; while it is empty, the checked maps, all in one game type,
 * stand for it. setRotationText checks boxes from a text, and followMapCheck and
 * followGameTypeChoice react to the admin's edits. checkBoxesExpress decides when the text can be
 * dropped because the boxes say the same. rotationNotes lists maps and game types the title does
 * not know.
 */
#include "core/settings/rotation_text.h"

#include "core/settings/setting_kinds.h"
#include "core/table_text.h"
#include "core/titles/title_evidence.h"

#include <algorithm>

namespace tarnex {
namespace {

// True when any entry of the rotation names this map, as namesMap judges it.
bool playsMap(const MapRotation &rotation, const MapRow &map)
{
    return std::any_of(rotation.entries().cbegin(), rotation.entries().cend(),
                       [&map](const RotationEntry &entry) { return namesMap(map, entry.map); });
}

} // namespace

QString rotationOfCheckedMaps(const ConfigTable &table, const SettingsAccess &settings, const QString &gameTypeCode)
{
    QString rotation;
    for (const MapRow &map : table.maps) {
        if (settings.isChecked(tableText(map.check))) {
            rotation += QLatin1String("gametype ");
            rotation += gameTypeCode;
            // No space is added between the code and the piece, so each map's piece supplies
            // whatever separates them.
            rotation += QStringView(map.piece);
        }
    }
    return rotation;
}

QString rotationText(const ConfigTable &table, const SettingsAccess &settings, const QString &gameTypeCode)
{
    const QString text = settings.text(tableText(kRotationKey));
    return text.isEmpty() ? rotationOfCheckedMaps(table, settings, gameTypeCode) : text;
}

void setRotationText(const ConfigTable &table, SettingsAccess &settings, const QString &text)
{
    const MapRotation rotation = MapRotation::fromText(text);
    // Every map of the table gets its box set, and a map the rotation does not play is unchecked.
    for (const MapRow &map : table.maps)
        settings.setChecked(tableText(map.check), playsMap(rotation, map));
    settings.setText(tableText(kRotationKey), text);
}

QString listedGameTypeCode(const ConfigTable &table, const SettingsAccess &settings,
                           const RememberedValues &remembered)
{
    // When the list's text names no game type of the table, the remembered code is used instead.
    if (const NamedCode *listed = gameTypeByName(table, settings.text(tableText(table.gameTypeCombo))))
        return tableText(listed->code);
    return remembered.gameTypeCode;
}

bool checkBoxesExpress(const ConfigTable &table, const MapRotation &rotation, QStringView gameTypeCode)
{
    const MapRow *previous = nullptr;
    for (const RotationEntry &entry : rotation.entries()) {
        const MapRow *map = stockMap(table, entry.map);
        // The map <= previous test compares addresses in table.maps, so entries must follow the
        // table's order without repeats: maps A then B pass, but B then A, or A twice, fail. An
        // unknown map, an entry without its own game type, or another code also fails, and an
        // empty rotation passes.
        if (!map || (previous && map <= previous) || !entry.gameType
            || entry.gameType->compare(gameTypeCode, Qt::CaseInsensitive) != 0)
            return false;
        previous = map;
    }
    return true;
}

void followMapCheck(const ConfigTable &table, SettingsAccess &settings, const MapRow &map,
                    const QString &gameTypeCode)
{
    const QString key = tableText(kRotationKey);
    const QString text = settings.text(key);
    // There is nothing to follow while the boxes alone are the rotation.
    if (text.isEmpty())
        return;
    MapRotation rotation = MapRotation::fromText(text);
    // The stored text is tested before this click is applied. When the boxes already expressed it,
    // clearing the text lets the boxes, this change included, stand for the rotation.
    if (checkBoxesExpress(table, rotation, gameTypeCode)) {
        settings.setText(key, QString());
        return;
    }
    if (settings.isChecked(tableText(map.check)))
        rotation.append({mapName(map).toString(), gameTypeCode});
    else
        rotation.removeMap(mapName(map));
    settings.setText(key, rotation.text());
}

void followGameTypeChoice(const ConfigTable &table, SettingsAccess &settings, const QString &formerCode)
{
    const QString key = tableText(kRotationKey);
    const QString text = settings.text(key);
    // The text is dropped only when it matched the boxes under the former game type, so the boxes
    // now play the new one; otherwise the text keeps its own game types.
    if (!text.isEmpty() && checkBoxesExpress(table, MapRotation::fromText(text), formerCode))
        settings.setText(key, QString());
}

QStringList rotationNotes(const Title &title, const MapRotation &rotation)
{
    QStringList notes;
    const auto note = [&notes](const QString &text) {
        // Identical notes are kept once, so a map listed twice yields a single note.
        if (!notes.contains(text))
            notes.append(text);
    };
    for (const RotationEntry &entry : rotation.entries()) {
        if (!isStockMap(title, entry.map))
            note(QStringLiteral("%1 is not a stock map of this title: every player needs it installed").arg(entry.map));
        if (entry.gameType && !gameTypeByCode(title.config, *entry.gameType))
            note(QStringLiteral("%1 is not a game type of this title: the server needs its game-type scripts "
                                "installed")
                     .arg(*entry.gameType));
    }
    return notes;
}

} // namespace tarnex
