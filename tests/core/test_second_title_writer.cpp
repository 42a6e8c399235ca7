// The second-title config writer, run on settings in memory: the defaults
// file byte for byte, and a table of edits with the lines they change.

#include "support/core/config_files.h"

#include "core/document/config_writer.h"
#include "core/titles/second_title/config_table.h"

#include <QLocale>
#include <QSet>
#include <QStandardPaths>
#include <QTest>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

// Line number -> the whole expected line, for the lines that differ from the
// defaults file.
using Changes = QMap<int, QByteArray>;

// The line of the second title's config that sets a variable.
int line(const char *variable)
{
    // Looks the variable up in the second title's config, so the expected-line tables below name
    // lines by variable rather than by fixed number.
    return lineOf(secondTitle(), QString::fromLatin1(variable));
}

// What a save that Auto Rate stops still writes.
int linesBeforeMaxRate()
{
    // A save whose max-rate computation fails stops after this many lines, so edits() trims its
    // expected file to this count and the locale test checks the line count against it.
    return linesBeforeStep(secondTitle(), LineKind::MaxRateStep);
}

// The map rotation with every map checked, each entry with the given code.
QByteArray allMaps(const QByteArray &code)
{
    // Each entry is built as "gametype <code> map <name> " with a trailing blank, so the closing
    // quote follows a blank: allMaps("hq") gives "set sv_maprotation \"gametype hq map mp_brecourt
    // ... map mp_downtown \"", and allMaps("") gives two blanks between "gametype" and "map".
    static const char *const maps[] = {
        "mp_brecourt", "mp_carentan", "mp_farmhouse", "mp_dawnville", "mp_burgundy",
        "mp_trainstation", "mp_decoy", "mp_toujane", "mp_matmata", "mp_railyard",
        "mp_breakout", "mp_leningrad", "mp_downtown",
    };
    QByteArray rotation;
    for (const char *map : maps)
        rotation += "gametype " + code + " map " + map + ' ';
    return "set sv_maprotation \"" + rotation + '"';
}

// One "CheckNN=0" edit per map row, in row order, so a test can uncheck every map and then check a
// few again.
QStringList noMaps()
{
    QStringList edits;
    for (const MapRow &map : secondTitle().config.maps)
        edits.append(QString::fromUtf16(map.check) + u"=0"_qs);
    return edits;
}

} // namespace

// Runs the writer on settings in memory; each slot starts from defaultSettings and a fresh
// RememberedValues, so rows share nothing but the default locale set in initTestCase.
class TestSecondTitleWriter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void defaultsGiveTheFixtureByteForByte();
    void everyLineOfTheTableIsWritten();
    void edits_data();
    void edits();
    void autoRateReadsTheBandwidthInTheUsersLocale_data();
    void autoRateReadsTheBandwidthInTheUsersLocale();
};

void TestSecondTitleWriter::initTestCase()
{
    // Test mode keeps QStandardPaths away from the user's own folders; US English is the locale in
    // which the bandwidth rows below read "1,540,000", and the locale test puts it back after each
    // of its rows.
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestSecondTitleWriter::defaultsGiveTheFixtureByteForByte()
{
    SettingsMap settings = defaultSettings(secondTitle());
    RememberedValues remembered;
    WriteResult result;
    // Passing &result is optional; the other calls here leave it out when only the bytes or the
    // remembered values matter.
    const QByteArray bytes = configBytes(second_title::configTable(), settings, remembered, &result);
    QVERIFY(result.completed);
    QCOMPARE(result.problem, QString());
    QCOMPARE(bytes, fixture(secondTitle(), "defaults.cfg"));
    QCOMPARE(configLines(bytes).size(), second_title::configTable().lineCount);
    // A save of the defaults remembers "ctf" and "0"; later saves fall back on remembered values
    // when the list holds something unknown, as the edits table shows.
    QCOMPARE(remembered.gameTypeCode, QStringLiteral("ctf"));
    QCOMPARE(remembered.voiceQuality, QStringLiteral("0"));
    // Auto Rate is off in the defaults, so Max Rate keeps its default text.
    QCOMPARE(settings.text("Text9"), QStringLiteral("9000"));
}

// Each box, check box and combo box that the writer reads shows up on its
// own line: an edit of one of them changes that line and no other.
void TestSecondTitleWriter::everyLineOfTheTableIsWritten()
{
    const Title &title = secondTitle();
    const int lineCount = title.config.lineCount;
    const QByteArray defaults = fixture(title, "defaults.cfg");
    const QList<QByteArray> defaultLines = configLines(defaults);
    QCOMPARE(defaultLines.size(), lineCount);
    const int rotationLine = line("sv_maprotation");
    // Every text box and check box; the lists are the edits' table's.
    QStringList controls;
    // Rows without items are the text boxes and check boxes; the combo boxes are left to the edits
    // table.
    for (const DefaultRow &row : title.defaults) {
        if (row.items.empty())
            controls.append(QString::fromUtf16(row.control));
    }
    const MaxRateRule &maxRate = title.config.maxRate;
    // Toggling Auto Rate rewrites the sv_maxrate line that Max Rate's own box also owns, which
    // would trip the one-line-per-control check below.
    controls.removeOne(QString::fromUtf16(maxRate.bandwidthBox)); // read only by the max-rate computation
    controls.removeOne(QString::fromUtf16(maxRate.autoRateCheck));
    QSet<int> linesSeen;
    int mapChecks = 0;
    for (const QString &control : std::as_const(controls)) {
        SettingsMap settings = defaultSettings(secondTitle());
        // Check boxes are told apart by the "Check" prefix; each is flipped from its default and
        // each text box gets "edited", so every edit differs from the defaults.
        if (control.startsWith(u"Check"))
            settings.setChecked(control, !settings.isChecked(control));
        else
            settings.setText(control, QStringLiteral("edited"));
        RememberedValues remembered;
        // A fresh RememberedValues makes every write here a first save, which is why turning voice
        // off also empties the voice quality line.
        const QByteArray bytes = configBytes(second_title::configTable(), settings, remembered);
        const QList<QByteArray> lines = configLines(bytes);
        QCOMPARE(lines.size(), lineCount);
        QList<int> changed;
        // Lines are counted from 1 to match line(), hence the n - 1 index.
        for (int n = 1; n <= lineCount; ++n) {
            if (lines.at(n - 1) != defaultLines.at(n - 1))
                changed.append(n);
        }
        // A map check box changes only the rotation's line; "Voice" off on a
        // first save also leaves the voice quality empty; every other control
        // changes one line of its own.
        if (control == QString::fromUtf16(title.config.voice->voiceCheck))
            QCOMPARE(changed, (QList<int>{line("sv_voice"), line("sv_voicequality")}));
        else
            QVERIFY2(changed.size() == 1, qPrintable(control));
        // All map check boxes share the rotation line, so they are counted rather than entered in
        // linesSeen.
        if (changed.constFirst() == rotationLine) {
            ++mapChecks;
        } else {
            // Any other line hit twice would mean two controls write the same line.
            QVERIFY2(!linesSeen.contains(changed.constFirst()), qPrintable(control));
            linesSeen.insert(changed.constFirst());
        }
    }
    // Every map row must have landed on the rotation line, and each remaining control on a line of
    // its own, so the two counts add up to the controls tried.
    QCOMPARE(mapChecks, qsizetype(title.config.maps.size()));
    QCOMPARE(linesSeen.size(), controls.size() - mapChecks);
}

void TestSecondTitleWriter::edits_data()
{
    QTest::addColumn<QStringList>("steps"); // "Control=value" edits; "save" saves in between
    QTest::addColumn<Changes>("changes");   // of the last save, against the defaults file
    QTest::addColumn<bool>("completed");
    QTest::addColumn<QString>("problem");   // a text the reason must hold
    QTest::addColumn<QString>("text9");     // "Max Rate:" after the last save
    QTest::addColumn<QString>("code");      // the remembered values after it
    QTest::addColumn<QString>("voice");

    // An empty problem means the writer's reason must be empty too.
    const QString none;

    QTest::newRow("defaults") << QStringList{} << Changes{} << true << none << "9000" << "ctf" << "0";

    // Auto Rate
    QTest::newRow("auto rate from the defaults: 6015.625 gives 6016")
        << QStringList{"Check23=1"} << Changes{{line("sv_maxrate"), "set sv_maxrate \"6016\""}} << true << none
        << "6016" << "ctf" << "0";
    // The expected rates fit bandwidth / 8 / players: 100 / 8 / 1 = 12.5 is written as 12, while
    // 13.5 below becomes 14, so halves go to the even neighbour; the defaults give 1540000 / 8 /
    // 32 = 6015.625, written as 6016.
    QTest::newRow("auto rate 12.5 gives 12")
        << QStringList{"Check23=1", "Text8=100", "Text1=1"}
        << Changes{{line("sv_maxclients"), "set sv_maxclients \"1\""}, {line("sv_maxrate"), "set sv_maxrate \"12\""}} << true << none
        << "12" << "ctf" << "0";
    QTest::newRow("auto rate 13.5 gives 14")
        << QStringList{"Check23=1", "Text8=108", "Text1=1"}
        << Changes{{line("sv_maxclients"), "set sv_maxclients \"1\""}, {line("sv_maxrate"), "set sv_maxrate \"14\""}} << true << none
        << "14" << "ctf" << "0";
    // Players "16 players" is read as 16 for the rate (25600 / 8 / 16 = 200), while sv_maxclients
    // gets the text exactly as typed.
    QTest::newRow("auto rate players followed by a word")
        << QStringList{"Check23=1", "Text8=25600", "Text1=16 players"}
        << Changes{{line("sv_maxclients"), "set sv_maxclients \"16 players\""}, {line("sv_maxrate"), "set sv_maxrate \"200\""}} << true
        << none << "200" << "ctf" << "0";
    // "\t3 2" gives the defaults' 6016, which fits the blanks being dropped and the rest read as
    // 32.
    QTest::newRow("auto rate players with blanks inside")
        << QStringList{"Check23=1", "Text1=\t3 2"}
        << Changes{{line("sv_maxclients"), "set sv_maxclients \"\t3 2\""}, {line("sv_maxrate"), "set sv_maxrate \"6016\""}} << true
        << none << "6016" << "ctf" << "0";
    // Under the US English default set in initTestCase, grouping commas and surrounding blanks are
    // accepted in the bandwidth.
    QTest::newRow("auto rate bandwidth with grouping and blanks")
        << QStringList{"Check23=1", "Text8= 1,540,000 "} << Changes{{line("sv_maxrate"), "set sv_maxrate \"6016\""}}
        << true << none << "6016" << "ctf" << "0";
    // -20 / 8 / 1 = -2.5 goes to -2, the even neighbour, not to -3.
    QTest::newRow("auto rate negative half goes to the even neighbour")
        << QStringList{"Check23=1", "Text8=-20", "Text1=1"}
        << Changes{{line("sv_maxclients"), "set sv_maxclients \"1\""}, {line("sv_maxrate"), "set sv_maxrate \"-2\""}} << true << none
        << "-2" << "ctf" << "0";
    // 8e15 / 8 / 1 = 1e15 is written in exponent form rather than as digits.
    QTest::newRow("auto rate from 10^15 on in exponent form")
        << QStringList{"Check23=1", "Text8=8e15", "Text1=1"}
        << Changes{{line("sv_maxclients"), "set sv_maxclients \"1\""}, {line("sv_maxrate"), "set sv_maxrate \"1E+15\""}} << true << none
        << "1E+15" << "ctf" << "0";
    // With Auto Rate off, the bandwidth and players are never read for a rate, so neither a word
    // nor an empty box fails the save and Max Rate's text is written as it stands.
    QTest::newRow("auto rate off keeps whatever Max Rate holds")
        << QStringList{"Text9=fast", "Text8=word", "Text1="}
        << Changes{{line("sv_maxclients"), "set sv_maxclients \"\""}, {line("sv_maxrate"), "set sv_maxrate \"fast\""}} << true << none
        << "fast" << "ctf" << "0";

    // Max-rate failures: the body stops before the max-rate line and Max Rate keeps its text.
    QTest::newRow("players empty")
        << QStringList{"Check23=1", "Text1="} << Changes{{line("sv_maxclients"), "set sv_maxclients \"\""}} << false
        << "\"Maximum Clients / Players:\"" << "9000" << "ctf" << "";
    // On a failure only lines before the cut can change, the remembered voice quality stays empty
    // on this first save, and Max Rate keeps what was typed, here 7000.
    QTest::newRow("players 0")
        << QStringList{"Check23=1", "Text1=0", "Text9=7000"} << Changes{{line("sv_maxclients"), "set sv_maxclients \"0\""}}
        << false << "\"Maximum Clients / Players:\"" << "7000" << "ctf" << "";
    QTest::newRow("players a word")
        << QStringList{"Check23=1", "Text1=many"} << Changes{{line("sv_maxclients"), "set sv_maxclients \"many\""}} << false
        << "\"Maximum Clients / Players:\"" << "9000" << "ctf" << "";
    // Nothing before the cut differs, so the expected file is the defaults trimmed to the cut.
    QTest::newRow("bandwidth empty")
        << QStringList{"Check23=1", "Text8="} << Changes{} << false << "\"Upstream Bandwidth:\""
        << "9000" << "ctf" << "";
    QTest::newRow("bandwidth a word")
        << QStringList{"Check23=1", "Text8=fast"} << Changes{} << false << "\"Upstream Bandwidth:\""
        << "9000" << "ctf" << "";
    // Unlike players, the bandwidth may not be followed by a word.
    QTest::newRow("bandwidth a number followed by a word")
        << QStringList{"Check23=1", "Text8=1540000 bits"} << Changes{} << false
        << "\"Upstream Bandwidth:\"" << "9000" << "ctf" << "";
    // 1e308 / 8 / 1e-300 leaves the double range, and the reason names the bandwidth box.
    QTest::newRow("rate overflows")
        << QStringList{"Check23=1", "Text8=1e308", "Text1=1e-300"}
        << Changes{{line("sv_maxclients"), "set sv_maxclients \"1e-300\""}} << false << "\"Upstream Bandwidth:\""
        << "9000" << "ctf" << "";
    // 1e999 is beyond the double range on its own, so the players box is named.
    QTest::newRow("players overflow")
        << QStringList{"Check23=1", "Text1=1e999"} << Changes{{line("sv_maxclients"), "set sv_maxclients \"1e999\""}}
        << false << "\"Maximum Clients / Players:\"" << "9000" << "ctf" << "";
    // g_gametype lies before the cut, so "hq" is written and remembered although the save fails.
    QTest::newRow("failure after a game type was chosen keeps the new code")
        << QStringList{"Check23=1", "Text8=", "Combo1=Headquarters"} << Changes{{line("g_gametype"), "set g_gametype \"hq\""}}
        << false << "\"Upstream Bandwidth:\"" << "9000" << "hq" << "";
    // The failed save's bytes are thrown away; the later save with a bandwidth completes and
    // writes 6016.
    QTest::newRow("a failed save, then a good one")
        << QStringList{"Check23=1", "Text8=", "save", "Text8=1540000"}
        << Changes{{line("sv_maxrate"), "set sv_maxrate \"6016\""}} << true << none << "6016" << "ctf" << "0";

    // Game types
    const Changes unknownType = {{line("g_gametype"), "set g_gametype \"\""}, {line("sv_maprotation"), allMaps("")}};
    // Only the exact list names match: another letter case, a trailing blank, the code itself or
    // an empty text give an empty code in g_gametype and in every rotation entry.
    QTest::newRow("game type in other letter case")
        << QStringList{"Combo1=capture the flag"} << unknownType << true << none << "9000" << "" << "0";
    QTest::newRow("game type with a trailing blank")
        << QStringList{"Combo1=Capture the Flag "} << unknownType << true << none << "9000" << "" << "0";
    QTest::newRow("game type typed as its code")
        << QStringList{"Combo1=ctf"} << unknownType << true << none << "9000" << "" << "0";
    QTest::newRow("game type empty")
        << QStringList{"Combo1="} << unknownType << true << none << "9000" << "" << "0";
    // Each known name writes its code both on g_gametype and in every rotation entry.
    for (const auto &[name, code] : {std::pair{"Deathmatch", "dm"}, std::pair{"Headquarters", "hq"},
                                     std::pair{"Search and Destroy", "sd"},
                                     std::pair{"Team Deathmatch", "tdm"}}) {
        QTest::addRow("game type %s", name)
            << QStringList{QStringLiteral("Combo1=") + QLatin1String(name)}
            << Changes{{line("g_gametype"), "set g_gametype \"" + QByteArray(code) + '"'}, {line("sv_maprotation"), allMaps(code)}} << true
            << none << "9000" << QString::fromLatin1(code) << "0";
    }
    // The unknown name falls back on "sd", remembered from the earlier save, on both lines.
    QTest::newRow("unknown game type keeps the code of an earlier save")
        << QStringList{"Combo1=Search and Destroy", "save", "Combo1=Capture The Flag"}
        << Changes{{line("g_gametype"), "set g_gametype \"sd\""}, {line("sv_maprotation"), allMaps("sd")}} << true << none << "9000" << "sd"
        << "0";

    // Voice
    QTest::newRow("voice off on the first save")
        << QStringList{"Check3=0"} << Changes{{line("sv_voice"), "set sv_voice \"0\""}, {line("sv_voicequality"), "set sv_voicequality \"\""}}
        << true << none << "9000" << "ctf" << "";
    // A single digit is taken as typed and remembered.
    QTest::newRow("voice quality 9") << QStringList{"Combo3=9"} << Changes{{line("sv_voicequality"), "set sv_voicequality \"9\""}}
                                     << true << none << "9000" << "ctf" << "9";
    // With voice off the quality of the last save with voice on is written (5), not the list's
    // current 7.
    QTest::newRow("voice off keeps the quality of the last save with voice")
        << QStringList{"Combo3=5", "save", "Check3=0", "Combo3=7"}
        << Changes{{line("sv_voice"), "set sv_voice \"0\""}, {line("sv_voicequality"), "set sv_voicequality \"5\""}} << true << none << "9000"
        << "ctf" << "5";
    // An empty quality on a first save has nothing remembered to fall back on, so the line is
    // empty.
    QTest::newRow("voice quality empty on the first save")
        << QStringList{"Combo3="} << Changes{{line("sv_voicequality"), "set sv_voicequality \"\""}} << true << none << "9000"
        << "ctf" << "";
    // "55" is not a single digit, so the remembered 5 is written.
    QTest::newRow("voice quality of two digits keeps the earlier one")
        << QStringList{"Combo3=5", "save", "Combo3=55"} << Changes{{line("sv_voicequality"), "set sv_voicequality \"5\""}}
        << true << none << "9000" << "ctf" << "5";
    // The trailing blank makes "4 " refused like a two-digit value, and the remembered 3 is
    // written.
    QTest::newRow("voice quality with a blank keeps the earlier one")
        << QStringList{"Combo3=3", "save", "Combo3=4 "} << Changes{{line("sv_voicequality"), "set sv_voicequality \"3\""}}
        << true << none << "9000" << "ctf" << "3";

    // Maps
    QTest::newRow("no map checked")
        << noMaps() << Changes{{line("sv_maprotation"), "set sv_maprotation \"\""}} << true << none << "9000" << "ctf" << "0";
    // With every other map unchecked, Check50 alone yields the single mp_downtown entry, trailing
    // blank included.
    QTest::newRow("only Moscow with Headquarters")
        << noMaps() + QStringList{"Check50=1", "Combo1=Headquarters"}
        << Changes{{line("g_gametype"), "set g_gametype \"hq\""}, {line("sv_maprotation"), "set sv_maprotation \"gametype hq map mp_downtown \""}}
        << true << none << "9000" << "hq" << "0";
    // Check38 and Check50 give the first and last entries of the rotation; "HQ" is not an exact
    // name, so both entries carry an empty code and two blanks.
    QTest::newRow("first and last map with an unknown game type")
        << noMaps() + QStringList{"Check38=1", "Check50=1", "Combo1=HQ"}
        << Changes{{line("g_gametype"), "set g_gametype \"\""},
                   {line("sv_maprotation"), "set sv_maprotation \"gametype  map mp_brecourt gametype  map mp_downtown \""}}
        << true << none << "9000" << "" << "0";

    // Values as typed
    QTest::newRow("empty host name")
        << QStringList{"Text26="} << Changes{{line("sv_hostname"), "set sv_hostname \"\""}} << true << none << "9000" << "ctf"
        << "0";
    // net_ip and net_port are written without quotes, so an empty value leaves the line ending in
    // the blank after the name.
    QTest::newRow("empty address and port end with the prefix's blank")
        << QStringList{"Text5=", "Text32="} << Changes{{line("net_ip"), "set net_ip "}, {line("net_port"), "set net_port "}} << true
        << none << "9000" << "ctf" << "0";
    // Quotes inside a value are written as they are, without escaping.
    QTest::newRow("quotes in the host name")
        << QStringList{"Text26=The \"Best\" Server\""}
        << Changes{{line("sv_hostname"), "set sv_hostname \"The \"Best\" Server\"\""}} << true << none << "9000" << "ctf"
        << "0";
    QTest::newRow("blanks and semicolons kept")
        << QStringList{"Text27=  Hi; quit  ", "Text5= 10.0.0.1 "}
        << Changes{{line("scr_motd"), "set scr_motd \"  Hi; quit  \""}, {line("net_ip"), "set net_ip  10.0.0.1 "}} << true << none
        << "9000" << "ctf" << "0";
    // Each CRLF, LF or CR becomes one blank: "a\r\nb\nc\rd" gives "a b c d".
    QTest::newRow("line breaks in a value become blanks")
        << QStringList{"Text27=a\r\nb\nc\rd"} << Changes{{line("scr_motd"), "set scr_motd \"a b c d\""}} << true << none
        << "9000" << "ctf" << "0";
    // The value is encoded as Windows-1252: é is byte E9, ü is FC and € is 80.
    QTest::newRow("accented letters in Windows-1252")
        << QStringList{QString::fromUtf8("Text26=Caf\u00e9 M\u00fcller \u20ac")}
        << Changes{{line("sv_hostname"), "set sv_hostname \"Caf\xe9 M\xfcller \x80\""}} << true << none << "9000" << "ctf" << "0";
    // Combo2's text changes no line.
    QTest::newRow("friendly-fire list ignored")
        << QStringList{"Combo2=Reflect Damage"} << Changes{} << true << none << "9000" << "ctf" << "0";
    // scr_friendlyfire follows Check19 even though Combo2 says "Off"; Check37 sets
    // g_forceteamspectate.
    QTest::newRow("friendly fire and kill cam follow their check boxes")
        << QStringList{"Check19=1", "Check37=1", "Combo2=Off"}
        << Changes{{line("scr_friendlyfire"), "set scr_friendlyfire \"1\""}, {line("g_forceteamspectate"), "set g_forceteamspectate \"1\""}} << true << none
        << "9000" << "ctf" << "0";
    QTest::newRow("weapons")
        << QStringList{"Check32=1", "Check5=0", "Check34=0"}
        << Changes{{line("scr_allow_bar"), "set scr_allow_bar \"0\""}, {line("scr_allow_shotgun"), "set scr_allow_shotgun \"1\""},
                   {line("scr_allow_smokegrenades"), "set scr_allow_smokegrenades \"0\""}}
        << true << none << "9000" << "ctf" << "0";
}

void TestSecondTitleWriter::edits()
{
    QFETCH(QStringList, steps);
    QFETCH(Changes, changes);
    QFETCH(bool, completed);
    QFETCH(QString, problem);
    QFETCH(QString, text9);
    QFETCH(QString, code);
    QFETCH(QString, voice);

    const ConfigTable &table = second_title::configTable();
    SettingsMap settings = defaultSettings(secondTitle());
    RememberedValues remembered;
    // Edits and "save" steps run in order; an intermediate save's bytes are discarded, and only
    // what it leaves in the remembered values and settings carries on.
    for (const QString &step : std::as_const(steps)) {
        if (step == u"save")
            configBytes(table, settings, remembered);
        else
            applyEdit(settings, step);
    }
    WriteResult result;
    const QByteArray bytes = configBytes(table, settings, remembered, &result);

    QByteArray expected = fixture(secondTitle(), "defaults.cfg");
    // Each expected line replaces its line in the defaults file; a failed save is then trimmed to
    // the lines before the max-rate step.
    for (auto change = changes.cbegin(); change != changes.cend(); ++change)
        expected = withLine(expected, change.key(), change.value());
    if (!completed)
        expected = firstLines(expected, linesBeforeMaxRate());

    QCOMPARE(result.completed, completed);
    if (problem.isEmpty())
        QCOMPARE(result.problem, QString());
    else
        QVERIFY2(result.problem.contains(problem), qPrintable(result.problem));
    for (auto change = changes.cbegin(); change != changes.cend(); ++change) {
        // Changed lines are compared one by one first so that a failure names the line; lines past
        // the cut are skipped for failed saves.
        if (completed || change.key() <= linesBeforeMaxRate())
            QCOMPARE(lineAt(bytes, change.key()), change.value());
    }
    QCOMPARE(configLines(bytes).size(), completed ? table.lineCount : linesBeforeMaxRate());
    QCOMPARE(bytes, expected);
    // Max Rate holds the computed rate only after a completed save with Auto Rate on.
    QCOMPARE(settings.text("Text9"), text9);
    QCOMPARE(remembered.gameTypeCode, code);
    QCOMPARE(remembered.voiceQuality, voice);
}

void TestSecondTitleWriter::autoRateReadsTheBandwidthInTheUsersLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("bandwidth");
    QTest::addColumn<QByteArray>("rateLine"); // empty when the computation fails

    // German groups with "." and marks decimals with ","; English does the reverse.
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("German grouping") << german << "1.540.000" << QByteArray("set sv_maxrate \"6016\"");
    QTest::newRow("German decimal comma") << german << "1540000,0" << QByteArray("set sv_maxrate \"6016\"");
    // The point is neither a grouping mark nor the decimal sign in German, so the computation
    // fails.
    QTest::newRow("German reads no decimal point") << german << "1540000.5" << QByteArray();
    QTest::newRow("English grouping") << english << "1,540,000" << QByteArray("set sv_maxrate \"6016\"");
    QTest::newRow("English decimal point") << english << "1540000.0" << QByteArray("set sv_maxrate \"6016\"");
}

void TestSecondTitleWriter::autoRateReadsTheBandwidthInTheUsersLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, bandwidth);
    QFETCH(QByteArray, rateLine);

    // A default-constructed QLocale copies the current default, restored right after the write so
    // later rows and slots run in US English again.
    const QLocale previous;
    QLocale::setDefault(locale);
    SettingsMap settings = defaultSettings(secondTitle());
    settings.setChecked("Check23", true);
    settings.setText("Text8", bandwidth);
    RememberedValues remembered;
    WriteResult result;
    const QByteArray bytes = configBytes(second_title::configTable(), settings, remembered, &result);
    QLocale::setDefault(previous);

    QCOMPARE(result.completed, !rateLine.isEmpty());
    if (rateLine.isEmpty()) {
        // A failed computation leaves the output trimmed and Max Rate at its default text.
        QCOMPARE(configLines(bytes).size(), linesBeforeMaxRate());
        QCOMPARE(settings.text("Text9"), QStringLiteral("9000"));
    } else {
        QCOMPARE(lineAt(bytes, line("sv_maxrate")), rateLine);
    }
}

QTEST_GUILESS_MAIN(TestSecondTitleWriter)
#include "test_second_title_writer.moc"
