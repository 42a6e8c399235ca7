#include "core/engine/console_commands.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarnex {
namespace {

// The ASCII characters that can end a command or start or end a comment or
// a quoted word, and NUL, which ends the tokenizer's text; every other ASCII
// character takes one byte and changes nothing.
constexpr std::array<char16_t, 7> kCommandMarks = {u'"', u'/', u'*', u';', u'\r', u'\n', u'\0'};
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
// a config is such runs, so on x86 sixteen characters are looked at at once,
// packed into bytes: a unit from 0x80 up packs to a byte from 0x80 up, or to
// 0, NUL's byte, and so stays a character that is not plain.
qsizetype endOfPlainRun(QStringView text, qsizetype begin, qsizetype end)
{
    qsizetype i = begin;
#if defined(__SSE2__)
    const char16_t *data = text.utf16();
    for (; i + 16 <= end; i += 16) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i + 8));
        const __m128i bytes = _mm_packus_epi16(low, high);
        __m128i marks = _mm_setzero_si128();
        for (const char16_t mark : kCommandMarks)
            marks = _mm_or_si128(marks, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(mark))));
        // The high bit of each byte: a unit from 0x80 up.
        const int notPlain = _mm_movemask_epi8(_mm_or_si128(marks, bytes));
        if (notPlain != 0)
            return i + std::countr_zero(static_cast<unsigned>(notPlain));
    }
#endif
    while (i < end && isPlain(text[i]))
        ++i;
    return i;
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
    // A NUL lies between begin and end.
    bool holdsNul = false;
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
    bool holdsNul = false;
    qsizetype bytes = 0;
    qsizetype i = begin;
    const qsizetype size = text.size();
    const auto ended = [&](qsizetype end, qsizetype next) {
        return Span{begin, end, next, false, holdsLineEnd, holdsNul};
    };
    const auto cut = [&](qsizetype end, qsizetype next, bool inPartOfCharacter) {
        return Span{begin, end, next, inPartOfCharacter, holdsLineEnd, holdsNul, true};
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
        holdsNul = holdsNul || c.unicode() == 0;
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

// Whether an unquoted word ends before this ASCII character: at a blank or
// any character below it, or at a double quote. A '/' ends it only where a
// comment starts; every character above 0x7F ends it too.
constexpr std::array<bool, 0x80> kEndsUnquotedWord = [] {
    std::array<bool, 0x80> ends{};
    for (char16_t c = 0; c <= u' '; ++c)
        ends[c] = true;
    ends[u'"'] = true;
    ends[u'/'] = true;
    return ends;
}();

// The first character at or after i, before size, that may end an unquoted
// word (kEndsUnquotedWord, or above 0x7F); size for none. Eight characters
// at a time on x86, as for the plain runs.
qsizetype nextWordEnd(const char16_t *data, qsizetype i, qsizetype size)
{
#if defined(__SSE2__)
    const __m128i blank = _mm_set1_epi16(0x21);
    const __m128i ascii = _mm_set1_epi16(0x7F);
    const __m128i quote = _mm_set1_epi16(u'"');
    const __m128i slash = _mm_set1_epi16(u'/');
    for (; i + 8 <= size; i += 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        // Signed: a unit from 0x8000 up is below the blank.
        const __m128i ends = _mm_or_si128(_mm_or_si128(_mm_cmplt_epi16(eight, blank), _mm_cmpgt_epi16(eight, ascii)),
                                          _mm_or_si128(_mm_cmpeq_epi16(eight, quote), _mm_cmpeq_epi16(eight, slash)));
        if (const int found = _mm_movemask_epi8(ends); found != 0)
            return i + std::countr_zero(static_cast<unsigned>(found)) / 2;
    }
#endif
    while (i < size && data[i] < 0x80 && !kEndsUnquotedWord[data[i]])
        ++i;
    return i;
}

// The first double quote at or after i, before size; size for none.
qsizetype nextQuote(const char16_t *data, qsizetype i, qsizetype size)
{
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi16(u'"');
    for (; i + 8 <= size; i += 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        if (const int found = _mm_movemask_epi8(_mm_cmpeq_epi16(eight, quote)); found != 0)
            return i + std::countr_zero(static_cast<unsigned>(found)) / 2;
    }
#endif
    while (i < size && data[i] != u'"')
        ++i;
    return i;
}

// The server's tokenizer on one command's text. The words, which view the
// command's text, replace those in `words`, whose room is reused from one
// command to the next. A command the splitter saw no NUL in (holdsNul false)
// is spared the search for one.
void wordsOf(QStringView command, bool holdsNul, std::vector<QStringView> &words)
{
    words.clear();
    // The server reads a command as a C string: a NUL ends it.
    if (holdsNul) {
        const qsizetype nul = command.indexOf(QChar(u'\0'));
        if (nul >= 0)
            command.truncate(nul);
    }
    const char16_t *const data = command.utf16();
    const qsizetype size = command.size();
    const auto startsCommentAt = [data, size](qsizetype at) {
        return data[at] == u'/' && at + 1 < size && (data[at + 1] == u'/' || data[at + 1] == u'*');
    };
    qsizetype i = 0;
    while (true) {
        while (i < size && separatesWords(QChar(data[i])))
            ++i;
        if (i >= size)
            break;
        if (data[i] == u'/' && i + 1 < size && data[i + 1] == u'/')
            break; // the rest is a comment, even past a line end
        if (data[i] == u'/' && i + 1 < size && data[i + 1] == u'*') {
            // The comment ends at the next "*/"; with none, so does the command.
            qsizetype close = i + 2;
            while (close + 1 < size && !(data[close] == u'*' && data[close + 1] == u'/'))
                ++close;
            if (close + 1 >= size)
                break;
            i = close + 2;
            continue;
        }
        const qsizetype start = i;
        if (data[i] == u'"') {
            const qsizetype end = nextQuote(data, i + 1, size);
            words.push_back(command.sliced(i + 1, end - i - 1));
            i = end < size ? end + 1 : size;
            continue;
        }
        // A '/' ends the word only where a comment starts.
        i = nextWordEnd(data, i, size);
        while (i < size && data[i] == u'/' && !startsCommentAt(i))
            i = nextWordEnd(data, i + 1, size);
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
// map. Most words are none of the names, and most of those are told by
// their first letter and length alone, without the hash.
class NameSet {
public:
    explicit NameSet(std::span<const std::u16string_view> names)
    {
        // Open addressing in a table at least four times the names' count.
        std::size_t size = 16;
        while (size < names.size() * 4)
            size *= 2;
        m_slots.resize(size);
        for (const std::u16string_view name : names) {
            const QStringView view(name);
            const size_t hash = caselessHash(view);
            std::size_t slot = hash & (size - 1);
            while (!m_slots[slot].name.isNull())
                slot = (slot + 1) & (size - 1);
            m_slots[slot] = {hash, view};
            m_lengths[group(view)] |= lengthBit(view.size());
        }
    }
    bool contains(QStringView word) const
    {
        if (word.isEmpty() || (m_lengths[group(word)] & lengthBit(word.size())) == 0)
            return false;
        const size_t hash = caselessHash(word);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t slot = hash & mask; !m_slots[slot].name.isNull(); slot = (slot + 1) & mask) {
            if (m_slots[slot].hash == hash && sameName(m_slots[slot].name, word))
                return true;
        }
        return false;
    }

private:
    // A name's first letter, A to Z in any case, as 0 to 25; 26 for any
    // other first character.
    static std::size_t group(QStringView name)
    {
        const char16_t lower = name.front().unicode() | 0x20;
        return lower >= u'a' && lower <= u'z' ? std::size_t(lower - u'a') : 26;
    }
    // The bit of a length; every length from 63 up shares the last bit.
    static std::uint64_t lengthBit(qsizetype length)
    {
        return std::uint64_t(1) << std::min<qsizetype>(length, 63);
    }

    struct Slot {
        size_t hash = 0;
        QStringView name; // null: an empty slot
    };
    std::vector<Slot> m_slots;
    std::array<std::uint64_t, 27> m_lengths{}; // by group, the lengths of its names
};

} // namespace

bool sameName(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    const auto sameCharacter = [](char16_t x, char16_t y) {
        const char16_t lower = x | 0x20;
        return x == y || (lower == (y | 0x20) && lower >= u'a' && lower <= u'z');
    };
    // Four characters at a time: most names are spelt alike, and where they
    // differ only in the 0x20 bits each character is looked at.
    constexpr std::uint64_t kFold = 0x0020002000200020ull;
    qsizetype i = 0;
    for (; i + 4 <= a.size(); i += 4) {
        std::uint64_t x;
        std::uint64_t y;
        std::memcpy(&x, a.data() + i, sizeof x);
        std::memcpy(&y, b.data() + i, sizeof y);
        if (x == y)
            continue;
        if ((x | kFold) != (y | kFold))
            return false;
        for (qsizetype k = i; k < i + 4; ++k) {
            if (!sameCharacter(a[k].unicode(), b[k].unicode()))
                return false;
        }
    }
    for (; i < a.size(); ++i) {
        if (!sameCharacter(a[i].unicode(), b[i].unicode()))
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
    std::vector<QStringView> words;
    QString cutCommand; // a command cut inside a character, with the U+FFFD it ends in
    qsizetype position = 0;
    while (position < text.size()) {
        // A line end or ';' where a command would start ends an empty one:
        // every line end of a CR LF file, and every empty line.
        if (const char16_t unit = text[position].unicode(); unit == u'\n' || unit == u'\r' || unit == u';') {
            ++position;
            continue;
        }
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
        wordsOf(tokenized, span.holdsNul, words);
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
        command.holdsLineEnd = span.holdsLineEnd;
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
    wordsOf(commandText, span.holdsNul, words);
    if (words.empty())
        return;
    CommandView command;
    command.begin = span.begin;
    command.end = span.end;
    command.words = words;
    command.holdsLineEnd = span.holdsLineEnd;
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
