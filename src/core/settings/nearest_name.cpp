/*
 * Picks, from a list of names, the one closest to a given name by edit distance with case ignored,
 * so a mistyped variable can be matched to a known one.
 */
#include "core/settings/nearest_name.h"

#include <algorithm>
#include <vector>

namespace tarnex {

qsizetype nameDistance(QStringView a, QStringView b)
{
    const QString left = a.toString().toLower();
    const QString right = b.toString().toLower();
    // One row of the table of distances between the prefixes, at a time.
    std::vector<qsizetype> row(right.size() + 1);
    for (qsizetype j = 0; j <= right.size(); ++j)
        row[j] = j;
    // Each pass turns row into the distances from left's first i letters to every prefix of right,
    // while diagonal keeps the previous row's value at j-1. For example, "maxping" against
    // "maxpong" needs one change, giving distance 1.
    for (qsizetype i = 1; i <= left.size(); ++i) {
        qsizetype diagonal = row[0];
        row[0] = i;
        for (qsizetype j = 1; j <= right.size(); ++j) {
            const qsizetype above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (left[i - 1] == right[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[right.size()];
}

QString nearestName(QStringView name, const QStringList &names)
{
    QString nearest;
    qsizetype nearestDistance = -1;
    // Only a strictly smaller distance replaces the current pick, so the first of equals wins; -1
    // marks that nothing is picked yet.
    for (const QString &candidate : names) {
        const qsizetype distance = nameDistance(name, candidate);
        if (nearestDistance < 0 || distance < nearestDistance) {
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    return nearest;
}

} // namespace tarnex
