#pragma once

#include "core/settings_access.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Helpers shared by the second-title tests.
namespace tarnex::second_title::testing {

// The bytes of a file in the fixtures folder.
QByteArray fixture(const QString &name);

// The lines of a config file without their CR LF; empty when some line does
// not end with CR LF, when a bare CR or LF stands inside a line, or when
// anything follows the last line end.
QList<QByteArray> configLines(const QByteArray &file);

// Line n (1-based) of a config file without its CR LF; "<no line n>" when
// the file is shorter.
QByteArray lineAt(const QByteArray &file, int n);

// The same file with line n (1-based) replaced.
QByteArray withLine(const QByteArray &file, int n, const QByteArray &line);

// The first n lines of a file, each with its CR LF.
QByteArray firstLines(const QByteArray &file, int n);

// Settings holding the window's defaults, as its load handler puts them.
SettingsMap defaultSettings();

// Applies one edit "Control=value": a check box takes "1" or "0", a text box
// or combo box takes the text after the first "=".
void applyEdit(SettingsAccess &settings, const QString &edit);

} // namespace tarnex::second_title::testing
