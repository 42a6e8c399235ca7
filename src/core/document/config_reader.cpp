#include "core/document/config_reader.h"

#include "core/engine/console_commands.h"
#include "core/message_text.h"
#include "core/settings/rotation_text.h"
#include "core/settings/setting_kinds.h"
#include "core/table_text.h"
#include "core/titles/common_variables.h"
#include "core/titles/title_evidence.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace tarnex {
namespace {

// The setting a file makes last for one binding: the server keeps that one.
struct LastSetting {
    int line = 0; // 0 while the file has not set the binding's variable
    qsizetype lineStart = 0;
    // The value: a view of the text when it is one word of it, else a copy.
    QStringView textValue;
    QString ownValue;
    bool ownsValue = false;
    // The command reached the server's length limit and was cut there.
    bool cut = false;
    qsizetype commandBegin = 0;
    bool ownLine = true; // no command stands before it on its line

    QStringView value() const { return ownsValue ? QStringView(ownValue) : textValue; }
};

// Whether the file's header names the other title's web address.
bool hasOtherTitlesHeader(const Title &title, QStringView text);

} // namespace

// Reads a file's settings into a reading, one command at a time.
class ConfigReadingBuilder {
public:
    ConfigReadingBuilder(const Title &title, const ConfigText &text);

    // The variables the server holds when a bare "NAME VALUE" runs: those it
    // knows from the start, and those the file has set before. A command of
    // the same name goes first.
    bool isKnown(QStringView name) const
    {
        if (m_title.binding(name))
            return true;
        return !isServerCommand(name) && (commonVariable(m_title, name) || m_setBefore.contains(foldedName(name)));
    }
    void take(const CommandView &command, const std::optional<SettingWords> &setting);
    ConfigReading finish();

private:
    void placeOther(const CommandView &command);
    void place(const Binding &binding, const LastSetting &last);
    void reportCut(const Binding &binding, const LastSetting &last);
    void chooseGameType(const NamedCode &gameType);
    void unplaced(int line, qsizetype lineStart, const QString &reason, bool otherLine = false);
    void unplaced(const CommandView &command, const QString &reason)
    {
        unplaced(command.line, command.lineStart, reason);
    }
    void unplaced(const LastSetting &last, const QString &reason) { unplaced(last.line, last.lineStart, reason); }
    // A command with no setting of the window: its line is an other line,
    // kept as it stands.
    void otherLine(const CommandView &command, const QString &reason)
    {
        unplaced(command.line, command.lineStart, reason, true);
    }
    // Puts the lines without a place into the reading, in the order of the
    // file's lines.
    void reportUnplaced();

    // A line without a place, gathered from its commands as they are read.
    // Only the line's start is kept, so that a line of many commands costs
    // no more than one.
    struct LineReport {
        int line = 0;
        qsizetype lineStart = 0;
        QStringList reasons;       // each once, as many as the report gives
        qsizetype laterReasons = 0; // the characters of those past the first
        qsizetype leftOut = 0;     // reasons that no longer fit the report
        bool isOtherLine = true;   // every command of the line has no setting of the window
    };

    const Title &m_title;
    QStringView m_text;
    TextEncoding m_encoding = TextEncoding::Windows1252;
    ConfigReading m_reading;
    TitleEvidence m_evidence;
    QSet<QString> m_setBefore; // the other variables the file has set so far, folded
    std::vector<LineReport> m_reports;
    QHash<int, std::size_t> m_reportOfLine;
    std::vector<LastSetting> m_last; // by binding
    int m_previousLine = 0;
    int m_cutSettingLine = 0; // the line of a setting's command cut just before
};

ConfigReadingBuilder::ConfigReadingBuilder(const Title &title, const ConfigText &text)
    : m_title(title), m_text(text.text), m_encoding(text.encoding), m_evidence(title)
{
    if (!text.ok) {
        m_reading.problem = text.problem;
        return;
    }
    m_reading.ok = true;
    if (hasOtherTitlesHeader(title, text.text))
        m_evidence.noteOtherTitlesHeader(tableText(otherTitleOf(title).config.webAddress));
    m_last.resize(std::size_t(m_title.bindings.size()));
    m_reading.checks.insert(tableText(kRotatesKey), false);
}

void ConfigReadingBuilder::take(const CommandView &command, const std::optional<SettingWords> &setting)
{
    const bool ownLine = command.line != m_previousLine;
    m_previousLine = command.line;
    // What follows a setting's command cut at the length limit is the
    // rest of its value, which the cut's finding tells of.
    const bool restOfCut = m_cutSettingLine == command.line;
    m_cutSettingLine = 0;
    if (!setting) {
        if (!restOfCut)
            placeOther(command);
        return;
    }
    if (const Binding *binding = m_title.binding(setting->variable)) {
        const qsizetype index = binding - m_title.bindings.constData();
        m_evidence.noteVariable(setting->variable, index);
        LastSetting &latest = m_last[std::size_t(index)];
        latest.line = command.line;
        latest.lineStart = command.lineStart;
        latest.cut = command.cutAtLimit;
        latest.commandBegin = command.begin;
        latest.ownLine = ownLine;
        m_cutSettingLine = command.cutAtLimit ? command.line : 0;
        latest.ownsValue = setting->valueWords.size() > 1 || !command.wordsOutliveVisit;
        if (latest.ownsValue)
            latest.ownValue = joinedValue(setting->valueWords);
        else
            latest.textValue = setting->valueWords.front();
        return;
    }
    m_setBefore.insert(foldedName(setting->variable));
    if (const FormerName *former = m_title.formerName(setting->variable)) {
        otherLine(command, QStringLiteral("sets %1, the name that earlier files of this tool gave %2, which the %3 "
                                     "server reads instead; it stays as it is")
                          .arg(setting->variable, QString::fromUtf16(former->current), titleName(m_title)));
        return;
    }
    m_evidence.noteVariable(setting->variable, -1);
    otherLine(command, QStringLiteral("sets %1, which the %2 config does not hold")
                      .arg(setting->variable, titleName(m_title)));
}

ConfigReading ConfigReadingBuilder::finish()
{
    if (!m_reading.ok)
        return std::move(m_reading);
    std::vector<LastSetting> &last = m_last;
    // In the order of the file's lines, so that a game type chosen later
    // wins as it does on the server.
    std::vector<std::size_t> placed;
    placed.reserve(last.size());
    for (std::size_t i = 0; i < last.size(); ++i) {
        if (last[i].line > 0)
            placed.push_back(i);
    }
    const auto earlier = [&last](std::size_t a, std::size_t b) { return last[a].line < last[b].line; };
    // A file in the window's order is in order already.
    if (!std::is_sorted(placed.begin(), placed.end(), earlier))
        std::stable_sort(placed.begin(), placed.end(), earlier);
    m_reading.texts.reserve(qsizetype(placed.size()));
    m_reading.checks.reserve(qsizetype(placed.size() + m_title.config.maps.size()));
    for (const std::size_t i : placed) {
        const Binding &binding = m_title.bindings[qsizetype(i)];
        if (binding.kind == SettingKind::MapRotation)
            m_evidence.noteRotation(last[i].value());
        place(binding, last[i]);
    }
    reportUnplaced();
    m_reading.otherTitle = m_evidence.otherTitleNote();
    m_reading.onlyOtherTitle = m_evidence.pointsOnlyToOtherTitle();
    return std::move(m_reading);
}

void ConfigReadingBuilder::placeOther(const CommandView &command)
{
    const std::span<const QStringView> words = command.words;
    const QStringView first = words.front();
    if (sameName(first, u"map_rotate"))
        m_reading.checks.insert(tableText(kRotatesKey), true);
    if (isSetCommand(first) && words.size() == 2) {
        otherLine(command, QStringLiteral("only shows the value of %1; it sets nothing").arg(words[1]));
    } else if (isSetCommand(first)) {
        otherLine(command, QStringLiteral("names no variable to set"));
    } else if (words.size() == 1 && m_title.binding(first)) {
        otherLine(command, QStringLiteral("only shows the value of %1; it sets nothing").arg(first));
    } else {
        otherLine(command, QStringLiteral("%1 is not a setting; the %2 config holds only its settings")
                          .arg(quoted(first), titleName(m_title)));
    }
}

namespace {

// The controls that a reading changes, as settings: the reading puts a
// file's values where --set puts the command line's.
class ReadingSettings : public SettingsAccess {
public:
    explicit ReadingSettings(ConfigReading &reading) : m_reading(reading) {}
    QString text(const QString &control) const override { return m_reading.texts.value(control); }
    bool isChecked(const QString &control) const override { return m_reading.checks.value(control); }
    void setText(const QString &control, const QString &text) override { m_reading.texts.insert(control, text); }
    void setChecked(const QString &control, bool checked) override { m_reading.checks.insert(control, checked); }
    void setItems(const QString &, const QStringList &) override {}

private:
    ConfigReading &m_reading;
};

} // namespace

void ConfigReadingBuilder::place(const Binding &binding, const LastSetting &last)
{
    if (last.cut)
        reportCut(binding, last);
    const std::optional<ControlValue> value = controlValue(m_title.config, binding.kind, last.value());
    if (!value) {
        unplaced(last, unplacedReason(m_title.config, binding, last.value()));
        if (const auto finding = unshownValueFinding(m_title.config, binding, last.value()))
            m_reading.findings.append({binding.control, binding.variable, last.value().toString(), *finding});
        return;
    }
    if (value->gameType) {
        chooseGameType(*value->gameType);
        return;
    }
    ReadingSettings settings(m_reading);
    putControlValue(m_title.config, binding, *value, settings);
    if (binding.kind == SettingKind::VoiceQuality)
        m_reading.voiceQuality = value->text;
}

void ConfigReadingBuilder::reportCut(const Binding &binding, const LastSetting &last)
{
    QString written;
    visitUncutCommand(m_text, last.commandBegin, m_encoding, [&](const CommandView &whole) {
        const std::optional<SettingWords> setting =
            settingIn(whole.words, [this](QStringView name) { return isKnown(name); });
        if (setting)
            written = joinedValue(setting->valueWords);
    });
    // A cut that leaves the value whole (at its closing quote, at the line's
    // end) loses nothing.
    if (written == last.value())
        return;
    const Finding finding =
        lineCutFinding(written, last.value(), binding.kind == SettingKind::MapRotation, m_encoding, last.ownLine);
    m_reading.findings.append({binding.control, binding.variable, last.value().toString(), finding});
    unplaced(last, finding.text);
}

void ConfigReadingBuilder::chooseGameType(const NamedCode &gameType)
{
    m_reading.texts.insert(tableText(m_title.config.gameTypeCombo), tableText(gameType.name));
    m_reading.gameTypeCode = tableText(gameType.code);
}

void ConfigReadingBuilder::unplaced(int line, qsizetype lineStart, const QString &reason, bool otherLine)
{
    auto found = m_reportOfLine.constFind(line);
    if (found == m_reportOfLine.cend()) {
        found = m_reportOfLine.insert(line, m_reports.size());
        m_reports.push_back({line, lineStart, {}, 0, 0, true});
    }
    LineReport &report = m_reports[*found];
    report.isOtherLine = report.isOtherLine && otherLine;
    if (report.reasons.contains(reason))
        return;
    if (!report.reasons.isEmpty()) {
        if (report.leftOut > 0 || report.laterReasons + reason.size() > kMaxReportedCharacters) {
            ++report.leftOut;
            return;
        }
        report.laterReasons += reason.size();
    }
    report.reasons.append(reason);
}

void ConfigReadingBuilder::reportUnplaced()
{
    std::sort(m_reports.begin(), m_reports.end(),
              [](const LineReport &a, const LineReport &b) { return a.line < b.line; });
    m_reading.unplaced.reserve(qsizetype(m_reports.size()));
    for (const LineReport &report : m_reports) {
        QString reason = report.reasons.join(QLatin1String("; "));
        if (report.leftOut > 0)
            reason += QStringLiteral("; and %1 more not shown").arg(report.leftOut);
        m_reading.unplaced.append(
            {report.line, reportedLineText(lineTextAt(m_text, report.lineStart)), reason, report.isOtherLine});
    }
}

namespace {

bool hasOtherTitlesHeader(const Title &title, QStringView text)
{
    const QString other = QStringLiteral("// ") + tableText(otherTitleOf(title).config.webAddress);
    // The header is the first lines of the file.
    qsizetype start = 0;
    for (int line = 0; line < 8 && start < text.size(); ++line) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        if (text.mid(start, end - start).trimmed() == other)
            return true;
        start = end + (text.mid(end, 2) == u"\r\n" ? 2 : 1);
    }
    return false;
}

} // namespace

void ConfigReading::applyTo(SettingsAccess &settings, RememberedValues &remembered) const
{
    if (!ok)
        return;
    texts.forEach([&settings](const QString &control, const QString &text) { settings.setText(control, text); });
    checks.forEach([&settings](const QString &control, bool checked) { settings.setChecked(control, checked); });
    if (gameTypeCode)
        remembered.gameTypeCode = *gameTypeCode;
    if (voiceQuality)
        remembered.voiceQuality = *voiceQuality;
}

namespace {

QStringList notesOf(const ConfigReading &reading, bool withOtherLines)
{
    QStringList notes;
    if (!reading.otherTitle.isEmpty())
        notes.append(reading.otherTitle);
    for (const UnplacedLine &line : reading.unplaced) {
        if (withOtherLines || !line.isOtherLine)
            notes.append(QStringLiteral("Line %1: %2\n    %3").arg(QString::number(line.line), line.text, line.reason));
    }
    return notes;
}

} // namespace

QStringList ConfigReading::notes() const
{
    return notesOf(*this, true);
}

QStringList ConfigReading::shownDifferentlyNotes() const
{
    return notesOf(*this, false);
}

qsizetype ConfigReading::shownDifferentlyCount() const
{
    return std::count_if(unplaced.cbegin(), unplaced.cend(),
                         [](const UnplacedLine &line) { return !line.isOtherLine; });
}

QList<UnplacedLine> ConfigReading::shownDifferently() const
{
    QList<UnplacedLine> lines;
    for (const UnplacedLine &line : unplaced) {
        if (!line.isOtherLine)
            lines.append(line);
    }
    return lines;
}

QString reportedLineText(QStringView line)
{
    if (line.size() <= kMaxReportedCharacters)
        return line.toString();
    qsizetype shown = kMaxReportedCharacters;
    if (line[shown - 1].isHighSurrogate())
        --shown; // a character is given whole or not at all
    return line.first(shown).toString()
        + QStringLiteral("... (%1 more characters)").arg(line.size() - shown);
}

ConfigReader::ConfigReader(const Title &title, const ConfigText &text)
    : m_builder(std::make_unique<ConfigReadingBuilder>(title, text))
{
}

ConfigReader::~ConfigReader() = default;

bool ConfigReader::isKnown(QStringView name) const
{
    return m_builder->isKnown(name);
}

void ConfigReader::take(const CommandView &command, const std::optional<SettingWords> &setting)
{
    m_builder->take(command, setting);
}

ConfigReading ConfigReader::reading()
{
    return m_builder->finish();
}

ConfigReading readConfig(const Title &title, const ConfigText &text)
{
    ConfigReader reader(title, text);
    if (text.ok) {
        const KnownVariable isKnown = [&reader](QStringView name) { return reader.isKnown(name); };
        visitConsoleCommands(text.text, text.encoding, [&](const CommandView &command) {
            reader.take(command, settingIn(command.words, isKnown));
        });
    }
    return reader.reading();
}

ConfigReading readConfigBytes(const Title &title, const QByteArray &bytes)
{
    return readConfig(title, configTextFromBytes(bytes));
}

ConfigReading readConfigFile(const Title &title, const QString &path)
{
    return readConfig(title, readConfigText(path));
}

} // namespace tarnex
