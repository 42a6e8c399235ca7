/*
 * Supplies map rotation data for tests: a table of rotation texts with the entries each is
 * expected to play, a builder of long stock rotations from a title's tables, and a message naming
 * what a shortened rotation loses. entriesOf turns parsed entries into "type:map" strings that
 * compare directly with the table.
 */
#include "rotation_cases.h"

#include "core/table_text.h"

namespace tarnex::testing {

QList<RotationCase> rotationCases()
{
    // A game type holds only for the map after it, so "gametype re map mp_depot map mp_ship" gives
    // "-:mp_ship"; of two game types in a row, the later one counts.
    return {
        {"stock, as the windows write it", QStringLiteral("gametype ctf map mp_brecourt gametype ctf map mp_carentan "),
         {"ctf:mp_brecourt", "ctf:mp_carentan"}},
        {"reordered", QStringLiteral("gametype sd map mp_toujane gametype sd map mp_carentan"),
         {"sd:mp_toujane", "sd:mp_carentan"}},
        {"mixed game types",
         QStringLiteral("gametype dm map mp_brecourt gametype sd map mp_carentan gametype ctf map mp_toujane"),
         {"dm:mp_brecourt", "sd:mp_carentan", "ctf:mp_toujane"}},
        {"no game type", QStringLiteral("map mp_toujane map mp_decoy"), {"-:mp_toujane", "-:mp_decoy"}},
        {"one game type before its maps", QStringLiteral("gametype re map mp_depot map mp_ship"),
         {"re:mp_depot", "-:mp_ship"}},
        {"custom maps and game types",
         QStringLiteral("gametype tdm map mp_custom_1 gametype ctfb map mp_harbor_night gametype sd map mp_toujane"),
         {"tdm:mp_custom_1", "ctfb:mp_harbor_night", "sd:mp_toujane"}},
        {"the same map twice", QStringLiteral("gametype sd map mp_toujane gametype dm map mp_toujane"),
         {"sd:mp_toujane", "dm:mp_toujane"}},
        {"upper case", QStringLiteral("GAMETYPE SD MAP MP_TOUJANE GameType Dm Map mp_Decoy"),
         {"SD:MP_TOUJANE", "Dm:mp_Decoy"}},
        {"extra blanks and tabs", QStringLiteral("  gametype   sd    map mp_toujane\t\tgametype dm map  mp_decoy   "),
         {"sd:mp_toujane", "dm:mp_decoy"}},
        {"a game type named twice", QStringLiteral("gametype sd gametype hq map mp_toujane"), {"hq:mp_toujane"}},
        {"empty", QString(), {}},
        {"blanks only", QStringLiteral("   "), {}},
    };
}

QString stockRotation(const ConfigTable &table, qsizetype entries)
{
    QStringList written;
    for (qsizetype i = 0; i < entries; ++i) {
        // Indexes wrap by modulo, so both tables must be non-empty; with 3 game types and 4 maps,
        // entry 4 pairs game type 1 with map 0.
        const NamedCode &gameType = table.gameTypes[std::size_t(i) % table.gameTypes.size()];
        const MapRow &map = table.maps[std::size_t(i) % table.maps.size()];
        written.append(QStringLiteral("gametype %1 map %2").arg(tableText(gameType.code), mapName(map)));
    }
    return written.join(u' ');
}

QString rotationLoss(const QString &whole, const QString &played)
{
    const QList<RotationEntry> written = MapRotation::fromText(whole).entries();
    const QList<RotationEntry> read = MapRotation::fromText(played).entries();
    qsizetype same = 0;
    // Counts the entries both rotations share from the start. With 5 written and the first 3
    // played as written, same is 3 and lost is 2, and the message names the maps of entries 3 and
    // 4.
    while (same < read.size() && same < written.size() && read[same] == written[same])
        ++same;
    const qsizetype lost = written.size() - same;
    if (lost == 1)
        return QStringLiteral("the rotation loses its last entry (%1)").arg(written.last().map);
    return QStringLiteral("the rotation loses its last %1 entries (%2 \u2026 %3)")
        .arg(QString::number(lost), written[same].map, written.last().map);
}

QStringList entriesOf(const MapRotation &rotation, const QString &none)
{
    QStringList entries;
    for (const RotationEntry &entry : rotation.entries())
        entries.append(entry.gameType.value_or(none) + u':' + entry.map);
    return entries;
}

} // namespace tarnex::testing
