#pragma once

#include "config_table.h"

#include <QHash>
#include <QString>

namespace tarnex {

// The tooltip of every setting control that a config table reads, by control
// name: the console variable the control sets and what that does, in a few
// words ("sv_maxclients: most players the server accepts").
QHash<QString, QString> settingToolTips(const ConfigTable &table);

} // namespace tarnex
