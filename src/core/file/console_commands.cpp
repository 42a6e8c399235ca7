#include "core/file/console_commands.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_set>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarnex {
namespace {

// The ASCII characters that can end a command or start or end a comment or
// a quoted word; every other ASCII character takes one byte and changes
// nothing.
constexpr std::array<char16_t, 6> kCommandMarks = {u'"', u'/', u'*', u';', u'\r', u'\n'};
constexpr std::array<bool, 0x80> kMarksCommand = [] {
    std::array<bool, 0x80> marks{};
    for (const char16_t mark : kCommandMarks)
        marks[mark] = true;
    return marks;
}();

bool isPlain(QChar c)
{
    return c.unicode() < 0x80 && !kMarksCommand[c.unicode()];
}

// The end of a run of plain characters from begin, at most at end. Most of
// a config is such runs, so on x86 eight characters are looked at at once.
qsizetype endOfPlainRun(QStringView text, qsizetype begin, qsizetype end)
{
    qsizetype i = begin;
#if defined(__SSE2__)
    const char16_t *data = text.utf16();
    const __m128i notAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= end; i += 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        __m128i marks = zero;
        for (const char16_t mark : kCommandMarks)
            marks = _mm_or_si128(marks, _mm_cmpeq_epi16(eight, _mm_set1_epi16(static_cast<short>(mark))));
        const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(eight, notAscii), zero);
        const int notPlain = _mm_movemask_epi8(_mm_or_si128(marks, _mm_andnot_si128(ascii, _mm_set1_epi16(-1))));
        if (notPlain != 0)
            return i + std::countr_zero(static_cast<unsigned>(notPlain)) / 2;
    }
#endif
    while (i < end && isPlain(text[i]))
        ++i;
    return i;
}

bool startsComment(QStringView text, qsizetype i)
{
    return text[i] == u'/' && i + 1 < text.size() && (text[i + 1] == u'/' || text[i + 1] == u'*');
}

// The bytes of the character starting at text[i], and how many UTF-16 units
// it takes.
struct Character {
    int bytes;
    int units;
};

Character characterAt(QStringView text, qsizetype i, TextEncoding encoding)
{
    const char16_t unit = text[i].unicode();
    if (encoding == TextEncoding::Windows1252)
        return {1, 1};
    if (unit < 0x80)
        return {1, 1};
    if (unit < 0x800)
        return {2, 1};
    if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
        return {4, 2};
    return {3, 1};
}

// Where one command's text lies and where the next one starts.
struct Span {
    qsizetype begin;
    qsizetype end;
    qsizetype next;
    // The cut fell inside a UTF-8 character: the command ends in its first
    // bytes, which read as one U+FFFD.
    bool endsInPartOfCharacter = false;
    // A line end lies between begin and end: one inside a block comment.
    bool holdsLineEnd = false;
    // The command reached the length limit and was cut there.
    bool cutAtLimit = false;
};

// The server's command buffer: one pass that tracks double quotes, "//" and
// "/*" comments, ends the command at ';' or a line end, and at the "*/" that
// closes a block comment (keeping the '*' in the command). A command reaching
// `limit` bytes is cut there.
Span nextCommand(QStringView text, qsizetype begin, TextEncoding encoding, qsizetype limit = kMaxCommandBytes)
{
    bool inQuotes = false;
    bool inLineComment = false;
    bool inBlockComment = false;
    bool holdsLineEnd = false;
    qsizetype bytes = 0;
    qsizetype i = begin;
    const qsizetype size = text.size();
    const auto ended = [&](qsizetype end, qsizetype next) { return Span{begin, end, next, false, holdsLineEnd}; };
    const auto cut = [&](qsizetype end, qsizetype next, bool inPartOfCharacter) {
        return Span{begin, end, next, inPartOfCharacter, holdsLineEnd, true};
    };
    while (i < size) {
        // Most characters are plain ASCII that ends nothing and starts
        // nothing: one byte in either code page.
        if (isPlain(text[i])) {
            if (bytes == limit)
                return cut(i, i + 1, false);
            // The whole run of such characters, up to the length limit.
            const qsizetype runEnd = std::min(size, i + (limit - bytes));
            const qsizetype end = endOfPlainRun(text, i + 1, runEnd);
            bytes += end - i;
            i = end;
            continue;
        }
        const Character character = characterAt(text, i, encoding);
        if (bytes + character.bytes > limit) {
            // The byte after the cut is lost. Of a UTF-8 character split by
            // the cut the server keeps the first bytes, and reads on from
            // bytes that only separate words.
            return cut(i, i + character.units, bytes < limit);
        }
        bytes += character.bytes;
        const QChar c = text[i];
        if (c == u'"')
            inQuotes = !inQuotes;
        if (!inQuotes) {
            const bool hasNext = i + 1 < size;
            if (hasNext && !inBlockComment && c == u'/' && text[i + 1] == u'/') {
                inLineComment = true;
            } else if (hasNext && !inLineComment && c == u'/' && text[i + 1] == u'*') {
                inBlockComment = true;
            } else if (hasNext && inBlockComment && c == u'*' && text[i + 1] == u'/') {
                return ended(i + 1, i + 2);
            }
            if (!inLineComment && !inBlockComment && c == u';')
                return ended(i, i + 1);
        }
        if (isLineEnd(c)) {
            if (!inBlockComment)
                return ended(i, i + 1);
            holdsLineEnd = true;
        }
        i += character.units;
    }
    return ended(size, size);
}

// The server's tokenizer on one command's text. The words, which view the
// command's text, replace those in `words`, whose room is reused from one
// command to the next. Config files hold no NUL, so mayHoldNul spares them
// the search for one.
void wordsOf(QStringView command, bool mayHoldNul, std::vector<QStringView> &words)
{
    words.clear();
    // The server reads a command as a C string: a NUL ends it.
    if (mayHoldNul) {
        const qsizetype nul = command.indexOf(QChar(u'\0'));
        if (nul >= 0)
            command.truncate(nul);
    }
    const qsizetype size = command.size();
    qsizetype i = 0;
    while (true) {
        while (i < size && separatesWords(command[i]))
            ++i;
        if (i >= size)
            break;
        if (command[i] == u'/' && i + 1 < size && command[i + 1] == u'/')
            break; // the rest is a comment, even past a line end
        if (command[i] == u'/' && i + 1 < size && command[i + 1] == u'*') {
            const qsizetype close = command.indexOf(u"*/", i + 2);
            if (close < 0)
                break;
            i = close + 2;
            continue;
        }
        const qsizetype start = i;
        if (command[i] == u'"') {
            // Values are short: a plain loop beats a library search here.
            qsizetype end = i + 1;
            while (end < size && command[end] != u'"')
                ++end;
            words.push_back(command.sliced(i + 1, end - i - 1));
            i = end < size ? end + 1 : size;
            continue;
        }
        while (i < size && !separatesWords(command[i]) && command[i] != u'"' && !startsComment(command, i))
            ++i;
        words.push_back(command.sliced(start, i - start));
    }
}

// Line numbers by position, for positions that only grow. Commands tell
// where a line end may lie, so most of the text is passed over unread.
class LineCursor {
public:
    explicit LineCursor(QStringView text) : m_text(text) {}

    // Gives the 1-based line of position, which is not inside a line end.
    int lineAt(qsizetype position)
    {
        for (; m_position < position; ++m_position) {
            const char16_t unit = m_text[m_position].unicode();
            if (unit > u'\r')
                continue; // most characters: of those that end a line, CR is the highest
            // CR LF ends one line, at its LF.
            const bool endsLine = unit == u'\n'
                || (unit == u'\r' && !(m_position + 1 < m_text.size() && m_text[m_position + 1] == u'\n'));
            if (endsLine) {
                ++m_line;
                m_lineStart = m_position + 1;
            }
        }
        return m_line;
    }
    qsizetype lineStart() const { return m_lineStart; }

    // Moves past a stretch from begin to end that holds no line end.
    void passOver(qsizetype begin, qsizetype end)
    {
        lineAt(begin);
        m_position = std::max(m_position, end);
    }

private:
    QStringView m_text;
    qsizetype m_position = 0;
    int m_line = 1;
    qsizetype m_lineStart = 0;
};

// The commands of the dedicated server that a config may run, by the names
// the engine lists (cmdlist), and the titles' own map commands.
constexpr std::u16string_view kServerCommands[] = {
    u"bandel", u"banaddr", u"changeVectors", u"clientkick", u"cmdlist", u"cvar_modified", u"cvar_restart",
    u"cvarlist", u"devmap", u"dir", u"dumpuser", u"echo", u"exceptaddr", u"exceptdel", u"exec", u"execq",
    u"fast_restart", u"fdir", u"flushbans", u"game_restart", u"heartbeat", u"in_restart", u"kick", u"kickall",
    u"kickbots", u"kicknum", u"killserver", u"listbans", u"map", u"map_restart", u"map_rotate", u"meminfo",
    u"net_restart", u"path", u"print", u"quit", u"rehashbans", u"reset", u"say", u"sayto", u"sectorlist",
    u"serverinfo", u"set", u"seta", u"sets", u"setenv", u"setu", u"spdevmap", u"spmap", u"status",
    u"systeminfo", u"tell", u"toggle", u"touchFile", u"unset", u"vminfo", u"vmprofile", u"vstr", u"wait",
    u"which", u"writeconfig",
};

// The commands that load a map, restart it or go on to the next one.
constexpr std::u16string_view kMapCommands[] = {
    u"map", u"devmap", u"spmap", u"spdevmap", u"map_restart", u"fast_restart", u"map_rotate",
};

// A set of names, looked up in any case with one hash: every command of a
// file asks whether it is a command of the server, and whether it starts a
// map.
class NameSet {
public:
    explicit NameSet(std::span<const std::u16string_view> names)
    {
        for (const std::u16string_view name : names)
            m_names.insert(QStringView(name));
    }
    bool contains(QStringView word) const { return m_names.find(word) != m_names.end(); }

private:
    std::unordered_set<QStringView, CaselessHash, SameName> m_names;
};

} // namespace

bool sameName(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        const char16_t lower = x | 0x20;
        if (x != y && (lower != (y | 0x20) || lower < u'a' || lower > u'z'))
            return false;
    }
    return true;
}

// Every character has its 0x20 bit set first: that folds A to Z onto a to z
// (and a few other characters onto others, which only costs a comparison).
// Four characters at a time, as the reader looks up every line of a file.
size_t caselessHash(QStringView name)
{
    constexpr std::uint64_t kFold = 0x0020002000200020ull;
    constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t hash = 14695981039346656037ull ^ std::uint64_t(name.size());
    qsizetype i = 0;
    for (; i + 4 <= name.size(); i += 4) {
        std::uint64_t four;
        std::memcpy(&four, name.data() + i, sizeof four);
        hash = (hash ^ (four | kFold)) * kPrime;
        hash ^= hash >> 29;
    }
    for (; i < name.size(); ++i)
        hash = (hash ^ (name[i].unicode() | 0x20u)) * kPrime;
    hash ^= hash >> 32;
    return size_t(hash * kPrime) ^ size_t(hash >> 17);
}

QString foldedName(QStringView name)
{
    QString folded = name.toString();
    for (QChar &c : folded) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() | 0x20);
    }
    return folded;
}

bool isVariableName(QStringView name)
{
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
    });
}

bool isServerCommand(QStringView word)
{
    static const NameSet commands(kServerCommands);
    return commands.contains(word);
}

bool startsMap(QStringView word)
{
    static const NameSet commands(kMapCommands);
    return commands.contains(word);
}

bool isSetCommand(QStringView word)
{
    if (word.size() < 3 || word.size() > 4)
        return false;
    const auto lower = [&word](qsizetype i) { return char16_t(word[i].unicode() | 0x20); };
    if (lower(0) != u's' || lower(1) != u'e' || lower(2) != u't')
        return false;
    return word.size() == 3 || lower(3) == u'a' || lower(3) == u's' || lower(3) == u'u';
}

QStringView lineTextAt(QStringView text, qsizetype lineStart)
{
    qsizetype end = lineStart;
    while (end < text.size() && !isLineEnd(text[end]))
        ++end;
    return text.sliced(lineStart, end - lineStart);
}

void visitConsoleCommands(QStringView text, TextEncoding encoding, const CommandVisitor &visit)
{
    LineCursor lines(text);
    const bool mayHoldNul = text.contains(QChar(u'\0'));
    std::vector<QStringView> words;
    QString cutCommand; // a command cut inside a character, with the U+FFFD it ends in
    qsizetype position = 0;
    while (position < text.size()) {
        const Span span = nextCommand(text, position, encoding);
        position = span.next;
        if (!span.holdsLineEnd)
            lines.passOver(span.begin, span.end);
        const QStringView commandText = text.sliced(span.begin, span.end - span.begin);
        QStringView tokenized = commandText;
        if (span.endsInPartOfCharacter) {
            cutCommand = commandText.toString() + QChar(QChar::ReplacementCharacter);
            tokenized = cutCommand;
        }
        wordsOf(tokenized, mayHoldNul, words);
        if (words.empty())
            continue;
        CommandView command;
        command.line = lines.lineAt(span.begin + (words.front().data() - tokenized.data()));
        command.lineStart = lines.lineStart();
        command.begin = span.begin;
        command.end = span.end;
        command.words = words;
        command.wordsOutliveVisit = !span.endsInPartOfCharacter;
        command.cutAtLimit = span.cutAtLimit;
        visit(command);
    }
}

qsizetype lastCommandLineStart(QStringView text, qsizetype position, TextEncoding encoding)
{
    // A line starts after LF, or after a CR that no LF follows.
    const auto startsLine = [text](qsizetype at) {
        return at == 0 || text[at - 1] == u'\n' || (text[at - 1] == u'\r' && (at == text.size() || text[at] != u'\n'));
    };
    qsizetype found = 0;
    for (qsizetype begin = 0; begin <= position && begin < text.size();
         begin = nextCommand(text, begin, encoding).next) {
        if (startsLine(begin))
            found = begin;
    }
    return found;
}

qsizetype commandEndFrom(QStringView text, qsizetype begin, TextEncoding encoding)
{
    return nextCommand(text, begin, encoding).end;
}

void visitUncutCommand(QStringView text, qsizetype begin, TextEncoding encoding, const CommandVisitor &visit)
{
    const Span span = nextCommand(text, begin, encoding, text.size() * 4 + 1);
    std::vector<QStringView> words;
    const QStringView commandText = text.sliced(span.begin, span.end - span.begin);
    wordsOf(commandText, commandText.contains(QChar(u'\0')), words);
    if (words.empty())
        return;
    CommandView command;
    command.begin = span.begin;
    command.end = span.end;
    command.words = words;
    visit(command);
}

std::optional<SettingWords> settingIn(std::span<const QStringView> words, const KnownVariable &isKnown)
{
    if (words.empty())
        return std::nullopt;
    if (isSetCommand(words.front())) {
        if (words.size() < 3)
            return std::nullopt;
        return SettingWords{words[1], words.subspan(2)};
    }
    if (words.size() >= 2 && isKnown && isKnown(words.front()))
        return SettingWords{words[0], words.subspan(1)};
    return std::nullopt;
}

QString joinedValue(std::span<const QStringView> valueWords)
{
    QString value;
    for (std::size_t i = 0; i < valueWords.size(); ++i) {
        if (i > 0)
            value += u' ';
        value += valueWords[i];
    }
    return value;
}

} // namespace tarnex
