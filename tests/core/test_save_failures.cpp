// A save that a system call fails at its last steps (a late EIO or quota
// error of the sync, a rename that fails) reports that nothing was saved,
// and leaves the old file whole with no copy beside it; a save killed
// half-way leaves a hidden copy only where the system cannot make a file
// without a name, and the next save clears it.

#include "core/document/config_save.h"
#include "support/core/failing_calls.h"
#include "support/core/files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

const QByteArray kOld = "set rcon_password \"old secret\"\r\n";
const QByteArray kNew = "set rcon_password \"new secret\"\r\n";

// Saves in a child process with the calls armed there, and gives how the
// child ended: true when a signal ended it.
bool killedWhileSaving(const QString &path, const QByteArray &bytes)
{
    const pid_t child = fork();
    if (child == 0) {
        const FailingCall noUnnamedFile(SystemCall::UnnamedFile, EOPNOTSUPP);
        const FailingCall killed(SystemCall::Sync, FailingCall::kKilled);
        saveBytes(path, bytes);
        _exit(0);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace

class TestSaveFailures : public QObject {
    Q_OBJECT
private slots:
    void failedSyncKeepsTheOldFile_data();
    void failedSyncKeepsTheOldFile();
    void failedRenameKeepsTheOldFile_data();
    void failedRenameKeepsTheOldFile();
    void killedSaveLeavesACopyThatTheNextSaveClears();
};

void TestSaveFailures::failedSyncKeepsTheOldFile_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("told");
    QTest::newRow("EIO") << EIO << "could not be written";
    QTest::newRow("EDQUOT") << EDQUOT << "no room left";
    QTest::newRow("ENOSPC") << ENOSPC << "no room left";
}

void TestSaveFailures::failedSyncKeepsTheOldFile()
{
    // The bytes were written to the page cache; the disk refuses them late.
    QFETCH(int, error);
    QFETCH(QString, told);
    QTemporaryDir dir;
    const QString path = dir.filePath("server.cfg");
    writeFile(path, kOld);
    const FailingCall sync(SystemCall::Sync, error);
    const SaveResult saved = saveBytes(path, kNew);
    QVERIFY(!saved.saved);
    QVERIFY(sync.failures() >= 1);
    QVERIFY2(saved.problem.contains(told), qPrintable(saved.problem));
    QCOMPARE(readFile(path), kOld);
    QCOMPARE(entriesOf(dir), QStringList{"server.cfg"});
}

void TestSaveFailures::failedRenameKeepsTheOldFile_data()
{
    // With a file without a name (O_TMPFILE) it gets its hidden name just
    // before the rename; without, it has one from the start.
    QTest::addColumn<bool>("unnamedFiles");
    QTest::addColumn<int>("error");
    QTest::newRow("unnamed file, EIO") << true << EIO;
    QTest::newRow("named file, EIO") << false << EIO;
    QTest::newRow("named file, EPERM") << false << EPERM;
}

void TestSaveFailures::failedRenameKeepsTheOldFile()
{
    QFETCH(bool, unnamedFiles);
    QFETCH(int, error);
    QTemporaryDir dir;
    const QString path = dir.filePath("server.cfg");
    writeFile(path, kOld);
    std::optional<FailingCall> noUnnamedFile;
    if (!unnamedFiles)
        noUnnamedFile.emplace(SystemCall::UnnamedFile, EOPNOTSUPP);
    const FailingCall rename(SystemCall::Rename, error);
    const SaveResult saved = saveBytes(path, kNew);
    QVERIFY(!saved.saved);
    QCOMPARE(rename.failures(), 1);
    QVERIFY2(saved.problem.startsWith("The new file cannot take the old one's name"), qPrintable(saved.problem));
    QVERIFY(saved.warning.isEmpty());
    QCOMPARE(readFile(path), kOld);
    QCOMPARE(entriesOf(dir), QStringList{"server.cfg"});
}

void TestSaveFailures::killedSaveLeavesACopyThatTheNextSaveClears()
{
    // Two saves killed before their rename, where files cannot be made
    // without a name: each leaves its hidden copy, passwords and all. The
    // next save removes the one older than a minute and leaves the other,
    // which a save running now could still be writing.
    QTemporaryDir dir;
    const QString path = dir.filePath("server.cfg");
    writeFile(path, kOld);
    QVERIFY(killedWhileSaving(path, kNew));
    const QStringList first = entriesOf(dir);
    QVERIFY(killedWhileSaving(path, kNew));
    QStringList left = entriesOf(dir);
    QCOMPARE(left.size(), 3);
    QCOMPARE(readFile(path), kOld);
    QCOMPARE(first.size(), 2);
    const QString stale = first.value(first.indexOf("server.cfg") == 0 ? 1 : 0);
    QVERIFY2(stale.startsWith(".server.cfg.") && stale.endsWith(".new"), qPrintable(stale));
    QCOMPARE(readFile(dir.filePath(stale)), kNew);
    QVERIFY(ageBy(dir.filePath(stale), 120));

    const SaveResult saved = saveBytes(path, kNew);
    QVERIFY2(saved.saved, qPrintable(saved.problem));
    QCOMPARE(saved.warning, "A hidden copy of the config that an earlier save left behind when it was stopped was "
                            "removed: " + dir.filePath(stale) + ".");
    QCOMPARE(readFile(path), kNew);
    left.removeAll(stale);
    QCOMPARE(entriesOf(dir), left);
}

QTEST_APPLESS_MAIN(TestSaveFailures)
#include "test_save_failures.moc"
