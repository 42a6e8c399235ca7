#pragma once

#include "core/engine/config_text.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>
#include <span>

namespace tarnex {

// Whether the server ends an unquoted word at this character: at every byte
// up to the blank and, its bytes being signed, at every byte above 0x7F. In
// both code pages a character above 0x7F is made only of such bytes.
inline bool separatesWords(QChar c)
{
    return c.unicode() <= u' ' || c.unicode() >= 0x80;
}

// "set", "seta", "sets" or "setu", in any case: the commands that set a
// console variable.
bool isSetCommand(QStringView word);

// Whether two names are one to the server: the letters A to Z compared
// without regard to case, every other character exactly.
bool sameName(QStringView a, QStringView b);

// A name with the letters A to Z in lower case and every other character as
// it stands: one key for every spelling the server takes as the same name.
QString foldedName(QStringView name);

// A hash of a name that is the same for every spelling sameName takes as
// one, made without a copy of the name.
size_t caselessHash(QStringView name);

// The hash and the equality of a table keyed by names as the server
// compares them; a QStringView finds its entry without a QString made.
struct CaselessHash {
    using is_transparent = void;
    size_t operator()(QStringView name) const { return caselessHash(name); }
};
struct SameName {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const { return sameName(a, b); }
};

// Whether a name given for a console variable is one this tool writes: one
// or more ASCII letters, digits and '_'. Any other character could end the
// command, start a comment, split the name into words or fold into another
// name, so that the server would set another variable or run a command.
bool isVariableName(QStringView name);

// Whether the server runs a command by this name (any case). A command goes
// before a variable of the same name, so a bare "NAME VALUE" never sets one.
bool isServerCommand(QStringView word);

// Whether a command by this name (any case) starts, restarts or rotates a
// map: a setting read when the map starts must come before it.
bool startsMap(QStringView word);

// The longest command the server executes, in bytes of the file. The server
// cuts a longer one there, drops the byte after the cut and reads on from
// the byte after that as a new command.
inline constexpr int kMaxCommandBytes = 1023;

// One command as the server executes it, seen in place: its words view the
// config text (or, for a command cut inside a UTF-8 character, a buffer that
// lives only while the command is visited).
struct CommandView {
    int line = 0;            // 1-based line where the command's first word starts
    qsizetype lineStart = 0; // where that line starts in the text
    qsizetype begin = 0;     // where the command's text lies in the text
    qsizetype end = 0;
    std::span<const QStringView> words;
    bool wordsOutliveVisit = true; // false when the words view the short-lived buffer
    bool cutAtLimit = false;       // the command reached kMaxCommandBytes and was cut there
    bool holdsLineEnd = false;     // a line end lies between begin and end (inside a block comment)
};

// Whether c ends a line: CR or LF (CR LF ends one line with two).
inline bool isLineEnd(QChar c)
{
    return c == u'\n' || c == u'\r';
}

// The text of the line that starts at lineStart, without its line end.
QStringView lineTextAt(QStringView text, qsizetype lineStart);

// Splits config text into commands the way the dedicated server does when it
// executes the file, and visits each command that has words, in order:
// - a command ends at a line end (CR LF, LF or CR) or at ';', unless the ';'
//   is inside double quotes or a comment;
// - "//" starts a comment to the line's end, "/*" a block comment to the next
//   "*/", which may be lines further on; the server tells quotes from
//   comments in one pass, so a double quote inside a block comment still
//   counts for where the command ends;
// - a quoted word ends at the next double quote or at the command's end (no
//   escapes); an unquoted word ends at a blank, a control character, any
//   character above 0x7F (the server's bytes are signed), a double quote,
//   "//" or "/*".
// encoding gives the bytes each character takes in the file, for the
// command-length limit.
using CommandVisitor = std::function<void(const CommandView &command)>;
void visitConsoleCommands(QStringView text, TextEncoding encoding, const CommandVisitor &visit);

// The last place at or before position where a line starts and the server
// starts a command: no block comment runs into that line. Lines put there are
// read as commands of their own, before everything that follows. 0 at the
// least, the start of the text.
qsizetype lastCommandLineStart(QStringView text, qsizetype position, TextEncoding encoding);

// Where the command that starts at `begin` ends as the server splits it: at
// the ';' or line end that ends it, at the '/' of the "*/" that closes a block
// comment and ends it, or at the end of the text; where the length limit
// cuts it.
qsizetype commandEndFrom(QStringView text, qsizetype begin, TextEncoding encoding);

// Visits the command that starts at `begin` as the server would split it if
// it had no length limit: what a command cut at the limit was written to do.
// Its line is not counted (0); it visits nothing when the command has no words.
void visitUncutCommand(QStringView text, qsizetype begin, TextEncoding encoding, const CommandVisitor &visit);

// Whether the server knows a console variable by that name (any case).
using KnownVariable = std::function<bool(QStringView name)>;

// The setting that a command's words make: "set", "seta", "sets" or "setu"
// NAME VALUE..., or NAME VALUE... when isKnown(NAME). The value is the words
// after the name joined by one blank. Anything else, including "set NAME" and
// a bare "NAME", which only print the variable, sets nothing: nullopt.
struct SettingWords {
    QStringView variable;
    std::span<const QStringView> valueWords; // at least one
};
std::optional<SettingWords> settingIn(std::span<const QStringView> words, const KnownVariable &isKnown);

// The value that setting words give: the words joined by one blank.
QString joinedValue(std::span<const QStringView> valueWords);

} // namespace tarnex
