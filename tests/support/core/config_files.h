#pragma once

#include "core/document/config_reader.h"
#include "core/document/config_writer.h"
#include "core/titles/title.h"
#include "core/values/settings_access.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Config files and settings of either title, for the tests of both.
namespace tarnex::testing {

class RandomText;

// The folder name of a title's files among the fixtures: "first_title",
// "second_title".
QString titleFolder(const Title &title);

// The bytes of a title's fixture file, or "<missing fixture ...>".
QByteArray fixture(const Title &title, const QString &name);

// The lines of a config file without their CR LF; empty when some line does
// not end with CR LF, when a bare CR or LF stands inside a line, or when
// anything follows the last line end.
QList<QByteArray> configLines(const QByteArray &file);

// Line n (1-based) of a config file without its CR LF; "<no line n>" when
// the file is shorter.
QByteArray lineAt(const QByteArray &file, int n);

// The line (1-based) of a title's config that sets a console variable (its
// name in any case), as every file from the title's table has it, weapons
// included; 0 when the table sets no such variable. Tests name a line by
// its variable so that a line added to the table moves no test.
int lineOf(const Title &title, QStringView variable);

// How many lines a save writes before it runs a step of the title's table
// (the max-rate computation, which may stop the lines there).
int linesBeforeStep(const Title &title, LineKind step);

// The same file with line n (1-based) replaced.
QByteArray withLine(const QByteArray &file, int n, const QByteArray &line);

// The first n lines of a file, each with its CR LF.
QByteArray firstLines(const QByteArray &file, int n);

// Settings holding a title's defaults, as its window's load handler puts
// them.
SettingsMap defaultSettings(const Title &title);

// Applies one edit: "Text6=12000" gives a text box or combo box the text
// after the first "="; "Check23=1" checks and "Check23=0" clears a check box;
// "Check24..35=0" does so for a run of check boxes.
void applyEdit(SettingsAccess &settings, const QString &edit);
void applyEdits(SettingsAccess &settings, const QStringList &edits);

// Gives every setting that a title's bindings name a random value a config
// file can carry back: texts from `random`, check boxes, maps of the
// rotation, a game type and a voice quality from the title's lists.
void randomState(const Title &title, SettingsAccess &settings, RandomText &random);

// The whole file that SAVE writes from a title's settings, header included.
// Warns when the lines stop early, at a max-rate computation that fails.
QByteArray savedBytes(const Title &title, SettingsAccess &settings, RememberedValues &remembered);

// The file a title's window saves after the edits (see applyEdit) to its
// defaults.
QByteArray savedWithEdits(const Title &title, const QStringList &edits);

// What a title's window holds after reading a file into its defaults, as the
// file that SAVE then writes.
QByteArray savedAfterReading(const Title &title, const ConfigReading &reading);

// A row for each of the five bytes that Windows-1252 leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D), in a column "byte" of type char.
void addUndefinedByteRows();

} // namespace tarnex::testing
