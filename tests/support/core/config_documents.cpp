/*
 * Builds the inputs and checks for tests that edit config files through a config document. It
 * supplies hand-written configs, and randomChanges draws random new values for a title's bindings.
 * valueFor and textValue pick each value in the shape its setting kind and content hold.
 * leastChangeProblem then checks that the document's edited bytes differ from the original in as
 * few lines as possible. It uses linesWithEnds to compare line by line and consoleCommands to find
 * where the added block belongs. changedLines is a plainer line diff split at LF.
 */
#include "support/core/config_documents.h"

#include "core/table_text.h"
#include "support/core/config_files.h"
#include "support/core/copied_commands.h"

#include <QSet>

#include <algorithm>

namespace tarnex::testing {
namespace {

// Feeds the "a line cut at the limit" config, whose quoted value runs 1100 characters.
const QByteArray kLongValue(1100, 'x');

// A file's lines, each with its line end (CR LF, LF or CR).
QList<QByteArray> linesWithEnds(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    // A CR directly followed by LF ends one line. A lone CR or a lone LF each end a line too. For
    // example, "a\r\nb\rc" gives "a\r\n", "b\r" and "c". Joining the pieces gives back the bytes
    // exactly.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n' && bytes[i] != '\r')
            continue;
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        lines.append(bytes.mid(start, i + 1 - start));
        start = i + 1;
    }
    // Bytes after the last line end form a final line with no end.
    if (start < bytes.size())
        lines.append(bytes.mid(start));
    return lines;
}

template <typename T> const T &pick(std::span<const T> items, QRandomGenerator &random)
{
    // Draws an index uniformly below the size of items, so items must hold at least one element.
    return items[random.bounded(quint32(items.size()))];
}

QString textValue(Content content, QRandomGenerator &random)
{
    // bounded(1, 1000) excludes its upper bound, so the number lies in 1..999. Only some contents
    // use it.
    const QString number = QString::number(random.bounded(1, 1000));
    switch (content) {
    case Content::WholeNumber:
        return number;
    case Content::DecimalNumber:
        return number + QStringLiteral(".5");
    case Content::Port:
        // The port lies in 20000..29999, the player slots in 1..32, the address in
        // 10.0.0-255.1-254, and the flag is 0 or 1.
        return QString::number(20000 + random.bounded(10000));
    case Content::PlayerSlots:
        return QString::number(random.bounded(1, 33));
    case Content::Address:
        return QStringLiteral("10.0.%1.%2").arg(random.bounded(256)).arg(random.bounded(1, 255));
    case Content::Flag:
        return QString::number(random.bounded(2));
    case Content::Text:
    case Content::Password:
        break;
    }
    // Texts and passwords take one of seven shapes: two blanks in a row, a semicolon, an empty
    // text, a slash and a trailing slash. These are the shapes that need quoting or that stress
    // the reader. "ends/" and the empty text carry no number, so they can repeat across draws.
    const QString texts[] = {u"Late Shift "_qs + number, u"n"_qs + number, u"two  blanks "_qs + number,
                             u"semi;colon"_qs + number, QString(), u"a/b"_qs + number, u"ends/"_qs};
    return texts[random.bounded(quint32(std::size(texts)))];
}

QString valueFor(const Title &title, const Binding &binding, QRandomGenerator &random)
{
    const ConfigTable &table = title.config;
    switch (binding.kind) {
    case SettingKind::Flag:
    case SettingKind::WeaponFlag:
        return QString::number(random.bounded(2));
    case SettingKind::GameTypeCode:
        return tableText(pick(table.gameTypes, random).code);
    case SettingKind::VoiceQuality:
        return tableText(pick(table.voice->qualities, random));
    case SettingKind::FriendlyFire:
        // A friendly-fire value is the index of a mode, from 0 to the mode count minus one.
        return QString::number(random.bounded(quint32(table.friendlyFire->modes.size())));
    case SettingKind::MapRotation: {
        QString rotation;
        // One game type is drawn for the whole rotation. Each map then joins with a chance of one
        // in two, so the rotation can come out empty. trimmed removes the blanks at both ends of
        // the joined text.
        const QString gameType = tableText(pick(table.gameTypes, random).code);
        for (const MapRow &map : table.maps) {
            if (random.bounded(2))
                rotation += QStringLiteral("gametype ") + gameType + tableText(map.piece);
        }
        return rotation.trimmed();
    }
    case SettingKind::Text:
        return textValue(binding.content, random);
    }
    // Reached only for a kind outside the enumerators listed.
    return {};
}

} // namespace

QList<NamedConfig> handWrittenConfigs()
{
    // Each name labels a test row. Some entries are malformed on purpose: an open block comment,
    // an open quote, undefined Windows-1252 bytes, and broken UTF-8 after a byte-order mark.
    return {
        {"empty", ""},
        {"comments of both kinds",
         "// a note\r\nset sv_hostname \"One\" // not \"Two\"\r\n/* set sv_maxclients 2\r\n"
         "set sv_maxclients 3 */ set g_teamkillkick 4\r\nset sv_maxclients 16\r\n"},
        {"several commands on a line",
         "set scr_motd \"a;b\"; set net_port 28961;seta scr_allow_vote 0;\r\nexec other.cfg; set g_log games.log\r\n"},
        {"every set form", "set sv_hostname a\nseta scr_motd \"b\"\nsets net_port 28962\nsetu sv_maxPing 300\n"
                           "sv_maxclients 20\n"},
        {"upper-case names", "SET SV_HOSTNAME Upper\r\nSv_MaxClients 12\r\nSETA Scr_Allow_Vote \"1\"\r\n"},
        {"mixed line ends", "set sv_hostname a\r\nset net_port 1\nset sv_maxclients 3\rset scr_allow_vote 1\r\n"},
        {"CR line ends", "// old Mac\rset sv_hostname \"Mac\"\rset net_port 28960\r"},
        {"UTF-8", "set sv_hostname \"Caf\xc3\xa9 M\xc3\xbcller \xe2\x82\xac\"\nset scr_motd \xc3\xa9t\xc3\xa9\n"
                  "set net_port 28960\n"},
        {"Windows-1252 with undefined bytes",
         "set sv_hostname \"Caf\xe9 \x80\"\r\n// \x81\x8d\x8f\x90\x9d\r\nset scr_motd \"x\x81y\"\r\n"
         "set net_port 28960 // \x9d\r\n"},
        {"byte-order mark", "\xef\xbb\xbfset sv_hostname \"Caf\xc3\xa9\"\r\nset net_port 28960\r\n"},
        {"byte-order mark and malformed UTF-8",
         "\xef\xbb\xbfset sv_hostname \"bad \xff here\"\r\nset scr_motd \"\xc3\"\r\nset net_port 28960\r\n"},
        {"a variable set twice", "set sv_hostname first\nset sv_hostname second\nsv_hostname third\n"},
        {"no final line end", "set sv_hostname a\r\nset net_port 28960"},
        {"a former name", "set rconpassword \"secret\"\r\n"},
        {"a block comment open at the end", "set sv_hostname a\r\n/* the end \"\r\nset net_port 1"},
        {"blanks, tabs and empty lines",
         "\tset\tsv_hostname\t\"a b\"  \r\n\r\n   \r\nseta net_port 28960 // port\r\n  sv_maxclients   \"8\"\t\r\n"},
        {"an admin's config",
         "// My server\r\nset _Admin \"Jo\"\r\nset g_log \"games.log\"\r\nset sv_fps 20\r\nset sv_hostname \"^1Red\"\r\n"
         "exec maps.cfg\r\nmap_rotate\r\nset g_gametype sd\r\nset sv_maprotation \"gametype sd map mp_carentan\"\r\n"},
        {"a quoted name and an open quote", "set \"sv_hostname\" \"open\r\nset scr_motd \"\"\r\nset net_port \"\"28960\r\n"},
        {"a line cut at the limit", "set sv_hostname \"" + kLongValue + "\"\r\nset net_port 5\r\n"},
        {"a value of several words", "set sv_hostname My Own Server\r\nset scr_motd \"Hello\" there\r\n"},
    };
}

QList<NamedConfig> configsToEdit(const Title &title)
{
    QList<NamedConfig> configs = handWrittenConfigs();
    // The title's own defaults.cfg comes last. If it is missing, the placeholder bytes are edited
    // as a config.
    configs.append({"defaults.cfg", fixture(title, QStringLiteral("defaults.cfg"))});
    return configs;
}

QList<ValueChange> randomChanges(const Title &title, const ConfigDocument &document, QRandomGenerator &random,
                                 int count)
{
    QList<ValueChange> changes;
    QSet<qsizetype> chosen;
    // A binding is marked as chosen only when its draw is accepted. A binding whose drawn value
    // equals the document's current value can therefore be drawn again later. Every change
    // returned is thus a real change, on a distinct binding.
    while (changes.size() < count) {
        const qsizetype index = qsizetype(random.bounded(quint32(title.bindings.size())));
        if (chosen.contains(index))
            continue;
        const Binding &binding = title.bindings[index];
        const QString value = valueFor(title, binding, random);
        if (document.value(binding.variable) == value)
            continue;
        chosen.insert(index);
        changes.append({binding.variable, value});
    }
    return changes;
}

QString leastChangeProblem(const ConfigDocument &document, const QList<ValueChange> &changes)
{
    // A change made in place is expected to alter the line of the variable's winning command, and
    // two such changes on one line count as that line once. Every other change must appear as a
    // line in the added block.
    QSet<int> changedLines;
    int added = 0;
    for (const ValueChange &change : changes) {
        if (document.isChangedInPlace(change.variable))
            changedLines.insert(document.winningCommand(change.variable)->line);
        else
            ++added;
    }
    const QList<QByteArray> original = linesWithEnds(document.originalBytes());
    const QList<QByteArray> edited = linesWithEnds(document.bytes());
    // The block is the only source of new lines, so extra is its size, and fewer lines than the
    // original is reported at once.
    const qsizetype extra = edited.size() - original.size();
    if (extra < 0)
        return QStringLiteral("the edited file has %1 lines, the original %2")
            .arg(QString::number(edited.size()), QString::number(original.size()));
    // The added block stands before the line of the first map command, else
    // at the end.
    qsizetype blockStart = original.size();
    for (const ConsoleCommand &command : consoleCommands(document.originalText(), document.encoding())) {
        if (startsMap(command.words.constFirst())) {
            // command.line is 1-based, so blockStart becomes the 0-based index of the first map
            // command's line. That line and everything after it shift down by extra.
            blockStart = command.line - 1;
            break;
        }
    }
    for (qsizetype i = 0; i < original.size(); ++i) {
        const int line = int(i + 1);
        QByteArray kept = original[i];
        // Lines are added after a last line that has no line end: it gains one.
        const bool lastWithoutEnd = i + 1 == original.size() && !document.endsWithLineEnd();
        // This holds only when the block goes at the end and there is something to add. Then the
        // writer's line end is appended to the original last line before comparing.
        if (lastWithoutEnd && added > 0 && blockStart == original.size())
            kept += document.lineEnd().toLatin1();
        const QByteArray now = edited[i < blockStart ? i : i + extra];
        // The line must differ exactly when it is one of the expected lines. A line that differs
        // without being expected fails the check, and so does an expected line that does not
        // differ.
        if ((now != kept) != changedLines.contains(line)) {
            QList<int> expected(changedLines.cbegin(), changedLines.cend());
            std::sort(expected.begin(), expected.end());
            QStringList numbers;
            for (const int number : expected)
                numbers.append(QString::number(number));
            return QStringLiteral("line %1 is \"%2\", was \"%3\"; the lines to change are %4")
                .arg(QString::number(line), QString::fromLatin1(now), QString::fromLatin1(original[i]),
                     numbers.join(u", "));
        }
    }
    // These are the lines that edited has beyond the original, taken from where the block begins.
    QList<QByteArray> block = edited.mid(blockStart, extra);
    if (added == 0)
        return block.isEmpty() ? QString() : QStringLiteral("lines were added with no setting to add");
    // The close of a block comment the file leaves open.
    if (!block.isEmpty() && block.front().trimmed().endsWith("*/"))
        block.removeFirst();
    // The block must hold the marker comment plus one line per added setting. For example, two
    // added settings need three lines, or four with a comment close before them.
    if (block.size() != added + 1 || !block.front().startsWith("// Added by Tarnex Config"))
        return QStringLiteral("the block added at line %1 holds %2 lines for %3 settings: %4")
            .arg(QString::number(blockStart + 1), QString::number(block.size()), QString::number(added),
                 QString::fromLatin1(block.join()));
    return {};
}

QList<int> changedLines(const QByteArray &original, const QByteArray &edited)
{
    // Splitting at LF leaves any CR inside the pieces, so a change of line end shows up as a
    // changed line.
    const QList<QByteArray> a = original.split('\n');
    const QList<QByteArray> b = edited.split('\n');
    QList<int> changed;
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        // value(i) gives an empty array past the end of the shorter list. An extra empty line in
        // only one input therefore counts as unchanged.
        if (a.value(i) != b.value(i))
            changed.append(int(i + 1));
    }
    return changed;
}

} // namespace tarnex::testing
