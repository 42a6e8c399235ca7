/*
 * Turns each control row of a layout into one text line of its name, its container and four place
 * numbers, in the layout's row order.
 */
#include "support/gui/layout_places.h"

#include "core/table_text.h"

namespace tarnex::testing {

QStringList placesOf(const WindowLayout &layout)
{
    QStringList places;
    for (const ControlRow &row : layout.controls) {
        // A row with no container prints "-" in the container's place.
        places << QStringLiteral("%1 %2 %3 %4 %5 %6")
                      .arg(tableText(row.name), row.container ? tableText(row.container) : u"-"_qs)
                      .arg(row.left).arg(row.top).arg(row.width).arg(row.height);
    }
    return places;
}

} // namespace tarnex::testing
