/*
 * Turns a config's text into a ConfigReading, which holds the values to show, the codes to
 * remember, and a reason for each line that cannot be taken. readConfig reports a decoding
 * problem, or checks the first lines for the other title's web address and splits the text into
 * console commands that a Reader sorts. The Reader keeps only the last setting of each binding's
 * variable, then places those in the order of their lines, so that a game type and a map rotation
 * see each other the way the server would. applyTo later copies a good reading into the settings
 * and remembered values.
 */
#include "core/config_reader.h"

#include "core/console_commands.h"

#include <algorithm>
#include <vector>

namespace tarnex {
namespace {

// A null pointer gives a null QString, so a table entry that is absent reads as empty.
QString str(const char16_t *text)
{
    return text ? QString::fromUtf16(text) : QString();
}

QString quoted(const QString &value)
{
    return u'"' + value + u'"';
}

// Case-insensitive, so "SETA" and "Set" count as set commands too.
bool isSetCommand(QStringView word)
{
    for (const QStringView name : {u"set", u"seta", u"sets", u"setu"}) {
        if (word.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Only id 1 is the first title; any other id is treated as the second, so the other title is the
// first.
const Title &otherTitleOf(const Title &title)
{
    return title.id == 1 ? secondTitle() : firstTitle();
}

QString titleName(const Title &title)
{
    return title.id == 1 ? QStringLiteral("first-title") : QStringLiteral("second-title");
}

// The words of a map rotation, split at blanks and tabs.
QList<QStringView> wordsOf(QStringView value)
{
    QList<QStringView> words;
    qsizetype start = -1;
    // The loop runs one step past the last character so that a word reaching the end is still
    // closed, and runs of blanks give no empty words; for example, "map  a b" gives "map", "a",
    // "b".
    for (qsizetype i = 0; i <= value.size(); ++i) {
        const bool blank = i == value.size() || value[i].isSpace();
        if (blank && start >= 0) {
            words.append(value.sliced(start, i - start));
            start = -1;
        } else if (!blank && start < 0) {
            start = i;
        }
    }
    return words;
}

// The place of a map in the title's map list, its name compared without
// regard to case; -1 when the list has no such map.
qsizetype mapIndex(const ConfigTable &table, QStringView name)
{
    // The trimmed piece past its first four characters: a piece such as "map foo" gives "foo".
    const auto nameOf = [&table](qsizetype m) { return QStringView(table.maps[m].piece).trimmed().mid(4); };
    const qsizetype count = qsizetype(table.maps.size());
    // An exact match is looked for first, so it wins over an earlier map whose name differs only
    // in case.
    for (qsizetype m = 0; m < count; ++m) {
        if (nameOf(m) == name)
            return m;
    }
    for (qsizetype m = 0; m < count; ++m) {
        if (nameOf(m).compare(name, Qt::CaseInsensitive) == 0)
            return m;
    }
    return -1;
}

// The setting a file makes last for one binding: the server keeps that one.
struct LastSetting {
    // Stays null while the file sets nothing for the binding.
    const ConsoleCommand *command = nullptr;
    QString value;
};

// Reads a file's settings into a reading, one binding at a time.
class Reader {
public:
    Reader(const Title &title, ConfigReading &reading) : m_title(title), m_reading(reading) {}

    void read(const QList<ConsoleCommand> &commands);

private:
    void placeOther(const ConsoleCommand &command);
    void place(const Binding &binding, const LastSetting &last);
    void placeFlag(const Binding &binding, const LastSetting &last);
    void placeGameType(const Binding &binding, const LastSetting &last);
    void placeVoiceQuality(const Binding &binding, const LastSetting &last);
    void placeRotation(const LastSetting &last);
    // The game-type code of a name or code of the title's list; empty when
    // the list has no such game type.
    const NamedCode *gameTypeOf(QStringView code) const;
    void chooseGameType(const NamedCode &gameType, int line);
    void unplaced(const ConsoleCommand &command, const QString &reason);

    const Title &m_title;
    ConfigReading &m_reading;
    int m_gameTypeLine = 0; // the line that chose the game type so far
    QString m_gameTypeCode;
};

void Reader::read(const QList<ConsoleCommand> &commands)
{
    // Tells settingOf which names are this title's variables.
    const KnownVariable isKnown = [this](QStringView name) {
        return m_title.bindingOfFileVariable(name) != nullptr;
    };
    // One slot per binding, indexed like m_title.bindings, so a later setting of the same variable
    // overwrites an earlier one without a note.
    std::vector<LastSetting> last(std::size_t(m_title.bindings.size()));
    for (const ConsoleCommand &command : commands) {
        const std::optional<ConsoleSetting> setting = settingOf(command, isKnown);
        if (!setting) {
            placeOther(command);
            continue;
        }
        if (const Binding *binding = m_title.bindingOfFileVariable(setting->variable)) {
            // The pointer difference is the binding's index in m_title.bindings.
            last[std::size_t(binding - m_title.bindings.constData())] = {&command, setting->value};
            continue;
        }
        const Title &other = otherTitleOf(m_title);
        // Only the first such variable gives the note, and not when the header check has already
        // set one.
        if (other.bindingOfFileVariable(setting->variable) && m_reading.otherTitle.isEmpty()) {
            m_reading.otherTitle = QStringLiteral("This looks like a %1 config: it sets %2, which only "
                                                  "that title's config sets.")
                                       .arg(titleName(other), setting->variable);
        }
        // A variable of the other title is still reported as unplaced, whether or not it gave the
        // note.
        unplaced(command, QStringLiteral("sets %1, which the %2 config does not hold")
                              .arg(setting->variable, titleName(m_title)));
    }
    // In the order of the file's lines, so that a game type chosen later
    // wins as it does on the server.
    std::vector<std::size_t> placed;
    for (std::size_t i = 0; i < last.size(); ++i) {
        if (last[i].command)
            placed.push_back(i);
    }
    // placed starts out in binding order; sorting it by line makes a later game type line or
    // rotation be placed after an earlier one.
    std::stable_sort(placed.begin(), placed.end(), [&last](std::size_t a, std::size_t b) {
        return last[a].command->line < last[b].command->line;
    });
    // Placing waits until every command is seen, so each binding gets only its last value.
    for (const std::size_t i : placed)
        place(m_title.bindings[qsizetype(i)], last[i]);
    // Told in the order of the file's lines.
    std::stable_sort(m_reading.unplaced.begin(), m_reading.unplaced.end(),
                     [](const UnplacedLine &a, const UnplacedLine &b) { return a.line < b.line; });
}

// words.front() is read without a check, so each command here carries at least one word.
void Reader::placeOther(const ConsoleCommand &command)
{
    const QStringList &words = command.words;
    const QString &first = words.front();
    // "set x" with no value only shows x; a set command with any other number of words gets the
    // second reason.
    if (isSetCommand(first) && words.size() == 2) {
        unplaced(command, QStringLiteral("only shows the value of %1; it sets nothing").arg(words[1]));
    } else if (isSetCommand(first)) {
        unplaced(command, QStringLiteral("names no variable to set"));
    } else if (words.size() == 1 && m_title.bindingOfFileVariable(first)) {
        unplaced(command, QStringLiteral("only shows the value of %1; it sets nothing").arg(first));
    } else {
        unplaced(command, QStringLiteral("%1 is not a setting; the %2 config holds only its settings")
                              .arg(quoted(first), titleName(m_title)));
    }
}

// Each kind goes to its own check; Text is taken as written, with no check at all.
void Reader::place(const Binding &binding, const LastSetting &last)
{
    switch (binding.kind) {
    case SettingKind::Text:
        m_reading.texts.insert(binding.control, last.value);
        break;
    case SettingKind::Flag:
    case SettingKind::WeaponFlag:
        placeFlag(binding, last);
        break;
    case SettingKind::GameTypeCode:
        placeGameType(binding, last);
        break;
    case SettingKind::VoiceQuality:
        placeVoiceQuality(binding, last);
        break;
    case SettingKind::MapRotation:
        placeRotation(last);
        break;
    }
}

void Reader::placeFlag(const Binding &binding, const LastSetting &last)
{
    // Only exactly "0" or "1" is taken; "true" or " 1" is reported.
    if (last.value == u"0" || last.value == u"1") {
        m_reading.checks.insert(binding.control, last.value == u"1");
        return;
    }
    unplaced(*last.command, QStringLiteral("%1 is a check box, which holds 0 or 1, not %2")
                                .arg(binding.variable, quoted(last.value)));
}

const NamedCode *Reader::gameTypeOf(QStringView code) const
{
    // Compares the code only, ignoring case, and gives the first entry that matches.
    for (const NamedCode &gameType : m_title.config.gameTypes) {
        if (code.compare(QStringView(gameType.code), Qt::CaseInsensitive) == 0)
            return &gameType;
    }
    return nullptr;
}

void Reader::chooseGameType(const NamedCode &gameType, int line)
{
    // The combo shows the game type's name, while the code goes both to the reading and to the
    // Reader's own copy, which placeRotation checks against.
    m_reading.texts.insert(str(m_title.config.gameTypeCombo), str(gameType.name));
    m_reading.gameTypeCode = str(gameType.code);
    m_gameTypeCode = str(gameType.code);
    m_gameTypeLine = line;
}

void Reader::placeGameType(const Binding &binding, const LastSetting &last)
{
    if (const NamedCode *gameType = gameTypeOf(last.value)) {
        chooseGameType(*gameType, last.command->line);
        return;
    }
    unplaced(*last.command, QStringLiteral("game type %1 of %2 is not in the game-type list")
                                .arg(quoted(last.value), binding.variable));
}

void Reader::placeVoiceQuality(const Binding &binding, const LastSetting &last)
{
    const VoiceRule *voice = m_title.config.voice;
    // An empty value still sets voiceQuality, to an empty string, so applyTo clears the remembered
    // quality; no text is set.
    if (last.value.isEmpty()) {
        // What a window writes while voice has never been on.
        m_reading.voiceQuality = QString();
        return;
    }
    for (const char16_t *quality : voice->qualities) {
        // Unlike game types, the quality must match exactly, case included.
        if (last.value == QStringView(quality)) {
            m_reading.texts.insert(binding.control, last.value);
            m_reading.voiceQuality = last.value;
            return;
        }
    }
    unplaced(*last.command, QStringLiteral("voice quality %1 is not in the quality list")
                                .arg(quoted(last.value)));
}

void Reader::placeRotation(const LastSetting &last)
{
    const ConfigTable &table = m_title.config;
    const ConsoleCommand &command = *last.command;
    const QList<QStringView> words = wordsOf(last.value);
    QString gameType;       // the game type before the current map
    QStringList gameTypes;  // those the rotation plays, in order
    QList<int> order;       // the window's index of each map the rotation names
    // "gametype X" sets the game type for the maps after it, and "map Y" adds a map. For example,
    // "gametype dm map a gametype ctf map b" gives two maps and gameTypes ["dm", "ctf"].
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QStringView word = words[i];
        const bool hasNext = i + 1 < words.size();
        if (word.compare(u"gametype", Qt::CaseInsensitive) == 0 && hasNext) {
            gameType = words[++i].toString();
            continue;
        }
        // Any other word, or a last "gametype" or "map" with nothing after it, is reported and
        // skipped.
        if (word.compare(u"map", Qt::CaseInsensitive) != 0 || !hasNext) {
            unplaced(command, QStringLiteral("the map rotation holds %1, which is neither a game type "
                                             "nor a map")
                                  .arg(quoted(word.toString())));
            continue;
        }
        const QStringView mapName = words[++i];
        const qsizetype found = mapIndex(table, mapName);
        if (found < 0) {
            unplaced(command, QStringLiteral("the map rotation names map %1, which is not among the "
                                             "title's map list")
                                  .arg(quoted(mapName.toString())));
            continue;
        }
        if (order.contains(int(found))) {
            unplaced(command, QStringLiteral("the map rotation names map %1 twice; the config plays "
                                             "each map once")
                                  .arg(quoted(mapName.toString())));
            continue;
        }
        order.append(int(found));
        // A map with no "gametype" before it plays the game type of a game type line placed before
        // the rotation, or an empty one when there was none.
        const QString played = gameType.isEmpty() ? m_gameTypeCode : gameType;
        if (!gameTypes.contains(played, Qt::CaseInsensitive))
            gameTypes.append(played);
    }
    // Every map's check box is set: maps that the rotation leaves out are unchecked.
    for (qsizetype m = 0; m < qsizetype(table.maps.size()); ++m)
        m_reading.checks.insert(str(table.maps[m].check), order.contains(int(m)));
    // Maps out of order are still checked; only the order is lost.
    if (!std::is_sorted(order.begin(), order.end())) {
        unplaced(command, QStringLiteral("the map rotation plays its maps in another order than the "
                                         "map list; the saved config lists them in the map list's order"));
    }
    if (gameTypes.size() > 1) {
        unplaced(command, QStringLiteral("the map rotation mixes game types (%1); the config plays "
                                         "one game type on every map, the first of them")
                              .arg(gameTypes.join(QStringLiteral(", "))));
    }
    // Nothing is chosen when no map was taken or the first game type is empty.
    if (gameTypes.isEmpty() || gameTypes.front().isEmpty())
        return;
    const NamedCode *played = gameTypeOf(gameTypes.front());
    if (!played) {
        unplaced(command, QStringLiteral("the map rotation plays game type %1, which is not in the "
                                         "game-type list")
                              .arg(quoted(gameTypes.front())));
        return;
    }
    // m_gameTypeLine stays 0 until a game type is chosen; when an earlier line chose another code,
    // the rotation's game type still wins, as chooseGameType below replaces it.
    if (m_gameTypeLine > 0 && m_gameTypeCode.compare(QStringView(played->code), Qt::CaseInsensitive) != 0) {
        unplaced(command, QStringLiteral("the map rotation plays game type %1 while line %2 sets %3; "
                                         "the config holds one game type and the saved config has %1 for both")
                              .arg(str(played->code), QString::number(m_gameTypeLine), m_gameTypeCode));
    }
    chooseGameType(*played, command.line);
}

void Reader::unplaced(const ConsoleCommand &command, const QString &reason)
{
    m_reading.unplaced.append({command.line, command.lineText, reason});
}

// Whether the file's header names the other title's web address.
bool hasOtherTitlesHeader(const Title &title, QStringView text)
{
    // Compared case-sensitively with each trimmed line, so a line holding only this comment
    // matches.
    const QString other = QStringLiteral("// ") + str(otherTitleOf(title).config.webAddress);
    // The header is the first lines of the file.
    qsizetype start = 0;
    // At most the first eight lines, each ended by "\r\n", "\r" or "\n"; "\r\n" advances the start
    // by two.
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
    // A reading that failed to decode changes nothing.
    if (!ok)
        return;
    for (auto text = texts.cbegin(); text != texts.cend(); ++text)
        settings.setText(text.key(), text.value());
    for (auto check = checks.cbegin(); check != checks.cend(); ++check)
        settings.setChecked(check.key(), check.value());
    // Only engaged optionals overwrite remembered values; an engaged empty voice quality clears
    // the remembered one.
    if (gameTypeCode)
        remembered.gameTypeCode = *gameTypeCode;
    if (voiceQuality)
        remembered.voiceQuality = *voiceQuality;
}

QStringList ConfigReading::notes() const
{
    // The title note comes first, then each unplaced line as "Line N: text" with its reason
    // indented on the next line.
    QStringList notes;
    if (!otherTitle.isEmpty())
        notes.append(otherTitle);
    for (const UnplacedLine &line : unplaced)
        notes.append(QStringLiteral("Line %1: %2\n    %3").arg(line.line).arg(line.text, line.reason));
    return notes;
}

ConfigReading readConfig(const Title &title, const ConfigText &text)
{
    ConfigReading reading;
    // ok stays false and only the decoding problem is kept.
    if (!text.ok) {
        reading.problem = text.problem;
        return reading;
    }
    reading.ok = true;
    // The header is checked before the Reader runs, so its note is the one kept when a variable of
    // the other title also appears.
    if (hasOtherTitlesHeader(title, text.text)) {
        reading.otherTitle = QStringLiteral("This looks like a %1 config: its header names %2.")
                                 .arg(titleName(otherTitleOf(title)), str(otherTitleOf(title).config.webAddress));
    }
    const QList<ConsoleCommand> commands = consoleCommands(text.text, text.encoding);
    Reader(title, reading).read(commands);
    return reading;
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
