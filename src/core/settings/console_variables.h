#pragma once

#include "core/settings/value_rules.h"

#include <QString>
#include <QStringView>

namespace tarnex {

// What a console variable of either title's config does, in a few words
// ("most players the server accepts"). Every variable that a config table
// sets has its meaning.
QString variableMeaning(QStringView variable);

// What the value of a console variable that a text box holds means to the
// server: free text, an address, a port, player slots, or (every other one) a
// whole number of 0 or more.
Content variableContent(QStringView variable);

// Whether a console variable holds a password: the windows mask its box, and
// show it only on request.
bool isPasswordVariable(QStringView variable);

} // namespace tarnex
