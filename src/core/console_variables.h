#pragma once

#include <QString>
#include <QStringView>

namespace tarnex {

// What a console variable of either title's config does, in a few words
// ("most players the server accepts"). Every variable that a config table
// sets has its meaning.
QString variableMeaning(QStringView variable);

} // namespace tarnex
