#pragma once

#include "core/engine/config_text.h"
#include "core/engine/server_numbers.h"
#include "core/values/value_forms.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace tarnex {

// What the game's dedicated server will make of a value that a config file
// writes as typed: the findings a window or the command line shows so that
// the admin can fix the value before the server misreads it. Saving is not
// affected; the file still holds every value as typed.

enum class Severity {
    BreaksFile,      // the line does not set what it shows, or runs something else
    ReadDifferently, // the line sets the value, but the server reads it as another
    Unsafe,          // the server reads the value as shown, and it leaves the server open
};

// Which rule a finding comes from.
enum class Problem {
    LineBreak,
    NullCharacter,
    DoubleQuote,
    Semicolon,
    LineComment,
    BlockComment,
    BlanksOutsideQuotes,
    AccentsOutsideQuotes,
    NothingOutsideQuotes,
    TooLong,
    LineCut,
    NotInCodePage,
    NotWholeNumber,
    NotDecimalNumber,
    OutOfRange,
    NotAnAddress,
    MorePrivateThanPlayers,
    RotationSkipsWords,
    RotationEndsWithoutName,
    EmptyRotation,
    UnknownMode,
    BuiltInPassword,
};

struct Finding {
    Problem problem;
    Severity severity;
    QString text; // one sentence: what the server will do, and how to fix it
};

// The numbers a setting of a number content takes: whole numbers from
// `lowest` to `highest`, or with `decimals` any number from `lowest` up.
struct NumberRange {
    qint64 lowest;
    std::optional<qint64> highest;
    bool decimals;
};

// The numbers a setting of `content` takes; none for a setting that is no
// number (a flag, 0 or 1, is none either).
std::optional<NumberRange> numberRange(Content content);

// The most characters of a value that the server keeps on the set line of
// `variable` in the given form.
qsizetype longestValue(QStringView variable, ValueForm form);

// The start of a value that the server reads of its set line in `form`, in
// the file's `encoding`: none when it reads the whole value.
std::optional<QString> valueReadOfLongLine(QStringView variable, QStringView value, ValueForm form,
                                           TextEncoding encoding = TextEncoding::Windows1252);

// What a setting loses where the server cuts its line at the length limit:
// `written` is the value as the line writes it, `read` the start of it that
// the server keeps. A map rotation (`isRotation`) loses entries, any other
// value characters. The limit is in characters of a Windows-1252 file, in
// bytes of a UTF-8 one. `ownLine`: the command is alone on its line, which
// the sentence names; else it names the command.
Finding lineCutFinding(QStringView written, QStringView read, bool isRotation, TextEncoding encoding,
                       bool ownLine = true);

// The findings for the value of `variable`, in the order of the rules, as
// a file in `encoding` holds it: a new file and a Windows-1252 file write a
// character the code page lacks as '?', a UTF-8 file keeps every character,
// and the server's line limit counts the bytes of the one or the other.
QList<Finding> valueFindings(QStringView variable, QStringView value, ValueForm form, Content content,
                             TextEncoding encoding = TextEncoding::Windows1252);

// Private slots must not outnumber the player slots; both are read the
// server's way.
std::optional<Finding> privateSlotsFinding(QStringView players, QStringView privateSlots);

// What the server will make of a map rotation: words it skips, a last
// "gametype" or "map" with nothing after it, and an empty rotation while the
// file runs map_rotate (`rotates`).
QList<Finding> rotationFindings(QStringView rotation, bool rotates);

// A password that is the tool's built-in one, the same in every copy of the
// tool, is no secret.
std::optional<Finding> builtInPasswordFinding(QStringView password, QStringView builtIn);

// One finding as the admin reads it, in a window or on the command line:
//     Server Host Name (sv_hostname): "x": <sentence>
// A trailing colon of the label is dropped.
QString findingMessage(QStringView label, QStringView variable, QStringView value, const Finding &finding);
// The same without the label: "NAME: "VALUE": TEXT", as the command line
// prints it.
QString findingMessage(QStringView variable, QStringView value, const Finding &finding);

} // namespace tarnex
