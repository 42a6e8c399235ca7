/*
 * Turns a config file's text back into the values of one title's window controls. readConfig first
 * checks the header for the other title's web address. A Reader then visits each console command:
 * a setting of one of the title's variables is kept per binding, the last one winning, and
 * anything else becomes an unplaced line with a reason. After the visit the kept settings are
 * placed in the order of their lines, and the unplaced lines are sorted by line at the end. The
 * resulting ConfigReading changes nothing until applyTo is called.
 */
#include "core/file/config_reader.h"

#include "core/file/console_commands.h"
#include "core/titles/table_text.h"

#include <QVarLengthArray>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace tarnex {
namespace {

QString quoted(const QString &value)
{
    return u'"' + value + u'"';
}

// Any id other than 1 counts as the second title, so such a title gets the first title as its
// other one.
const Title &otherTitleOf(const Title &title)
{
    return title.id == 1 ? secondTitle() : firstTitle();
}

QString titleName(const Title &title)
{
    return title.id == 1 ? QStringLiteral("first-title") : QStringLiteral("second-title");
}

// Puts ", " between names and none before the first; an empty list gives an empty text.
QString joined(const QList<QStringView> &names)
{
    QString text;
    for (const QStringView name : names) {
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        text += name;
    }
    return text;
}

// The names of the title's maps, in the order of its map list.
QVarLengthArray<QStringView, 32> mapNamesOf(const ConfigTable &table)
{
    // Up to 32 names fit without a heap allocation; a longer map list still fits, on the heap.
    QVarLengthArray<QStringView, 32> names;
    for (const MapRow &map : table.maps)
        names.append(mapName(map));
    return names;
}

// The place of a map in the title's map list, its name compared without
// regard to case; -1 when the list has no such map.
qsizetype mapIndex(std::span<const QStringView> mapNames, QStringView name)
{
    // The exact match is tried over the whole list before the case-blind one. So when two maps'
    // names differ only by case, the one spelled as in the file wins.
    const qsizetype count = qsizetype(mapNames.size());
    for (qsizetype m = 0; m < count; ++m) {
        if (mapNames[std::size_t(m)] == name)
            return m;
    }
    for (qsizetype m = 0; m < count; ++m) {
        if (mapNames[std::size_t(m)].compare(name, Qt::CaseInsensitive) == 0)
            return m;
    }
    return -1;
}

// The setting a file makes last for one binding: the server keeps that one.
struct LastSetting {
    int line = 0; // 0 while the file has not set the binding's variable
    qsizetype lineStart = 0;
    // The value: a view of the text when it is one word of it, else a copy.
    QStringView textValue;
    // Read only while ownsValue is set; a later setting that needs no copy leaves an earlier copy
    // here unused.
    QString ownValue;
    bool ownsValue = false;

    QStringView value() const { return ownsValue ? QStringView(ownValue) : textValue; }
};

// Reads a file's settings into a reading, one binding at a time.
class Reader {
public:
    // Keeps references to the title, the text and the reading, so all three must outlive the
    // reader; each call of read appends to the reading.
    Reader(const Title &title, QStringView text, ConfigReading &reading)
        : m_title(title), m_text(text), m_reading(reading)
    {
    }

    void read(TextEncoding encoding);

private:
    void placeOther(const CommandView &command);
    void place(const Binding &binding, const LastSetting &last);
    void placeRotation(const LastSetting &last);
    void chooseGameType(const NamedCode &gameType, int line);
    // The code of the game type chosen so far; empty while none is.
    QStringView chosenGameType() const
    {
        return m_reading.gameTypeCode ? QStringView(*m_reading.gameTypeCode) : QStringView();
    }
    void unplaced(int line, qsizetype lineStart, const QString &reason);
    void unplaced(const CommandView &command, const QString &reason)
    {
        unplaced(command.line, command.lineStart, reason);
    }
    void unplaced(const LastSetting &last, const QString &reason) { unplaced(last.line, last.lineStart, reason); }

    const Title &m_title;
    QStringView m_text;
    ConfigReading &m_reading;
    int m_gameTypeLine = 0; // the line that chose the game type so far
};

void Reader::read(TextEncoding encoding)
{
    // Tells settingIn which names are this title's file variables.
    const KnownVariable isKnown = [this](QStringView name) {
        return m_title.bindingOfFileVariable(name) != nullptr;
    };
    // One slot per binding, indexed by the binding's place in m_title.bindings. A later setting of
    // the same variable overwrites its slot, so the last one wins.
    std::vector<LastSetting> last(std::size_t(m_title.bindings.size()));
    visitConsoleCommands(m_text, encoding, [&](const CommandView &command) {
        const std::optional<SettingWords> setting = settingIn(command.words, isKnown);
        if (!setting) {
            placeOther(command);
            return;
        }
        if (const Binding *binding = m_title.bindingOfFileVariable(setting->variable)) {
            // The binding pointer points into the bindings' storage, so its distance from
            // constData() is its index.
            LastSetting &latest = last[std::size_t(binding - m_title.bindings.constData())];
            latest.line = command.line;
            latest.lineStart = command.lineStart;
            // A single word that outlives the visit can stay a view into the text. Several words,
            // or words whose storage ends with the visit, are joined into an owned copy so the
            // value lasts until placing.
            latest.ownsValue = setting->valueWords.size() > 1 || !command.wordsOutliveVisit;
            if (latest.ownsValue)
                latest.ownValue = joinedValue(setting->valueWords);
            else
                latest.textValue = setting->valueWords.front();
            return;
        }
        const Title &other = otherTitleOf(m_title);
        // Only the first variable of the other title sets this note, and only when the header
        // check in readConfig has not set it already; the line is told as unplaced either way.
        if (other.bindingOfFileVariable(setting->variable) && m_reading.otherTitle.isEmpty()) {
            m_reading.otherTitle = QStringLiteral("This looks like a %1 config: it sets %2, which only "
                                                  "that title's config sets.")
                                       .arg(titleName(other), setting->variable);
        }
        unplaced(command, QStringLiteral("sets %1, which the %2 config does not hold")
                              .arg(setting->variable, titleName(m_title)));
    });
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
    // Checks also get one entry per map, since a rotation writes every map's check.
    m_reading.checks.reserve(qsizetype(placed.size() + m_title.config.maps.size()));
    // Placing must follow line order: placeRotation compares its game type with one chosen by an
    // earlier line, and a later game-type line overrides the rotation's. Lines told while placing
    // come after those told during the visit, hence the final sort. The sort is stable, so one
    // line's several reasons keep the order they were found in.
    for (const std::size_t i : placed)
        place(m_title.bindings[qsizetype(i)], last[i]);
    // Told in the order of the file's lines.
    std::stable_sort(m_reading.unplaced.begin(), m_reading.unplaced.end(),
                     [](const UnplacedLine &a, const UnplacedLine &b) { return a.line < b.line; });
}

// Takes words.front(), so the command must have at least one word.
void Reader::placeOther(const CommandView &command)
{
    const std::span<const QStringView> words = command.words;
    const QStringView first = words.front();
    // A set command with just a name only queries it; with any other count of words it is told as
    // naming no variable.
    if (isSetCommand(first) && words.size() == 2) {
        unplaced(command, QStringLiteral("only shows the value of %1; it sets nothing").arg(words[1]));
    } else if (isSetCommand(first)) {
        unplaced(command, QStringLiteral("names no variable to set"));
    } else if (words.size() == 1 && m_title.bindingOfFileVariable(first)) {
        unplaced(command, QStringLiteral("only shows the value of %1; it sets nothing").arg(first));
    } else {
        unplaced(command, QStringLiteral("%1 is not a setting; the %2 config holds only its settings")
                              .arg(quoted(first.toString()), titleName(m_title)));
    }
}

// The controls that a reading changes, as settings: the reading puts a
// file's values where --set puts the command line's.
class ReadingSettings : public SettingsAccess {
public:
    // Writes go into the reading's maps, not the window, so putControlValue fills the reading.
    // Lists' items are not kept: setItems does nothing.
    explicit ReadingSettings(ConfigReading &reading) : m_reading(reading) {}
    // Reads what the reading holds so far, not the window's value.
    QString text(const QString &control) const override { return m_reading.texts.value(control); }
    bool isChecked(const QString &control) const override { return m_reading.checks.value(control); }
    void setText(const QString &control, const QString &text) override { m_reading.texts.insert(control, text); }
    void setChecked(const QString &control, bool checked) override { m_reading.checks.insert(control, checked); }
    void setItems(const QString &, const QStringList &) override {}

private:
    ConfigReading &m_reading;
};

void Reader::place(const Binding &binding, const LastSetting &last)
{
    if (binding.kind == SettingKind::MapRotation) {
        placeRotation(last);
        return;
    }
    const std::optional<ControlValue> value = controlValue(m_title.config, binding.kind, last.value());
    // With no value, the line is told with its reason, and a value that the game still reads is
    // also kept as a finding.
    if (!value) {
        unplaced(last, unplacedReason(m_title.config, binding, last.value()));
        if (const auto finding = unshownValueFinding(m_title.config, binding, last.value()))
            m_reading.findings.append({binding.control, binding.variable, last.value().toString(), *finding});
        return;
    }
    // A game-type value changes the combo and the remembered code rather than a plain control.
    // chooseGameType also records the line for placeRotation's check.
    if (value->gameType) {
        chooseGameType(*value->gameType, last.line);
        return;
    }
    ReadingSettings settings(m_reading);
    putControlValue(m_title.config, binding, *value, settings);
    // Kept apart as well, so that applyTo can remember the voice quality.
    if (binding.kind == SettingKind::VoiceQuality)
        m_reading.voiceQuality = value->text;
}

// Shows the game type's name in the combo and keeps its code; each call overwrites the last, so
// the latest placed line wins.
void Reader::chooseGameType(const NamedCode &gameType, int line)
{
    m_reading.texts.insert(tableText(m_title.config.gameTypeCombo), tableText(gameType.name));
    m_reading.gameTypeCode = tableText(gameType.code);
    m_gameTypeLine = line;
}

void Reader::placeRotation(const LastSetting &last)
{
    const ConfigTable &table = m_title.config;
    const QList<QStringView> words = rotationWords(last.value());
    const QVarLengthArray<QStringView, 32> mapNames = mapNamesOf(table);
    QStringView gameType;        // the game type before the current map
    QList<QStringView> gameTypes; // those the rotation plays, in order
    QList<int> order;            // the window's index of each map the rotation names
    // Walks word pairs: "gametype X" sets the game type for the maps after it, and "map Y" adds a
    // map. Any other word, or a keyword with nothing after it, is told and skipped one word at a
    // time. Example: "gametype ctf map a map b gametype dm map c" plays a and b with ctf and c
    // with dm, so gameTypes ends as ctf, dm.
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QStringView word = words[i];
        const bool hasNext = i + 1 < words.size();
        if (word.compare(u"gametype", Qt::CaseInsensitive) == 0 && hasNext) {
            gameType = words[++i];
            continue;
        }
        if (word.compare(u"map", Qt::CaseInsensitive) != 0 || !hasNext) {
            unplaced(last, QStringLiteral("the map rotation holds %1, which is neither a game type "
                                          "nor a map")
                               .arg(quoted(word.toString())));
            continue;
        }
        const QStringView mapName = words[++i];
        const qsizetype found = mapIndex(mapNames, mapName);
        if (found < 0) {
            unplaced(last, QStringLiteral("the map rotation names map %1, which is not among the "
                                          "title's map list")
                               .arg(quoted(mapName.toString())));
            continue;
        }
        // A second mention of a map is told and not counted again.
        if (order.contains(int(found))) {
            unplaced(last, QStringLiteral("the map rotation names map %1 twice; the config plays "
                                          "each map once")
                               .arg(quoted(mapName.toString())));
            continue;
        }
        order.append(int(found));
        // A map with no game type before it in the rotation plays the one an earlier line chose,
        // if any.
        const QStringView played = gameType.isEmpty() ? chosenGameType() : gameType;
        const auto samePlayed = [played](QStringView other) {
            return other.compare(played, Qt::CaseInsensitive) == 0;
        };
        // A map before any game type, in a file that chooses none before
        // the rotation, plays whatever game type runs: it mixes with none.
        if (!played.isEmpty() && std::none_of(gameTypes.cbegin(), gameTypes.cend(), samePlayed))
            gameTypes.append(played);
    }
    // Every map's check is set, not only the named ones, so maps left out of the rotation end up
    // unchecked.
    for (qsizetype m = 0; m < qsizetype(table.maps.size()); ++m)
        m_reading.checks.insert(tableText(table.maps[m].check), order.contains(int(m)));
    // order holds window indices in rotation order. Unsorted means the file plays its maps in
    // another order than the one mapRotation writes them in.
    if (!std::is_sorted(order.begin(), order.end())) {
        unplaced(last, QStringLiteral("the map rotation plays its maps in another order than the "
                                      "map list; the saved config lists them in the map list's order"));
    }
    if (gameTypes.size() > 1) {
        unplaced(last, QStringLiteral("the map rotation mixes game types (%1); the config plays "
                                      "one game type on every map, the first of them")
                           .arg(joined(gameTypes)));
    }
    // Nothing more to choose when no map had a game type, either from the rotation or from an
    // earlier line.
    if (gameTypes.isEmpty() || gameTypes.front().isEmpty())
        return;
    const NamedCode *played = gameTypeByCode(table, gameTypes.front());
    if (!played) {
        unplaced(last, QStringLiteral("the map rotation plays game type %1, which is not in the "
                                      "game-type list")
                           .arg(quoted(gameTypes.front().toString())));
        return;
    }
    // Compared only when an earlier placed line chose a game type; the rotation's choice then
    // replaces it.
    if (m_gameTypeLine > 0 && chosenGameType().compare(QStringView(played->code), Qt::CaseInsensitive) != 0) {
        unplaced(last, QStringLiteral("the map rotation plays game type %1 while line %2 sets %3; "
                                      "the config holds one game type and the saved config has %1 for both")
                           .arg(tableText(played->code), QString::number(m_gameTypeLine), chosenGameType().toString()));
    }
    chooseGameType(*played, last.line);
}

// lineStart points into m_text; the line's text is copied out, so the note does not depend on the
// text.
void Reader::unplaced(int line, qsizetype lineStart, const QString &reason)
{
    m_reading.unplaced.append({line, lineTextAt(m_text, lineStart).toString(), reason});
}

// Whether the file's header names the other title's web address.
bool hasOtherTitlesHeader(const Title &title, QStringView text)
{
    // The header line looked for is "// " followed by the other title's web address, compared
    // after trimming.
    const QString other = QStringLiteral("// ") + tableText(otherTitleOf(title).config.webAddress);
    // The header is the first lines of the file.
    qsizetype start = 0;
    // Only the first eight lines are checked. A \r\n ends a line as one break, and a lone \r or \n
    // as another. Stepping past the end of the text stops the loop.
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

// Splits at any run of white space; i runs one past the end so that a last word is closed too.
// Example: " map  a" gives "map" and "a", and empty or all-blank text gives no words. The words
// are views into value, which must outlive them.
QList<QStringView> rotationWords(QStringView value)
{
    QList<QStringView> words;
    qsizetype start = -1;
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

void ConfigReading::applyTo(SettingsAccess &settings, RememberedValues &remembered) const
{
    if (!ok)
        return;
    // Texts go in before checks. The remembered game type and voice quality change only when the
    // file set them.
    texts.forEach([&settings](const QString &control, const QString &text) { settings.setText(control, text); });
    checks.forEach([&settings](const QString &control, bool checked) { settings.setChecked(control, checked); });
    if (gameTypeCode)
        remembered.gameTypeCode = *gameTypeCode;
    if (voiceQuality)
        remembered.voiceQuality = *voiceQuality;
}

QStringList ConfigReading::notes() const
{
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
    // A text that could not be read gives a reading with ok false, so applyTo changes nothing.
    if (!text.ok) {
        reading.problem = text.problem;
        return reading;
    }
    reading.ok = true;
    // The header check runs before the settings are read, so its note is kept when a setting also
    // points to the other title.
    if (hasOtherTitlesHeader(title, text.text)) {
        reading.otherTitle = QStringLiteral("This looks like a %1 config: its header names %2.")
                                 .arg(titleName(otherTitleOf(title)), tableText(otherTitleOf(title).config.webAddress));
    }
    // The reading is passed by reference and filled in place.
    Reader(title, text.text, reading).read(text.encoding);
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
