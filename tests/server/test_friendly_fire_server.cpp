// A real idTech3 dedicated server holds the friendly fire that a window shows:
// the second title's check box with the list of modes beside it, read back
// into the same two controls, and a value beyond the modes found as what the
// server holds; the first title's check box, whose line defines the variable
// in a server that does not know it yet.

#include "support/core/config_files.h"
#include "support/core/dedicated_server.h"

#include "core/document/config_reader.h"
#include "core/table_text.h"
#include "core/titles/title.h"

#include <QTest>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

const QString kFriendlyFire = QStringLiteral("scr_friendlyfire");

// The check box and the list as the admin leaves them, and what the server
// then holds.
struct ModeCase {
    const char *name;
    bool checked;
    QString mode;
    QByteArray held;
};

const QList<ModeCase> kModeCases = {
    {"unchecked, Off", false, QStringLiteral("Off"), "0"},
    {"unchecked, Reflect Damage", false, QStringLiteral("Reflect Damage"), "0"},
    {"checked, Off", true, QStringLiteral("Off"), "1"},
    {"checked, On", true, QStringLiteral("On"), "1"},
    {"checked, Reflect Damage", true, QStringLiteral("Reflect Damage"), "2"},
    {"checked, Share Damage", true, QStringLiteral("Share Damage"), "3"},
};

// Values beyond the modes, as a config kept by hand has them.
const QList<QByteArray> kBeyondTheModes = {"7", "-1", "12", "2.5"};

QStringList modeEdits(const ModeCase &c)
{
    return {QStringLiteral("Check19=") + (c.checked ? u'1' : u'0'), QStringLiteral("Combo2=") + c.mode};
}

QByteArray savedWith(const ModeCase &c)
{
    return savedWithEdits(secondTitle(), modeEdits(c));
}

QByteArray beyondTheModes(const QByteArray &value)
{
    return "set scr_friendlyfire \"" + value + "\"\r\n";
}

} // namespace

class TestFriendlyFireServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void serverHoldsTheChosenMode_data();
    void serverHoldsTheChosenMode();
    void valueBeyondTheModesIsFound_data();
    void valueBeyondTheModesIsFound();
    void firstTitleLineDefinesTheVariable_data();
    void firstTitleLineDefinesTheVariable();

private:
    DedicatedServer::ReadBacks m_server;
};

void TestFriendlyFireServer::initTestCase()
{
    if (!DedicatedServer::available())
        QSKIP(qPrintable(DedicatedServer::binary() + QStringLiteral(" is not installed (package ioquake3-server)")));
    // One server run: the saved file of each mode case, then each value
    // beyond the modes.
    QList<QByteArray> configs;
    for (const ModeCase &c : kModeCases)
        configs.append(savedWith(c));
    for (const QByteArray &value : kBeyondTheModes)
        configs.append(beyondTheModes(value));
    m_server = DedicatedServer::readBackEach(configs, {kFriendlyFire});
    QVERIFY2(m_server.ran, qPrintable(m_server.problem + u'\n' + QString::fromLatin1(m_server.log)));
}

void TestFriendlyFireServer::serverHoldsTheChosenMode_data()
{
    QTest::addColumn<qsizetype>("index");
    for (qsizetype i = 0; i < kModeCases.size(); ++i)
        QTest::newRow(kModeCases[i].name) << i;
}

void TestFriendlyFireServer::serverHoldsTheChosenMode()
{
    QFETCH(qsizetype, index);
    const ModeCase &c = kModeCases[index];
    QCOMPARE(m_server.values[index].value(kFriendlyFire), c.held);

    // Opened again, the file shows the same friendly fire: unchecked leaves
    // the list as it was, and Off checked shows as On, which writes the same.
    const QByteArray saved = savedWith(c);
    const ConfigReading reading = readConfigBytes(secondTitle(), saved);
    QVERIFY(reading.ok);
    QVERIFY(reading.unplaced.isEmpty());
    QCOMPARE(reading.checks.value(QStringLiteral("Check19")), c.checked);
    if (c.held == "0")
        QVERIFY(!reading.texts.contains(QStringLiteral("Combo2")));
    else
        QCOMPARE(reading.texts.value(QStringLiteral("Combo2")), c.mode == u"Off" ? QStringLiteral("On") : c.mode);
    SettingsMap reopened = defaultSettings(secondTitle());
    RememberedValues remembered;
    reading.applyTo(reopened, remembered);
    QCOMPARE(savedBytes(secondTitle(), reopened, remembered), saved);
}

void TestFriendlyFireServer::valueBeyondTheModesIsFound_data()
{
    QTest::addColumn<qsizetype>("index");
    for (qsizetype i = 0; i < kBeyondTheModes.size(); ++i)
        QTest::newRow(kBeyondTheModes[i].constData()) << i;
}

void TestFriendlyFireServer::valueBeyondTheModesIsFound()
{
    QFETCH(qsizetype, index);
    const QByteArray &value = kBeyondTheModes[index];
    const QByteArray held = m_server.values[kModeCases.size() + index].value(kFriendlyFire);
    QCOMPARE(held, value);

    // The line has no place in the window; the finding says what the server
    // holds and what the game knows.
    const ConfigReading reading = readConfigBytes(secondTitle(), beyondTheModes(value));
    QCOMPARE(reading.unplaced.size(), 1);
    QCOMPARE(reading.findings.size(), 1);
    const SettingFinding &found = reading.findings.front();
    QCOMPARE(found.control, QStringLiteral("Check19"));
    QCOMPARE(found.variable, kFriendlyFire);
    QCOMPARE(found.value, QString::fromLatin1(value));
    QCOMPARE(found.finding.problem, Problem::UnknownMode);
    QVERIFY2(found.finding.text.startsWith(QStringLiteral("The server holds %1, but the game knows only 0 to 3 ")
                                               .arg(QString::fromLatin1(held))),
             qPrintable(found.finding.text));
    QCOMPARE(reading.unplaced.front().reason, found.finding.text);
}

void TestFriendlyFireServer::firstTitleLineDefinesTheVariable_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QByteArray>("line"); // the friendly-fire line
    QTest::addColumn<QByteArray>("held"); // empty: the variable is not defined
    const QByteArray off = savedWithEdits(firstTitle(), {QStringLiteral("Check19=0")});
    const QByteArray on = savedWithEdits(firstTitle(), {QStringLiteral("Check19=1")});
    QTest::newRow("saved, unchecked") << off << QByteArray("set scr_friendlyfire \"0\"") << QByteArray("0");
    QTest::newRow("saved, checked") << on << QByteArray("set scr_friendlyfire \"1\"") << QByteArray("1");
    // The line as earlier versions wrote it: a name the server does not know
    // yet is a command it does not have, and sets nothing.
    const QByteArray bare = "scr_friendlyfire \"1\"";
    QTest::newRow("without set, as earlier") << withLine(on, lineOf(firstTitle(), u"scr_friendlyfire"), bare) << bare << QByteArray();
}

void TestFriendlyFireServer::firstTitleLineDefinesTheVariable()
{
    QFETCH(QByteArray, config);
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, held);
    QCOMPARE(configLines(config).size(), firstTitle().config.lineCount);
    QCOMPARE(lineAt(config, lineOf(firstTitle(), u"scr_friendlyfire")), line);
    // A fresh server, as the game's before a map loads: nothing defines the
    // variable before the config runs.
    const DedicatedServer::ReadBack server = DedicatedServer::readBack(config, {kFriendlyFire});
    QVERIFY2(server.ran, qPrintable(server.problem + u'\n' + QString::fromLatin1(server.log)));
    const std::optional<QByteArray> value = server.value(kFriendlyFire);
    if (held.isEmpty()) {
        QVERIFY2(!value, value ? value->constData() : "");
    } else {
        QVERIFY2(value, server.log.constData());
        QCOMPARE(*value, held);
    }
}

QTEST_MAIN(TestFriendlyFireServer)
#include "test_friendly_fire_server.moc"
