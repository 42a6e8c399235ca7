#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tarnex::terminal {

// Exit statuses of the command line, as Unix tools give them.
enum Status : int {
    Succeeded = 0,
    Failed = 1,     // a file cannot be read or written, a value is refused, check finds something
    UsageError = 2, // an unknown command, option or setting, a missing argument
};

// Notes whether standard output and standard error were open at start, and
// puts the null device in place of a closed one, so that no file opened later
// takes its place and receives what was meant for the terminal.
void guardStandardStreams();

// Writes bytes to standard output; false when they did not all arrive
// (standard output closed, a full disk, a pipe whose reader has gone).
bool writeOut(const QByteArray &bytes);
bool writeOut(const QString &text);

// Writes a command's result to standard output: Succeeded, or Failed with
// "cannot write to standard output" reported when it did not all arrive.
Status printResult(const QByteArray &bytes);
Status printResult(const QString &text);

// Text from a file or an argument as the terminal may show it: each control
// character (ESC, BEL, a carriage return, ...) written as \xHH, so that a
// file cannot move the cursor, change colours or ring the bell. A line end
// and a tab stay when keepLineEnds.
QString printable(QStringView text, bool keepLineEnds = false);

// Writes a JSON document to standard output as printResult does, with DEL
// and the C1 controls (U+0080 to U+009F: U+009B opens an escape sequence
// as ESC [ does) escaped as \u00HH, as the JSON writer escapes those below
// U+0020: a script reads the same strings, a terminal shows no control.
Status printJson(const QByteArray &json);

// "tarnex-config: error: ...", "tarnex-config: warning: ..." and
// "tarnex-config: hint: ..." on standard error, one line each; warnings and
// hints only while they are shown (--quiet hides them), errors always. The
// message is printed printable().
void error(const QString &message);
void warning(const QString &message);
void hint(const QString &message);
void setWarningsShown(bool shown);
bool warningsAreShown();
// Every warning given so far, shown or not, in order: a report that lists
// its warnings (write --json) takes them from here.
const QStringList &givenWarnings();

// Reads standard input to its end, or to one byte past the longest config
// file (so that an endless input is refused as a file that long is); false
// when it cannot be read.
bool readIn(QByteArray &bytes);

// Whether the name is another name of standard output when that is no
// regular file (/dev/stdout, /dev/fd/1 or /proc/self/fd/1 to a pipe or a
// terminal): written to as "-" is, not replaced as a file.
bool isStandardOutput(const QString &name);

} // namespace tarnex::terminal
