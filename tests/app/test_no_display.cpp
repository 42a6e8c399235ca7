// The program started for its windows where there is no display: one line
// that says so and points to the command line, and exit status 2, instead of
// Qt's own abort.

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

class TestNoDisplay : public QObject {
    Q_OBJECT
private slots:
    void withoutDisplayPointsToTheCommandLine();
    void aChosenPlatformIsQtsToJudge();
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

} // namespace

void TestNoDisplay::withoutDisplayPointsToTheCommandLine()
{
    QProcess program;
    program.setProcessEnvironment(bareEnvironment());
    program.start(QStringLiteral(TARNEX_PROGRAM), {});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 2);
    QVERIFY(program.readAllStandardOutput().isEmpty());
    const QByteArray error = program.readAllStandardError();
    QCOMPARE(error.count('\n'), 1);
    QVERIFY(error.endsWith('\n'));
    QVERIFY2(error.contains("needs a display"), error.constData());
    QVERIFY2(error.contains("tarnex-config --help"), error.constData());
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

QTEST_GUILESS_MAIN(TestNoDisplay)
#include "test_no_display.moc"
