// The program started for its windows where there is no display: one line
// that says so and points to the command line, and exit status 2, instead of
// Qt's own abort.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

class TestNoDisplay : public QObject {
    Q_OBJECT
private slots:
    void withoutDisplayPointsToTheCommandLine();
    void unreachableDisplayPointsToTheCommandLine_data();
    void unreachableDisplayPointsToTheCommandLine();
    void aChosenPlatformIsQtsToJudge();
    void aMissingPlatformIsQtsToReport();
};

namespace {

// Nothing but the search path: no DISPLAY, no WAYLAND_DISPLAY, no
// QT_QPA_PLATFORM, as on a server reached over a plain shell.
QProcessEnvironment bareEnvironment()
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    return environment;
}

// The program, started for its windows in `environment`, ends with one line
// that says the window needs a display and points to the command line, and
// with exit status 2; gives that line.
QByteArray noDisplayLine(const QProcessEnvironment &environment)
{
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TARNEX_PROGRAM), {});
    if (!program.waitForFinished(30000)) {
        program.kill();
        program.waitForFinished(30000);
        return "<still running after 30 s>";
    }
    const QByteArray error = program.readAllStandardError();
    if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 2
        || !program.readAllStandardOutput().isEmpty() || error.count('\n') != 1 || !error.endsWith('\n')
        || !error.contains("needs a display") || !error.contains("tarnex-config --help"))
        return "<status " + QByteArray::number(program.exitCode()) + ", crashed "
               + QByteArray::number(program.exitStatus() == QProcess::CrashExit) + "> " + error;
    return error;
}

} // namespace

void TestNoDisplay::withoutDisplayPointsToTheCommandLine()
{
    const QByteArray line = noDisplayLine(bareEnvironment());
    QVERIFY2(line.contains("neither DISPLAY nor WAYLAND_DISPLAY is set"), line.constData());
}

void TestNoDisplay::unreachableDisplayPointsToTheCommandLine_data()
{
    // A display number that nothing serves: no X server of this machine
    // uses one this high, and the number follows the test's process, so
    // that tests running at the same time do not share it.
    const QString number = QString::number(5000 + QCoreApplication::applicationPid() % 1000);
    QTest::addColumn<QString>("display");
    QTest::newRow("local display") << u':' + number;
    QTest::newRow("display over TCP on the loopback address") << QStringLiteral("127.0.0.1:") + number;
}

void TestNoDisplay::unreachableDisplayPointsToTheCommandLine()
{
    QFETCH(QString, display);
    QVERIFY2(!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X") + display.section(u':', 1)),
             "an X server serves the display number chosen");
    QProcessEnvironment environment = bareEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    const QByteArray line = noDisplayLine(environment);
    QVERIFY2(line.contains("the display " + display.toUtf8() + " cannot be reached"), line.constData());
    QVERIFY2(!line.contains("Reinstalling"), line.constData());
}

void TestNoDisplay::aChosenPlatformIsQtsToJudge()
{
    // Offscreen needs no display: the windows start and the program stays
    // until it is ended.
    QProcessEnvironment environment = bareEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir::tempPath());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TARNEX_PROGRAM), {});
    QVERIFY(program.waitForStarted(30000));
    QVERIFY2(!program.waitForFinished(3000), program.readAllStandardError().constData());
    program.kill();
    QVERIFY(program.waitForFinished(30000));
    QVERIFY(!program.readAllStandardError().contains("needs a display"));
}

// A platform that does not exist is no display problem: Qt says what is
// wrong, as it always has.
void TestNoDisplay::aMissingPlatformIsQtsToReport()
{
    QProcessEnvironment environment = bareEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("tarnex-no-such-platform"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir::tempPath());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TARNEX_PROGRAM), {});
    QVERIFY(program.waitForFinished(30000));
    const QByteArray error = program.readAllStandardError();
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);
    QVERIFY2(error.contains("tarnex-no-such-platform"), error.constData());
    QVERIFY2(!error.contains("needs a display"), error.constData());
}

QTEST_GUILESS_MAIN(TestNoDisplay)
#include "test_no_display.moc"
