#include "core/console_commands.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tarnex {
namespace {

bool isLineEnd(QChar c)
{
    return c == u'\n' || c == u'\r';
}

// Outside quotes the server splits words at every byte up to the blank and,
// its bytes being signed, at every byte above 0x7F. In both code pages a
// character above 0x7F is made only of such bytes.
bool separatesWords(QChar c)
{
    return c.unicode() <= u' ' || c.unicode() >= 0x80;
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
};

// The server's command buffer: one pass that tracks double quotes, "//" and
// "/*" comments, ends the command at ';' or a line end, and at the "*/" that
// closes a block comment (keeping the '*' in the command).
Span nextCommand(QStringView text, qsizetype begin, TextEncoding encoding)
{
    bool inQuotes = false;
    bool inLineComment = false;
    bool inBlockComment = false;
    int bytes = 0;
    qsizetype i = begin;
    const qsizetype size = text.size();
    while (i < size) {
        // Most characters are plain ASCII that ends nothing and starts
        // nothing: one byte in either code page.
        const char16_t unit = text[i].unicode();
        if (unit < 0x80 && unit != u'"' && unit != u'/' && unit != u'*' && unit != u';' && unit != u'\r'
            && unit != u'\n') {
            if (bytes == kMaxCommandBytes)
                return {begin, i, i + 1};
            ++bytes;
            ++i;
            continue;
        }
        const Character character = characterAt(text, i, encoding);
        if (bytes + character.bytes > kMaxCommandBytes) {
            // The byte after the cut is lost. Of a UTF-8 character split by
            // the cut the server keeps the first bytes, and reads on from
            // bytes that only separate words.
            return {begin, i, i + character.units, bytes < kMaxCommandBytes};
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
                return {begin, i + 1, i + 2};
            }
            if (!inLineComment && !inBlockComment && c == u';')
                return {begin, i, i + 1};
        }
        if (!inBlockComment && isLineEnd(c))
            return {begin, i, i + 1};
        i += character.units;
    }
    return {begin, size, size};
}

struct Word {
    qsizetype start;
    QString text;
};

// The server's tokenizer on one command's text. The words replace those in
// `words`, whose room is reused from one command to the next.
void wordsOf(QStringView command, std::vector<Word> &words)
{
    words.clear();
    // The server reads a command as a C string: a NUL ends it.
    const qsizetype nul = command.indexOf(QChar(u'\0'));
    if (nul >= 0)
        command.truncate(nul);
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
            const qsizetype close = command.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? size : close;
            words.push_back({start, command.sliced(i + 1, end - i - 1).toString()});
            i = close < 0 ? size : close + 1;
            continue;
        }
        while (i < size && !separatesWords(command[i]) && command[i] != u'"' && !startsComment(command, i))
            ++i;
        words.push_back({start, command.sliced(start, i - start).toString()});
    }
}

// Line numbers and line texts by position. A line's text is made once and
// shared by all commands on it, however many there are.
class Lines {
public:
    explicit Lines(QStringView text)
        : m_text(text)
    {
        const std::size_t roughly = std::size_t(text.size() / 24 + 8); // config lines are short
        m_starts.reserve(roughly);
        m_ends.reserve(roughly);
        m_starts.push_back(0);
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (!isLineEnd(text[i]))
                continue;
            m_ends.push_back(i);
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            m_starts.push_back(i + 1);
        }
        m_ends.push_back(text.size());
        m_texts.resize(m_starts.size());
    }

    qsizetype count() const { return qsizetype(m_starts.size()); }

    // 1-based line of position.
    int lineAt(qsizetype position) const
    {
        const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), position);
        return static_cast<int>(after - m_starts.begin());
    }

    QString textOf(int line)
    {
        const std::size_t index = static_cast<std::size_t>(line - 1);
        if (m_texts[index].isNull())
            m_texts[index] = m_text.sliced(m_starts[index], m_ends[index] - m_starts[index]).toString();
        return m_texts[index];
    }

private:
    QStringView m_text;
    std::vector<qsizetype> m_starts;
    std::vector<qsizetype> m_ends;
    std::vector<QString> m_texts;
};

// "set", "seta", "sets" or "setu", in any case.
bool isSetCommand(QStringView word)
{
    if (word.size() < 3 || word.size() > 4)
        return false;
    const auto lower = [&word](qsizetype i) { return char16_t(word[i].unicode() | 0x20); };
    if (lower(0) != u's' || lower(1) != u'e' || lower(2) != u't')
        return false;
    return word.size() == 3 || lower(3) == u'a' || lower(3) == u's' || lower(3) == u'u';
}

ConsoleSetting settingFrom(const QStringList &words, qsizetype nameIndex)
{
    if (words.size() == nameIndex + 2)
        return {words[nameIndex], words[nameIndex + 1]}; // one value word: shared, not copied
    QString value;
    for (qsizetype i = nameIndex + 1; i < words.size(); ++i) {
        if (i > nameIndex + 1)
            value += u' ';
        value += words[i];
    }
    return {words[nameIndex], value};
}

} // namespace

QList<ConsoleCommand> consoleCommands(QStringView text, TextEncoding encoding)
{
    QList<ConsoleCommand> commands;
    Lines lines(text);
    commands.reserve(lines.count());
    std::vector<Word> words;
    qsizetype position = 0;
    while (position < text.size()) {
        const Span span = nextCommand(text, position, encoding);
        position = span.next;
        const QStringView commandText = text.sliced(span.begin, span.end - span.begin);
        if (span.endsInPartOfCharacter)
            wordsOf(commandText.toString() + QChar(QChar::ReplacementCharacter), words);
        else
            wordsOf(commandText, words);
        if (words.empty())
            continue;
        ConsoleCommand command;
        command.line = lines.lineAt(span.begin + words.front().start);
        command.lineText = lines.textOf(command.line);
        command.words.reserve(qsizetype(words.size()));
        for (const Word &word : words)
            command.words.append(word.text);
        commands.append(std::move(command));
    }
    return commands;
}

std::optional<ConsoleSetting> settingOf(const ConsoleCommand &command, const KnownVariable &isKnown)
{
    const QStringList &words = command.words;
    if (words.isEmpty())
        return std::nullopt;
    if (isSetCommand(words.front()))
        return words.size() >= 3 ? std::optional(settingFrom(words, 1)) : std::nullopt;
    if (words.size() >= 2 && isKnown && isKnown(words.front()))
        return settingFrom(words, 0);
    return std::nullopt;
}

QHash<QString, QString> finalValues(const QList<ConsoleCommand> &commands, const KnownVariable &isKnown)
{
    QHash<QString, QString> values;
    for (const ConsoleCommand &command : commands) {
        if (const std::optional<ConsoleSetting> setting = settingOf(command, isKnown))
            values.insert(setting->variable.toLower(), setting->value);
    }
    return values;
}

} // namespace tarnex
