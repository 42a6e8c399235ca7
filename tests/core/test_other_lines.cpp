/*
 * Tests how a config document lists and edits what it sets and runs beyond the title's own
 * settings. Each test builds a ConfigDocument or OpenedConfig from bytes for the second title,
 * edits it through setOtherVariable or unset where needed, and checks the outcome through shown
 * rows, the otherLineEdits summary, otherVariableFindings or valuesRunningCommands. Rows come from
 * the document as edited, not from the bytes as opened, so tests compare row text after edits to
 * see which values changed, moved or disappeared.
 */
#include "core/document/opened_config.h"
#include "core/document/other_lines.h"
#include "core/document/value_commands.h"

#include <QTest>

using namespace tarnex;

// What an opened config sets and runs beyond the title's settings, as rows
// whose values are edited in the document, and the commands such an edit
// would let through.
class TestOtherLines : public QObject {
    Q_OBJECT
private slots:
    void rowsOfTheFile_data();
    void rowsOfTheFile();
    void rowsFollowTheEdits();
    void editsAreAChangeOnlyWhileTheyDiffer();
    void findingsByWhatTheVariableHolds_data();
    void findingsByWhatTheVariableHolds();
    void otherVariableRunningACommand_data();
    void otherVariableRunningACommand();
};

namespace {

// A row as "LINE|NAME|VALUE", commands as "LINE|TEXT".
QStringList shown(const QList<OtherLineRow> &rows)
{
    QStringList out;
    for (const OtherLineRow &row : rows) {
        // Command rows show only their line and text, while variable rows add the value and a
        // trailing * when changed, so one string shows the kind, the position and the edit state.
        out.append(row.kind == OtherLineRow::Kind::Command
                       ? QStringLiteral("%1|%2").arg(row.line).arg(row.name)
                       : QStringLiteral("%1|%2|%3%4").arg(row.line).arg(row.name, row.value,
                                                                       row.changed ? u"*"_qs : QString()));
    }
    return out;
}

} // namespace

void TestOtherLines::rowsOfTheFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("rows");
    // sv_hostname is a title setting and gets no row; other variables show name and value, and
    // other commands show their whole text.
    QTest::newRow("variables and commands")
        << QByteArray("set sv_hostname \"Host\"\nset g_log games.log\nexec a.cfg\npb_sv_enable\n")
        << QStringList{u"2|g_log|games.log"_qs, u"3|exec a.cfg"_qs, u"4|pb_sv_enable"_qs};
    // A variable set twice gives one row, at the later line, with its name spelled as on that
    // line.
    QTest::newRow("set twice: where the server keeps it")
        << QByteArray("set sv_fps 10\nexec a.cfg\nseta SV_FPS \"30\"\n")
        << QStringList{u"2|exec a.cfg"_qs, u"3|SV_FPS|30"_qs};
    // Only the non-setting command of a shared line becomes a row; the trailing comment adds
    // nothing.
    QTest::newRow("a line shared with a setting")
        << QByteArray("set sv_hostname Host; exec a.cfg // note\n") << QStringList{u"1|exec a.cfg"_qs};
    QTest::newRow("bare form of a known variable, comments") << QByteArray("/* x */ g_antilag 1\n// set g_log x\n")
                                                             << QStringList{u"1|g_antilag|1"_qs};
    // An unknown name in bare form counts as a command, but its set form is a variable row.
    QTest::newRow("an unknown variable's bare form is a command")
        << QByteArray("mymod_rounds 3\nset mymod_rounds 4\n")
        << QStringList{u"1|mymod_rounds 3"_qs, u"2|mymod_rounds|4"_qs};
    QTest::newRow("none") << QByteArray("set sv_hostname Host\n") << QStringList{};
}

void TestOtherLines::rowsOfTheFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, rows);
    const ConfigDocument document = ConfigDocument::fromBytes(secondTitle(), file);
    QCOMPARE(shown(otherLineRows(document)), rows);
}

void TestOtherLines::rowsFollowTheEdits()
{
    OpenedConfig opened = OpenedConfig::fromBytes(
        secondTitle(), "set g_log a.log\nset _IRC \"#old\"\nset g_password \"x\"\nmap_rotate\n");
    opened.setOtherVariable(u"g_log", u"b.log"_qs);
    QCOMPARE(opened.unset(u"_irc"), 1);
    opened.setOtherVariable(u"sv_wwwBaseURL", u"http://x"_qs);
    QCOMPARE(shown(otherLineRows(opened.document())),
             (QStringList{u"1|g_log|b.log*"_qs, u"3|g_password|x"_qs, u"4|map_rotate"_qs,
                          u"0|sv_wwwBaseURL|http://x*"_qs}));
    // An added variable removed again leaves nothing behind.
    opened.unset(u"sv_wwwBaseURL");
    QCOMPARE(otherLineRows(opened.document()).size(), 3);
    // The bare value stays bare; the removed line goes whole.
    QCOMPARE(opened.document().bytes(), QByteArray("set g_log b.log\nset g_password \"x\"\nmap_rotate\n"));
}

// otherLineEdits stays empty while the document matches the opened bytes: restoring a value or
// re-setting a removed variable to its old value clears the change.
void TestOtherLines::editsAreAChangeOnlyWhileTheyDiffer()
{
    OpenedConfig opened = OpenedConfig::fromBytes(secondTitle(), "set g_log a.log\nset _IRC \"#old\"\n");
    QVERIFY(otherLineEdits(opened.document()).isEmpty());
    opened.setOtherVariable(u"g_log", u"b.log"_qs);
    const QString edited = otherLineEdits(opened.document());
    QVERIFY(!edited.isEmpty());
    opened.setOtherVariable(u"g_log", u"a.log"_qs);
    QVERIFY(otherLineEdits(opened.document()).isEmpty());
    opened.unset(u"_IRC");
    QVERIFY(!otherLineEdits(opened.document()).isEmpty());
    opened.setOtherVariable(u"_IRC", u"#old"_qs);
    QVERIFY(otherLineEdits(opened.document()).isEmpty());
    // Added and removed again: no change.
    opened.setOtherVariable(u"sv_fps", u"30"_qs);
    opened.unset(u"sv_fps");
    QVERIFY(otherLineEdits(opened.document()).isEmpty());
}

// Findings depend on what the variable holds: sv_fps needs a whole number and g_logsync a flag.
// Text and unknown variables take anything except a double quote.
void TestOtherLines::findingsByWhatTheVariableHolds_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("found");
    QTest::newRow("a whole number") << "sv_fps" << "30" << false;
    QTest::newRow("not a whole number") << "sv_fps" << "fast" << true;
    QTest::newRow("a flag") << "g_logsync" << "on" << true;
    QTest::newRow("text") << "g_log" << "my games.log" << false;
    QTest::newRow("unknown, text") << "mymod_x" << "anything at all" << false;
    QTest::newRow("a double quote") << "mymod_x" << "a\"b" << true;
}

void TestOtherLines::findingsByWhatTheVariableHolds()
{
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(bool, found);
    const ConfigDocument document = ConfigDocument::fromBytes(secondTitle(), "set sv_fps 20\n");
    QCOMPARE(!otherVariableFindings(document, variable, value).isEmpty(), found);
}

void TestOtherLines::otherVariableRunningACommand_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("runs");
    // A semicolon in a bare value is quoted on write, so nothing runs. A double quote closes the
    // value, whether the line is quoted or added, and quit follows as a command.
    QTest::newRow("a semicolon in a bare line gets quotes") << QByteArray("set g_log a.log\n") << "x;quit" << false;
    QTest::newRow("a quote in a quoted line") << QByteArray("set g_log \"a.log\"\n") << "x\";quit;\"" << true;
    QTest::newRow("a quote on an added line") << QByteArray("// none\n") << "x\";quit" << true;
}

void TestOtherLines::otherVariableRunningACommand()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, value);
    QFETCH(bool, runs);
    OpenedConfig opened = OpenedConfig::fromBytes(secondTitle(), file);
    opened.setOtherVariable(u"g_log", value);
    const QList<ValueRunningCommands> found = valuesRunningCommands(opened.document());
    QCOMPARE(!found.isEmpty(), runs);
    if (!runs)
        return;
    // The finding carries no binding, since g_log is not one of the title's settings.
    QVERIFY(!found[0].binding);
    QCOMPARE(found[0].variable, QStringLiteral("g_log"));
    QVERIFY2(found[0].commands.join(u' ').startsWith(u"quit"_qs), qPrintable(found[0].commands.join(u' ')));
    const QString message = valueRunningCommandsMessage(QString(), found[0]);
    QVERIFY2(message.startsWith(u"g_log: \""_qs + value + u"\" would make the server run \"quit"_qs), qPrintable(message));
}

QTEST_GUILESS_MAIN(TestOtherLines)
#include "test_other_lines.moc"
