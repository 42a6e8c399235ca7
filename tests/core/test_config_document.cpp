// An opened config kept as its text and edited in place: no change gives the
// file's own bytes, each setting knows the command that sets it last, and a
// change replaces that command's value alone, or adds a line at the end.

#include "core/document/config_document.h"
#include "core/document/config_reader.h"
#include "core/titles/title.h"
#include "support/core/config_documents.h"
#include "support/core/config_files.h"
#include "support/core/hostile_files.h"

#include <QRandomGenerator>
#include <QTest>

#include <functional>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

// Row label for a title id: 1 gives "first title", any other id "second title".
QByteArray titleName(int title)
{
    return title == 1 ? "first title" : "second title";
}

// A row for each config to edit of each title.
void addConfigsToEdit()
{
    // One row for each config that configsToEdit gives for titles 1 and 2, named like "second
    // title, <config name>".
    QTest::addColumn<int>("title");
    QTest::addColumn<QByteArray>("bytes");
    for (const int title : {1, 2}) {
        for (const NamedConfig &config : configsToEdit(*titleById(title)))
            QTest::newRow(titleName(title) + ", " + config.name) << title << config.bytes;
    }
}

} // namespace

class TestConfigDocument : public QObject {
    Q_OBJECT
private slots:
    void noChangeGivesTheSameBytes_data();
    void noChangeGivesTheSameBytes();
    void knowsHowTheFileIsWritten_data();
    void knowsHowTheFileIsWritten();
    void knowsTheWinningCommand_data();
    void knowsTheWinningCommand();
    void listsTheOtherLines();
    void undefinedBytesAreKept_data();
    void undefinedBytesAreKept();
    void longOtherLineIsListedOnce_data();
    void longOtherLineIsListedOnce();
    void valueKeepsTheCommandsForm_data();
    void valueKeepsTheCommandsForm();
    void addsWhatTheFileDoesNotSet_data();
    void addsWhatTheFileDoesNotSet();
    void valueBackToTheFilesIsNoChange();
    void savesShareOneHeading_data();
    void savesShareOneHeading();
    void lengthLimitCountsTheQuotes_data();
    void lengthLimitCountsTheQuotes();
    void refusesNamesOfNoVariable();
    void changesOnlyTheWinningLines_data();
    void changesOnlyTheWinningLines();
    void refusesAFileItCannotRead();
    void unsetRemovesEveryCommand_data();
    void unsetRemovesEveryCommand();
    void unsetOnALineThatIsNotUtf8_data();
    void unsetOnALineThatIsNotUtf8();
    void otherLinesWithNoSetting();
};

void TestConfigDocument::noChangeGivesTheSameBytes_data()
{
    // The same rows as changesOnlyTheWinningLines.
    addConfigsToEdit();
}

void TestConfigDocument::noChangeGivesTheSameBytes()
{
    QFETCH(int, title);
    QFETCH(QByteArray, bytes);
    ConfigDocument document = ConfigDocument::fromBytes(*titleById(title), bytes);
    QVERIFY2(document.isOk(), qPrintable(document.problem()));
    // Unchanged, the document gives back exactly the bytes it read, and its text equals its
    // original text.
    QCOMPARE(document.bytes(), bytes);
    QCOMPARE(document.text(), document.originalText());
    // Setting each value the file holds to itself changes nothing either.
    for (const Binding &binding : titleById(title)->bindings) {
        if (const std::optional<QString> value = document.value(binding.variable))
            document.setValue(binding.variable, *value);
    }
    QVERIFY(!document.isChanged());
    QCOMPARE(document.bytes(), bytes);
}

void TestConfigDocument::knowsHowTheFileIsWritten_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<bool>("byteOrderMark");
    QTest::addColumn<bool>("endsWithLineEnd");
    QTest::addColumn<QString>("lineEnd");

    // Only ASCII bytes do not count as UTF-8; the line end is CR LF.
    QTest::newRow("ASCII, CR LF") << QByteArray("a\r\nb\r\n") << false << false << true << u"\r\n"_qs;
    // The line end reported is the file's last one: the first line ends in CR LF, the last in LF,
    // so "\n" is expected.
    QTest::newRow("Windows-1252, LF") << QByteArray("\xe9\r\n\x81\n") << false << false << true << u"\n"_qs;
    // Again the last line end wins: LF first, then CR, so "\r"; the final line has none.
    QTest::newRow("UTF-8, CR, none at the end") << QByteArray("\xc3\xa9\n\r// x") << true << false << false << u"\r"_qs;
    // A byte-order mark makes the file UTF-8; with no line end in the file, CR LF is the default.
    QTest::newRow("a byte-order mark") << QByteArray("\xef\xbb\xbf// x") << true << true << false << u"\r\n"_qs;
    // An empty file is not taken as UTF-8, has no final line end, and gets CR LF.
    QTest::newRow("empty") << QByteArray() << false << false << false << u"\r\n"_qs;
}

void TestConfigDocument::knowsHowTheFileIsWritten()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    QFETCH(bool, byteOrderMark);
    QFETCH(bool, endsWithLineEnd);
    QFETCH(QString, lineEnd);
    const ConfigDocument document = ConfigDocument::fromBytes(secondTitle(), bytes);
    QVERIFY(document.isOk());
    QCOMPARE(document.encoding() == TextEncoding::Utf8, utf8);
    QCOMPARE(document.hasByteOrderMark(), byteOrderMark);
    QCOMPARE(document.endsWithLineEnd(), endsWithLineEnd);
    QCOMPARE(document.lineEnd(), lineEnd);
}

void TestConfigDocument::knowsTheWinningCommand_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<int>("line");       // 0: the file does not set it
    QTest::addColumn<QString>("value");  // what the server takes
    QTest::addColumn<QString>("written"); // the value's place in the text
    QTest::addColumn<bool>("editable");

    // The last of three lines wins whatever its form; the comment after "c" is no part of the
    // value.
    QTest::newRow("the last of three forms") << 2 << QByteArray("set sv_hostname a\nseta sv_hostname \"b\"\nsv_hostname c // d\n")
                                             << u"sv_hostname"_qs << 3 << u"c"_qs << u"c"_qs << true;
    // Found by its lower-case name although written in upper case; the written span keeps its
    // quotes.
    QTest::newRow("upper case, asked in lower case") << 2 << QByteArray("SETU SV_MAXCLIENTS \"12\"\r\n") << u"sv_maxclients"_qs
                                                    << 1 << u"12"_qs << u"\"12\""_qs << true;
    QTest::newRow("sets") << 1 << QByteArray("sets net_port 28961\r\n") << u"NET_PORT"_qs << 1 << u"28961"_qs << u"28961"_qs << true;
    QTest::newRow("one of several on a line") << 2 << QByteArray("set scr_motd \"a;b\"; set net_port 1;seta scr_allow_vote 0;\r\n")
                                              << u"scr_allow_vote"_qs << 1 << u"0"_qs << u"0"_qs << true;
    QTest::newRow("not in a block comment") << 2 << QByteArray("set net_port 1\r\n/* set net_port 2\r\nset net_port 3 */\r\n")
                                            << u"net_port"_qs << 1 << u"1"_qs << u"1"_qs << true;
    QTest::newRow("a former name is another variable") << 2 << QByteArray("set rcon_password a\r\nset rconpassword \"b\"\r\n")
                                                       << u"rcon_password"_qs << 1 << u"a"_qs << u"a"_qs << true;
    // A former name does not count as the current name, so nothing is set.
    QTest::newRow("only a former name") << 2 << QByteArray("set rconpassword \"b\"\r\n") << u"rcon_password"_qs << 0
                                        << QString() << QString() << false;
    // With no closing quote, the value runs to the line end, trailing blanks included.
    QTest::newRow("an open quote") << 2 << QByteArray("set sv_hostname \"open  \r\n") << u"sv_hostname"_qs << 1
                                   << u"open  "_qs << u"\"open  "_qs << true;
    // The words are joined by single blanks and the quotes dropped, while the written span keeps
    // the text as it stands.
    QTest::newRow("several words") << 2 << QByteArray("set sv_hostname My  \"Own\" Server\r\n") << u"sv_hostname"_qs << 1
                                   << u"My Own Server"_qs << u"My  \"Own\" Server"_qs << true;
    // A quote ends a word, so the value starts right after the closing quote of the name.
    QTest::newRow("a word right after a quoted one") << 2 << QByteArray("set \"sv_hostname\"abc\r\n") << u"sv_hostname"_qs
                                                     << 1 << u"abc"_qs << u"abc"_qs << true;
    QTest::newRow("a quoted word right after a bare one") << 2 << QByteArray("set sv_hostname\"abc\"\r\n")
                                                          << u"sv_hostname"_qs << 1 << u"abc"_qs << u"\"abc\""_qs << true;
    QTest::newRow("UTF-8 before the value") << 2 << QByteArray("// \xe2\x82\xac\nset sv_hostname \"\xc3\xa9\"\n")
                                            << u"sv_hostname"_qs << 2 << u"\u00e9"_qs << u"\"\u00e9\""_qs << true;
    // A byte that is not UTF-8 in a file with a byte-order mark reads as U+FFFD, and that command
    // cannot be edited in place.
    QTest::newRow("a malformed line") << 2 << QByteArray("\xef\xbb\xbfset sv_hostname \"\xff\"\r\nset net_port 1\r\n")
                                      << u"sv_hostname"_qs << 1 << u"\ufffd"_qs << u"\"\ufffd\""_qs << false;
    // The next line of the same file is still editable.
    QTest::newRow("after a malformed line") << 2 << QByteArray("\xef\xbb\xbfset sv_hostname \"\xff\"\r\nset net_port 1\r\n")
                                            << u"net_port"_qs << 2 << u"1"_qs << u"1"_qs << true;
    const QByteArray longValue(1100, 'x');
    // The line is cut at 1023 bytes; "set sv_hostname \"" is 17 bytes, leaving 1006 of the 1100
    // x's, and the cut command is not editable.
    QTest::newRow("cut at the length limit") << 2 << QByteArray("set sv_hostname \"" + longValue + "\"\r\n") << u"sv_hostname"_qs
                                             << 1 << QString::fromLatin1(longValue.left(1023 - 17)) << QString() << false;
    // A name alone prints the variable, and set without a value sets nothing.
    QTest::newRow("not set") << 2 << QByteArray("set sv_hostname a\r\nsv_maxclients\r\nset net_port\r\n") << u"net_port"_qs
                             << 0 << QString() << QString() << false;
    QTest::newRow("a variable the title has no setting for") << 2 << QByteArray("set g_log a\r\nSET G_LOG \"b c\"\r\n")
                                                             << u"g_log"_qs << 2 << u"b c"_qs << u"\"b c\""_qs << true;
    QTest::newRow("a bare line after a set") << 2 << QByteArray("set g_password \"old\"\r\ng_password \"clan2024\"\r\n")
                                             << u"g_password"_qs << 2 << u"clan2024"_qs << u"\"clan2024\""_qs << true;
    QTest::newRow("a bare line of several words") << 2 << QByteArray("SET g_motd a\r\nG_MOTD Hello  there // x\r\n")
                                                  << u"g_motd"_qs << 2 << u"Hello there"_qs << u"Hello  there"_qs << true;
    QTest::newRow("a bare line before the set sets nothing") << 2 << QByteArray("my_pass new\r\nset my_pass old\r\n")
                                                             << u"my_pass"_qs << 2 << u"old"_qs << u"old"_qs << true;
    QTest::newRow("a bare line alone sets nothing") << 2 << QByteArray("my_pass new\r\n") << u"my_pass"_qs << 0
                                                    << QString() << QString() << false;
    // The bare form of a table variable counts with no set before it.
    QTest::newRow("the server knows a common variable") << 2 << QByteArray("g_password new\r\n") << u"g_password"_qs << 1
                                                        << u"new"_qs << u"new"_qs << true;
    QTest::newRow("the bare form of a common variable") << 2 << QByteArray("set sv_fps 20\r\nsv_fps 30\r\n") << u"sv_fps"_qs
                                                        << 2 << u"30"_qs << u"30"_qs << true;
    QTest::newRow("a command goes before a variable") << 2 << QByteArray("set exec a\r\nexec b.cfg\r\n") << u"exec"_qs << 1
                                                      << u"a"_qs << u"a"_qs << true;
    // The quoted name matches "kill" only under case folding beyond A to Z, so it is another
    // variable.
    QTest::newRow("a name folded beyond A to Z is another") << 2 << QByteArray("set kill 2\r\nset \"\u212aill\" 1\r\n")
                                                             << u"kill"_qs << 1 << u"2"_qs << u"2"_qs << true;
}

void TestConfigDocument::knowsTheWinningCommand()
{
    QFETCH(int, title);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, variable);
    QFETCH(int, line);
    QFETCH(QString, value);
    QFETCH(QString, written);
    QFETCH(bool, editable);
    const ConfigDocument document = ConfigDocument::fromBytes(*titleById(title), bytes);
    QVERIFY(document.isOk());
    // sets() must agree with whether the row names a line.
    QCOMPARE(document.sets(variable), line > 0);
    const SettingCommand *command = document.winningCommand(variable);
    if (line == 0) {
        QVERIFY(!command);
        QVERIFY(!document.value(variable));
        return;
    }
    QVERIFY(command);
    QCOMPARE(command->line, line);
    QCOMPARE(command->value, value);
    QCOMPARE(document.value(variable), value);
    QCOMPARE(command->editableInPlace, editable);
    // For an editable command the offsets cut out of originalText exactly the written value and
    // the name as written: for the upper-case row that is "SV_MAXCLIENTS".
    if (editable) {
        const QString &text = document.originalText();
        QCOMPARE(text.mid(command->valueBegin, command->valueEnd - command->valueBegin), written);
        QCOMPARE(text.mid(command->nameBegin, command->nameEnd - command->nameBegin), command->variable);
    }
}

// The five bytes that Windows-1252 leaves undefined read as characters that
// write back as the same bytes: in a value a save writes anew, in a value
// that a change replaces, and in one the change leaves as it was.
void TestConfigDocument::undefinedBytesAreKept_data()
{
    // Rows from addUndefinedByteRows, each with one byte in a char column.
    addUndefinedByteRows();
}

void TestConfigDocument::undefinedBytesAreKept()
{
    QFETCH(char, byte);
    // The byte stands between 'a' and 'b' in both values, so a check on the bytes around it covers
    // it alone.
    const QByteArray odd = 'a' + QByteArray(1, byte) + 'b';
    const QByteArray file = "set sv_hostname \"" + odd + "\"\r\nset scr_motd \"" + odd + "\"\r\n";

    // The reading places both settings, and the full save writes each value with the byte
    // unchanged.
    const ConfigReading reading = readConfigBytes(secondTitle(), file);
    QVERIFY(reading.ok && reading.unplaced.isEmpty());
    const QByteArray saved = savedAfterReading(secondTitle(), reading);
    QVERIFY(configLines(saved).contains("set sv_hostname \"" + odd + '"'));
    QVERIFY(configLines(saved).contains("set scr_motd \"" + odd + '"'));

    ConfigDocument document = ConfigDocument::fromBytes(secondTitle(), file);
    QVERIFY(document.isOk());
    QCOMPARE(document.bytes(), file);
    // Appending 'c' to the read value changes sv_hostname in place, while scr_motd's line keeps
    // its bytes.
    const QString changed = document.value(u"sv_hostname").value() + u'c';
    document.setValue(u"sv_hostname", changed);
    QVERIFY(document.isChangedInPlace(u"sv_hostname"));
    QCOMPARE(document.bytes(), "set sv_hostname \"" + odd + "c\"\r\nset scr_motd \"" + odd + "\"\r\n");
}

// A line of thousands of commands without a setting is one other line, in time
// and room that grow with the file; a change then adds its line after it.
void TestConfigDocument::longOtherLineIsListedOnce_data()
{
    // Rows of long lines from addLongLineRows, in a bytes column.
    tarnex::testing::addLongLineRows();
}

void TestConfigDocument::longOtherLineIsListedOnce()
{
    QFETCH(QByteArray, bytes);
    ConfigDocument document = ConfigDocument::fromBytes(secondTitle(), bytes);
    QVERIFY(document.isOk());
    QCOMPARE(document.otherLineCount(), 1);
    const QList<OtherLine> others = document.otherLines();
    QCOMPARE(others.constFirst().line, 1);
    // Shown as a report gives a long line; the file keeps all of it.
    QCOMPARE(others.constFirst().text, reportedLineText(QString::fromLatin1(bytes)));
    // The text for the report is short, while bytes() still gives all of the line.
    QVERIFY(others.constFirst().text.size() < 300);
    QCOMPARE(document.bytes(), bytes);
    document.setValue(u"sv_hostname", QStringLiteral("Long"));
    // The change adds a heading comment and the set line after the long line, with CR LF line
    // ends.
    QCOMPARE(document.bytes(), bytes + "\r\n// Added by Tarnex Config\r\nset sv_hostname \"Long\"\r\n");
}

void TestConfigDocument::listsTheOtherLines()
{
    const QByteArray bytes = "// My server\r\nset _Admin \"Jo\"\r\nset sv_hostname x; exec a.cfg; exec b.cfg\r\n"
                             "\r\nmap_rotate\r\nset sv_fps 20 // frames\r\nsv_hostname\r\n/* exec c.cfg */\r\nset net_port 1\r\n";
    const ConfigDocument document = ConfigDocument::fromBytes(secondTitle(), bytes);
    QVERIFY(document.isOk());
    QList<int> lines;
    QStringList texts;
    for (const OtherLine &other : document.otherLines()) {
        lines << other.line;
        texts << other.text;
    }
    QCOMPARE(lines, (QList<int>{2, 3, 5, 6, 7}));
    QCOMPARE(texts, (QStringList{u"set _Admin \"Jo\""_qs, u"set sv_hostname x; exec a.cfg; exec b.cfg"_qs, u"map_rotate"_qs,
                                 u"set sv_fps 20 // frames"_qs, u"sv_hostname"_qs}));
    QVERIFY(document.sets(u"_admin"));
    QCOMPARE(document.value(u"sv_fps"), u"20"_qs);
    // map_rotate is a command, not a variable that the file sets.
    QVERIFY(!document.sets(u"map_rotate"));
}

void TestConfigDocument::valueKeepsTheCommandsForm_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("edited");

    // Shorthand for adding a row with its five columns.
    const auto row = [](const char *name, int title, const QByteArray &bytes, const QString &variable,
                        const QString &value, const QByteArray &edited) {
        QTest::newRow(name) << title << bytes << variable << value << edited;
    };
    // A bare value that needs no quotes stays bare.
    row("a bare value stays bare", 2, "set net_port 1\r\n", u"net_port"_qs, u"28960"_qs, "set net_port 28960\r\n");
    row("a blank adds quotes", 2, "set sv_hostname a\r\n", u"sv_hostname"_qs, u"Late Shift"_qs,
        "set sv_hostname \"Late Shift\"\r\n");
    row("empty adds quotes", 2, "set scr_motd hi\r\n", u"scr_motd"_qs, QString(), "set scr_motd \"\"\r\n");
    row("';' adds quotes", 2, "set scr_motd hi\r\n", u"scr_motd"_qs, u"a;b"_qs, "set scr_motd \"a;b\"\r\n");
    row("'//' adds quotes", 2, "set scr_motd hi\r\n", u"scr_motd"_qs, u"http://x"_qs, "set scr_motd \"http://x\"\r\n");
    row("'/*' adds quotes", 2, "set scr_motd hi\r\n", u"scr_motd"_qs, u"a/*b"_qs, "set scr_motd \"a/*b\"\r\n");
    // A value ending in '/' gains quotes when a comment follows it, and the comment stays.
    row("a '/' before a comment adds quotes", 2, "set scr_motd hi //c\r\n", u"scr_motd"_qs, u"a/"_qs,
        "set scr_motd \"a/\" //c\r\n");
    row("a tab adds quotes", 2, "set scr_motd hi\n", u"scr_motd"_qs, u"a\tb"_qs, "set scr_motd \"a\tb\"\n");
    // A character outside ASCII gains quotes and is written in the file's own encoding.
    row("an accent adds quotes", 2, "set sv_hostname a\n", u"sv_hostname"_qs, u"Caf\u00e9"_qs,
        "set sv_hostname \"Caf\xe9\"\n");
    row("a quoted value stays quoted", 2, "set sv_hostname \"a\"\r\n", u"sv_hostname"_qs, u"b"_qs,
        "set sv_hostname \"b\"\r\n");
    // An open quote stays open: no closing quote is added.
    row("an open quote stays open", 2, "set sv_hostname \"open\r\n", u"sv_hostname"_qs, u"new"_qs,
        "set sv_hostname \"new\r\n");
    row("seta keeps its keyword", 2, "seta sv_hostname a\n", u"sv_hostname"_qs, u"b"_qs, "seta sv_hostname b\n");
    row("an upper-case name keeps its case", 2, "SET SV_HOSTNAME a\r\n", u"sv_hostname"_qs, u"b"_qs,
        "SET SV_HOSTNAME b\r\n");
    row("the bare form", 1, "sv_maxclients 12\r\n", u"sv_maxclients"_qs, u"16"_qs, "sv_maxclients 16\r\n");
    row("one of several commands on a line", 2, "set scr_motd x; set sv_hostname a;set net_port 1\r\n",
        u"sv_hostname"_qs, u"Late Shift"_qs, "set scr_motd x; set sv_hostname \"Late Shift\";set net_port 1\r\n");
    // Only the last of the two lines, the winner, changes.
    row("the last of two", 2, "set sv_hostname a\nset sv_hostname b\n", u"sv_hostname"_qs, u"c"_qs,
        "set sv_hostname a\nset sv_hostname c\n");
    row("a bare line after a set", 2, "set g_password \"old\"\r\ng_password \"clan2024\"\r\n", u"g_password"_qs,
        u"newpass"_qs, "set g_password \"old\"\r\ng_password \"newpass\"\r\n");
    row("a bare setting of the title", 2, "set sv_hostname a\r\nSV_HOSTNAME b // c\r\n", u"sv_hostname"_qs, u"d"_qs,
        "set sv_hostname a\r\nSV_HOSTNAME d // c\r\n");
    row("the first title's name is current there", 1, "set rconpassword old\r\n", u"rconpassword"_qs, u"new"_qs,
        "set rconpassword new\r\n");
    // The several words are replaced by one value, and the comment stays.
    row("several words become one value", 2, "set sv_hostname My Own Server // x\r\n", u"sv_hostname"_qs, u"Mine"_qs,
        "set sv_hostname Mine // x\r\n");
    // CR LF in a value becomes one blank, so the command stays on one line; the re-read below
    // expects "a b".
    row("a line break becomes a blank", 2, "set sv_hostname a\r\n", u"sv_hostname"_qs, u"a\r\nb"_qs,
        "set sv_hostname \"a b\"\r\n");
    row("UTF-8", 2, "set sv_hostname \"Caf\xc3\xa9\"\n", u"sv_hostname"_qs, u"M\u00fcller \u20ac"_qs,
        "set sv_hostname \"M\xc3\xbcller \xe2\x82\xac\"\n");
    row("a byte-order mark", 2, "\xef\xbb\xbf// \xc3\xa9\r\nset sv_hostname \"a\"\r\n", u"sv_hostname"_qs, u"\u00e9"_qs,
        "\xef\xbb\xbf// \xc3\xa9\r\nset sv_hostname \"\xc3\xa9\"\r\n");
    // Only the value of net_port changes; the other lines keep their bytes.
    row("Windows-1252 keeps its undefined bytes", 2, "set sv_hostname \"\x81\"\r\n// \x8d\r\nset net_port 1 // \x9d\r\n",
        u"net_port"_qs, u"2"_qs, "set sv_hostname \"\x81\"\r\n// \x8d\r\nset net_port 2 // \x9d\r\n");
    row("a malformed line elsewhere", 2, "\xef\xbb\xbfset sv_hostname \"\xff\"\r\nset net_port 1\r\n", u"net_port"_qs,
        u"2"_qs, "\xef\xbb\xbfset sv_hostname \"\xff\"\r\nset net_port 2\r\n");
    // The value's last word runs to the '*' of the "*/" that ends the
    // command: replaced, the command would run on into the next one.
    row("a value that holds its command's end is set again", 2, "set sv_hostname a /* \" */ \"b */ x\r\n",
        u"sv_hostname"_qs, u"new"_qs,
        "set sv_hostname a /* \" */ \"b */ x\r\n// Added by Tarnex Config\r\nset sv_hostname \"new\"\r\n");
    // Asked for in upper case, the name keeps the file's lower case.
    row("a variable the title has no setting for", 2, "set g_log a // log\r\n", u"G_LOG"_qs, u"b.log"_qs,
        "set g_log b.log // log\r\n");
}

void TestConfigDocument::valueKeepsTheCommandsForm()
{
    QFETCH(int, title);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(QByteArray, edited);
    ConfigDocument document = ConfigDocument::fromBytes(*titleById(title), bytes);
    QVERIFY(document.isOk());
    document.setValue(variable, value);
    QCOMPARE(document.bytes(), edited);
    // Read again, the file gives the new value.
    const ConfigDocument reread = ConfigDocument::fromBytes(*titleById(title), edited);
    // The value is compared with each CR LF as one blank, as the row for a line break writes it.
    QCOMPARE(reread.value(variable), QString(value).replace(u"\r\n"_qs, u" "_qs));
}

void TestConfigDocument::addsWhatTheFileDoesNotSet_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("changes"); // "variable=value", in the order they are made
    QTest::addColumn<QByteArray>("edited");

    const QByteArray longValue(1100, 'x');
    // Added lines follow the title's order, not the order of the changes, and use the file's last
    // line end, LF here; net_port is bare while the other two are quoted.
    QTest::newRow("in the title's order and line form, with the file's line end")
        << 2 << QByteArray("// mine\r\nset g_log a\n")
        << QStringList{u"sv_maxclients=16"_qs, u"net_port=28960"_qs, u"sv_hostname=Late Shift"_qs}
        << QByteArray("// mine\r\nset g_log a\n// Added by Tarnex Config\nset sv_hostname \"Late Shift\"\n"
                      "set net_port 28960\nset sv_maxclients \"16\"\n");
    // In the first title rconpassword comes first with set, and sv_privateclients takes the bare
    // form.
    QTest::newRow("the first title's line form") << 1 << QByteArray("set sv_hostname a\r\n")
                                                 << QStringList{u"sv_privateclients=4"_qs, u"rconpassword=pw"_qs}
                                                 << QByteArray("set sv_hostname a\r\n// Added by Tarnex Config\r\n"
                                                               "set rconpassword \"pw\"\r\nsv_privateclients \"4\"\r\n");
    // A blank in the value needs quotes.
    QTest::newRow("a bare line that needs quotes") << 2 << QByteArray("\n") << QStringList{u"net_ip=1.2.3.4 x"_qs}
                                                   << QByteArray("\n// Added by Tarnex Config\nset net_ip \"1.2.3.4 x\"\n");
    // The last line is ended first, with CR LF since the file has no line end of its own.
    QTest::newRow("no final line end") << 2 << QByteArray("set sv_hostname a") << QStringList{u"net_port=1"_qs}
                                       << QByteArray("set sv_hostname a\r\n// Added by Tarnex Config\r\nset net_port 1\r\n");
    QTest::newRow("the last line end is CR") << 2 << QByteArray("// a\r\n// b\r// c") << QStringList{u"net_port=1"_qs}
                                             << QByteArray("// a\r\n// b\r// c\r// Added by Tarnex Config\rset net_port 1\r");
    QTest::newRow("an empty file") << 2 << QByteArray() << QStringList{u"net_port=1"_qs}
                                   << QByteArray("// Added by Tarnex Config\r\nset net_port 1\r\n");
    // The open block comment is closed on a line of its own before the heading, else the added
    // lines would sit inside it.
    QTest::newRow("a block comment open at the end") << 2 << QByteArray("set sv_hostname a\r\n/* the end")
                                                     << QStringList{u"net_port=1"_qs}
                                                     << QByteArray("set sv_hostname a\r\n/* the end\r\n*/\r\n"
                                                                   "// Added by Tarnex Config\r\nset net_port 1\r\n");
    QTest::newRow("a block comment with a quote open at the end")
        << 2 << QByteArray("/* it's \"open\n") << QStringList{u"net_port=1"_qs}
        << QByteArray("/* it's \"open\n\"*/\n// Added by Tarnex Config\nset net_port 1\n");
    // The line cut at the limit cannot be edited, so the new value goes on a line added at the
    // end.
    QTest::newRow("a line cut at the limit") << 2 << QByteArray("set sv_hostname \"" + longValue + "\"\r\n")
                                             << QStringList{u"sv_hostname=b"_qs}
                                             << QByteArray("set sv_hostname \"" + longValue
                                                           + "\"\r\n// Added by Tarnex Config\r\nset sv_hostname \"b\"\r\n");
    const QByteArray longComment(1000, 'x');
    // The line is 21 + 1000 = 1021 bytes; "\"Late Shift\"" is 12 bytes in place of 1, making 1032,
    // past the 1023 limit, so a line is added.
    QTest::newRow("a line the new value makes too long") << 2 << QByteArray("set sv_hostname a // " + longComment + "\r\n")
                                                         << QStringList{u"sv_hostname=Late Shift"_qs}
                                                         << QByteArray("set sv_hostname a // " + longComment
                                                                       + "\r\n// Added by Tarnex Config\r\n"
                                                                         "set sv_hostname \"Late Shift\"\r\n");
    // The malformed line is left as it is; the added line is written as UTF-8.
    QTest::newRow("a malformed line") << 2 << QByteArray("\xef\xbb\xbfset sv_hostname \"\xff\"\r\n")
                                      << QStringList{u"sv_hostname=\u00e9"_qs}
                                      << QByteArray("\xef\xbb\xbfset sv_hostname \"\xff\"\r\n// Added by Tarnex Config\r\n"
                                                    "set sv_hostname \"\xc3\xa9\"\r\n");
    // Added lines go before the command that rotates the maps, not at the end.
    QTest::newRow("before the command that rotates the maps")
        << 2 << QByteArray("set sv_hostname a\r\nmap_rotate\r\n") << QStringList{u"net_port=1"_qs}
        << QByteArray("set sv_hostname a\r\n// Added by Tarnex Config\r\nset net_port 1\r\nmap_rotate\r\n");
    // A quoted map command in upper case counts as the first map command.
    QTest::newRow("before the first map command, in any case and quoted")
        << 2 << QByteArray("set sv_hostname a\n\"MAP\" mp_toujane\nmap_rotate\n") << QStringList{u"g_gametype=sd"_qs}
        << QByteArray("set sv_hostname a\n// Added by Tarnex Config\nset g_gametype \"sd\"\n\"MAP\" mp_toujane\nmap_rotate\n");
    // When a map command shares a line, the added lines go before that whole line.
    QTest::newRow("before the line of a map command that shares it")
        << 2 << QByteArray("set sv_hostname a\r\nset g_log x; devmap mp_a\r\n") << QStringList{u"net_port=1"_qs}
        << QByteArray("set sv_hostname a\r\n// Added by Tarnex Config\r\nset net_port 1\r\nset g_log x; devmap mp_a\r\n");
    // They go before the block comment whose end shares a line with the map command.
    QTest::newRow("before a comment that runs into the map's line")
        << 2 << QByteArray("set sv_hostname a\r\n/* note\r\n*/ fast_restart\r\n") << QStringList{u"net_port=1"_qs}
        << QByteArray("set sv_hostname a\r\n// Added by Tarnex Config\r\nset net_port 1\r\n/* note\r\n*/ fast_restart\r\n");
    // With a map command on the first line, the heading goes at the start, after the byte-order
    // mark.
    QTest::newRow("at the start before a map on the first line")
        << 2 << QByteArray("\xef\xbb\xbfmap mp_a\nset sv_hostname a\n") << QStringList{u"net_port=1"_qs}
        << QByteArray("\xef\xbb\xbf// Added by Tarnex Config\nset net_port 1\nmap mp_a\nset sv_hostname a\n");
    // A map command in a comment, or map in a file name, is no map command, so the lines go at the
    // end.
    QTest::newRow("a map command in a comment or a file name is none")
        << 2 << QByteArray("// map mp_a\r\n/* map_rotate */\r\nexec map.cfg\r\n") << QStringList{u"net_port=1"_qs}
        << QByteArray("// map mp_a\r\n/* map_rotate */\r\nexec map.cfg\r\n// Added by Tarnex Config\r\nset net_port 1\r\n");
    // sv_hostname's long line after the map cannot be edited, and a set before the map would lose
    // to that line, so it goes at the end under a second heading; net_port goes before the map.
    QTest::newRow("one that must follow a command after the map goes to the end")
        << 2 << QByteArray("map mp_a\r\nset sv_hostname \"" + longValue + "\"\r\n")
        << QStringList{u"sv_hostname=b"_qs, u"net_port=1"_qs}
        << QByteArray("// Added by Tarnex Config\r\nset net_port 1\r\nmap mp_a\r\nset sv_hostname \"" + longValue
                      + "\"\r\n// Added by Tarnex Config\r\nset sv_hostname \"b\"\r\n");
    // Set before the map, my_pass would make the bare line after the map a setting that wins, so
    // the set goes at the end instead.
    QTest::newRow("one whose bare line after the map would then count goes to the end")
        << 2 << QByteArray("map mp_a\r\nmy_pass old\r\n") << QStringList{u"my_pass=new"_qs}
        << QByteArray("map mp_a\r\nmy_pass old\r\n// Added by Tarnex Config\r\nset my_pass \"new\"\r\n");
    // An existing heading before the map is used, and the new line goes after its last line.
    QTest::newRow("under the file's heading before the map")
        << 2 << QByteArray("set sv_hostname a\r\n// Added by Tarnex Config\r\nset net_port 1\r\nmap_rotate\r\n")
        << QStringList{u"sv_maxclients=16"_qs}
        << QByteArray("set sv_hostname a\r\n// Added by Tarnex Config\r\nset net_port 1\r\nset sv_maxclients \"16\"\r\n"
                      "map_rotate\r\n");
    // The heading's block at the end of the file is used: its last line is ended with "\n" and no
    // new heading is added.
    QTest::newRow("under the file's heading at its end")
        << 1 << QByteArray("set sv_hostname a\n// Added by Tarnex Config\nsv_privateclients \"4\"") << QStringList{u"net_port=1"_qs}
        << QByteArray("set sv_hostname a\n// Added by Tarnex Config\nsv_privateclients \"4\"\nset net_port 1\n");
    // The new line goes right under the heading, before the admin's line there.
    QTest::newRow("right under a heading whose next line is the admin's")
        << 2 << QByteArray("// Added by Tarnex Config\r\nset net_port 1; exec x.cfg\r\n") << QStringList{u"sv_hostname=x"_qs}
        << QByteArray("// Added by Tarnex Config\r\nset sv_hostname \"x\"\r\nset net_port 1; exec x.cfg\r\n");
    // A heading after the map is not used; a new one goes before the map.
    QTest::newRow("not under a heading after the map")
        << 2 << QByteArray("map_rotate\r\n// Added by Tarnex Config\r\nset net_port 1\r\n") << QStringList{u"sv_hostname=x"_qs}
        << QByteArray("// Added by Tarnex Config\r\nset sv_hostname \"x\"\r\nmap_rotate\r\n// Added by Tarnex Config\r\n"
                      "set net_port 1\r\n");
    // A heading inside a block comment is no heading.
    QTest::newRow("not under a heading inside a block comment")
        << 2 << QByteArray("/*\r\n// Added by Tarnex Config\r\n*/\r\nmap_rotate\r\n") << QStringList{u"net_port=1"_qs}
        << QByteArray("/*\r\n// Added by Tarnex Config\r\n*/\r\n// Added by Tarnex Config\r\nset net_port 1\r\nmap_rotate\r\n");
    QTest::newRow("a former name is another variable")
        << 2 << QByteArray("set rconpassword \"old\"\r\n") << QStringList{u"rcon_password=new"_qs}
        << QByteArray("set rconpassword \"old\"\r\n// Added by Tarnex Config\r\nset rcon_password \"new\"\r\n");
    // g_log changes in place; the rest go under one heading, net_port (a title setting) first,
    // then sv_fps and _Admin in the order they were set.
    QTest::newRow("variables the title has no setting for, after its own")
        << 2 << QByteArray("set g_log a\n") << QStringList{u"sv_fps=20"_qs, u"g_log=b"_qs, u"_Admin=Jo Smith"_qs, u"net_port=1"_qs}
        << QByteArray("set g_log b\n// Added by Tarnex Config\nset net_port 1\nset sv_fps \"20\"\nset _Admin \"Jo Smith\"\n");
}

void TestConfigDocument::addsWhatTheFileDoesNotSet()
{
    QFETCH(int, title);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, changes);
    QFETCH(QByteArray, edited);
    ConfigDocument document = ConfigDocument::fromBytes(*titleById(title), bytes);
    QVERIFY(document.isOk());
    for (const QString &change : changes)
        document.setValue(change.section(u'=', 0, 0), change.section(u'=', 1));
    QCOMPARE(document.bytes(), edited);
    // The edited text must match what reading the edited bytes gives.
    QCOMPARE(document.text(), ConfigDocument::fromBytes(*titleById(title), edited).originalText());
    // Read again, the file gives each new value.
    const ConfigDocument reread = ConfigDocument::fromBytes(*titleById(title), edited);
    for (const QString &change : changes)
        QCOMPARE(reread.value(change.section(u'=', 0, 0)), change.section(u'=', 1));
}

void TestConfigDocument::valueBackToTheFilesIsNoChange()
{
    const QByteArray bytes = "set sv_hostname a\r\nset net_port 1\r\n";
    ConfigDocument document = ConfigDocument::fromBytes(secondTitle(), bytes);
    // One change in place, one added line.
    document.setValue(u"sv_hostname", u"b"_qs);
    document.setValue(u"sv_maxclients", u"16"_qs);
    QVERIFY(document.isChanged());
    QCOMPARE(document.value(u"SV_HOSTNAME"), u"b"_qs);
    // Set back to the file's value, sv_hostname's line is as it was; only the added line is left.
    document.setValue(u"sv_hostname", u"a"_qs);
    QCOMPARE(document.bytes(), bytes + "// Added by Tarnex Config\r\nset sv_maxclients \"16\"\r\n");
    // Setting the added variable again replaces its added line rather than adding another.
    document.setValue(u"sv_maxclients", u"20"_qs);
    QCOMPARE(document.bytes(), bytes + "// Added by Tarnex Config\r\nset sv_maxclients \"20\"\r\n");
}

// Saves one after another add their lines under one heading; unset again,
// the lines go, and the heading with the last of them: the file is as it was.
void TestConfigDocument::savesShareOneHeading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("added"); // after the first two saves
    QTest::newRow("before the map") << QByteArray("// mine\r\nset sv_hostname a\r\nmap_rotate\r\n")
                                    << QByteArray("// mine\r\nset sv_hostname a\r\n// Added by Tarnex Config\r\n"
                                                  "set net_port 1\r\nset sv_maxclients \"16\"\r\nmap_rotate\r\n");
    QTest::newRow("at the end") << QByteArray("set sv_hostname a\n")
                                << QByteArray("set sv_hostname a\n// Added by Tarnex Config\nset net_port 1\n"
                                              "set sv_maxclients \"16\"\n");
    QTest::newRow("at the start") << QByteArray("map mp_a\rset sv_hostname a\r")
                                  << QByteArray("// Added by Tarnex Config\rset net_port 1\rset sv_maxclients \"16\"\r"
                                                "map mp_a\rset sv_hostname a\r");
}

void TestConfigDocument::savesShareOneHeading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, added);
    // Each save reads the previous bytes afresh, as separate runs would.
    const auto saved = [](const QByteArray &file, const std::function<void(ConfigDocument &)> &edit) {
        ConfigDocument document = ConfigDocument::fromBytes(secondTitle(), file);
        edit(document);
        return document.bytes();
    };
    const QByteArray first = saved(bytes, [](ConfigDocument &document) { document.setValue(u"net_port", u"1"_qs); });
    const QByteArray second = saved(first, [](ConfigDocument &document) { document.setValue(u"sv_maxclients", u"16"_qs); });
    // The second save's line goes under the heading of the first.
    QCOMPARE(second, added);
    const QByteArray one = saved(second, [](ConfigDocument &document) { document.unset(u"net_port"); });
    // Unsetting one added variable leaves the heading, still over the other line.
    QCOMPARE(one.count("// Added by Tarnex Config"), 1);
    // Unsetting the last one removes the heading too, giving the original bytes.
    QCOMPARE(saved(one, [](ConfigDocument &document) { document.unset(u"SV_MAXCLIENTS"); }), bytes);
    // Both at once, or with a change made in place beside them.
    QCOMPARE(saved(second, [](ConfigDocument &document) {
                 document.unset(u"net_port");
                 document.unset(u"sv_maxclients");
             }),
             bytes);
    // Removing the heading also works beside a change made in place.
    const QByteArray renamed = saved(second, [](ConfigDocument &document) {
        document.unset(u"net_port");
        document.unset(u"sv_maxclients");
        document.setValue(u"sv_hostname", u"b"_qs);
    });
    QCOMPARE(renamed, QByteArray(bytes).replace("sv_hostname a", "sv_hostname b"));
    // A heading that stood over nothing before is not the change's to remove.
    QCOMPARE(saved("// Added by Tarnex Config\r\n// mine\r\nset net_port 1\r\n",
                   [](ConfigDocument &document) { document.unset(u"net_port"); }),
             QByteArray("// Added by Tarnex Config\r\n// mine\r\n"));
}

// A value replaced where it stands keeps its command within the server's
// length limit, counting the double quotes it gains: else the rest of the
// command past the cut would run as a command of its own.
void TestConfigDocument::lengthLimitCountsTheQuotes_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("commentLength"); // of the comment after the value
    QTest::addColumn<bool>("inPlace");
    // "set sv_hostname a // " and the comment: 21 bytes and the comment.
    QTest::newRow("quoted, 1,023 bytes") << u"b c"_qs << 998 << true;
    QTest::newRow("quoted, 1,024 bytes") << u"b c"_qs << 999 << false;
    QTest::newRow("quoted, 1,025 bytes") << u"b c"_qs << 1000 << false;
    // Bare "bcd" is 3 bytes in place of 1: 21 + 1000 + 2 = 1023 fits, 1001 gives 1024.
    QTest::newRow("bare, 1,023 bytes") << u"bcd"_qs << 1000 << true;
    QTest::newRow("bare, 1,024 bytes") << u"bcd"_qs << 1001 << false;
}

void TestConfigDocument::lengthLimitCountsTheQuotes()
{
    QFETCH(QString, value);
    QFETCH(int, commentLength);
    QFETCH(bool, inPlace);
    const QByteArray line = "set sv_hostname a // " + QByteArray(commentLength, 'x');
    ConfigDocument document = ConfigDocument::fromBytes(secondTitle(), line + "\r\nset net_port 1\r\n");
    // Before the change the line is short enough to be editable.
    QVERIFY(document.winningCommand(u"sv_hostname")->editableInPlace);
    document.setValue(u"sv_hostname", value);
    QCOMPARE(document.isChangedInPlace(u"sv_hostname"), inPlace);
    // Whether in place or added, the command that sets the value stays within kMaxCommandBytes.
    const QString command = document.changedCommand(u"sv_hostname").value();
    QVERIFY2(command.size() <= kMaxCommandBytes, qPrintable(QString::number(command.size())));
    // Read again, the file sets the value and runs no command besides.
    const ConfigDocument reread = ConfigDocument::fromBytes(secondTitle(), document.bytes());
    QCOMPARE(reread.value(u"sv_hostname"), value);
    QCOMPARE(reread.value(u"net_port"), u"1"_qs);
    // No part of a cut command is left over to run as another line.
    QCOMPARE(reread.otherLineCount(), 0);
}

// A name that the server would read as something else is no variable: it
// changes nothing, and finds no other variable folded into it.
void TestConfigDocument::refusesNamesOfNoVariable()
{
    const QByteArray bytes = "set sv_keywords ctf\r\nset kill 1\r\nset g_log x\r\n";
    for (const QString &name : {u"foo;set pwned 1;set bar"_qs, u"foo\nset pwned 1"_qs, u"x/*"_qs, u"sv_\u212aeywords"_qs,
                                u"\u212aill"_qs, u"g_log "_qs, QString()}) {
        ConfigDocument document = ConfigDocument::fromBytes(secondTitle(), bytes);
        // setValue refuses the name, and unset removes no command.
        QVERIFY2(!document.setValue(name, u"1"_qs), qPrintable(name));
        QCOMPARE(document.unset(name), 0);
        QVERIFY2(!document.sets(name), qPrintable(name));
        QCOMPARE(document.bytes(), bytes);
    }
}

void TestConfigDocument::changesOnlyTheWinningLines_data()
{
    addConfigsToEdit();
}

void TestConfigDocument::changesOnlyTheWinningLines()
{
    QFETCH(int, title);
    QFETCH(QByteArray, bytes);
    const Title &chosen = *titleById(title);
    // The seed is built from the title and the bytes, so each row makes the same changes on every
    // run.
    QRandomGenerator random(1800u + quint32(title) + quint32(qHash(bytes)));
    // One to five changes at once, four rounds each.
    for (int count = 1; count <= 5; ++count) {
        for (int round = 0; round < 4; ++round) {
            ConfigDocument document = ConfigDocument::fromBytes(chosen, bytes);
            const QList<ValueChange> changes = randomChanges(chosen, document, random, count);
            for (const ValueChange &change : changes)
                document.setValue(change.variable, change.value);
            // leastChangeProblem must report nothing for the edited document.
            const QString problem = leastChangeProblem(document, changes);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            const ConfigDocument reread = ConfigDocument::fromBytes(chosen, document.bytes());
            for (const ValueChange &change : changes)
                QCOMPARE(reread.value(change.variable), change.value);
        }
    }
}

void TestConfigDocument::refusesAFileItCannotRead()
{
    // The length 8 keeps the NUL byte, which is refused with a problem that names it.
    const ConfigDocument document = ConfigDocument::fromBytes(secondTitle(), QByteArray("set a b\0", 8));
    QVERIFY(!document.isOk());
    QVERIFY(document.problem().contains(u"NUL"));
    // It sets nothing, not even the title's settings.
    QVERIFY(!document.sets(u"sv_hostname") && !document.value(u"sv_hostname"));
    // A file that cannot be opened gives a document that is not ok.
    QVERIFY(!ConfigDocument::fromFile(secondTitle(), u"/nonexistent/server.cfg"_qs).isOk());
}

void TestConfigDocument::unsetRemovesEveryCommand_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QByteArray>("edited");

    const auto row = [](const char *name, int title, const QByteArray &bytes, const QString &variable,
                        const QByteArray &edited) { QTest::newRow(name) << title << bytes << variable << edited; };
    row("alone on its line", 2, "// top\r\nset sv_hostname \"a\"\r\nset net_port 1\r\n", u"sv_hostname"_qs,
        "// top\r\nset net_port 1\r\n");
    // Leading blanks, the ';' and the comment go with the line.
    row("alone with blanks, ';' and a comment", 2, "  set sv_hostname a ;  // name\nset net_port 1\n",
        u"sv_hostname"_qs, "set net_port 1\n");
    row("the last line without a line end", 2, "set net_port 1\r\nset sv_hostname a", u"sv_hostname"_qs,
        "set net_port 1\r\n");
    // The first command goes with its ';' and the blank after it; the rest of the line stays.
    row("first of a shared line", 2, "set sv_hostname a; set net_port 1 // port\r\n", u"sv_hostname"_qs,
        "set net_port 1 // port\r\n");
    row("inside a shared line", 2, "set scr_motd x; set sv_hostname a;set net_port 1\r\n", u"sv_hostname"_qs,
        "set scr_motd x; set net_port 1\r\n");
    // The last command of the line goes, leaving the ';' and the comment: "set net_port 1;  //
    // name".
    row("last of a shared line keeps the comment", 2, "set net_port 1; set sv_hostname \"a b\" // name\r\n",
        u"sv_hostname"_qs, "set net_port 1;  // name\r\n");
    row("set twice", 2, "set sv_hostname a\nset net_port 1\nset sv_hostname b\n", u"sv_hostname"_qs,
        "set net_port 1\n");
    // Both commands go, and the emptied line keeps its line end.
    row("twice on one line", 2, "set sv_hostname a; set sv_hostname b\r\n// end\r\n", u"sv_hostname"_qs,
        "\r\n// end\r\n");
    // Only the current name is removed; the former name's line stays.
    row("a former name stays", 2, "set rconpassword old\r\nset rcon_password new\r\nset net_port 1\r\n",
        u"rcon_password"_qs, "set rconpassword old\r\nset net_port 1\r\n");
    row("a former name alone", 2, "set rcon_password new\r\nset rconpassword old\r\nset net_port 1\r\n",
        u"RCONPASSWORD"_qs, "set rcon_password new\r\nset net_port 1\r\n");
    // Both the set and the bare line after it are removed.
    row("a bare line after a set", 2, "set g_password \"old\"\r\ng_password \"clan2024\"\r\nexec x.cfg\r\n",
        u"g_password"_qs, "exec x.cfg\r\n");
    // The bare line before the set sets nothing, so it stays.
    row("a bare line before the set sets nothing and stays", 2, "my_pass new\r\nset my_pass old\r\n", u"my_pass"_qs,
        "my_pass new\r\n");
    row("upper case", 2, "SET SV_HOSTNAME a\r\nset net_port 1\r\n", u"sv_hostname"_qs, "set net_port 1\r\n");
    // Every set form and the bare form are removed.
    row("every set form and the bare one", 1,
        "seta sv_hostname a\r\nsets sv_hostname b\r\nsetu sv_hostname c\r\nsv_hostname d\r\nsv_maxclients 8\r\n",
        u"sv_hostname"_qs, "sv_maxclients 8\r\n");
    row("a variable the title has no setting for", 2, "set g_log a.log\r\nseta G_LOG b.log; exec x.cfg\r\n",
        u"g_log"_qs, "exec x.cfg\r\n");
    row("the bare form of a common variable", 2, "sv_fps 30\r\nset sv_fps 20; exec x.cfg\r\n", u"sv_fps"_qs,
        "exec x.cfg\r\n");
    // A line that prints the variable is no setting and stays.
    row("printing a variable is no setting", 2, "sv_hostname\r\nset sv_hostname a\r\n", u"sv_hostname"_qs,
        "sv_hostname\r\n");
    // The block comment before the command stays, with its blank.
    row("after a block comment", 2, "/* c */ set sv_hostname a\r\n", u"sv_hostname"_qs, "/* c */ \r\n");
    row("UTF-8", 2, "// \xc3\xa9\nset sv_hostname \"\xc3\xa9\"\nset net_port 1\n", u"sv_hostname"_qs,
        "// \xc3\xa9\nset net_port 1\n");
    row("not set: no change", 2, "set net_port 1\r\n", u"sv_hostname"_qs, "set net_port 1\r\n");
    // The value's last word holds the '*' of the "*/" that ends the command:
    // the '/' goes too, so that what follows runs as before.
    row("a value that holds its command's end", 2, "set sv_hostname a /* \" */ \"b */ set net_port 2\r\n",
        u"sv_hostname"_qs, " set net_port 2\r\n");
}

// In a file marked UTF-8, a line with bytes that are not: where the command
// stands alone on it, the line goes whole; where it shares it with other
// commands, nothing of the line is removed, and the document says so.
void TestConfigDocument::unsetOnALineThatIsNotUtf8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("edited");
    QTest::addColumn<QList<int>>("kept");
    QTest::addColumn<int>("removed");
    // The command stands alone, so its whole line goes, the stray byte with it.
    QTest::newRow("alone, a stray byte after it")
        << QByteArray("\xef\xbb\xbfset sv_hostname \"\xbd\x9e\"\x8b\nset g_log x/*// g 2\n")
        << QByteArray("\xef\xbb\xbfset g_log x/*// g 2\n") << QList<int>{} << 1;
    // Alone apart from its ';' and comment, the line goes whole.
    QTest::newRow("alone with a comment") << QByteArray("\xef\xbb\xbf// top\r\n set sv_hostname \"a\xff\"; // \xfe\r\nset net_port 1\r\n")
                                          << QByteArray("\xef\xbb\xbf// top\r\nset net_port 1\r\n") << QList<int>{} << 1;
    QTest::newRow("shared with another command")
        << QByteArray("\xef\xbb\xbfset sv_hostname \"a\xff\"; set g_log x\r\nset sv_hostname b\r\n")
        << QByteArray("\xef\xbb\xbfset sv_hostname \"a\xff\"; set g_log x\r\n") << QList<int>{1} << 1;
}

void TestConfigDocument::unsetOnALineThatIsNotUtf8()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, edited);
    QFETCH(QList<int>, kept);
    QFETCH(int, removed);
    ConfigDocument document = ConfigDocument::fromBytes(secondTitle(), bytes);
    QVERIFY(document.isOk());
    // The lines unset would keep are known before unset runs.
    QCOMPARE(document.linesUnsetKeeps(u"sv_hostname"), kept);
    QCOMPARE(document.unset(u"sv_hostname"), qsizetype(removed));
    QCOMPARE(document.bytes(), edited);
}

void TestConfigDocument::unsetRemovesEveryCommand()
{
    QFETCH(int, title);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, variable);
    QFETCH(QByteArray, edited);
    const Title &chosen = *titleById(title);
    ConfigDocument document = ConfigDocument::fromBytes(chosen, bytes);
    QVERIFY(document.isOk());
    // A change made before is dropped by unset as well.
    document.setValue(variable, u"given before"_qs); // an earlier change goes too
    document.unset(variable);
    QVERIFY(!document.value(variable));
    QCOMPARE(document.bytes(), edited);
    // The text must match the edited bytes decoded as UTF-8.
    QCOMPARE(document.text(), QString::fromUtf8(edited));
    const ConfigDocument reread = ConfigDocument::fromBytes(chosen, edited);
    QVERIFY(!reread.sets(variable));
    // Set again after all, the file sets it once more.
    document.setValue(variable, u"again"_qs);
    QCOMPARE(ConfigDocument::fromBytes(chosen, document.bytes()).value(variable), u"again"_qs);
}

void TestConfigDocument::otherLinesWithNoSetting()
{
    const QByteArray bytes = "// top\r\nset g_log a.log // log\r\nset sv_hostname x; exec a.cfg\r\n"
                             "exec b.cfg; set net_port 1\r\nmap_rotate\r\n";
    const ConfigDocument document = ConfigDocument::fromBytes(secondTitle(), bytes);
    QCOMPARE(document.otherLinesWithNoSetting(), (QStringList{u"set g_log a.log // log"_qs, u"map_rotate"_qs}));
}

QTEST_APPLESS_MAIN(TestConfigDocument)
#include "test_config_document.moc"
