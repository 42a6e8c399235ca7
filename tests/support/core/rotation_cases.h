#pragma once

#include "core/engine/map_rotation.h"
#include "core/titles/config_table.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tarnex::testing {

// A map rotation as admins write them, and its entries as the server plays
// them: "sd:mp_toujane", "-:mp_decoy" for a map that keeps the running game
// type.
struct RotationCase {
    const char *name;
    QString text;
    QStringList entries;
};

// Stock, reordered, mixed game types, no game type, custom maps, a map
// twice, upper case, extra blanks and tabs, empty.
QList<RotationCase> rotationCases();

// The entries of a rotation in the form of RotationCase::entries, `none`
// standing for the game type of an entry that keeps the running one.
QStringList entriesOf(const MapRotation &rotation, const QString &none = QStringLiteral("-"));

// A rotation of a busy server: `entries` entries "gametype CODE map NAME",
// joined by one blank, going round the title's stock maps and game types.
// 65 of the second title's make a line far longer than the server reads.
QString stockRotation(const ConfigTable &table, qsizetype entries);

// What a rotation loses when the server plays `played` of `whole`, as a
// finding names it: "the rotation loses its last N entries (FIRST … LAST)",
// from the first entry that the server does not play as written.
QString rotationLoss(const QString &whole, const QString &played);

} // namespace tarnex::testing
