// `write` on files that other processes share: many writers that edit one
// config at once each find the changes of those before them, and a name of
// the shell's descriptor (`/dev/stdout >> log`) is written through it.

#include "program_run.h"
#include "support/core/files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tarnex::testing;

namespace {

// Number of writer processes started at once; each sets its own variable v_1 to v_30, and the test
// expects exactly this many variables in the file afterwards.
constexpr int kWriters = 30;

// The values of the variables v_N that the file sets, by N.
QMap<int, QString> variablesIn(const QByteArray &bytes)
{
    // Maps each N to its value; a second line for the same N replaces the first, since
    // QMap::insert overwrites.
    QMap<int, QString> found;
    // Anchored per line by MultilineOption, with an optional \r so CRLF files match; the value
    // must be word characters in double quotes, so `set v_12 "12"` gives {12: "12"} and a bare
    // value is not counted.
    static const QRegularExpression line(QStringLiteral("^set v_(\\d+) \"(\\w+)\"\r?$"),
                                         QRegularExpression::MultilineOption);
    // The bytes are read as Latin-1, so every byte maps to a character and no line is dropped for
    // an encoding error.
    for (auto match = line.globalMatch(QString::fromLatin1(bytes)); match.hasNext();) {
        const QRegularExpressionMatch set = match.next();
        found.insert(set.captured(1).toInt(), set.captured(2));
    }
    return found;
}

// Whether the process has the file open (as it has while it waits on the
// file's lock).
bool hasOpen(qint64 process, const QString &path)
{
    // On Linux each entry of /proc/PID/fd is a symbolic link named by a descriptor number,
    // pointing at what that descriptor has open.
    const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(process));
    // System is needed so that links whose target is no plain file, such as pipes and sockets, are
    // listed as well.
    for (const QString &entry : descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        // The comparison is on the exact path string, so `path` must be the absolute name the
        // process opened, as m_config is.
        if (QFile::symLinkTarget(descriptors.filePath(entry)) == path)
            return true;
    }
    return false;
}

} // namespace

// QtTest calls init() before each test function and each data row, so every test starts from a
// freshly written config in the same temporary directory.
class TestWriteSharedFiles : public QObject {
    Q_OBJECT
private slots:
    void init();
    void concurrentWritersAllKeepTheirChanges();
    void writerWaitsForAnotherSaveAndEditsItsFile();
    void descriptorNameIsWrittenThrough_data();
    void descriptorNameIsWrittenThrough();

private:
    QStringList editArguments(int n) const;
    // The environment from headless(), pointed at a settings directory inside m_dir, given to
    // every program run.
    QProcessEnvironment m_environment;
    QTemporaryDir m_dir;
    // Absolute path of the config that every writer reads and saves.
    QString m_config;
};

// The config is removed, then created anew by the program itself, so no test sees the variables
// another test added.
void TestWriteSharedFiles::init()
{
    QVERIFY(m_dir.isValid());
    m_environment = headless(m_dir.filePath(QStringLiteral("settings")));
    m_config = m_dir.filePath(QStringLiteral("server.cfg"));
    QFile::remove(m_config);
    const Run made = runProgram({QStringLiteral("write"), QStringLiteral("--title"), QStringLiteral("2"),
                                 QStringLiteral("--quiet"), m_config},
                                m_environment);
    QVERIFY2(made.status == 0, made.err.constData());
}

// Each writer reads the config with --from and saves to the same path, so what it saves is what it
// read plus its own variable; for n = 7 the change is "v_7=7".
QStringList TestWriteSharedFiles::editArguments(int n) const
{
    return {QStringLiteral("write"), QStringLiteral("--title"), QStringLiteral("2"), QStringLiteral("--quiet"),
            QStringLiteral("--from"), m_config, QStringLiteral("--set"), QStringLiteral("v_%1=%1").arg(n), m_config};
}

void TestWriteSharedFiles::concurrentWritersAllKeepTheirChanges()
{
    // Every writer reads the file, adds its variable and saves, all at once:
    // each must find the variables of those before it.
    std::vector<std::unique_ptr<QProcess>> writers;
    // The processes start without waiting for each other, so their reads and saves overlap.
    for (int n = 1; n <= kWriters; ++n) {
        writers.push_back(std::make_unique<QProcess>());
        writers.back()->setProcessEnvironment(m_environment);
        writers.back()->start(QStringLiteral(TARNEX_PROGRAM), editArguments(n));
    }
    QElapsedTimer clock;
    clock.start();
    for (const auto &writer : writers) {
        // The 120 s budget is shared by all writers, each wait getting what is left; qMax keeps
        // the timeout at 1 ms or more, since a negative timeout would make waitForFinished wait
        // without end.
        QVERIFY(writer->waitForFinished(int(qMax<qint64>(1, 120000 - clock.elapsed()))));
        QCOMPARE(writer->exitStatus(), QProcess::NormalExit);
        QVERIFY2(writer->exitCode() == 0, writer->readAllStandardError().constData());
    }
    // A writer that read the file before an earlier one saved would save without that one's
    // variable, so the count would fall below kWriters.
    const QMap<int, QString> variables = variablesIn(readFile(m_config));
    QCOMPARE(variables.size(), kWriters);
    for (int n = 1; n <= kWriters; ++n)
        QCOMPARE(variables.value(n), QString::number(n));
    // Hidden files count too, so any temporary or lock file left beside the config fails the test.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("server.cfg")});
}

void TestWriteSharedFiles::writerWaitsForAnotherSaveAndEditsItsFile()
{
    // Another save holds the file's lock while it puts its own file in
    // place; the writer waits, then edits that new file.
    const int other = ::open(qPrintable(m_config), O_RDONLY | O_CLOEXEC);
    // The descriptor is opened read-only: flock does not need write access.
    QVERIFY(other >= 0);
    // Holds the exclusive lock as a save in progress would, before the writer starts.
    QCOMPARE(::flock(other, LOCK_EX), 0);
    // The file's bytes as the writer must not end up editing: the new file put in place below
    // extends them.
    const QByteArray before = readFile(m_config);
    QProcess writer;
    writer.setProcessEnvironment(m_environment);
    writer.start(QStringLiteral(TARNEX_PROGRAM), editArguments(1));
    QVERIFY(writer.waitForStarted(30000));
    QElapsedTimer clock;
    clock.start();
    // Polls every 10 ms until the writer has the config open, which it does while it waits on the
    // lock, or exits, or 30 s pass.
    while (writer.state() == QProcess::Running && !hasOpen(writer.processId(), m_config) && clock.elapsed() < 30000)
        QThread::msleep(10);
    QVERIFY(hasOpen(writer.processId(), m_config));
    QThread::msleep(300); // long enough for a writer that took no lock to be done
    // Still running 300 ms later shows that the writer is waiting on the lock, not done.
    QCOMPARE(writer.state(), QProcess::Running);
    const QString next = m_config + QStringLiteral(".other");
    // The replacement is built beside the config and put in place by rename, so the name leads to
    // a new file while the lock is still held on the old one.
    writeFile(next, before + "set v_2 \"2\"\r\n");
    QCOMPARE(::rename(qPrintable(next), qPrintable(m_config)), 0);
    ::close(other);

    // Closing `other` released the lock; the writer must now find that the name leads to another
    // file and read that one.
    QVERIFY(writer.waitForFinished(60000));
    QVERIFY2(writer.exitCode() == 0, writer.readAllStandardError().constData());
    const QMap<int, QString> variables = variablesIn(readFile(m_config));
    // Both values must be present: v_2 shows that the writer edited the file put in place, v_1
    // that its own change was saved.
    QCOMPARE(variables, (QMap<int, QString>{{1, QStringLiteral("1")}, {2, QStringLiteral("2")}}));
}

void TestWriteSharedFiles::descriptorNameIsWrittenThrough_data()
{
    // `write ... NAME REDIRECTION` run by the shell; %1 is the log.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("redirection");
    QTest::addColumn<bool>("appends"); // else the log holds the config alone
    QTest::addColumn<int>("status");
    // Appending redirections keep the log's earlier lines, so the log must hold them followed by
    // the config.
    QTest::newRow("/dev/stdout >> log") << "/dev/stdout" << ">> '%1'" << true << 0;
    QTest::newRow("/dev/fd/1 >> log") << "/dev/fd/1" << ">> '%1'" << true << 0;
    QTest::newRow("/proc/self/fd/1 >> log") << "/proc/self/fd/1" << ">> '%1'" << true << 0;
    // Here the program is handed a descriptor the shell opened as 3, not its standard output.
    QTest::newRow("/dev/fd/3 3>> log") << "/dev/fd/3" << "3>> '%1'" << true << 0;
    // ">" truncates the log before the program runs, so only the config is left in it.
    QTest::newRow("/dev/stdout > log") << "/dev/stdout" << "> '%1'" << false << 0;
    // "3<" opens the log read-only; the program must fail with status 1 and leave the log as it
    // was.
    QTest::newRow("/dev/fd/3 3< log") << "/dev/fd/3" << "3< '%1'" << true << 1;
}

void TestWriteSharedFiles::descriptorNameIsWrittenThrough()
{
    QFETCH(QString, name);
    QFETCH(QString, redirection);
    QFETCH(bool, appends);
    QFETCH(int, status);
    // The log already holds earlier lines, so an append can be told apart from a rewrite.
    const QString log = m_dir.filePath(QStringLiteral("build.log"));
    const QByteArray earlier = "configure: done\nbuild: done\n";
    writeFile(log, earlier);
    // Its inode is recorded so the test can tell that the log was written through the descriptor,
    // not replaced by a new file.
    const ino_t inode = inodeOf(log);
    const QStringList arguments{QStringLiteral("write"), QStringLiteral("--title"), QStringLiteral("2"),
                                QStringLiteral("--quiet"), QStringLiteral("--set"),
                                QStringLiteral("sv_hostname=Logged")};
    // The same arguments with "-" give the config's bytes in config.out, which the log must then
    // hold.
    const Run config = runProgram(arguments + QStringList{QStringLiteral("-")}, m_environment);
    QCOMPARE(config.status, 0);

    QProcess shell;
    shell.setProcessEnvironment(m_environment);
    // Under sh -c, "$0" is the program and "$@" the arguments after it; for the first row the
    // command is "$0" "$@" /dev/stdout >> '<dir>/build.log'.
    const QString command = QStringLiteral("\"$0\" \"$@\" %1 ").arg(name) + redirection.arg(log);
    shell.start(QStringLiteral("/bin/sh"),
                QStringList{QStringLiteral("-c"), command, QStringLiteral(TARNEX_PROGRAM)} + arguments);
    QVERIFY(shell.waitForFinished(60000));
    const QByteArray err = shell.readAllStandardError();
    QVERIFY2(shell.exitCode() == status, err.constData());
    // In every row, the failing one included, the log is still the same file.
    QCOMPARE(inodeOf(log), inode);
    if (status != 0) {
        QVERIFY2(err.contains("which is open for reading only"), err.constData());
        QCOMPARE(readFile(log), earlier);
    } else {
        QCOMPARE(readFile(log), appends ? earlier + config.out : config.out);
    }
    // Only the log and the config may be left: no temporary file of the save stays behind.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("build.log"), QStringLiteral("server.cfg")}));
}

QTEST_GUILESS_MAIN(TestWriteSharedFiles)
#include "test_write_shared_files.moc"
