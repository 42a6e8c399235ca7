#pragma once

#include "core/engine/config_lines.h"
#include "core/titles/config_table.h"

#include <QString>
#include <QStringView>

namespace tarnex {

// One line of a title's config after the header, as the writer walks its
// table: a comment, a set line (its prefix), an empty line, or a step that
// runs between lines. The lines of the weapon table name their weapon.
struct LayoutLine {
    LineKind kind;                     // Comment, Quoted, Bare, Empty or a step
    QStringView text;                  // a comment's text, a set line's prefix
    const LineRow *row = nullptr;      // a row of the table's lines
    const WeaponRow *weapon = nullptr; // a weapon's comment or set line, or its group's heading
    bool groupHeading = false;         // the group line or the hyphen line before a group's first weapon
};

// Calls visit(line) for each line of the table after the header and each
// step, in the order of the file; stops at the first visit that gives false.
// Gives whether it reached the end.
template <typename Visit>
bool visitLayout(const ConfigTable &table, Visit &&visit)
{
    for (const LineRow &row : table.lines) {
        if (row.line != LineKind::WeaponLines) {
            if (!visit(LayoutLine{row.line, row.text ? QStringView(row.text) : QStringView(), &row}))
                return false;
            continue;
        }
        const char16_t *group = nullptr;
        for (const WeaponRow &weapon : table.weapons) {
            if (weapon.group && (!group || QStringView(group) != QStringView(weapon.group))) {
                if (!visit(LayoutLine{LineKind::Comment, weapon.group, nullptr, &weapon, true})
                    || !visit(LayoutLine{LineKind::Comment, u"// ----------------", nullptr, &weapon, true}))
                    return false;
            }
            group = weapon.group;
            if (weapon.comment && !visit(LayoutLine{LineKind::Comment, weapon.comment, nullptr, &weapon}))
                return false;
            if (!visit(LayoutLine{LineKind::Quoted, weapon.prefix, nullptr, &weapon}))
                return false;
        }
    }
    return true;
}

// The console variable that a set line of the layout sets.
inline QString variableOf(const LayoutLine &line)
{
    return variableName(line.row ? line.row->text : line.weapon->prefix);
}

// The table with its line count: the header and every line that
// visitLayout gives (steps are no lines).
ConfigTable withLineCount(ConfigTable table);

} // namespace tarnex
