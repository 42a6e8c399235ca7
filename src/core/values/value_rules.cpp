/*
 * Works out what the game server will read from a value that the config file writes as `set NAME
 * value`, and turns each difference from what was typed into a Finding with a sentence for the
 * admin. valueFindings builds one Subject per value, then runs every Rule of kRules against it in
 * table order, so one value can collect several findings. The Subject holds the text as the file
 * writes it in its encoding, how much of it fits under the line limit, the server's reading of
 * that part and the numbers taken from it. Separate functions cover a line already cut at the
 * limit, private against player slots, map rotations and the built-in password. kRanges feeds both
 * numberRange and the range rules, so changing a bound there changes both.
 */
#include "core/values/value_rules.h"

#include "core/engine/byte_positions.h"
#include "core/engine/config_lines.h"
#include "core/engine/console_commands.h"
#include "core/engine/encoding.h"
#include "core/engine/map_rotation.h"
#include "core/engine/server_numbers.h"
#include "core/message_text.h"
#include "core/values/numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tarnex {
namespace {

// Held as qint64 so that a typed number above the qint32 range still compares against it without
// wrapping.
constexpr qint64 kLargestWholeNumber = std::numeric_limits<qint32>::max(); // what the server's int holds
constexpr qint64 kMostSlots = 64;
constexpr qint64 kLargestPort = 65535;

// The value as the file holds it, one character per byte: line breaks
// written as blanks, characters outside Windows-1252 written as '?'.
QString writtenText(QStringView value, TextEncoding encoding)
{
    // A UTF-8 file keeps every character, so only line breaks change.
    if (encoding == TextEncoding::Utf8)
        return withoutLineBreaks(value);
    // The round trip through the code page gives exactly the characters a reader of the file gets
    // back, which is what NotInCodePage compares against the typed value.
    return fromWindows1252(toWindows1252(withoutLineBreaks(value)));
}

// How many characters of a written value fit in `bytes` bytes of the file:
// one byte a character in Windows-1252, one to four in UTF-8, where a
// character outside the Basic Multilingual Plane is never split.
qsizetype charactersInBytes(QStringView written, qsizetype bytes, TextEncoding encoding)
{
    // One byte per character here, so the count is a plain cut: 300 characters under a 250-byte
    // limit keep 250.
    if (encoding == TextEncoding::Windows1252)
        return std::min(written.size(), bytes);
    qsizetype used = 0;
    qsizetype i = 0;
    while (i < written.size()) {
        // A surrogate pair is measured as one unit so that it is never split; a lone surrogate is
        // measured by itself.
        const bool pair = written[i].isHighSurrogate() && i + 1 < written.size() && written[i + 1].isLowSurrogate();
        const qsizetype width = pair ? 2 : 1;
        const qsizetype size = encodedLength(written.sliced(i, width), encoding);
        // Stops at the first character that would pass the limit. With 5 bytes, "aé€" keeps "a"
        // (1) and "é" (2, used 3); "€" needs 3 more, so 2 is returned.
        if (used + size > bytes)
            break;
        used += size;
        i += width;
    }
    // The result counts UTF-16 units, not characters, so a pair counts 2; this matches the size of
    // `written` that callers compare it with.
    return i;
}

// Digits with an optional point and decimals, an optional sign before them,
// nothing else: the way to type a decimal number.
bool isDecimalNumberText(QStringView text)
{
    if (text.startsWith(u'-') || text.startsWith(u'+'))
        text = text.mid(1);
    // After any sign, this gives the position just past the leading digits; a text of digits alone
    // needs at least one of them, so "-" and "" fail.
    const qsizetype whole = skipDigits(text, 0);
    if (whole == text.size())
        return whole > 0;
    if (text[whole] != u'.')
        return false;
    const qsizetype decimals = skipDigits(text, whole + 1);
    // A digit is needed on at least one side of the point: "5." and ".5" pass, "." fails, "2.5x"
    // fails.
    return decimals == text.size() && (whole > 0 || decimals > whole + 1);
}

// A float as the admin reads it: "2.5", "0", "-0.25".
QString decimalText(float number)
{
    // Six significant digits, in 'g' form: 2.5 gives "2.5", and 10000000 gives "1e+07".
    return QString::number(double(number), 'g', 6);
}

// Where the command of a value without quotes ends: at a semicolon or at the
// start of a comment.
qsizetype bareCommandEnd(QStringView written)
{
    for (qsizetype i = 0; i < written.size(); ++i) {
        if (written[i] == u';')
            return i;
        if (written[i] == u'/' && i + 1 < written.size() && (written[i + 1] == u'/' || written[i + 1] == u'*'))
            return i;
    }
    return written.size();
}

// What a server sets from a value without quotes: the words of its command,
// joined with single blanks.
QString bareReading(QStringView written)
{
    // Only the part before the command's end is split into words, so "a; b" reads as "a".
    return joinedValue(rotationWords(written.left(bareCommandEnd(written))));
}

// An optional sign and digits, nothing else.
bool isWholeNumberText(QStringView text)
{
    if (text.startsWith(u'-') || text.startsWith(u'+'))
        text = text.mid(1);
    // The check comes after the sign is stripped, so "+" or "-" alone is rejected; "1.0" fails on
    // the point in the loop below.
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!isAsciiDigit(c))
            return false;
    }
    return true;
}

// The whole numbers a setting may hold, by what the setting means.
struct Range {
    Content content;
    qint64 lowest;
    qint64 highest;
    const char *what; // the range in words, %1 and %2 its ends
};

// Flag has an entry so that its 0 to 1 bound is checked and numeric() holds for it; Text,
// DecimalNumber, Address and Password have none, and rangeOf gives null for them.
constexpr std::array kRanges = {
    Range{Content::WholeNumber, 0, kLargestWholeNumber, "This setting goes from %1 to %2"},
    Range{Content::Port, 1, kLargestPort, "A port goes from %1 to %2"},
    Range{Content::PlayerSlots, 0, kMostSlots, "The server has room for %1 to %2 slots"},
    Range{Content::Flag, 0, 1, "This setting is %1 (off) or %2 (on)"},
};

// The range of a whole-number setting; none for other settings.
const Range *rangeOf(Content content)
{
    for (const Range &range : kRanges) {
        if (range.content == content)
            return &range;
    }
    return nullptr;
}

} // namespace

std::optional<NumberRange> numberRange(Content content)
{
    // A decimal setting has a floor of 0, no ceiling, and allows decimals.
    if (content == Content::DecimalNumber)
        return NumberRange{0, std::nullopt, true};
    const Range *range = rangeOf(content);
    // Flag is in kRanges but is reported as no number, as the header's declaration states.
    if (!range || content == Content::Flag)
        return std::nullopt;
    return NumberRange{range->lowest, range->highest, false};
}

namespace {

// Everything the rules look at, worked out once per value.
struct Subject {
    // The value as given, line breaks and all; the rules for line breaks, the null character and
    // quotes look here, because `written` has lost some of that.
    QStringView typed;
    ValueForm form;
    Content content;
    QString written;  // as the file holds it
    QString reading;  // what the server sets
    qsizetype longest;  // the most bytes of the value that the line keeps
    qsizetype kept;     // the characters of `written` that fit in them
    qint64 number;    // the whole number at the start of the reading, as typed
    qint32 read;      // the whole number the server reads
    float decimal;    // the decimal number the server reads

    bool bare() const { return form == ValueForm::Bare; }
    // True for WholeNumber, Port, PlayerSlots and Flag, the contents that kRanges lists.
    bool numeric() const { return rangeOf(content) != nullptr; }
};

// Four decimal numbers from 0 to 255 with no leading zeros (a leading zero
// would make the address octal to the system's address reader).
enum class QuadShape { NotNumbers, Valid, NumbersOutOfRange };

QuadShape dottedQuadShape(QStringView text)
{
    const QList<QStringView> parts = text.split(u'.');
    // "1.2.3" or "1.2.3.4.5" is no dotted quad at all.
    if (parts.size() != 4)
        return QuadShape::NotNumbers;
    bool inRange = true;
    for (const QStringView part : parts) {
        // More than three digits makes it no quad, so "1000.0.0.1" goes on to the host-name check.
        if (part.isEmpty() || part.size() > 3)
            return QuadShape::NotNumbers;
        for (const QChar c : part) {
            if (!isAsciiDigit(c))
                return QuadShape::NotNumbers;
        }
        if ((part.size() > 1 && part[0] == u'0') || part.toInt() > 255)
            inRange = false;
    }
    return inRange ? QuadShape::Valid : QuadShape::NumbersOutOfRange;
}

// Labels of letters, digits and inner hyphens, 1 to 63 characters each, at
// most 253 in all; the last label is not all digits.
bool isHostName(QStringView text)
{
    // The 253-character cap applies to the whole name, dots included, before any label is split
    // off.
    if (text.isEmpty() || text.size() > 253)
        return false;
    const QList<QStringView> labels = text.split(u'.');
    for (const QStringView label : labels) {
        if (label.isEmpty() || label.size() > 63 || label.startsWith(u'-') || label.endsWith(u'-'))
            return false;
        for (const QChar c : label) {
            // Only ASCII letters count, so a name with accented letters is rejected.
            if (!(isAsciiDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'-'))
                return false;
        }
    }
    bool lastAllDigits = true;
    for (const QChar c : labels.last())
        lastAllDigits = lastAllDigits && isAsciiDigit(c);
    return !lastAllDigits;
}

// One rule: when it applies to a value, and what the admin reads then.
struct Rule {
    Problem problem;
    Severity severity;
    bool (*applies)(const Subject &);
    QString (*sentence)(const Subject &);
};

constexpr Severity kBreaks = Severity::BreaksFile;
constexpr Severity kReads = Severity::ReadDifferently;

// Captureless lambdas convert to the plain function pointers in Rule. Table order is the order of
// the findings, and both OutOfRange rules report the same Problem.
const std::array kRules = {
    Rule{Problem::LineBreak, kBreaks,
         [](const Subject &s) { return s.typed.contains(u'\n') || s.typed.contains(u'\r'); },
         [](const Subject &s) {
             // `reading` already shows the break turned into a blank by writtenText, so the admin
             // sees the value the server will get.
             return QStringLiteral("The line break is written as a blank, so the server sets %1; "
                                   "keep the value on one line.")
                 .arg(quoted(s.reading));
         }},
    Rule{Problem::NullCharacter, kBreaks, [](const Subject &s) { return s.typed.contains(QChar(u'\0')); },
         [](const Subject &) {
             return QStringLiteral("The server stops reading the file at the character of code 0, so it loses "
                                   "the rest of this value and every line after it; remove that character.");
         }},
    Rule{Problem::DoubleQuote, kBreaks, [](const Subject &s) { return s.typed.contains(u'"'); },
         [](const Subject &s) {
             // The cause differs by form, so the sentence does too: bare, the quote opens a quoted
             // word; quoted, it closes the value.
             return s.bare() ? QStringLiteral("The server takes the double quote for the start of a quoted "
                                              "word and sets something else; remove the double quote.")
                             : QStringLiteral("The double quote ends the value early, so the server sets "
                                              "something else and may run the rest of the line as a command; "
                                              "remove the double quote.");
         }},
    Rule{Problem::Semicolon, kBreaks, [](const Subject &s) { return s.bare() && s.typed.contains(u';'); },
         [](const Subject &s) {
             return QStringLiteral("Outside quotes the semicolon ends the command, so the server sets %1 and "
                                   "runs the rest as a command of its own; remove the semicolon.")
                 .arg(quoted(s.reading));
         }},
    Rule{Problem::LineComment, kBreaks, [](const Subject &s) { return s.bare() && s.typed.contains(u"//"); },
         [](const Subject &s) {
             return QStringLiteral("Outside quotes the server takes // for the start of a comment and sets "
                                   "only %1; remove the //.")
                 .arg(quoted(s.reading));
         }},
    Rule{Problem::BlockComment, kBreaks, [](const Subject &s) { return s.bare() && s.typed.contains(u"/*"); },
         [](const Subject &) {
             return QStringLiteral("Outside quotes the server takes /* for the start of a comment that runs "
                                   "over the following lines up to the next */, so this setting and the "
                                   "ones after it are lost; remove the /*.");
         }},
    Rule{Problem::BlanksOutsideQuotes, kBreaks,
         [](const Subject &s) {
             // A bare value that reads as empty is left to NothingOutsideQuotes, so it gets one
             // finding and not two.
             if (!s.bare() || s.reading.isEmpty())
                 return false;
             // Single blanks between words survive; any other blank or
             // control character is lost or becomes a blank.
             const QString &w = s.written;
             for (qsizetype i = 0; i < w.size(); ++i) {
                 // Anything above 0x20 is neither a blank nor a control character.
                 if (w[i].unicode() > 0x20)
                     continue;
                 // A blank counts as single only with a visible character on each side. "a  b"
                 // fails at its first blank, and " a" fails at its start; a tab always fails.
                 const bool single = w[i] == u' ' && i > 0 && i + 1 < w.size() && w[i - 1].unicode() > 0x20
                     && w[i + 1].unicode() > 0x20;
                 if (!single)
                     return true;
             }
             return false;
         },
         [](const Subject &s) {
             return QStringLiteral("Outside quotes the server drops blanks at the ends, turns tabs into "
                                   "blanks and joins the words with single blanks, so it sets %1; remove "
                                   "the extra blanks.")
                 .arg(quoted(s.reading));
         }},
    Rule{Problem::AccentsOutsideQuotes, kBreaks,
         [](const Subject &s) {
             // This looks at `written`, so in a Windows-1252 file a character the code page lacks
             // has already become '?' and is reported by NotInCodePage rather than here.
             return s.bare() && std::any_of(s.written.cbegin(), s.written.cend(),
                                            [](QChar c) { return c.unicode() >= 0x80; });
         },
         [](const Subject &s) {
             return QStringLiteral("Outside quotes the server takes accented letters and symbols for "
                                   "blanks, so it sets %1; use plain letters.")
                 .arg(quoted(s.reading));
         }},
    Rule{Problem::NothingOutsideQuotes, kBreaks, [](const Subject &s) { return s.bare() && s.reading.isEmpty(); },
         [](const Subject &) {
             return QStringLiteral("With no value after the name the server shows the setting instead of "
                                   "setting it, so it keeps its previous value; enter a value.");
         }},
    Rule{Problem::TooLong, kBreaks, [](const Subject &s) { return s.written.size() > s.kept; },
         [](const Subject &s) {
             // `kept` comes from charactersInBytes, so the cut lands where the encoding's limit
             // falls: 260 written and 250 kept asks to shorten by 10.
             return QStringLiteral("The server reads at most %1 characters of a line, so it keeps only the "
                                   "first %2 characters of this value; shorten it by %3.")
                 .arg(kMaxCommandBytes)
                 .arg(s.kept)
                 .arg(s.written.size() - s.kept);
         }},
    Rule{Problem::NotInCodePage, kReads,
         [](const Subject &s) {
             // Every character that the code page lacks adds one '?'.
             return s.written.count(u'?') > s.typed.count(u'?');
         },
         [](const Subject &s) {
             // In a UTF-8 file `written` keeps every character, so the '?' counts match and this
             // rule never applies.
             return QStringLiteral("The file's code page, Windows-1252, has no room for some of these "
                                   "characters, so they are written as ? and the server sets %1; use other "
                                   "characters.")
                 .arg(quoted(s.reading));
         }},
    Rule{Problem::NotWholeNumber, kReads,
         [](const Subject &s) { return s.numeric() && !isWholeNumberText(s.typed); },
         [](const Subject &s) {
             // numeric() includes Flag, so a word such as "yes" in a flag setting gets this
             // finding too.
             return QStringLiteral("The server reads only a whole number at the start of the value and takes "
                                   "%1 from it; type the number in digits alone.")
                 .arg(s.read);
         }},
    Rule{Problem::NotDecimalNumber, kReads,
         [](const Subject &s) { return s.content == Content::DecimalNumber && !isDecimalNumberText(s.typed); },
         [](const Subject &s) {
             return QStringLiteral("The server reads only a number at the start of the value, its decimals after "
                                   "a point, and takes %1 from it; type the number in digits alone, such as 2.5.")
                 .arg(decimalText(s.decimal));
         }},
    Rule{Problem::OutOfRange, kReads,
         [](const Subject &s) {
             // Only text that is already a valid decimal number is range-checked, so "-x" gets
             // NotDecimalNumber alone; "-0.5" gets this one.
             return s.content == Content::DecimalNumber && isDecimalNumberText(s.typed) && s.decimal < 0;
         },
         [](const Subject &s) {
             return QStringLiteral("This setting goes from 0 up and the server reads %1 from this value; type a "
                                   "number in that range.")
                 .arg(decimalText(s.decimal));
         }},
    Rule{Problem::OutOfRange, kReads,
         [](const Subject &s) {
             const Range *range = rangeOf(s.content);
             // The bound is tested against `number`, the value as typed in qint64, so a port of
             // "99999999999" is out of range even though `read` shows what the server's int makes
             // of it.
             return range && isWholeNumberText(s.typed) && (s.number < range->lowest || s.number > range->highest);
         },
         [](const Subject &s) {
             const Range *range = rangeOf(s.content);
             // The range's words take its ends for %1 and %2, then the server's reading is
             // appended: "A port goes from 1 to 65535 and the server reads …".
             return QString::fromLatin1(range->what).arg(range->lowest).arg(range->highest)
                 + QStringLiteral(" and the server reads %1 from this value; type a number in that range.")
                       .arg(s.read);
         }},
    Rule{Problem::NotAnAddress, kReads,
         [](const Subject &s) {
             // An empty bare address is left to NothingOutsideQuotes; a quoted empty one still
             // gets here, and it fails both shape checks below.
             if (s.content != Content::Address || (s.bare() && s.reading.isEmpty()))
                 return false;
             return dottedQuadShape(s.typed) != QuadShape::Valid && !isHostName(s.typed);
         },
         [](const Subject &s) {
             // Only numbers past 255 or with leading zeros get this sentence; any other bad shape
             // gets the general one.
             if (dottedQuadShape(s.typed) == QuadShape::NumbersOutOfRange)
                 return QStringLiteral("Each of the four numbers of an IPv4 address is written from 0 to 255 "
                                       "without leading zeros, so the server cannot bind the address typed "
                                       "here; type an address of this machine, or 0.0.0.0 for all of them.");
             return QStringLiteral("The server can bind only an IPv4 address such as 192.168.1.10 or a host "
                                   "name of this machine; type one of those.");
         }},
};

} // namespace

qsizetype longestValue(QStringView variable, ValueForm form)
{
    // "set ", the name, one blank and, when quoted, the opening quote. For sv_hostname (11
    // characters), quoted, that is 4 + 11 + 1 + 1 = 17 taken from kMaxCommandBytes.
    const qsizetype prefix = QStringView(u"set ").size() + variable.size() + 1
        + (form == ValueForm::Quoted ? 1 : 0);
    return kMaxCommandBytes - prefix;
}

QList<Finding> valueFindings(QStringView variable, QStringView value, ValueForm form, Content content,
                             TextEncoding encoding)
{
    // The later fields start at zero and are filled below in order, since `kept` needs `written`
    // and `longest`, `reading` needs `kept`, and the numbers need `reading`.
    Subject subject{value, form, content, writtenText(value, encoding), {}, longestValue(variable, form), 0, 0, 0, 0};
    subject.kept = charactersInBytes(subject.written, subject.longest, encoding);
    const QStringView kept = QStringView(subject.written).left(subject.kept);
    // Only the part that fits is read, so `reading` already shows any cut. A quoted value is read
    // as written; a bare one is reduced to its words.
    subject.reading = form == ValueForm::Bare ? bareReading(kept) : kept.toString();
    subject.number = leadingWholeNumber(subject.reading);
    subject.read = serverWholeNumber(subject.reading);
    subject.decimal = serverDecimalNumber(subject.reading);

    QList<Finding> findings;
    // Every rule is tried, with no early exit: a bare "a; b" can get Semicolon and
    // BlanksOutsideQuotes together.
    for (const Rule &rule : kRules) {
        if (rule.applies(subject))
            findings.append({rule.problem, rule.severity, rule.sentence(subject)});
    }
    return findings;
}

std::optional<QString> valueReadOfLongLine(QStringView variable, QStringView value, ValueForm form,
                                           TextEncoding encoding)
{
    const QString written = writtenText(value, encoding);
    // The same cut that valueFindings makes, so its `kept` and this result always agree.
    const qsizetype kept = charactersInBytes(written, longestValue(variable, form), encoding);
    if (kept == written.size())
        return std::nullopt;
    return written.left(kept);
}

Finding lineCutFinding(QStringView written, QStringView read, bool isRotation, TextEncoding encoding,
                       bool ownLine)
{
    // The limit is named in bytes for UTF-8 and in characters for Windows-1252. The English locale
    // makes the number's grouping the same on every system.
    const QString limit = QStringLiteral("The server reads the first %1 %2 of this %3")
                              .arg(QLocale(QLocale::English).toString(kMaxCommandBytes),
                                   encoding == TextEncoding::Utf8 ? QStringLiteral("bytes") : QStringLiteral("characters"),
                                   ownLine ? QStringLiteral("line") : QStringLiteral("command"));
    if (!isRotation) {
        // At least 1, so the sentence never speaks of losing 0 characters.
        const qsizetype lost = std::max<qsizetype>(written.size() - read.size(), 1);
        const QString characters =
            lost == 1 ? QStringLiteral("character") : QString::number(lost) + QStringLiteral(" characters");
        return {Problem::LineCut, Severity::BreaksFile,
                QStringLiteral("%1: the value loses its last %2, and the server runs the rest of the line as a "
                               "command of its own; shorten the value.")
                    .arg(limit, characters)};
    }
    // Both texts are read as rotations, and their shared leading entries are counted. Five written
    // entries against three equal ones plus one cut short give same 3 and lost 2: "its last 2
    // entries (fourth, fifth)".
    const QList<RotationEntry> whole = MapRotation::fromText(written).entries();
    const QList<RotationEntry> played = MapRotation::fromText(read).entries();
    qsizetype same = 0;
    while (same < whole.size() && same < played.size() && whole[same] == played[same])
        ++same;
    const qsizetype lost = whole.size() - same;
    QString loses;
    if (lost == 1)
        loses = QStringLiteral("its last entry (%1)").arg(whole.last().map);
    else if (lost == 2)
        loses = QStringLiteral("its last 2 entries (%1, %2)").arg(whole[same].map, whole.last().map);
    else if (lost > 2)
        loses = QStringLiteral("its last %1 entries (%2 \u2026 %3)").arg(QString::number(lost), whole[same].map,
                                                                       whole.last().map);
    else
        loses = QStringLiteral("the end of its text");
    QString text = QStringLiteral("%1: the rotation loses %2").arg(limit, loses);
    // An extra played entry is the one whose map name the cut shortened.
    if (played.size() > same)
        text += QStringLiteral(" and plays \"%1\", a name cut short").arg(played.last().map);
    return {Problem::LineCut, Severity::BreaksFile,
            text + QStringLiteral("; remove entries, or name a game type once before the maps that share it.")};
}

std::optional<Finding> privateSlotsFinding(QStringView players, QStringView privateSlots)
{
    const qint64 playerSlots = serverWholeNumber(players);
    const qint64 reserved = serverWholeNumber(privateSlots);
    // Reading 16 player and 20 private slots gives a finding; equal counts, fewer private slots or
    // a negative player count give none.
    if (reserved <= playerSlots || playerSlots < 0)
        return std::nullopt;
    return Finding{Problem::MorePrivateThanPlayers, Severity::ReadDifferently,
                   QStringLiteral("%1 private slots are more than the %2 player slots, so no slot is left "
                                  "for the public; type at most %2 private slots.")
                       .arg(reserved)
                       .arg(playerSlots)};
}

QList<Finding> rotationFindings(QStringView rotation, bool rotates)
{
    QList<Finding> findings;
    const UnplayedWords unplayed = unplayedWords(rotation);
    // Each skipped word is quoted, and the words are joined with commas in one sentence.
    if (!unplayed.skipped.isEmpty()) {
        QStringList words;
        for (const QStringView word : unplayed.skipped)
            words.append(quoted(word));
        findings.append({Problem::RotationSkipsWords, Severity::ReadDifferently,
                         QStringLiteral("The server skips %1 in the rotation: it plays \"gametype CODE map NAME\" "
                                        "and \"map NAME\" only; remove the words or make an entry of them.")
                             .arg(words.join(QLatin1String(", ")))});
    }
    const QString last = unplayed.endsWithoutName.toString();
    // A trailing "gametype", in any case, lacks a game-type code; any other trailing word lacks a
    // map name.
    if (last.compare(u"gametype", Qt::CaseInsensitive) == 0) {
        findings.append({Problem::RotationEndsWithoutName, Severity::ReadDifferently,
                         QStringLiteral("The rotation ends with \"%1\" and no game type after it, so the server "
                                        "sets an empty game type there; add a game-type code after it or remove "
                                        "the word.")
                             .arg(last)});
    } else if (!last.isEmpty()) {
        findings.append({Problem::RotationEndsWithoutName, Severity::ReadDifferently,
                         QStringLiteral("The rotation ends with \"%1\" and no map after it, so the server starts "
                                        "no map from it; add a map name after it or remove the word.")
                             .arg(last)});
    }
    // An empty rotation is reported only while the file runs map_rotate; without it there is no
    // finding.
    if (rotates && MapRotation::fromText(rotation).isEmpty()) {
        findings.append({Problem::EmptyRotation, Severity::ReadDifferently,
                         QStringLiteral("The rotation plays no map while the file runs map_rotate, so the server "
                                        "has no map to rotate to; put a map in the rotation or remove "
                                        "map_rotate.")});
    }
    return findings;
}

std::optional<Finding> builtInPasswordFinding(QStringView password, QStringView builtIn)
{
    // The comparison is exact and case-sensitive, so any change of case makes the password count
    // as the admin's own.
    if (password != builtIn)
        return std::nullopt;
    return Finding{Problem::BuiltInPassword, Severity::Unsafe,
                   QStringLiteral("This is the tool's built-in password, the same in every copy: anyone can use "
                                  "it; type a password of your own.")};
}

QString findingMessage(QStringView label, QStringView variable, QStringView value, const Finding &finding)
{
    // The two-argument overload, called with an empty variable, adds ": \"x\": TEXT", so the
    // result reads "Label (name): \"x\": TEXT".
    return captionWithoutColon(label) + QStringLiteral(" (") + variable.toString() + QStringLiteral(")")
        + findingMessage(u"", value, finding);
}

QString findingMessage(QStringView variable, QStringView value, const Finding &finding)
{
    return variable.toString() + QStringLiteral(": ") + quoted(value) + QStringLiteral(": ") + finding.text;
}

} // namespace tarnex
