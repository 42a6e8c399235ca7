#pragma once

#include "core/settings_access.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// Helpers shared by the first-title tests.
namespace tarnex::first_title::testing {

// The bytes of a file in the fixtures folder.
QByteArray fixture(const char *name);

// The lines of a config file without their line ends.
QList<QByteArray> linesOf(const QByteArray &bytes);

// Applies edits such as "Text6=", "Check23=1" or "Check24..35=0" (a run of
// check boxes): a check box takes "1" or "0", a text box or the game-type
// list takes the text after the first "=".
void apply(SettingsAccess &settings, const QStringList &edits);

} // namespace tarnex::first_title::testing
