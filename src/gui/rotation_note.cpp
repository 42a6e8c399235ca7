/*
 * Turns a rotation's text into one paragraph: how many entries it has, which distinct maps are not
 * stock maps of the title, and a pointer to Edit Rotation. At most four such maps are named and
 * the rest are counted.
 */
#include "gui/rotation_note.h"

#include "core/engine/map_rotation.h"
#include "core/titles/title_evidence.h"

#include <QStringList>

namespace tarnex {

namespace {

// The most maps the note names; past them it counts.
constexpr qsizetype kNamedMaps = 4;

} // namespace

QString rotationNote(const Title &title, const QString &rotationText)
{
    if (rotationText.isEmpty())
        return {};
    const MapRotation rotation = MapRotation::fromText(rotationText);
    QStringList notStock;
    for (const RotationEntry &entry : rotation.entries()) {
        // The comparison ignores case, so each map is named once under the first spelling met:
        // mp_a followed by MP_A names only mp_a.
        if (!isStockMap(title, entry.map) && !notStock.contains(entry.map, Qt::CaseInsensitive))
            notStock.append(entry.map);
    }
    // A rotation of one entry gets the singular wording, and any other size gets the plural one
    // with the count filled in.
    QString note = rotation.size() == 1
                       ? QStringLiteral("The rotation holds 1 entry, more than the map boxes show.")
                       : QStringLiteral("The rotation holds %1 entries, more than the map boxes show.")
                             .arg(rotation.size());
    if (!notStock.isEmpty()) {
        QStringList named = notStock.mid(0, kNamedMaps);
        // Six such maps, for example, give the first four names and then "2 more".
        if (notStock.size() > kNamedMaps)
            named.append(QStringLiteral("%1 more").arg(notStock.size() - kNamedMaps));
        note += QStringLiteral(" Not stock maps, which every player needs installed: %1.")
                    .arg(named.join(QLatin1String(", ")));
    }
    return note + QStringLiteral(" Edit Rotation... shows every entry.");
}

} // namespace tarnex
