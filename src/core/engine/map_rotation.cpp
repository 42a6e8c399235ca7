/*
 * Reads a map rotation value into its entries as the server plays them, and writes it back while
 * keeping each unchanged entry's own text. readRotation walks the words from rotationWords and
 * pairs each "gametype" or "map" keyword with the word after it. fromText then cuts the text at
 * each entry's first word, so an entry's text runs up to the next entry. MapRotation keeps
 * m_entries and m_written in step, index for index, and every edit changes both. text() writes an
 * entry anew with writtenEntry only where its kept text is empty.
 */
#include "core/engine/map_rotation.h"

#include "core/engine/console_commands.h"

#include <vector>

namespace tarnex {
namespace {

// A rotation text as the server reads it: its entries, each with where its
// first word stands, and the words it plays nothing from.
struct ReadRotation {
    struct Entry {
        RotationEntry entry;
        qsizetype start; // its "gametype" word, or its "map" word when it has none
    };
    QList<Entry> entries;
    UnplayedWords unplayed;
};

ReadRotation readRotation(QStringView text)
{
    ReadRotation read;
    const QList<QStringView> words = rotationWords(text);
    qsizetype gameTypeStart = -1; // the "gametype" word of the entry being read
    std::optional<QString> gameType;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QStringView word = words[i];
        const bool namesGameType = word.compare(u"gametype", Qt::CaseInsensitive) == 0;
        if (!namesGameType && word.compare(u"map", Qt::CaseInsensitive) != 0) {
            read.unplayed.skipped.append(word);
            continue;
        }
        // A keyword that is the last word has no name to take, so reading stops there.
        if (i + 1 == words.size()) {
            read.unplayed.endsWithoutName = word;
            break;
        }
        const QStringView name = words[++i];
        // Words are views into text, so the pointer difference is the word's position in it.
        const qsizetype start = word.data() - text.data();
        if (namesGameType) {
            // With several game types before one map, the entry starts at the first "gametype"
            // word but plays the last code: "gametype dm gametype tdm map x" gives {x, tdm}
            // starting at 0.
            if (gameTypeStart < 0)
                gameTypeStart = start;
            gameType = name.toString();
            continue;
        }
        read.entries.append({{name.toString(), gameType}, gameTypeStart < 0 ? start : gameTypeStart});
        gameTypeStart = -1;
        gameType.reset();
    }
    return read;
}

// How the windows write an entry: "gametype CODE map NAME ", the game type
// left out when the entry keeps the running one.
QString writtenEntry(const RotationEntry &entry)
{
    QString text;
    if (entry.gameType)
        text += QStringLiteral("gametype ") + *entry.gameType + u' ';
    return text + QStringLiteral("map ") + entry.map + u' ';
}

} // namespace

QList<QStringView> rotationWords(QStringView value)
{
    QList<QStringView> words;
    qsizetype start = -1;
    // Running one place past the end counts the end as a separator, so a last word with no blank
    // after it is still appended.
    for (qsizetype i = 0; i <= value.size(); ++i) {
        const bool separator = i == value.size() || separatesWords(value[i]);
        if (separator && start >= 0) {
            words.append(value.sliced(start, i - start));
            start = -1;
        } else if (!separator && start < 0) {
            start = i;
        }
    }
    return words;
}

MapRotation MapRotation::fromText(QStringView text)
{
    MapRotation rotation;
    const ReadRotation read = readRotation(text);
    if (read.entries.isEmpty()) {
        // With no entry, the whole text is kept as leading text and written back unchanged.
        rotation.m_leading = text.toString();
        return rotation;
    }
    rotation.m_leading = text.left(read.entries.front().start).toString();
    for (qsizetype i = 0; i < read.entries.size(); ++i) {
        const qsizetype start = read.entries[i].start;
        // The last entry's text runs to the end of the text, so it takes in any skipped words or
        // trailing keyword after it.
        const qsizetype end = i + 1 < read.entries.size() ? read.entries[i + 1].start : text.size();
        rotation.m_entries.append(read.entries[i].entry);
        rotation.m_written.append(text.mid(start, end - start).toString());
    }
    return rotation;
}

QString MapRotation::text() const
{
    QString text = m_leading;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        // An entry read without a blank after it, the last one, may have
        // others after it now.
        if (!text.isEmpty() && !separatesWords(text.back()))
            text += u' ';
        text += m_written[i].isEmpty() ? writtenEntry(m_entries[i]) : m_written[i];
    }
    return text;
}

void MapRotation::append(const RotationEntry &entry)
{
    m_entries.append(entry);
    m_written.append(QString());
}

void MapRotation::replace(qsizetype index, const RotationEntry &entry)
{
    // An equal entry keeps its kept text, so replacing an entry with itself leaves text() as it
    // was.
    if (m_entries[index] == entry)
        return;
    m_entries[index] = entry;
    m_written[index].clear();
}

void MapRotation::removeAt(qsizetype index)
{
    m_entries.removeAt(index);
    m_written.removeAt(index);
}

void MapRotation::move(qsizetype from, qsizetype to)
{
    m_entries.move(from, to);
    m_written.move(from, to);
}

void MapRotation::removeMap(QStringView map)
{
    // Going backward means a removal never shifts the entries still to be checked.
    for (qsizetype i = m_entries.size() - 1; i >= 0; --i) {
        if (m_entries[i].map.compare(map, Qt::CaseInsensitive) == 0)
            removeAt(i);
    }
}

void MapRotation::setEntries(const QList<RotationEntry> &entries)
{
    // Each old entry lends its text to at most one new entry, the first untaken equal one, so two
    // equal entries keep two texts.
    std::vector<bool> taken(std::size_t(m_entries.size()), false);
    QList<QString> written;
    for (const RotationEntry &entry : entries) {
        QString own;
        for (qsizetype i = 0; i < m_entries.size(); ++i) {
            if (!taken[std::size_t(i)] && m_entries[i] == entry) {
                taken[std::size_t(i)] = true;
                own = m_written[i];
                break;
            }
        }
        // A new entry with no match gets an empty text, which text() writes anew.
        written.append(own);
    }
    m_entries = entries;
    m_written = written;
}

UnplayedWords unplayedWords(QStringView rotation)
{
    return readRotation(rotation).unplayed;
}

} // namespace tarnex
