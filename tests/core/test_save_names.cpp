// Names that a save treats as what they stand for: a name of one of the
// program's descriptors (/dev/fd/N, as a shell's `3>> log` opened it) is
// written through the descriptor, never replaced.

#include "core/file/config_save.h"
#include "support/core/files.h"

#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

const QByteArray kConfig = "set sv_hostname \"written\"\r\n";
const QByteArray kEarlier = "earlier lines of the log\n";

} // namespace

class TestSaveNames : public QObject {
    Q_OBJECT
private slots:
    void descriptorNameIsWrittenThrough_data();
    void descriptorNameIsWrittenThrough();
    void closedDescriptorIsRefused();
};

void TestSaveNames::descriptorNameIsWrittenThrough_data()
{
    // %1 is the descriptor's number, %2 this process's id.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("openFlags");
    QTest::addColumn<QByteArray>("after"); // what the log holds after the save
    const int append = O_WRONLY | O_APPEND;
    QTest::newRow("/dev/fd/N, appending") << "/dev/fd/%1" << append << kEarlier + kConfig;
    QTest::newRow("/proc/self/fd/N, appending") << "/proc/self/fd/%1" << append << kEarlier + kConfig;
    QTest::newRow("/proc/<id>/fd/N, appending") << "/proc/%2/fd/%1" << append << kEarlier + kConfig;
    QTest::newRow("a link to /dev/fd/N, appending") << "link" << append << kEarlier + kConfig;
    QTest::newRow("/dev/fd/N, emptied") << "/dev/fd/%1" << (O_WRONLY | O_TRUNC) << kConfig;
    QTest::newRow("/dev/fd/N, open to read only") << "/dev/fd/%1" << O_RDONLY << kEarlier;
}

void TestSaveNames::descriptorNameIsWrittenThrough()
{
    QFETCH(QString, name);
    QFETCH(int, openFlags);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    const QString log = dir.filePath("build.log");
    writeFile(log, kEarlier);
    const ino_t inode = inodeOf(log);
    const int descriptor = open(qPrintable(log), openFlags | O_CLOEXEC);
    QVERIFY(descriptor >= 0);
    if (name == "link") {
        name = dir.filePath("out.cfg");
        QCOMPARE(symlink(qPrintable("/dev/fd/" + QString::number(descriptor)), qPrintable(name)), 0);
    } else {
        name.replace(u"%1"_qs, QString::number(descriptor)).replace(u"%2"_qs, QString::number(getpid()));
    }
    const SaveResult saved = saveBytes(name, kConfig);
    close(descriptor);

    const bool writable = (openFlags & O_ACCMODE) != O_RDONLY;
    QCOMPARE(saved.saved, writable);
    if (!writable) {
        QCOMPARE(saved.problem, "The name stands for descriptor " + QString::number(descriptor)
                     + " of this program, which is open for reading only.");
    }
    QVERIFY2(saved.warning.isEmpty(), qPrintable(saved.warning));
    QCOMPARE(readFile(log), after);
    QCOMPARE(inodeOf(log), inode);
    QStringList entries = entriesOf(dir);
    entries.removeAll("out.cfg");
    QCOMPARE(entries, QStringList{"build.log"});
}

void TestSaveNames::closedDescriptorIsRefused()
{
    const int unused = dup(0);
    QVERIFY(unused >= 0);
    close(unused);
    const SaveResult saved = saveBytes("/dev/fd/" + QString::number(unused), kConfig);
    QVERIFY(!saved.saved);
    QCOMPARE(saved.problem,
             "The name stands for descriptor " + QString::number(unused) + " of this program, which is not open.");
}

QTEST_APPLESS_MAIN(TestSaveNames)
#include "test_save_names.moc"
