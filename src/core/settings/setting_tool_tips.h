#pragma once

#include "core/titles/title.h"

#include <QHash>
#include <QString>

namespace tarnex {

// The tooltip of every setting control of a title, by control name: the
// console variable the control sets and what that does, in a few words
// ("sv_maxclients: most players the server accepts").
QHash<QString, QString> settingToolTips(const Title &title);

} // namespace tarnex
