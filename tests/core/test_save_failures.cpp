// A save that a system call fails at its last steps (a late EIO or quota
// error of the sync, a rename that fails) reports that nothing was saved,
// and leaves the old file whole with no copy beside it.

#include "core/file/config_save.h"
#include "support/core/failing_calls.h"
#include "support/core/files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

const QByteArray kOld = "set rcon_password \"old secret\"\r\n";
const QByteArray kNew = "set rcon_password \"new secret\"\r\n";

} // namespace

class TestSaveFailures : public QObject {
    Q_OBJECT
private slots:
    void failedSyncKeepsTheOldFile_data();
    void failedSyncKeepsTheOldFile();
    void failedRenameKeepsTheOldFile_data();
    void failedRenameKeepsTheOldFile();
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

QTEST_APPLESS_MAIN(TestSaveFailures)
#include "test_save_failures.moc"
