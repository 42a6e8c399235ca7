#include "core/file/config_document.h"

#include "core/file/config_lines.h"
#include "core/file/config_reader.h"
#include "core/file/console_commands.h"
#include "core/message_text.h"
#include "core/titles/common_variables.h"
#include "core/titles/table_text.h"

#include <QVarLengthArray>

#include <algorithm>
#include <utility>

namespace tarnex {
namespace {

// The comment line that heads the lines a save adds to a file.
constexpr QStringView kAddedLinesComment = u"// Added by Tarnex Config";

// A value after its opening double quote, closed or left open.
QString inQuotes(QStringView value, bool closed)
{
    return u'"' + value.toString() + (closed ? QStringLiteral("\"") : QString());
}

// How the config table writes a setting's line: its text before the value
// ("set sv_hostname ", "sv_pure ") and whether the value is in double quotes.
struct SetLine {
    QStringView prefix;
    bool quoted = true;
};

SetLine setLineOf(const ConfigTable &table, QStringView variable)
{
    for (const LineRow &row : table.lines) {
        if (row.setsVariable() && variableName(row.text) == variable)
            return {row.text, row.line == LineKind::Quoted};
    }
    for (const WeaponRow &weapon : table.weapons) {
        if (variableName(weapon.prefix) == variable)
            return {weapon.prefix, true};
    }
    return {};
}

// Which words of a command stand in double quotes. A quoted word's view
// starts after its opening quote; a quote just before a word opens it unless
// it closes the quoted word before.
QVarLengthArray<bool, 8> quotedWords(QStringView text, const CommandView &command)
{
    QVarLengthArray<bool, 8> quoted;
    qsizetype previousEnd = -1;
    for (const QStringView word : command.words) {
        const qsizetype start = word.data() - text.data();
        const bool closesPrevious = !quoted.isEmpty() && quoted.back() && previousEnd == start - 1;
        quoted.append(start > command.begin && text[start - 1] == u'"' && !closesPrevious);
        previousEnd = start + word.size();
    }
    return quoted;
}

// Whether the server reads a command that starts at probeStart of text, as
// opposed to one that takes in what stands there.
bool readsCommandAt(QStringView text, qsizetype probeStart, TextEncoding encoding)
{
    bool found = false;
    visitConsoleCommands(text, encoding, [&found, probeStart](const CommandView &command) {
        if (command.begin == probeStart)
            found = true;
    });
    return found;
}

// A new value as it replaces a command's value.
QString writtenValue(const SettingCommand &command, const QString &value)
{
    // The command keeps its quotes; a bare value gets them only where it
    // would not be read as one value without.
    if (command.quoted || valueNeedsQuotes(value))
        return inQuotes(value, !command.quoted || command.closed);
    return value;
}

} // namespace

bool valueNeedsQuotes(QStringView value)
{
    if (value.isEmpty() || value.endsWith(u'/'))
        return true; // a '/' at the end would open a comment with what follows
    return std::any_of(value.begin(), value.end(), [](QChar c) { return separatesWords(c) || c == u';'; })
        || value.contains(u"//") || value.contains(u"/*");
}

ConfigDocument ConfigDocument::fromText(const Title &title, const ConfigText &text, ConfigReader *reader)
{
    ConfigDocument document;
    document.m_title = &title;
    if (!text.ok) {
        document.m_problem = text.problem;
        return document;
    }
    document.read(text, reader);
    return document;
}

ConfigDocument ConfigDocument::fromBytes(const Title &title, const QByteArray &bytes)
{
    return fromText(title, configTextFromBytes(bytes));
}

ConfigDocument ConfigDocument::fromFile(const Title &title, const QString &path)
{
    return fromText(title, readConfigText(path));
}

void ConfigDocument::read(const ConfigText &text, ConfigReader *reader)
{
    m_ok = true;
    m_bytes = text.bytes;
    m_text = text.text;
    m_encoding = text.encoding;
    m_byteOrderMark = text.byteOrderMark;
    m_positions = BytePositions(m_text, m_bytes, m_encoding, m_byteOrderMark);
    m_settings.assign(std::size_t(m_title->bindings.size()), {});
    // The variables the server holds when a bare "NAME VALUE" runs: those it
    // knows from the start, and those the file has set before. A command of
    // the same name goes first.
    const KnownVariable exists = [this](QStringView name) {
        if (m_title->binding(name))
            return true;
        if (isServerCommand(name))
            return false;
        if (commonVariable(*m_title, name))
            return true;
        const auto found = m_otherSettings.find(name);
        return found != m_otherSettings.end() && found->second.command.line > 0;
    };
    int cutSettingLine = 0; // the line of a setting's command cut just before
    visitConsoleCommands(m_text, m_encoding, [&](const CommandView &command) {
        m_lastCommandBegin = command.begin;
        const QStringView first = command.words.front();
        const std::optional<SettingWords> setting = settingIn(command.words, exists);
        if (reader)
            reader->take(command, setting);
        const Binding *binding = setting ? m_title->binding(setting->variable) : nullptr;
        // What follows a setting's command cut at the length limit is the
        // rest of its value, part of that setting's line, which the server
        // never runs.
        const bool restOfCut = cutSettingLine == command.line;
        cutSettingLine = binding && command.cutAtLimit ? command.line : 0;
        if (restOfCut && !setting)
            return;
        if (m_firstMapLineStart < 0 && startsMap(first))
            m_firstMapLineStart = command.lineStart;
        if (binding) {
            m_lastSettingLine = command.line;
            if (!m_keptLines.empty() && m_keptLines.back().line == command.line)
                m_keptLines.back().holdsSetting = true;
            record(m_settings[std::size_t(binding - m_title->bindings.constData())], command, *setting);
            return;
        }
        keepLineOf(command);
        m_keptCommands.push_back(
            {command.line, command.begin, keptCommandEnd(command), setting ? setting->variable.toString() : QString()});
        if (setting) {
            record(otherSetting(setting->variable), command, *setting);
        } else if (command.words.size() >= 2 && !isSetCommand(first) && isVariableName(first)
                   && !isServerCommand(first)) {
            // It sets nothing now, but would once a line added before it
            // created the variable.
            otherSetting(first).reach = command.end;
        }
    });
    for (RecordedCommand &recorded : m_settings)
        copyTexts(recorded);
    for (auto &[name, recorded] : m_otherSettings)
        copyTexts(recorded);
}

ConfigDocument::RecordedCommand &ConfigDocument::otherSetting(QStringView variable)
{
    auto found = m_otherSettings.find(variable);
    if (found == m_otherSettings.end())
        found = m_otherSettings.emplace(foldedName(variable), RecordedCommand{}).first;
    return found->second;
}

qsizetype ConfigDocument::keptCommandEnd(const CommandView &command) const
{
    // Up to its last word and the quote that closes it: a comment after the
    // command is none of it.
    if (!command.wordsOutliveVisit)
        return command.end;
    const QStringView last = command.words.back();
    qsizetype end = last.data() - m_text.constData() + last.size();
    if (end < command.end && m_text[end] == u'"')
        ++end;
    return end;
}

void ConfigDocument::keepLineOf(const CommandView &command)
{
    if (m_keptLines.empty() || m_keptLines.back().line != command.line)
        m_keptLines.push_back({command.line, command.lineStart, command.line == m_lastSettingLine});
}

QList<KeptLine> ConfigDocument::keptLines() const
{
    QList<KeptLine> lines;
    lines.reserve(keptLineCount());
    for (const KeptLineStart &kept : m_keptLines)
        lines.append({kept.line, reportedLineText(lineTextAt(m_text, kept.start))});
    return lines;
}

QList<KeptCommand> ConfigDocument::keptCommands() const
{
    QList<KeptCommand> commands;
    commands.reserve(qsizetype(m_keptCommands.size()));
    for (const KeptCommandSpan &kept : m_keptCommands) {
        const QStringView text = QStringView(m_text).sliced(kept.begin, kept.end - kept.begin).trimmed();
        commands.append({kept.line, reportedLineText(text), kept.variable});
    }
    return commands;
}

QStringList ConfigDocument::linesWithoutSettings() const
{
    QStringList lines;
    for (const KeptLineStart &kept : m_keptLines) {
        if (!kept.holdsSetting)
            lines.append(lineTextAt(m_text, kept.start).toString());
    }
    return lines;
}

void ConfigDocument::record(RecordedCommand &recorded, const CommandView &command, const SettingWords &words)
{
    SettingCommand &setting = recorded.command;
    setting.line = command.line;
    setting.editableInPlace = false;
    recorded.reach = command.end;
    // A command cut inside a character has words that view a copy: its
    // texts are copied now, and it has no place in the text.
    recorded.variableCopied = !command.wordsOutliveVisit;
    recorded.valueCopied = !command.wordsOutliveVisit || words.valueWords.size() > 1;
    if (recorded.variableCopied)
        setting.variable = words.variable.toString();
    if (recorded.valueCopied)
        setting.value = joinedValue(words.valueWords);
    if (!command.wordsOutliveVisit)
        return;
    const QStringView text = m_text;
    const QVarLengthArray<bool, 8> quoted = quotedWords(text, command);
    const qsizetype nameIndex = isSetCommand(command.words.front()) ? 1 : 0;
    const qsizetype firstValue = nameIndex + 1;
    const qsizetype lastValue = qsizetype(command.words.size()) - 1;
    const auto startOf = [&](qsizetype word) { return command.words[std::size_t(word)].data() - text.data(); };
    const auto endOf = [&](qsizetype word) { return startOf(word) + command.words[std::size_t(word)].size(); };
    setting.commandBegin = command.begin;
    setting.commandEnd = command.end;
    setting.nameBegin = startOf(nameIndex);
    setting.nameEnd = endOf(nameIndex);
    setting.quoted = quoted[firstValue];
    setting.valueBegin = startOf(firstValue) - (setting.quoted ? 1 : 0);
    const qsizetype lastEnd = endOf(lastValue);
    // A quoted word ends at its closing quote or, with none, at the end of
    // the command.
    const bool lastClosed = quoted[lastValue] && lastEnd < command.end && text[lastEnd] == u'"';
    setting.valueEnd = lastEnd + (lastClosed ? 1 : 0);
    setting.closed = !quoted[lastValue] || lastClosed;
    // A command cut at the length limit leaves a rest that the server reads
    // as a command of its own: removing only the cut part would change it.
    if (!command.cutAtLimit)
        recorded.spans.push_back(
            {command.lineStart, command.end, startOf(0) - (quoted[0] ? 1 : 0), setting.valueEnd, command.line});
    // One cut at the length limit would be cut elsewhere with another value,
    // and a value over a line end (inside a comment that runs on) would join
    // lines if replaced.
    setting.editableInPlace = !command.cutAtLimit
        && !hasLineBreak(text.sliced(setting.nameBegin, setting.valueEnd - setting.nameBegin))
        && m_positions.encodesExactly(setting.nameBegin, setting.valueEnd);
}

void ConfigDocument::copyTexts(RecordedCommand &recorded) const
{
    SettingCommand &setting = recorded.command;
    if (setting.line == 0)
        return;
    if (!recorded.variableCopied)
        setting.variable = m_text.sliced(setting.nameBegin, setting.nameEnd - setting.nameBegin);
    if (!recorded.valueCopied) {
        // One word, inside its quotes.
        const qsizetype begin = setting.valueBegin + (setting.quoted ? 1 : 0);
        const qsizetype end = setting.valueEnd - (setting.quoted && setting.closed ? 1 : 0);
        setting.value = m_text.sliced(begin, end - begin);
    }
}

bool ConfigDocument::endsWithLineEnd() const
{
    return !m_text.isEmpty() && isLineEnd(m_text.back());
}

QString ConfigDocument::lineEnd() const
{
    for (qsizetype i = m_text.size() - 1; i >= 0; --i) {
        if (m_text[i] == u'\n')
            return i > 0 && m_text[i - 1] == u'\r' ? QStringLiteral("\r\n") : QStringLiteral("\n");
        if (m_text[i] == u'\r')
            return QStringLiteral("\r");
    }
    return QStringLiteral("\r\n");
}

const ConfigDocument::RecordedCommand *ConfigDocument::recordOf(QStringView variable) const
{
    if (!m_ok)
        return nullptr; // a file that could not be read sets nothing
    if (const Binding *binding = m_title->binding(variable))
        return &m_settings[std::size_t(binding - m_title->bindings.constData())];
    const auto found = m_otherSettings.find(variable);
    return found == m_otherSettings.end() ? nullptr : &found->second;
}

const SettingCommand *ConfigDocument::placeOf(QStringView variable) const
{
    const RecordedCommand *recorded = recordOf(variable);
    return recorded ? &recorded->command : nullptr;
}

QString ConfigDocument::unsetName(QStringView variable) const
{
    const Binding *binding = m_title->binding(variable);
    return binding ? binding->variable : foldedName(variable);
}

const SettingCommand *ConfigDocument::winningCommand(QStringView variable) const
{
    const SettingCommand *command = placeOf(variable);
    return command && command->line > 0 ? command : nullptr;
}

QList<const SettingCommand *> ConfigDocument::winningCommands() const
{
    QList<const SettingCommand *> commands;
    if (!m_ok)
        return commands;
    for (const RecordedCommand &recorded : m_settings) {
        if (recorded.command.line > 0)
            commands.append(&recorded.command);
    }
    for (const auto &[name, recorded] : m_otherSettings) {
        if (recorded.command.line > 0)
            commands.append(&recorded.command);
    }
    std::sort(commands.begin(), commands.end(), [](const SettingCommand *a, const SettingCommand *b) {
        return a->commandBegin < b->commandBegin;
    });
    return commands;
}

const ConfigDocument::Change *ConfigDocument::changeOf(QStringView variable) const
{
    const SettingCommand *place = placeOf(variable);
    for (const Change &change : m_changes) {
        if (place ? placeOf(change.variable) == place : sameName(change.variable, variable))
            return &change;
    }
    return nullptr;
}

std::optional<QString> ConfigDocument::value(QStringView variable) const
{
    if (const Change *change = changeOf(variable))
        return change->value;
    if (isUnset(variable))
        return std::nullopt;
    if (const SettingCommand *command = winningCommand(variable))
        return command->value;
    return std::nullopt;
}

bool ConfigDocument::setValue(QStringView variable, const QString &value)
{
    if (!isVariableName(variable))
        return false;
    if (const Change *change = changeOf(variable))
        m_changes.removeAt(change - m_changes.constData());
    m_unset.removeOne(unsetName(variable));
    const QString written = withoutLineBreaks(value);
    const SettingCommand *command = winningCommand(variable);
    if (command && command->value == written)
        return true;
    const Binding *binding = m_title->binding(variable);
    m_changes.append({binding ? binding->variable : variable.toString(), written});
    return true;
}

const SettingCommand *ConfigDocument::commandChangedInPlace(const Change &change) const
{
    const SettingCommand *command = winningCommand(change.variable);
    if (!command || !command->editableInPlace)
        return nullptr;
    return readsBackInPlace(*command, change) ? command : nullptr;
}

bool ConfigDocument::readsBackInPlace(const SettingCommand &command, const Change &change) const
{
    // The command with its new value, up to the character that ended it.
    // It must end there again and set the variable to the value: a value
    // that took in the '*' of the "*/" that ended the command, a new value
    // that makes the command longer than the server's limit (cut, and the
    // rest read as a command of its own), or quotes the server pairs across
    // a comment would otherwise change what the file does. A command that
    // reaches the limit just at its end loses only the character that ends
    // it: it ends there all the same.
    const QStringView text = m_text;
    const qsizetype through = std::min(command.commandEnd + 1, text.size());
    QString probe = text.sliced(command.commandBegin, command.valueBegin - command.commandBegin).toString();
    probe += writtenValue(command, change.value);
    probe += text.sliced(command.valueEnd, through - command.valueEnd);
    const qsizetype end = probe.size() - (through - command.commandEnd);
    bool readsBack = false;
    bool first = true;
    visitConsoleCommands(probe, m_encoding, [&](const CommandView &changed) {
        if (!std::exchange(first, false) || changed.begin != 0 || changed.end != end)
            return;
        const qsizetype nameIndex = isSetCommand(changed.words.front()) ? 1 : 0;
        if (qsizetype(changed.words.size()) < nameIndex + 2 || !sameName(changed.words[std::size_t(nameIndex)], change.variable))
            return;
        readsBack = joinedValue(changed.words.subspan(std::size_t(nameIndex) + 1)) == change.value;
    });
    return readsBack;
}

qsizetype ConfigDocument::unset(QStringView variable)
{
    if (!isVariableName(variable))
        return 0;
    if (const Change *change = changeOf(variable))
        m_changes.removeAt(change - m_changes.constData());
    const QString name = unsetName(variable);
    if (!m_unset.contains(name))
        m_unset.append(name);
    const RecordedCommand *recorded = recordOf(variable);
    if (!recorded)
        return 0;
    return std::count_if(recorded->spans.cbegin(), recorded->spans.cend(),
                         [this](const CommandSpan &span) { return removalOf(span).has_value(); });
}

QList<int> ConfigDocument::linesUnsetKeeps(QStringView variable) const
{
    QList<int> lines;
    if (const RecordedCommand *recorded = isVariableName(variable) ? recordOf(variable) : nullptr) {
        for (const CommandSpan &span : recorded->spans) {
            if (!removalOf(span))
                lines.append(span.line);
        }
    }
    return lines;
}

bool ConfigDocument::placesInBytes(qsizetype position) const
{
    if (position == m_text.size() || m_positions.encodesExactly(position, position))
        return true;
    return m_positions.findsLineStarts() && (position == 0 || isLineEnd(m_text[position - 1]));
}

bool ConfigDocument::isUnset(QStringView variable) const
{
    return m_unset.contains(unsetName(variable));
}

QStringList ConfigDocument::changedVariables() const
{
    QStringList variables;
    for (const Change &change : m_changes)
        variables.append(change.variable);
    return variables;
}

QStringList ConfigDocument::unsetVariables() const
{
    QStringList variables;
    for (const QString &variable : m_unset) {
        const RecordedCommand *recorded = recordOf(variable);
        if (recorded && !recorded->spans.empty())
            variables.append(variable);
    }
    return variables;
}

std::optional<ConfigDocument::Replacement> ConfigDocument::removalOf(const CommandSpan &span) const
{
    const QStringView text = m_text;
    const auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    const qsizetype lineEnd = span.lineStart + lineTextAt(text, span.lineStart).size();
    // What follows the words must end the command where it ended once they
    // are gone: with a quote or a block comment that the server opened among
    // them, it would run on into the commands after it. Then the whole
    // command goes, with the '/' of a "*/" that ended it.
    qsizetype wordsEnd = span.wordsEnd;
    const qsizetype through = std::min(span.end + 1, text.size());
    if (commandEndFrom(text.sliced(wordsEnd, through - wordsEnd), 0, m_encoding) != span.end - wordsEnd) {
        const bool endedByComment = span.end < text.size() && text[span.end] == u'/';
        wordsEnd = endedByComment ? span.end + 1 : span.end;
    }
    // Alone on its line: only blanks before it; after it at most its ';',
    // blanks and a comment to the line's end.
    bool alone = wordsEnd <= lineEnd
        && std::all_of(text.begin() + span.lineStart, text.begin() + span.wordsBegin, isBlank);
    qsizetype after = wordsEnd;
    while (after < lineEnd && isBlank(text[after]))
        ++after;
    if (after < lineEnd && text[after] == u';') {
        ++after;
        while (after < lineEnd && isBlank(text[after]))
            ++after;
    }
    alone = alone && (after == lineEnd || text.sliced(after).startsWith(u"//"));
    const auto wholeLine = [&] {
        qsizetype end = lineEnd;
        if (end < text.size())
            end += text.sliced(end).startsWith(u"\r\n") ? 2 : 1;
        return Replacement{span.lineStart, end, QString()};
    };
    if (alone)
        return placesInBytes(span.lineStart) ? std::optional(wholeLine()) : std::nullopt;
    // Sharing its line: the command goes with the ';' that ends it and the
    // blanks after that; a last command keeps the comment that follows it.
    Replacement removal{span.wordsBegin, wordsEnd, QString()};
    if (span.end < text.size() && text[span.end] == u';') {
        qsizetype end = span.end + 1;
        while (end < lineEnd && isBlank(text[end]))
            ++end;
        removal.end = end;
    }
    if (placesInBytes(removal.begin) && placesInBytes(removal.end))
        return removal;
    // A line whose bytes are not its text: where nothing but this command
    // stands on it (besides what only separates words, such as those
    // bytes, and a comment at its end), it goes whole; else it stays.
    const auto separates = [](QChar c) { return separatesWords(c) && !isLineEnd(c); };
    bool onlyThis = wordsEnd <= lineEnd
        && std::all_of(text.begin() + span.lineStart, text.begin() + span.wordsBegin, separates);
    after = wordsEnd;
    while (after < lineEnd && (separates(text[after]) || text[after] == u';'))
        ++after;
    onlyThis = onlyThis && (after == lineEnd || text.sliced(after).startsWith(u"//"));
    if (onlyThis && placesInBytes(span.lineStart))
        return wholeLine();
    return std::nullopt;
}

bool ConfigDocument::isChangedInPlace(QStringView variable) const
{
    const Change *change = changeOf(variable);
    return change && commandChangedInPlace(*change);
}

std::vector<ConfigDocument::Replacement> ConfigDocument::replacements() const
{
    std::vector<Replacement> replaced;
    for (const Change &change : m_changes) {
        if (const SettingCommand *command = commandChangedInPlace(change))
            replaced.push_back({command->valueBegin, command->valueEnd, writtenValue(*command, change.value)});
    }
    for (const QString &variable : m_unset) {
        if (const RecordedCommand *recorded = recordOf(variable)) {
            for (const CommandSpan &span : recorded->spans) {
                if (const std::optional<Replacement> removal = removalOf(span))
                    replaced.push_back(*removal);
            }
        }
    }
    addLines(replaced);
    // Lines added where a removal starts go before it.
    std::sort(replaced.begin(), replaced.end(), [](const Replacement &a, const Replacement &b) {
        return a.begin < b.begin || (a.begin == b.begin && a.end < b.end);
    });
    return replaced;
}

ConfigDocument::AddedBlock ConfigDocument::addedBlock(qsizetype before) const
{
    AddedBlock block;
    const QStringView text = m_text;
    const QStringView heading = kAddedLinesComment;
    // The last line before `before` that is the heading, if the server
    // reads it as a comment line of its own.
    for (qsizetype at = before > 0 ? text.lastIndexOf(heading, before - 1) : -1; at >= 0;
         at = at > 0 ? text.lastIndexOf(heading, at - 1) : -1) {
        const qsizetype end = at + heading.size();
        if ((at > 0 && !isLineEnd(text[at - 1])) || (end < text.size() && !isLineEnd(text[end])))
            continue;
        if (lastCommandLineStart(text, at, m_encoding) != at)
            return block;
        block.headingBegin = at;
        block.headingEnd = end + (text.sliced(end).startsWith(u"\r\n") ? 2 : end < text.size() ? 1 : 0);
        break;
    }
    if (block.headingBegin < 0)
        return block;
    // Its lines: each one command alone on its line that sets a variable,
    // up to the first line that is not.
    const KnownVariable known = [this](QStringView name) {
        return m_title->binding(name) || commonVariable(*m_title, name);
    };
    const qsizetype start = block.headingEnd;
    const QStringView region = text.sliced(start, before - start);
    qsizetype next = start; // where the next line of the block must start
    bool open = true;
    visitConsoleCommands(region, m_encoding, [&](const CommandView &command) {
        if (!open)
            return;
        const qsizetype lineStart = start + command.lineStart;
        const qsizetype lineEnd = lineStart + lineTextAt(region, command.lineStart).size();
        const std::optional<SettingWords> setting = settingIn(command.words, known);
        open = setting && lineStart == next && start + command.begin == lineStart && start + command.end == lineEnd
            && !command.cutAtLimit;
        if (!open)
            return;
        block.variables.append(unsetName(setting->variable));
        next = lineEnd + (text.sliced(lineEnd).startsWith(u"\r\n") ? 2 : lineEnd < text.size() ? 1 : 0);
    });
    block.end = next;
    return block;
}

void ConfigDocument::addLines(std::vector<Replacement> &replaced) const
{
    // A changed setting that the file does not set, or sets where its value
    // cannot be replaced, gets a line of its own: the title's settings in
    // the order of its file, then the other variables in the order given.
    std::vector<const Change *> added;
    for (const Binding &binding : m_title->bindings) {
        const Change *change = changeOf(binding.variable);
        if (change && !commandChangedInPlace(*change))
            added.push_back(change);
    }
    for (const Change &change : m_changes) {
        if (!m_title->binding(change.variable) && !commandChangedInPlace(change))
            added.push_back(&change);
    }
    if (added.empty() && m_unset.isEmpty())
        return;
    // Before the first command that starts a map, which would start it
    // without them; under the file's heading where its block stands before
    // that. Only at the end where the places of the file's lines in its
    // bytes are not known.
    const qsizetype size = m_text.size();
    const bool linesKnown = m_positions.findsLineStarts();
    const qsizetype before = m_firstMapLineStart >= 0 && linesKnown
        ? lastCommandLineStart(m_text, m_firstMapLineStart, m_encoding)
        : size;
    const AddedBlock block = linesKnown ? addedBlock(before) : AddedBlock{};
    const bool underHeading = block.headingBegin >= 0;
    const qsizetype at = underHeading ? block.end : before;
    // A line must come after every command that sets its variable, or would
    // once the line created it: one that cannot go there goes at the end.
    QStringList there;
    QStringList atEnd;
    for (const Change *change : added) {
        const RecordedCommand *recorded = recordOf(change->variable);
        (!recorded || recorded->reach <= at ? there : atEnd).append(addedLine(*change));
    }
    const QString end = lineEnd();
    const QString heading = kAddedLinesComment.toString() + end;
    if (!there.isEmpty()) {
        const QString lines = (underHeading ? QString() : heading) + there.join(end) + end;
        replaced.push_back({at, at, at == size ? beforeAddedLines() + lines : lines});
    }
    if (!atEnd.isEmpty())
        replaced.push_back({size, size, beforeAddedLines() + heading + atEnd.join(end) + end});
    // A heading whose lines all go stands over nothing.
    const auto removed = [this](const QString &variable) { return m_unset.contains(variable); };
    if (underHeading && there.isEmpty() && !block.variables.isEmpty()
        && std::all_of(block.variables.cbegin(), block.variables.cend(), removed))
        replaced.push_back({block.headingBegin, block.headingEnd, QString()});
}

QString ConfigDocument::addedLine(const Change &change) const
{
    if (const Binding *binding = m_title->binding(change.variable)) {
        const SetLine line = setLineOf(m_title->config, binding->variable);
        const bool withQuotes = line.quoted || valueNeedsQuotes(change.value);
        return line.prefix.toString() + (withQuotes ? quoted(change.value) : change.value);
    }
    return QStringLiteral("set ") + change.variable + u' ' + quoted(change.value);
}

std::optional<QString> ConfigDocument::changedCommand(QStringView variable) const
{
    const Change *change = changeOf(variable);
    if (!change)
        return std::nullopt;
    const SettingCommand *command = commandChangedInPlace(*change);
    if (!command)
        return addedLine(*change);
    const QStringView text = m_text;
    return text.sliced(command->commandBegin, command->valueBegin - command->commandBegin).toString()
        + writtenValue(*command, change->value)
        + text.sliced(command->valueEnd, command->commandEnd - command->valueEnd).toString();
}

QString ConfigDocument::beforeAddedLines() const
{
    if (m_text.isEmpty())
        return {};
    const QString end = lineEnd();
    const QString lineEndFirst = endsWithLineEnd() ? QString() : end;
    // The file may end inside a block comment, which would take in the
    // added lines: close it, past a double quote left open in it if need be.
    const QStringView lastCommand = QStringView(m_text).sliced(m_lastCommandBegin);
    for (const QString &close : {QString(), QStringLiteral("*/"), QStringLiteral("\"*/")}) {
        const QString before = lineEndFirst + (close.isEmpty() ? QString() : close + end);
        const QString probe = lastCommand.toString() + before + u'x';
        if (readsCommandAt(probe, probe.size() - 1, m_encoding))
            return before;
    }
    return lineEndFirst;
}

QByteArray ConfigDocument::bytes() const
{
    if (!isChanged())
        return m_bytes;
    const auto byteAt = [this](qsizetype position) {
        return position == m_text.size() ? m_bytes.size() : m_positions.byteOf(position);
    };
    QByteArray out;
    out.reserve(m_bytes.size() + 256);
    qsizetype copied = 0;
    for (const Replacement &replacement : replacements()) {
        const qsizetype begin = byteAt(replacement.begin);
        out.append(m_bytes.constData() + copied, begin - copied);
        appendEncoded(out, replacement.text, m_encoding);
        copied = byteAt(replacement.end);
    }
    out.append(m_bytes.constData() + copied, m_bytes.size() - copied);
    return out;
}

QString ConfigDocument::text() const
{
    QString out;
    out.reserve(m_text.size() + 256);
    qsizetype copied = 0;
    for (const Replacement &replacement : replacements()) {
        out += QStringView(m_text).sliced(copied, replacement.begin - copied);
        out += replacement.text;
        copied = replacement.end;
    }
    out += QStringView(m_text).sliced(copied);
    return out;
}

} // namespace tarnex
