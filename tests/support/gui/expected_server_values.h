#pragma once

#include "core/titles/config_table.h"
#include "gui/config_window.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace tarnex::testing {

// What a window holds for each variable its config names, by lower-case
// variable name, in the file's code page: the values a server that executed
// the saved file must read back.
QHash<QString, QByteArray> expectedServerValues(const ConfigTable &table, const ConfigWindow &window);

} // namespace tarnex::testing
