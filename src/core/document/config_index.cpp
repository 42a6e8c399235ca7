#include "core/document/config_index.h"

#include "core/engine/config_lines.h"
#include "core/document/config_reader.h"

#include <QVarLengthArray>

#include <algorithm>

namespace tarnex {
namespace {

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

} // namespace

ConfigIndex::ConfigIndex(const QString &text, TextEncoding encoding, const BytePositions &positions,
                         std::shared_ptr<const DocumentVariables> variables, ConfigReader *reader)
    : m_variables(std::move(variables)), m_text(text)
{
    m_settings.assign(std::size_t(m_variables->settingCount()), {});
    // The variables the server holds when a bare "NAME VALUE" runs: those it
    // knows from the start, and those the file has set before. A command of
    // the same name goes first.
    const KnownVariable exists = [this](QStringView name) {
        if (m_variables->settingIndex(name) >= 0)
            return true;
        if (isServerCommand(name))
            return false;
        if (m_variables->isCommonVariable(name))
            return true;
        const auto found = m_otherSettings.find(name);
        return found != m_otherSettings.end() && found->second.command.line > 0;
    };
    int cutSettingLine = 0; // the line of a setting's command cut just before
    visitConsoleCommands(m_text, encoding, [&](const CommandView &command) {
        m_lastCommandBegin = command.begin;
        const QStringView first = command.words.front();
        const std::optional<SettingWords> setting = settingIn(command.words, exists);
        if (reader)
            reader->take(command, setting);
        const qsizetype settingIndex = setting ? m_variables->settingIndex(setting->variable) : -1;
        // What follows a setting's command cut at the length limit is the
        // rest of its value, part of that setting's line, which the server
        // never runs.
        const bool restOfCut = cutSettingLine == command.line;
        cutSettingLine = settingIndex >= 0 && command.cutAtLimit ? command.line : 0;
        if (restOfCut && !setting)
            return;
        if (m_firstMapLineStart < 0 && startsMap(first))
            m_firstMapLineStart = command.lineStart;
        if (settingIndex >= 0) {
            m_lastSettingLine = command.line;
            if (!m_otherLines.empty() && m_otherLines.back().line == command.line)
                m_otherLines.back().holdsSetting = true;
            record(m_settings[std::size_t(settingIndex)], command, *setting, positions);
            return;
        }
        noteOtherLineOf(command);
        noteOtherCommand(command, setting);
        if (setting) {
            record(otherSetting(setting->variable), command, *setting, positions);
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

ConfigIndex::RecordedCommand &ConfigIndex::otherSetting(QStringView variable)
{
    auto found = m_otherSettings.find(variable);
    if (found == m_otherSettings.end())
        found = m_otherSettings.emplace(foldedName(variable), RecordedCommand{}).first;
    return found->second;
}

void ConfigIndex::noteOtherCommand(const CommandView &command, const std::optional<SettingWords> &setting)
{
    OtherCommandSpan &other = m_otherCommands.emplace_back();
    other.line = command.line;
    other.begin = command.begin;
    other.end = otherCommandEnd(command);
    if (!setting)
        return;
    if (!command.wordsOutliveVisit) {
        other.copiedVariable = setting->variable.toString();
        return;
    }
    other.variableBegin = setting->variable.data() - m_text.constData();
    other.variableSize = setting->variable.size();
}

qsizetype ConfigIndex::otherCommandEnd(const CommandView &command) const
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

void ConfigIndex::noteOtherLineOf(const CommandView &command)
{
    if (m_otherLines.empty() || m_otherLines.back().line != command.line)
        m_otherLines.push_back({command.line, command.lineStart, command.line == m_lastSettingLine});
}

QList<OtherLine> ConfigIndex::otherLines() const
{
    QList<OtherLine> lines;
    lines.reserve(otherLineCount());
    for (const OtherLineStart &line : m_otherLines)
        lines.append({line.line, reportedLineText(lineTextAt(m_text, line.start))});
    return lines;
}

QList<OtherCommand> ConfigIndex::otherCommands() const
{
    QList<OtherCommand> commands;
    commands.reserve(qsizetype(m_otherCommands.size()));
    for (const OtherCommandSpan &other : m_otherCommands) {
        const QStringView text = QStringView(m_text).sliced(other.begin, other.end - other.begin).trimmed();
        const QString variable =
            other.variableBegin >= 0 ? m_text.sliced(other.variableBegin, other.variableSize) : other.copiedVariable;
        commands.append({other.line, reportedLineText(text), variable});
    }
    return commands;
}

QStringList ConfigIndex::otherLinesWithNoSetting() const
{
    QStringList lines;
    for (const OtherLineStart &line : m_otherLines) {
        if (!line.holdsSetting)
            lines.append(lineTextAt(m_text, line.start).toString());
    }
    return lines;
}

void ConfigIndex::record(RecordedCommand &recorded, const CommandView &command, const SettingWords &words,
                         const BytePositions &positions)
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
        && (!command.holdsLineEnd || !hasLineBreak(text.sliced(setting.nameBegin, setting.valueEnd - setting.nameBegin)))
        && positions.encodesExactly(setting.nameBegin, setting.valueEnd);
}

void ConfigIndex::copyTexts(RecordedCommand &recorded) const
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

const ConfigIndex::RecordedCommand *ConfigIndex::recordOf(QStringView variable) const
{
    if (!m_variables)
        return nullptr; // nothing read
    if (const qsizetype setting = m_variables->settingIndex(variable); setting >= 0)
        return &m_settings[std::size_t(setting)];
    const auto found = m_otherSettings.find(variable);
    return found == m_otherSettings.end() ? nullptr : &found->second;
}

const SettingCommand *ConfigIndex::winningCommand(QStringView variable) const
{
    const RecordedCommand *recorded = recordOf(variable);
    return recorded && recorded->command.line > 0 ? &recorded->command : nullptr;
}

QList<const SettingCommand *> ConfigIndex::winningCommands() const
{
    QList<const SettingCommand *> commands;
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

} // namespace tarnex
