// `write` on files that other processes share: a name of the shell's
// descriptor (`/dev/stdout >> log`) is written through it.

#include "program_run.h"
#include "support/core/files.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tarnex::testing;

namespace {

} // namespace

class TestWriteSharedFiles : public QObject {
    Q_OBJECT
private slots:
    void init();
    void descriptorNameIsWrittenThrough_data();
    void descriptorNameIsWrittenThrough();

private:
    QProcessEnvironment m_environment;
    QTemporaryDir m_dir;
    QString m_config;
};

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

void TestWriteSharedFiles::descriptorNameIsWrittenThrough_data()
{
    // `write ... NAME REDIRECTION` run by the shell; %1 is the log.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("redirection");
    QTest::addColumn<bool>("appends"); // else the log holds the config alone
    QTest::addColumn<int>("status");
    QTest::newRow("/dev/stdout >> log") << "/dev/stdout" << ">> '%1'" << true << 0;
    QTest::newRow("/dev/fd/1 >> log") << "/dev/fd/1" << ">> '%1'" << true << 0;
    QTest::newRow("/proc/self/fd/1 >> log") << "/proc/self/fd/1" << ">> '%1'" << true << 0;
    QTest::newRow("/dev/fd/3 3>> log") << "/dev/fd/3" << "3>> '%1'" << true << 0;
    QTest::newRow("/dev/stdout > log") << "/dev/stdout" << "> '%1'" << false << 0;
    QTest::newRow("/dev/fd/3 3< log") << "/dev/fd/3" << "3< '%1'" << true << 1;
}

void TestWriteSharedFiles::descriptorNameIsWrittenThrough()
{
    QFETCH(QString, name);
    QFETCH(QString, redirection);
    QFETCH(bool, appends);
    QFETCH(int, status);
    const QString log = m_dir.filePath(QStringLiteral("build.log"));
    const QByteArray earlier = "configure: done\nbuild: done\n";
    writeFile(log, earlier);
    const ino_t inode = inodeOf(log);
    const QStringList arguments{QStringLiteral("write"), QStringLiteral("--title"), QStringLiteral("2"),
                                QStringLiteral("--quiet"), QStringLiteral("--set"),
                                QStringLiteral("sv_hostname=Logged")};
    const Run config = runProgram(arguments + QStringList{QStringLiteral("-")}, m_environment);
    QCOMPARE(config.status, 0);

    QProcess shell;
    shell.setProcessEnvironment(m_environment);
    const QString command = QStringLiteral("\"$0\" \"$@\" %1 ").arg(name) + redirection.arg(log);
    shell.start(QStringLiteral("/bin/sh"),
                QStringList{QStringLiteral("-c"), command, QStringLiteral(TARNEX_PROGRAM)} + arguments);
    QVERIFY(shell.waitForFinished(60000));
    const QByteArray err = shell.readAllStandardError();
    QVERIFY2(shell.exitCode() == status, err.constData());
    QCOMPARE(inodeOf(log), inode);
    if (status != 0) {
        QVERIFY2(err.contains("which is open for reading only"), err.constData());
        QCOMPARE(readFile(log), earlier);
    } else {
        QCOMPARE(readFile(log), appends ? earlier + config.out : config.out);
    }
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("build.log"), QStringLiteral("server.cfg")}));
}

QTEST_GUILESS_MAIN(TestWriteSharedFiles)
#include "test_write_shared_files.moc"
