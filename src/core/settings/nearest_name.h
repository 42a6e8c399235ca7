#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace tarnex {

// How many letters must be added, dropped or changed to turn one name into
// the other, case ignored.
qsizetype nameDistance(QStringView a, QStringView b);

// The name of `names` nearest to `name` by nameDistance (the first of equals);
// empty when `names` is.
QString nearestName(QStringView name, const QStringList &names);

} // namespace tarnex
