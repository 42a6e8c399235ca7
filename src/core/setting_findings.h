#pragma once

#include "core/settings_access.h"
#include "core/title.h"
#include "core/value_rules.h"

#include <QList>
#include <QString>

namespace tarnex {

// What a setting's text means to the server: a number, a port, a count of
// player slots, an address, or plain text.
Content valueContent(const Binding &binding);

// One finding of the value rules on the value that a setting holds.
struct SettingFinding {
    const Binding *binding;
    QString value;
    Finding finding;
};

// The findings on every typed value of a title's settings (the text boxes;
// check boxes, codes and the rotation are written by the tool itself), in the
// order of the file's lines, and on the private slots against the players.
QList<SettingFinding> settingFindings(const Title &title, const SettingsAccess &settings);

// "NAME: "value": what happens", one line as a script reads it.
QString findingLine(const SettingFinding &found);

} // namespace tarnex
