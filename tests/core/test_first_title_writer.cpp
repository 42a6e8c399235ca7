// The first-title config as the writer produces it from settings held in
// memory: the defaults file byte for byte, the edge cases of its values and
// the saves that stop at a failed rate computation.

#include "support/core/config_files.h"

#include "core/document/config_writer.h"
#include "core/titles/first_title/config_table.h"
#include "core/values/settings_access.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTest>

using namespace tarnex;
using namespace tarnex::testing;

// Each case starts from the title's default settings, writes them with configBytes over
// first_title::configTable() and checks the bytes, the remembered values and the boxes the write
// changes.
class FirstTitleWriterTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void defaultsFile();
    void edgeCases_data();
    void edgeCases();
    void rememberedCode_data();
    void rememberedCode();
    void failedRate_data();
    void failedRate();
    void repeatedSavesAreIdentical();
};

// Test mode sends QStandardPaths to test locations, and the stored "defaults" group is removed
// once before any case runs so each case starts from the same stored state.
void FirstTitleWriterTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings settings;
    settings.remove(QStringLiteral("defaults"));
}

// The write with untouched defaults must match the fixture byte for byte, remember the game type
// code "bel" and leave the Text6 box holding "9000".
void FirstTitleWriterTest::defaultsFile()
{
    SettingsMap settings = defaultSettings(firstTitle());
    RememberedValues remembered;
    WriteResult result;
    const QByteArray bytes = configBytes(first_title::configTable(), settings, remembered, &result);
    QVERIFY(result.completed);
    QCOMPARE(bytes, fixture(firstTitle(), "defaults.cfg"));
    QCOMPARE(remembered.gameTypeCode, QStringLiteral("bel"));
    QCOMPARE(settings.text(QStringLiteral("Text6")), QStringLiteral("9000"));
}

void FirstTitleWriterTest::edgeCases_data()
{
    QTest::addColumn<QStringList>("edits");
    // line is the whole line expected at the line number of the variable it sets; text6After is
    // the Text6 box after the write.
    QTest::addColumn<QByteArray>("line"); // on the line of the variable it sets
    QTest::addColumn<QString>("text6After");

    // Check23 turns on the computed rate, which the write also puts into the Text6 box.
    QTest::newRow("auto rate from the defaults")
        << QStringList{u"Check23=1"_qs} << QByteArray("sv_maxrate \"6016\"") << u"6016"_qs;
    QTest::newRow("auto rate keeps the players line")
        << QStringList{u"Check23=1"_qs} << QByteArray("set sv_maxclients \"32\"") << u"6016"_qs;
    // The rate rows fit bandwidth divided by eight times the players: 20 / 8 = 2.5 gives 2, 28 / 8
    // = 3.5 gives 4, and 25600 / (8 * 16) gives 200, so a half goes to the even neighbour.
    QTest::newRow("2.5 rounds to 2")
        << QStringList{u"Check23=1"_qs, u"Text7=20"_qs, u"Text1=1"_qs}
        << QByteArray("sv_maxrate \"2\"") << u"2"_qs;
    QTest::newRow("3.5 rounds to 4")
        << QStringList{u"Check23=1"_qs, u"Text7=28"_qs, u"Text1=1"_qs}
        << QByteArray("sv_maxrate \"4\"") << u"4"_qs;
    // Only the leading number of the players box is read, so "16 players" counts as 16.
    QTest::newRow("players read from the leading number")
        << QStringList{u"Check23=1"_qs, u"Text7=25600"_qs, u"Text1=16 players"_qs}
        << QByteArray("sv_maxrate \"200\"") << u"200"_qs;
    QTest::newRow("bandwidth with blanks around it")
        << QStringList{u"Check23=1"_qs, u"Text7= 25600 "_qs, u"Text1=16"_qs}
        << QByteArray("sv_maxrate \"200\"") << u"200"_qs;
    // With the computed rate off, the Text6 box is written as typed even if the bandwidth box
    // holds no number.
    QTest::newRow("auto rate off writes the box as typed")
        << QStringList{u"Text6=abc"_qs, u"Text7=x"_qs} << QByteArray("sv_maxrate \"abc\"")
        << u"abc"_qs;
    QTest::newRow("empty rate box")
        << QStringList{u"Text6="_qs} << QByteArray("sv_maxrate \"\"") << QString();
    QTest::newRow("empty address keeps the blank")
        << QStringList{u"Text5="_qs} << QByteArray("set net_ip ") << u"9000"_qs;
    QTest::newRow("port unquoted")
        << QStringList{u"Text32=28961"_qs} << QByteArray("set net_port 28961") << u"9000"_qs;
    QTest::newRow("host name keeps its blanks")
        << QStringList{u"Text26=  Our Server  "_qs}
        << QByteArray("set sv_hostname \"  Our Server  \"") << u"9000"_qs;
    QTest::newRow("line break in the message is one space")
        << QStringList{u"Text27=Hello\r\nthere\nall"_qs}
        << QByteArray("set scr_motd \"Hello there all\"") << u"9000"_qs;
    QTest::newRow("quote in a value is written unchanged")
        << QStringList{u"Text2=a\"b"_qs} << QByteArray("set rconpassword \"a\"b\"")
        << u"9000"_qs;
    QTest::newRow("kill cam checked writes 1")
        << QStringList{u"Check37=1"_qs} << QByteArray("set g_forceteamspectate \"1\"")
        << u"9000"_qs;
    QTest::newRow("friendly fire with set")
        << QStringList{u"Check19=1"_qs} << QByteArray("set scr_friendlyfire \"1\"") << u"9000"_qs;
    QTest::newRow("private slots without set")
        << QStringList{u"Text3=0"_qs} << QByteArray("sv_privateclients \"0\"") << u"9000"_qs;
    QTest::newRow("weapon unchecked")
        << QStringList{u"Check12=0"_qs} << QByteArray("set scr_allow_panzerfaust \"0\"")
        << u"9000"_qs;
    QTest::newRow("last weapon")
        << QStringList{u"Check16=0"_qs} << QByteArray("set scr_allow_thompson \"0\"")
        << u"9000"_qs;
    // Check24..35=0 clears all twelve map boxes at once, which leaves the rotation empty.
    QTest::newRow("no map")
        << QStringList{u"Check24..35=0"_qs} << QByteArray("set sv_maprotation \"\"")
        << u"9000"_qs;
    QTest::newRow("two maps with tdm")
        << QStringList{u"Check24..35=0"_qs, u"Check24=1"_qs, u"Check35=1"_qs,
                       u"Combo1=Team Deathmatch"_qs}
        << QByteArray("set sv_maprotation \"gametype tdm map mp_brecourt gametype tdm map mp_ship \"")
        << u"9000"_qs;
    QTest::newRow("unknown game type on the first save")
        << QStringList{u"Combo1=Capture the Flag"_qs} << QByteArray("set g_gametype \"\"")
        << u"9000"_qs;
    // An unknown game type gives an empty code, so each map entry of the rotation has two blanks
    // in a row.
    QTest::newRow("empty code leaves two blanks in the rotation")
        << QStringList{u"Combo1=Capture the Flag"_qs, u"Check24..35=0"_qs, u"Check33=1"_qs}
        << QByteArray("set sv_maprotation \"gametype  map mp_railyard \"") << u"9000"_qs;
    // The literal is split so the d after \xf3 is not read as a hex digit; the character outside
    // the code page becomes '?'.
    QTest::newRow("character outside the code page")
        << QStringList{u"Text26=Caf\u00e9 \u0141\u00f3d\u017e"_qs}
        << QByteArray("set sv_hostname \"Caf\xe9 ?\xf3" "d\x9e\"") << u"9000"_qs;
}

void FirstTitleWriterTest::edgeCases()
{
    QFETCH(QStringList, edits);
    QFETCH(QByteArray, line);
    QFETCH(QString, text6After);

    SettingsMap settings = defaultSettings(firstTitle());
    applyEdits(settings, edits);
    RememberedValues remembered;
    WriteResult result;
    const QByteArray bytes = configBytes(first_title::configTable(), settings, remembered, &result);
    QVERIFY(result.completed);
    // Every line ends in CRLF: the counts of "\r\n" and of '\n' both equal the table's line count,
    // so no line ends in a bare LF.
    QVERIFY(bytes.endsWith("\r\n"));
    const int lineCount = first_title::configTable().lineCount;
    QCOMPARE(bytes.count("\r\n"), lineCount);
    QCOMPARE(bytes.count('\n'), lineCount);
    const QList<QByteArray> words = line.split(' ');
    // The variable is the second word when the line starts with set, otherwise the first.
    const QString variable = QString::fromLatin1(words.at(words.at(0) == "set" ? 1 : 0));
    const int lineNumber = lineOf(firstTitle(), variable);
    QVERIFY2(lineNumber > 0, qPrintable(variable));
    const QList<QByteArray> lines = configLines(bytes);
    // lineOf counts from 1, while configLines indexes from 0.
    QCOMPARE(lines.value(lineNumber - 1), line);
    QCOMPARE(settings.text(QStringLiteral("Text6")), text6After);
}

void FirstTitleWriterTest::rememberedCode_data()
{
    // Each text in comboTexts is put in Combo1 and saved in turn, all saves sharing one
    // RememberedValues.
    QTest::addColumn<QStringList>("comboTexts"); // one save each
    QTest::addColumn<QByteArray>("gameTypeLine");
    QTest::addColumn<QByteArray>("rotationStart");

    QTest::newRow("each name")
        << QStringList{u"Deathmatch"_qs} << QByteArray("set g_gametype \"dm\"")
        << QByteArray("set sv_maprotation \"gametype dm map mp_brecourt gametype dm ");
    // A name that does not match exactly, here in lower case or with a trailing blank, keeps the
    // code of the save before.
    QTest::newRow("lower case name keeps the last code")
        << QStringList{u"Retrieval"_qs, u"deathmatch"_qs} << QByteArray("set g_gametype \"re\"")
        << QByteArray("set sv_maprotation \"gametype re map mp_brecourt ");
    QTest::newRow("trailing blank keeps the last code")
        << QStringList{u"Search and Destroy"_qs, u"Team Deathmatch "_qs}
        << QByteArray("set g_gametype \"sd\"") << QByteArray("set sv_maprotation \"gametype sd ");
    // Two unknown names in a row leave the code empty; the later row shows a known name replacing
    // it again.
    QTest::newRow("unknown after unknown stays empty")
        << QStringList{u"Capture the Flag"_qs, u""_qs} << QByteArray("set g_gametype \"\"")
        << QByteArray("set sv_maprotation \"gametype  map mp_brecourt gametype  map ");
    QTest::newRow("a later name replaces the code")
        << QStringList{u"Retrieval"_qs, u"x"_qs, u"Behind Enemy Lines"_qs}
        << QByteArray("set g_gametype \"bel\"") << QByteArray("set sv_maprotation \"gametype bel ");
}

void FirstTitleWriterTest::rememberedCode()
{
    QFETCH(QStringList, comboTexts);
    QFETCH(QByteArray, gameTypeLine);
    QFETCH(QByteArray, rotationStart);

    SettingsMap settings = defaultSettings(firstTitle());
    RememberedValues remembered;
    QByteArray bytes;
    // Only the last save's bytes are kept, so the rows check the code that remembered carries
    // after every save in the list.
    for (const QString &text : comboTexts) {
        settings.setText(QStringLiteral("Combo1"), text);
        bytes = configBytes(first_title::configTable(), settings, remembered);
    }
    const QList<QByteArray> lines = configLines(bytes);
    QCOMPARE(lines.size(), first_title::configTable().lineCount);
    QCOMPARE(lineAt(bytes, lineOf(firstTitle(), u"g_gametype")), gameTypeLine);
    const QByteArray rotation = lineAt(bytes, lineOf(firstTitle(), u"sv_maprotation"));
    QVERIFY2(rotation.startsWith(rotationStart), rotation.constData());
}

void FirstTitleWriterTest::failedRate_data()
{
    QTest::addColumn<QString>("bandwidth");
    QTest::addColumn<QString>("players");
    // named is the label of the box the problem text must mention.
    QTest::addColumn<QString>("named"); // the box the failure names

    QTest::newRow("empty bandwidth") << QString() << u"32"_qs << u"Upstream Bandwidth:"_qs;
    QTest::newRow("word for bandwidth") << u"fast"_qs << u"32"_qs << u"Upstream Bandwidth:"_qs;
    QTest::newRow("number then word") << u"1540000 bps"_qs << u"32"_qs << u"Upstream Bandwidth:"_qs;
    QTest::newRow("no players") << u"1540000"_qs << QString() << u"Maximum Clients:"_qs;
    QTest::newRow("zero players") << u"1540000"_qs << u"0"_qs << u"Maximum Clients:"_qs;
    QTest::newRow("word for players") << u"1540000"_qs << u"many"_qs << u"Maximum Clients:"_qs;
    // 1e308 over 1e-300 players overflows, and the failure names the bandwidth box.
    QTest::newRow("too large") << u"1e308"_qs << u"1e-300"_qs << u"Upstream Bandwidth:"_qs;
}

void FirstTitleWriterTest::failedRate()
{
    QFETCH(QString, bandwidth);
    QFETCH(QString, players);
    QFETCH(QString, named);

    SettingsMap settings = defaultSettings(firstTitle());
    settings.setChecked(QStringLiteral("Check23"), true);
    settings.setText(QStringLiteral("Text7"), bandwidth);
    settings.setText(QStringLiteral("Text1"), players);
    settings.setText(QStringLiteral("Combo1"), QStringLiteral("Retrieval"));
    RememberedValues remembered;
    WriteResult result;
    const QByteArray bytes = configBytes(first_title::configTable(), settings, remembered, &result);
    // The write must report that it stopped and name the box with the unusable value.
    QVERIFY(!result.completed);
    QVERIFY2(result.problem.contains(named), qPrintable(result.problem));
    // The lines stop where the rate is computed; the box keeps its text.
    QCOMPARE(configLines(bytes).size(), linesBeforeStep(firstTitle(), LineKind::MaxRateStep));
    QCOMPARE(settings.text(QStringLiteral("Text6")), QStringLiteral("9000"));
    QCOMPARE(remembered.gameTypeCode, QStringLiteral("re"));

    // The next save with usable values writes the whole file again.
    settings.setText(QStringLiteral("Text7"), QStringLiteral("25600"));
    settings.setText(QStringLiteral("Text1"), QStringLiteral("16"));
    const QByteArray again = configBytes(first_title::configTable(), settings, remembered, &result);
    QVERIFY(result.completed);
    QCOMPARE(configLines(again).size(), first_title::configTable().lineCount);
    QCOMPARE(settings.text(QStringLiteral("Text6")), QStringLiteral("200"));
}

// With the computed rate on, the first save also fills Text6, and a second save from the same
// settings and remembered values must give the same bytes.
void FirstTitleWriterTest::repeatedSavesAreIdentical()
{
    SettingsMap settings = defaultSettings(firstTitle());
    settings.setChecked(QStringLiteral("Check23"), true);
    RememberedValues remembered;
    const QByteArray first = configBytes(first_title::configTable(), settings, remembered);
    const QByteArray second = configBytes(first_title::configTable(), settings, remembered);
    QCOMPARE(second, first);
    QVERIFY(first.contains("sv_maxrate \"6016\"\r\n"));
}

QTEST_GUILESS_MAIN(FirstTitleWriterTest)
#include "test_first_title_writer.moc"
