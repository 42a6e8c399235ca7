// Names that a save treats as what they stand for: a name of one of the
// program's descriptors (/dev/fd/N, as a shell's `3>> log` opened it) is
// written through the descriptor, never replaced; the hidden copies that
// stopped saves left beside a config are cleared by the next save, and only
// those.

#include "core/document/config_save.h"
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
// Present before the save, so an appending descriptor shows it kept and an emptied one shows it
// gone.
const QByteArray kEarlier = "earlier lines of the log\n";

} // namespace

class TestSaveNames : public QObject {
    Q_OBJECT
private slots:
    void descriptorNameIsWrittenThrough_data();
    void descriptorNameIsWrittenThrough();
    void closedDescriptorIsRefused();
    void onlyStaleCopiesOfTheToolAreCleared_data();
    void onlyStaleCopiesOfTheToolAreCleared();
};

void TestSaveNames::descriptorNameIsWrittenThrough_data()
{
    // %1 is the descriptor's number, %2 this process's id.
    QTest::addColumn<QString>("name");
    // The log is opened with these flags, which decide whether the save may write and where its
    // bytes land.
    QTest::addColumn<int>("openFlags");
    QTest::addColumn<QByteArray>("after"); // what the log holds after the save
    const int append = O_WRONLY | O_APPEND;
    // With O_APPEND the save's bytes go after kEarlier instead of over it.
    QTest::newRow("/dev/fd/N, appending") << "/dev/fd/%1" << append << kEarlier + kConfig;
    QTest::newRow("/proc/self/fd/N, appending") << "/proc/self/fd/%1" << append << kEarlier + kConfig;
    QTest::newRow("/proc/<id>/fd/N, appending") << "/proc/%2/fd/%1" << append << kEarlier + kConfig;
    // "link" is a marker: the test makes out.cfg, a symbolic link to /dev/fd/N, and saves to that
    // name, so the save must reach the log through the link.
    QTest::newRow("a link to /dev/fd/N, appending") << "link" << append << kEarlier + kConfig;
    // O_TRUNC empties the log when it is opened, before the save, so only kConfig remains.
    QTest::newRow("/dev/fd/N, emptied") << "/dev/fd/%1" << (O_WRONLY | O_TRUNC) << kConfig;
    // A read-only descriptor is refused, and the log keeps kEarlier alone.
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
    // O_CLOEXEC keeps the descriptor out of any process the save might start; the row's flags
    // alone decide the access.
    const int descriptor = open(qPrintable(log), openFlags | O_CLOEXEC);
    QVERIFY(descriptor >= 0);
    if (name == "link") {
        name = dir.filePath("out.cfg");
        QCOMPARE(symlink(qPrintable("/dev/fd/" + QString::number(descriptor)), qPrintable(name)), 0);
    } else {
        // Puts the descriptor's number for %1 and this process's id for %2; in rows without %2 the
        // second replace changes nothing.
        name.replace(u"%1"_qs, QString::number(descriptor)).replace(u"%2"_qs, QString::number(getpid()));
    }
    const SaveResult saved = saveBytes(name, kConfig);
    // Closed only after the save, because the save writes through this open descriptor.
    close(descriptor);

    // O_RDONLY is 0, so the access mode is compared after masking with O_ACCMODE instead of being
    // tested as a bit.
    const bool writable = (openFlags & O_ACCMODE) != O_RDONLY;
    QCOMPARE(saved.saved, writable);
    if (!writable) {
        QCOMPARE(saved.problem, "The name stands for descriptor " + QString::number(descriptor)
                     + " of this program, which is open for reading only.");
    }
    QVERIFY2(saved.warning.isEmpty(), qPrintable(saved.warning));
    QCOMPARE(readFile(log), after);
    // An unchanged inode shows that the log was written through, not replaced by a renamed new
    // file.
    QCOMPARE(inodeOf(log), inode);
    QStringList entries = entriesOf(dir);
    // The link row's out.cfg is the test's own; beyond it only the log may remain, so the save
    // left no hidden copy.
    entries.removeAll("out.cfg");
    QCOMPARE(entries, QStringList{"build.log"});
}

void TestSaveNames::closedDescriptorIsRefused()
{
    // dup gives the lowest free descriptor, and closing it at once leaves a number known not to be
    // open when the save runs.
    const int unused = dup(0);
    QVERIFY(unused >= 0);
    close(unused);
    const SaveResult saved = saveBytes("/dev/fd/" + QString::number(unused), kConfig);
    QVERIFY(!saved.saved);
    QCOMPARE(saved.problem,
             "The name stands for descriptor " + QString::number(unused) + " of this program, which is not open.");
}

void TestSaveNames::onlyStaleCopiesOfTheToolAreCleared_data()
{
    // One entry beside "server.cfg" a row, more than a minute old unless
    // the row says otherwise.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("kind"); // file, folder, link, hard link, other user's, young
    QTest::addColumn<bool>("removed");
    // A hidden name of the pattern, old enough, an ordinary file of this user with a single name:
    // like the next row, the only kind that is removed.
    QTest::newRow("the tool's copy") << ".server.cfg.k3j9x0a.new" << "file" << true;
    // Thirteen characters is the longest random part accepted; the row with fourteen is left
    // alone.
    QTest::newRow("the longest random part") << ".server.cfg.3w5e11264sgsf.new" << "file" << true;
    QTest::newRow("a copy less than a minute old") << ".server.cfg.k3j9x0a.new" << "young" << false;
    QTest::newRow("another user's copy") << ".server.cfg.k3j9x0a.new" << "other user's" << false;
    // A second name keeps the data reachable elsewhere, so the entry is kept.
    QTest::newRow("a copy with another name too") << ".server.cfg.k3j9x0a.new" << "hard link" << false;
    QTest::newRow("a folder of the pattern") << ".server.cfg.k3j9x0a.new" << "folder" << false;
    QTest::newRow("a link of the pattern") << ".server.cfg.k3j9x0a.new" << "link" << false;
    QTest::newRow("no random part") << ".server.cfg.new" << "file" << false;
    // Only lower-case letters and digits count as a random part.
    QTest::newRow("capital letters") << ".server.cfg.K3J9X0A.new" << "file" << false;
    QTest::newRow("a random part too long") << ".server.cfg.3w5e11264sgsf0.new" << "file" << false;
    QTest::newRow("another config's copy") << ".other.cfg.k3j9x0a.new" << "file" << false;
    QTest::newRow("not hidden") << "server.cfg.k3j9x0a.new" << "file" << false;
    // .old copies hold the bytes kept by a save in place; they are reported, not removed.
    QTest::newRow("a copy of old bytes") << ".server.cfg.k3j9x0a.old" << "file" << false;
}

void TestSaveNames::onlyStaleCopiesOfTheToolAreCleared()
{
    QFETCH(QString, entry);
    QFETCH(QString, kind);
    QFETCH(bool, removed);
    QTemporaryDir dir;
    const QString path = dir.filePath("server.cfg");
    const QString left = dir.filePath(entry);
    writeFile(path, "old\r\n");
    if (kind == "folder") {
        QVERIFY(QDir().mkdir(left));
    } else if (kind == "link") {
        QCOMPARE(symlink("server.cfg", qPrintable(left)), 0);
    } else {
        writeFile(left, "set rcon_password \"left behind\"\r\n");
    }
    // Made after the file, so both names share one inode and its link count becomes two.
    if (kind == "hard link")
        QCOMPARE(link(qPrintable(left), qPrintable(dir.filePath("kept.cfg"))), 0);
    // Only root can change the owner; for any other user the row is skipped instead of running
    // with the test's own user.
    if (kind == "other user's" && chown(qPrintable(left), 4321, 4321) != 0)
        QSKIP("only root gives a file to another user");
    // 120 seconds back puts the entry past the one-minute age that a save requires; the young row
    // stays fresh.
    if (kind != "young")
        QVERIFY(ageBy(left, 120));

    const SaveResult saved = saveBytes(path, kConfig);
    QVERIFY2(saved.saved, qPrintable(saved.problem));
    QCOMPARE(readFile(path), kConfig);
    // exists follows links, so isSymLink is also checked, to count a link as still present
    // whatever its target.
    QCOMPARE(!QFileInfo(left).exists() && !QFileInfo(left).isSymLink(), removed);
    if (removed) {
        QCOMPARE(saved.warning, "A hidden copy of the config that an earlier save left behind when it was stopped "
                                "was removed: " + left + ".");
    } else if (entry.endsWith(".old")) {
        QCOMPARE(saved.warning, "An earlier save that was stopped while it wrote the file in place kept the old "
                                "config in " + left + "; remove it once the config is right.");
    } else {
        QVERIFY2(saved.warning.isEmpty(), qPrintable(saved.warning));
    }
}

QTEST_APPLESS_MAIN(TestSaveNames)
#include "test_save_names.moc"
