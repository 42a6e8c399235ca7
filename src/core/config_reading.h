#pragma once

#include "core/config_text.h"
#include "core/settings_access.h"
#include "core/title.h"

#include <QList>
#include <QString>

namespace tarnex {

// A line of a config file whose command the tool cannot hold in its settings.
struct UnplacedLine {
    int line = 0;    // 1-based
    QString text;    // the line, without its line end
    QString reason;  // why its command is not held
};

// The settings of a title as a config file sets them: each command that sets
// a console variable of the title puts its value into the control that holds
// it (the last one of a variable wins, as on the server). Commands that set
// nothing the title writes, values that the controls cannot hold, and values
// that a save would write differently are left out and named.
QList<UnplacedLine> readConfigSettings(const Title &title, const ConfigText &text, SettingsAccess &settings);

} // namespace tarnex
