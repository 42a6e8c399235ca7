#include "core/document/config_rewrite.h"

#include "core/document/config_document.h"
#include "core/document/config_reader.h"
#include "core/document/config_writer.h"
#include "core/engine/byte_positions.h"
#include "core/engine/config_lines.h"
#include "core/engine/console_commands.h"
#include "core/message_text.h"
#include "core/titles/common_variables.h"
#include "core/titles/secret_values.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace tarnex {
namespace {

// What a command does to the title's settings, and so where the layout may
// move it.
enum class Role {
    // Sets a setting of the title by its own name: the layout writes it.
    Setting,
    // Sets or shows another variable, or shows a setting: it does the same
    // before or after any setting.
    Independent,
    // Anything else: it may change or read a setting (exec, vstr, reset,
    // toggle), act on the settings as they stand (map), or do what the tool
    // does not know.
    Ordered,
};

struct Command {
    int line = 0;
    qsizetype lineStart = 0;
    qsizetype begin = 0; // the command's text, up to the ';', line end or "*/" that ends it
    qsizetype end = 0;
    std::span<const QStringView> words; // in the words of its Commands
    bool cut = false; // the server cuts it at its length limit
    Role role = Role::Ordered;
    // A setting's binding, the value the server takes and the mark of its
    // set word ('a', 's' or 'u': archive, server info, user info; none for
    // "set" and the bare form).
    const Binding *binding = nullptr;
    QString value;
    QChar mark;
};

// Why the file cannot be written in the layout, and the line that stops it.
struct Refusal {
    int line;
    QString why;
};

// Whether a word names a console variable of the game, a setting of either
// title, one of its former names or a variable admins commonly set: as a
// command of its own it sets or shows that variable, or the server knows no
// such command.
bool namesVariable(const Title &title, QStringView word)
{
    return title.binding(word) || otherTitleOf(title).binding(word) || title.formerName(word)
        || commonVariable(title, word);
}

Role roleOf(const Title &title, std::span<const QStringView> words, const Binding **binding)
{
    const QStringView first = words.front();
    if (isSetCommand(first)) {
        *binding = words.size() >= 3 ? title.binding(words[1]) : nullptr;
        return *binding ? Role::Setting : Role::Independent;
    }
    if (const Binding *named = title.binding(first); named && words.size() >= 2) {
        *binding = named;
        return Role::Setting;
    }
    return namesVariable(title, first) ? Role::Independent : Role::Ordered;
}

// A command as the server runs it, its words those of the visit.
Command commandOf(const Title &title, const CommandView &view)
{
    Command command;
    command.line = view.line;
    command.lineStart = view.lineStart;
    command.begin = view.begin;
    command.end = view.end;
    command.words = view.words;
    command.cut = view.cutAtLimit || !view.wordsOutliveVisit;
    command.role = roleOf(title, view.words, &command.binding);
    if (command.role == Role::Setting) {
        const bool withSetWord = isSetCommand(view.words.front());
        command.value = joinedValue(view.words.subspan(withSetWord ? 2 : 1));
        // The server marks a variable by the set word's fourth letter in
        // lower case alone: "SETA" sets it without a mark.
        const QStringView setWord = view.words.front();
        if (withSetWord && setWord.size() == 4 && QStringView(u"asu").contains(setWord[3]))
            command.mark = setWord[3];
    }
    return command;
}

// The commands of a config text, as the server runs them. Their words view
// the text, or copies of those of a command cut inside a character.
class Commands {
public:
    Commands(const Title &title, QStringView text, TextEncoding encoding)
    {
        // The words first, the commands' spans of them once all are in place.
        std::vector<std::pair<std::size_t, std::size_t>> spans;
        visitConsoleCommands(text, encoding, [&](const CommandView &view) {
            spans.emplace_back(m_words.size(), view.words.size());
            for (const QStringView word : view.words) {
                if (view.wordsOutliveVisit) {
                    m_words.push_back(word);
                } else {
                    // A moved string keeps its characters where they are.
                    m_copies.push_back(word.toString());
                    m_words.push_back(m_copies.back());
                }
            }
            m_commands.push_back(commandOf(title, view));
        });
        for (std::size_t i = 0; i < m_commands.size(); ++i)
            m_commands[i].words = std::span<const QStringView>(m_words).subspan(spans[i].first, spans[i].second);
    }
    Commands(const Commands &) = delete;
    Commands &operator=(const Commands &) = delete;

    const std::vector<Command> &all() const { return m_commands; }

private:
    std::vector<Command> m_commands;
    std::vector<QStringView> m_words;
    std::vector<QString> m_copies;
};

// A command as a message shows it: its words, a password's value hidden,
// cut to the length of a reported line.
QString shownCommand(const Title &title, const Command &command)
{
    return quoted(reportedLineText(withSecretsHidden(title, joinedValue(command.words))));
}

// The first line whose bytes are not its text in the file's code page: a
// file marked as UTF-8 that holds malformed sequences.
std::optional<Refusal> inexactLine(const ConfigText &text)
{
    const BytePositions positions(text.text, text.bytes, text.encoding, text.byteOrderMark);
    const QStringView all = text.text;
    int line = 1;
    for (qsizetype start = 0;; ++line) {
        const qsizetype end = start + lineTextAt(all, start).size();
        if (!positions.encodesExactly(start, end)) {
            return Refusal{line, QStringLiteral("the line holds bytes that are not UTF-8, in a file marked as "
                                                "UTF-8: the tool's layout cannot write them back as they are")};
        }
        if (end >= all.size())
            return std::nullopt;
        start = end + (all.sliced(end).startsWith(u"\r\n") ? 2 : 1);
    }
}

// The settings of the file by binding: the command that sets each last.
class Settings {
public:
    Settings(const Title &title, const std::vector<Command> &commands)
        : m_title(title), m_winning(std::size_t(title.bindings.size()), nullptr),
          m_marked(std::size_t(title.bindings.size()), nullptr)
    {
        for (const Command &command : commands) {
            if (command.role != Role::Setting)
                continue;
            const std::size_t i = indexOf(*command.binding);
            m_winning[i] = &command;
            if (!command.mark.isNull() && !m_marked[i])
                m_marked[i] = &command;
        }
    }

    // The command whose value the server keeps; null when the file does not
    // set the binding.
    const Command *winning(const Binding &binding) const { return m_winning[indexOf(binding)]; }
    // The mark the binding's line takes: the one that a set word of the
    // file gives it (the server keeps a mark once given).
    QChar mark(const Binding &binding) const
    {
        const Command *marked = m_marked[indexOf(binding)];
        return marked ? marked->mark : QChar();
    }
    const Command *firstMarked(const Binding &binding) const { return m_marked[indexOf(binding)]; }

private:
    std::size_t indexOf(const Binding &binding) const
    {
        return std::size_t(&binding - m_title.bindings.constData());
    }

    const Title &m_title;
    std::vector<const Command *> m_winning;
    std::vector<const Command *> m_marked;
};

std::optional<Refusal> settingThatCannotBeWritten(const std::vector<Command> &commands, const Settings &settings)
{
    for (const Command &command : commands) {
        if (command.role != Role::Setting)
            continue;
        const QString &variable = command.binding->variable;
        if (command.cut) {
            return Refusal{command.line,
                           QStringLiteral("the command that sets %1 is longer than the %2 bytes the server reads as "
                                          "one command: the server cuts it, and the tool's layout cannot write "
                                          "what it does")
                               .arg(variable, QString::number(kMaxCommandBytes))};
        }
        if (hasLineBreak(command.value)) {
            return Refusal{command.line, QStringLiteral("the value of %1 runs over a line end inside a block "
                                                        "comment: the tool's layout writes each setting on one line")
                                             .arg(variable)};
        }
        const Command *marked = settings.firstMarked(*command.binding);
        if (!command.mark.isNull() && command.mark != marked->mark) {
            return Refusal{command.line,
                           QStringLiteral("%1 marks %2 otherwise than %3 on line %4: the server keeps both marks, and "
                                          "the one line of the tool's layout can give only one")
                               .arg(command.words.front().toString(), variable, marked->words.front().toString(),
                                    QString::number(marked->line))};
        }
    }
    return std::nullopt;
}

// Whether the text ends inside a block comment, which the server closes
// only in what it reads after the file.
bool endsInBlockComment(QStringView text, TextEncoding encoding)
{
    const QString probe = text.toString() + QStringLiteral("\nx");
    bool readsProbe = false;
    visitConsoleCommands(probe, encoding, [&](const CommandView &command) {
        readsProbe = command.begin == probe.size() - 1;
    });
    return !readsProbe;
}

// A last command that sets a setting and runs on, in a block comment left
// open, into what the server reads after the file: the layout cannot take
// that along.
std::optional<Refusal> settingRunningOn(const std::vector<Command> &commands, QStringView text,
                                        TextEncoding encoding)
{
    if (commands.empty() || commands.back().role != Role::Setting || commands.back().end != text.size()
        || !endsInBlockComment(text.sliced(commands.back().begin), encoding))
        return std::nullopt;
    return Refusal{commands.back().line,
                   QStringLiteral("the block comment in the command that sets %1 is not closed before the end of "
                                  "the file: the server reads on into what follows the file, which the tool's "
                                  "layout cannot keep")
                       .arg(commands.back().binding->variable)};
}

// Where a setting stands, as a message tells it.
QString settingPlace(const Command &setting, int fileLines)
{
    if (setting.line <= fileLines)
        return QStringLiteral("line %1 sets %2").arg(QString::number(setting.line), setting.binding->variable);
    return QStringLiteral("%1 (given on the command line, set after the file's lines)").arg(setting.binding->variable);
}

// A command whose place matters that stands between settings: the layout
// would run it after all of them.
std::optional<Refusal> commandBetweenSettings(const Title &title, const std::vector<Command> &commands,
                                              int fileLines)
{
    const Command *first = nullptr;
    const Command *last = nullptr;
    for (const Command &command : commands) {
        if (command.role == Role::Setting) {
            first = first ? first : &command;
            last = &command;
        }
    }
    const Command *before = nullptr;
    for (const Command &command : commands) {
        if (command.role == Role::Setting) {
            before = &command;
            continue;
        }
        if (command.role != Role::Ordered || !before || &command > last)
            continue;
        const Command *after = &command + 1;
        while (after->role != Role::Setting)
            ++after;
        const QString below = last->line <= fileLines
            ? QStringLiteral(" or below line %1").arg(QString::number(last->line))
            : QString();
        return Refusal{command.line,
                       QStringLiteral("%1 runs after %2 and before %3; the tool's layout sets every setting before "
                                      "the file's other commands, so the server could end with other values. Move "
                                      "it above line %4%5, or write the file without --rewrite")
                           .arg(shownCommand(title, command), settingPlace(*before, fileLines),
                                settingPlace(*after, fileLines), QString::number(first->line), below)};
    }
    return std::nullopt;
}

// The layout's line for a setting: its prefix with the file's mark, and
// the value, in double quotes unless the table writes it bare and it reads
// the same so.
QString layoutSetLine(const LayoutLine &line, const QString &value, QChar mark)
{
    QString prefix = line.text.toString();
    if (!mark.isNull()) {
        const QString setWord = QStringLiteral("set") + mark;
        prefix = prefix.startsWith(u"set ") ? setWord + prefix.mid(3) : setWord + u' ' + prefix;
    }
    const bool withQuotes = line.kind == LineKind::Quoted || valueNeedsQuotes(value);
    return prefix + (withQuotes ? quoted(value) : value);
}

// A line of the layout and whether the rewritten file holds it.
struct LaidOutLine {
    LayoutLine line;
    int section;                      // the layout's sections end at its empty lines
    std::optional<QString> setLine;   // a set line the file sets, as written
    const Command *setting = nullptr; // its winning command
};

// The lines of the layout for the settings that the file sets: a set line
// the file does not set is left out, and so are a weapon's comment without
// its set line, a weapon group's heading without any of its weapons, and a
// section's headings and its empty line without any of its set lines. A
// section of headings alone stays when a section after it stays.
std::vector<LaidOutLine> laidOutLines(const Title &title, const Settings &settings)
{
    std::vector<LaidOutLine> laid;
    int section = 0;
    visitLayout(title.config, [&](const LayoutLine &line) {
        if (line.kind != LineKind::Comment && line.kind != LineKind::Quoted && line.kind != LineKind::Bare
            && line.kind != LineKind::Empty)
            return true; // a step
        LaidOutLine entry{line, section, std::nullopt, nullptr};
        if (line.kind == LineKind::Quoted || line.kind == LineKind::Bare) {
            const Binding *binding = title.binding(variableOf(line));
            entry.setting = binding ? settings.winning(*binding) : nullptr;
            if (entry.setting)
                entry.setLine = layoutSetLine(line, entry.setting->value, settings.mark(*binding));
        }
        laid.push_back(entry);
        if (line.kind == LineKind::Empty)
            ++section;
        return true;
    });

    std::vector<bool> sectionKept(std::size_t(section) + 1, false);
    std::vector<bool> sectionSets(std::size_t(section) + 1, false);
    QSet<const WeaponRow *> weaponsKept;
    QSet<QStringView> groupsKept;
    for (const LaidOutLine &entry : laid) {
        if (entry.line.kind != LineKind::Quoted && entry.line.kind != LineKind::Bare)
            continue;
        sectionSets[std::size_t(entry.section)] = true;
        if (!entry.setLine)
            continue;
        sectionKept[std::size_t(entry.section)] = true;
        if (entry.line.weapon) {
            weaponsKept.insert(entry.line.weapon);
            if (entry.line.weapon->group)
                groupsKept.insert(QStringView(entry.line.weapon->group));
        }
    }
    bool laterKept = false;
    for (std::size_t i = sectionKept.size(); i-- > 0;) {
        if (!sectionSets[i])
            sectionKept[i] = laterKept;
        laterKept = laterKept || sectionKept[i];
    }

    std::vector<LaidOutLine> kept;
    for (const LaidOutLine &entry : laid) {
        bool keep = false;
        if (entry.line.kind == LineKind::Quoted || entry.line.kind == LineKind::Bare)
            keep = entry.setLine.has_value();
        else if (entry.line.weapon && entry.line.groupHeading)
            keep = groupsKept.contains(QStringView(entry.line.weapon->group));
        else if (entry.line.weapon)
            keep = weaponsKept.contains(entry.line.weapon);
        else
            keep = sectionKept[std::size_t(entry.section)];
        if (keep)
            kept.push_back(entry);
    }
    return kept;
}

std::optional<Refusal> lineTooLong(const std::vector<LaidOutLine> &laid, TextEncoding encoding)
{
    for (const LaidOutLine &entry : laid) {
        if (entry.setLine && encodedLength(*entry.setLine, encoding) > kMaxCommandBytes) {
            return Refusal{entry.setting->line,
                           QStringLiteral("%1 would be longer in the tool's layout than the %2 bytes the server reads "
                                          "as one command")
                               .arg(entry.setting->binding->variable, QString::number(kMaxCommandBytes))};
        }
    }
    return std::nullopt;
}

// The lines of a stretch of the file that hold its commands. A block
// comment may run over lines: where the stretch holds one, every line.
QStringList linesWithCommands(QStringView block, TextEncoding encoding)
{
    QStringList lines;
    if (block.contains(u"/*")) {
        for (qsizetype start = 0; start < block.size();) {
            const QStringView line = lineTextAt(block, start);
            lines.append(line.toString());
            start += line.size();
            if (start < block.size())
                start += block.sliced(start).startsWith(u"\r\n") ? 2 : 1;
        }
        return lines;
    }
    int last = 0;
    visitConsoleCommands(block, encoding, [&](const CommandView &command) {
        if (command.line != last)
            lines.append(lineTextAt(block, command.lineStart).toString());
        last = command.line;
    });
    return lines;
}

// The text from `from` on without the commands that set a setting: each
// goes with what ends it (';' and the blanks after it, or the "*/" of a
// block comment); a line end stays.
QString withoutSettings(QStringView text, qsizetype from, const std::vector<Command> &commands)
{
    QString rest;
    rest.reserve(text.size() - from);
    qsizetype copied = from;
    for (const Command &command : commands) {
        if (command.role != Role::Setting || command.begin < from)
            continue;
        // A setting right after a removed one may begin among the blanks
        // that went with the ';' before it.
        if (command.begin > copied)
            rest += text.sliced(copied, command.begin - copied);
        copied = std::max(copied, command.end);
        if (copied < text.size() && text[copied] == u'/') {
            ++copied;
        } else if (copied < text.size() && text[copied] == u';') {
            ++copied;
            while (copied < text.size() && (text[copied] == u' ' || text[copied] == u'\t'))
                ++copied;
        }
    }
    rest += text.sliced(copied);
    return rest;
}

// Whether two commands run the same: a setting of the title to the same
// value with the same mark, or any other command with the same words.
bool runsTheSame(const Command &a, QChar markOfA, const Command &b)
{
    if (a.binding || b.binding)
        return a.binding == b.binding && a.value == b.value && markOfA == b.mark;
    return std::equal(a.words.begin(), a.words.end(), b.words.begin(), b.words.end());
}

// A command that the rewritten file should run, and the mark a setting
// takes in the layout.
struct Expected {
    const Command *command;
    QChar mark;
};

// The first place where the rewritten bytes do not run what the file runs
// in the layout's order: none when they do.
std::optional<Refusal> differentRun(const Title &title, const QByteArray &rewritten,
                                    const std::vector<Expected> &expected)
{
    const auto changedAt = [](int line) {
        return Refusal{line, QStringLiteral("the tool's layout would change what the server runs from this line; "
                                            "write the file without --rewrite")};
    };
    const ConfigText text = configTextFromBytes(rewritten);
    std::size_t runs = 0;
    std::optional<Refusal> different;
    visitConsoleCommands(text.ok ? QStringView(text.text) : QStringView(), text.encoding,
                         [&](const CommandView &view) {
                             if (different)
                                 return;
                             if (runs == expected.size()) {
                                 different = changedAt(expected.empty() ? 1 : expected.back().command->line);
                                 return;
                             }
                             const Expected &next = expected[runs++];
                             if (!runsTheSame(*next.command, next.mark, commandOf(title, view)))
                                 different = changedAt(next.command->line);
                         });
    if (!different && runs < expected.size())
        different = changedAt(expected[runs].command->line);
    return different;
}

RewrittenConfig refused(const Refusal &refusal)
{
    return {{}, refusal.line, refusal.why};
}

} // namespace

int lineCountOf(QStringView text)
{
    int lines = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' || (text[i] == u'\r' && !(i + 1 < text.size() && text[i + 1] == u'\n')))
            ++lines;
    }
    return lines + (!text.isEmpty() && !isLineEnd(text.back()) ? 1 : 0);
}

RewrittenConfig rewrittenConfig(const Title &title, const ConfigText &text, QStringView fileName, int fileLines)
{
    if (!text.ok)
        return {{}, 0, text.problem};
    if (const auto refusal = inexactLine(text))
        return refused(*refusal);
    const Commands fileCommands(title, text.text, text.encoding);
    const std::vector<Command> &commands = fileCommands.all();
    const Settings settings(title, commands);
    if (const auto refusal = settingThatCannotBeWritten(commands, settings))
        return refused(*refusal);
    if (const auto refusal = settingRunningOn(commands, text.text, text.encoding))
        return refused(*refusal);
    if (const auto refusal = commandBetweenSettings(title, commands, fileLines))
        return refused(*refusal);
    const std::vector<LaidOutLine> laid = laidOutLines(title, settings);
    if (const auto refusal = lineTooLong(laid, text.encoding))
        return refused(*refusal);

    // What runs before the first setting stays before the layout; the rest
    // follows it, the settings taken out.
    const auto firstSetting = std::find_if(commands.cbegin(), commands.cend(),
                                           [](const Command &command) { return command.role == Role::Setting; });
    const qsizetype split = firstSetting == commands.cend() ? 0 : firstSetting->begin;
    const QStringView all = text.text;
    const QStringList before = linesWithCommands(all.first(split), text.encoding);
    const QStringList after = linesWithCommands(withoutSettings(all, split, commands), text.encoding);

    const QString from = withoutLineBreaks(QFileInfo(fileName.toString()).fileName());
    QByteArray bytes;
    if (text.byteOrderMark)
        bytes.append(kUtf8ByteOrderMark);
    ConfigLines lines(bytes, text.encoding);
    writeHeader(lines, title.config.webAddress);
    if (!before.isEmpty()) {
        lines.comment(QStringLiteral("// Kept from %1, to run before the settings").arg(from));
        for (const QString &line : before)
            lines.comment(line);
        lines.empty();
    }
    for (std::size_t i = 0; i < laid.size(); ++i) {
        const LaidOutLine &entry = laid[i];
        if (entry.setLine)
            lines.comment(*entry.setLine);
        else if (entry.line.kind == LineKind::Comment)
            lines.comment(entry.line.text);
        else if (i + 1 < laid.size() || !after.isEmpty())
            lines.empty(); // the file does not end with an empty line
    }
    if (!after.isEmpty()) {
        if (!laid.empty() && laid.back().line.kind != LineKind::Empty)
            lines.empty();
        lines.comment(QStringLiteral("// Kept from %1").arg(from));
        for (const QString &line : after)
            lines.comment(line);
    }

    std::vector<Expected> expected;
    for (auto command = commands.cbegin(); command != firstSetting; ++command)
        expected.push_back({&*command, command->mark});
    for (const LaidOutLine &entry : laid) {
        if (entry.setting)
            expected.push_back({entry.setting, settings.mark(*entry.setting->binding)});
    }
    for (auto command = firstSetting; command != commands.cend(); ++command) {
        if (command->role != Role::Setting)
            expected.push_back({&*command, command->mark});
    }
    if (const auto refusal = differentRun(title, bytes, expected))
        return refused(*refusal);
    return {bytes, 0, {}};
}

} // namespace tarnex
