// A set line longer than the server reads: the server keeps its first 1,023
// bytes (tests/server holds that rule to the real server). The reader reads
// the value as the server does and says what the line loses; a rotation held
// in the settings, too long for its line, says the same.

#include "core/document/config_reader.h"
#include "core/document/config_writer.h"
#include "core/document/opened_config.h"
#include "core/engine/console_commands.h"
#include "core/settings/rotation_text.h"
#include "core/settings/setting_findings.h"
#include "core/table_text.h"
#include "core/titles/title.h"
#include "support/core/config_files.h"
#include "support/core/rotation_cases.h"

#include <QTest>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

const QString kPrefix = QStringLiteral("set sv_maprotation \"");

// The rotation padded with a map of its own so that its set line,
// `set sv_maprotation "TEXT"`, is `lineLength` characters long.
QString rotationOfLine(const Title &title, qsizetype lineLength)
{
    const QString stock = stockRotation(title.config, 30);
    const qsizetype padding = lineLength - kPrefix.size() - 1 - stock.size() - QStringLiteral(" map mp_").size();
    return stock + QStringLiteral(" map mp_") + QString(padding, u'x');
}

// What the server holds of a rotation line: the first 1,023 characters of
// the line, after `set sv_maprotation "`.
QString playedText(const QString &rotation)
{
    const QString line = kPrefix + rotation + u'"';
    return line.left(kMaxCommandBytes).mid(kPrefix.size());
}

// The sentence that names what a rotation loses.
QString lossOf(const QString &rotation)
{
    return rotationLoss(rotation, playedText(rotation));
}

QList<Problem> problemsOf(const QList<SettingFinding> &found)
{
    QList<Problem> problems;
    for (const SettingFinding &one : found)
        problems.append(one.finding.problem);
    return problems;
}

} // namespace

class TestLineCut : public QObject {
    Q_OBJECT
private slots:
    void rotationLinesAroundTheLimit_data();
    void rotationLinesAroundTheLimit();
    void longRotationSaysWhatItLoses();
    void otherValueSaysWhatItLoses();
    void commandBesideAnotherNamesTheCommand();
};

void TestLineCut::rotationLinesAroundTheLimit_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<int>("lineLength");
    QTest::addColumn<bool>("cut");
    for (const int title : {1, 2}) {
        const QByteArray name = title == 1 ? "first title, " : "second title, ";
        QTest::newRow(name + "a line of 1,022") << title << 1022 << false;
        QTest::newRow(name + "a line of 1,023, all the server reads") << title << 1023 << false;
        QTest::newRow(name + "a line of 1,024: only its closing quote is past the limit") << title << 1024 << false;
        QTest::newRow(name + "a line of 1,025") << title << 1025 << true;
        QTest::newRow(name + "a line of 1,100") << title << 1100 << true;
    }
}

// The rotation that a file holds and the one the settings hold (typed, or
// given with --set) tell the same of a line too long.
void TestLineCut::rotationLinesAroundTheLimit()
{
    QFETCH(int, title);
    QFETCH(int, lineLength);
    QFETCH(bool, cut);
    const Title &chosen = *titleById(title);
    const QString rotation = rotationOfLine(chosen, lineLength);
    QCOMPARE((kPrefix + rotation + u'"').size(), lineLength);

    const std::optional<Finding> held = rotationCutFinding(chosen.config, rotation);
    QCOMPARE(held.has_value(), cut);
    const ConfigReading reading = readConfigBytes(chosen, (kPrefix + rotation + QStringLiteral("\"\r\n")).toLatin1());
    QCOMPARE(reading.findings.size(), cut ? 1 : 0);
    QCOMPARE(reading.shownDifferently().size(), cut ? 1 : 0);
    if (!cut)
        return;
    // The last entry is a map of its own, cut short.
    QCOMPARE(held->problem, Problem::LineCut);
    QCOMPARE(held->severity, Severity::BreaksFile);
    QVERIFY2(held->text.startsWith(u"The server reads the first 1,023 characters of this line: "_qs + lossOf(rotation)),
             qPrintable(held->text));
    QCOMPARE(reading.findings[0].finding.text, held->text);
    QCOMPARE(reading.shownDifferently()[0].reason, held->text);
    QCOMPARE(reading.findings[0].variable, u"sv_maprotation"_qs);
}

// A rotation of 65 entries that an admin wrote on one line: the server
// plays the first 35, and every place that shows findings says so in plain
// words, not as a word of the rotation that the server skips.
void TestLineCut::longRotationSaysWhatItLoses()
{
    const Title &title = secondTitle();
    const QString rotation = stockRotation(title.config, 65);
    const QByteArray file = (kPrefix + rotation + QStringLiteral("\"\r\nset sv_hostname \"Busy\"\r\n")).toLatin1();
    OpenedConfig opened = OpenedConfig::fromBytes(title, file);
    const ConfigReading &reading = opened.reading();
    QCOMPARE(MapRotation::fromText(playedText(rotation)).size(), 35);
    QCOMPARE(MapRotation::fromText(reading.texts.value(tableText(kRotationKey))).size(), 35);
    QCOMPARE(reading.findings.size(), 1);
    const QString text = reading.findings[0].finding.text;
    QVERIFY2(text.contains(u"the rotation loses its last 30 entries ("_qs), qPrintable(text));
    QVERIFY2(text.contains(lossOf(rotation)), qPrintable(text));
    // The rest of the line that the server runs on is part of the rotation's
    // line: no line of its own to keep, no other reason.
    QVERIFY(opened.document().otherLines().isEmpty());
    QCOMPARE(reading.unplaced.size(), 1);
    QCOMPARE(reading.unplaced[0].line, 1);
    QCOMPARE(reading.unplaced[0].reason, text);

    // The held rotation, cut short mid-word, has a word the server skips; the
    // line's finding says what happened in its place.
    SettingsMap settings = defaultSettings(title);
    RememberedValues remembered;
    opened.applyTo(settings, remembered);
    const QList<SettingFinding> ofValues = settingFindings(title, settings);
    const QList<SettingFinding> shown = withLineFindings(ofValues, reading.findings);
    QVERIFY(problemsOf(ofValues).contains(Problem::RotationSkipsWords));
    QVERIFY(!problemsOf(shown).contains(Problem::RotationSkipsWords));
    QCOMPARE(problemsOf(shown).count(Problem::LineCut), 1);
    QCOMPARE(shown.size(), ofValues.size() - problemsOf(ofValues).count(Problem::RotationSkipsWords) + 1);

    // The whole rotation held (typed, or given on the command line) says it too.
    setRotationText(title.config, settings, rotation);
    const QList<SettingFinding> held = settingFindings(title, settings);
    QCOMPARE(problemsOf(held).count(Problem::LineCut), 1);
    QVERIFY(!problemsOf(held).contains(Problem::RotationSkipsWords));
    for (const SettingFinding &found : held) {
        if (found.finding.problem == Problem::LineCut)
            QCOMPARE(found.finding.text, text);
    }
}

void TestLineCut::otherValueSaysWhatItLoses()
{
    const Title &title = secondTitle();
    const QString motd(1100, u'w');
    const QByteArray file = "set scr_motd \"" + motd.toLatin1() + "\"\r\n";
    const ConfigReading reading = readConfigBytes(title, file);
    QCOMPARE(reading.findings.size(), 1);
    const QString kept = reading.texts.value(title.binding(u"scr_motd")->control);
    QCOMPARE(kept.size(), kMaxCommandBytes - QByteArray("set scr_motd \"").size());
    QCOMPARE(reading.findings[0].finding.text,
             u"The server reads the first 1,023 characters of this line: the value loses its last %1 characters, "
             "and the server runs the rest of the line as a command of its own; shorten the value."_qs
                 .arg(motd.size() - kept.size()));
}

void TestLineCut::commandBesideAnotherNamesTheCommand()
{
    const Title &title = secondTitle();
    const QString rotation = stockRotation(title.config, 65);
    const ConfigReading reading =
        readConfigBytes(title, ("set g_log games.log; " + kPrefix + rotation + QStringLiteral("\"\r\n")).toLatin1());
    QCOMPARE(reading.findings.size(), 1);
    QVERIFY2(reading.findings[0].finding.text.startsWith(u"The server reads the first 1,023 characters of this "
                                                          "command: the rotation loses its last "_qs),
             qPrintable(reading.findings[0].finding.text));
}

QTEST_GUILESS_MAIN(TestLineCut)
#include "test_line_cut.moc"
