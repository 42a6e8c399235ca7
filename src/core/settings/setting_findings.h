#pragma once

#include "core/settings/settings_access.h"
#include "core/titles/title.h"
#include "core/settings/value_rules.h"

#include <QList>
#include <QString>

namespace tarnex {

// A finding of the value rules on the value one control holds.
struct SettingFinding {
    QString control;  // the box that holds the value
    QString variable; // the console variable its line sets
    QString value;    // the value as typed
    Finding finding;
};

// What the server will misread in the settings of a title: the findings of
// every text box that a set line reads (a password box also when it holds
// the tool's built-in password), in the order of the file's lines, then the
// private slots against the player slots.
QList<SettingFinding> settingFindings(const Title &title, const SettingsAccess &settings);

} // namespace tarnex
