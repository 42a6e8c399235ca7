// A config that no new file can replace (a file bind-mounted into a
// container) is written in place: every byte written, synced and read back,
// its old bytes kept in a copy until then; the save says it was not atomic,
// and a failure gives the old bytes back, or names the copy that holds them.

#include "core/document/config_save.h"
#include "support/core/failing_calls.h"
#include "support/core/files.h"
#include "support/core/hostile_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

const QByteArray kOld = "set sv_hostname \"old\"\r\n";
const QByteArray kNew = "set sv_hostname \"new\"\r\nset g_gametype \"tdm\"\r\n";

// Every entry of a folder but those named.
QStringList othersThan(const QString &folder, const QStringList &known)
{
    QStringList others = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : known)
        others.removeAll(name);
    return others;
}

// A folder in which no entry can be made or removed, root's saves included,
// for as long as it lives (the immutable flag of ext4 and others).
class ImmutableFolder {
public:
    explicit ImmutableFolder(const QString &path)
        : m_folder(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        int flags = 0;
        m_set = m_folder >= 0 && ::ioctl(m_folder, FS_IOC_GETFLAGS, &flags) == 0
            && ::ioctl(m_folder, FS_IOC_SETFLAGS, &(flags |= FS_IMMUTABLE_FL)) == 0;
    }
    ~ImmutableFolder()
    {
        int flags = 0;
        if (m_set && ::ioctl(m_folder, FS_IOC_GETFLAGS, &flags) == 0)
            ::ioctl(m_folder, FS_IOC_SETFLAGS, &(flags &= ~FS_IMMUTABLE_FL));
        if (m_folder >= 0)
            ::close(m_folder);
    }
    ImmutableFolder(const ImmutableFolder &) = delete;
    ImmutableFolder &operator=(const ImmutableFolder &) = delete;
    bool isSet() const { return m_set; }

private:
    int m_folder;
    bool m_set = false;
};

} // namespace

class TestSaveInPlace : public QObject {
    Q_OBJECT
private slots:
    void init();
    void bindMountIsWrittenInPlace();
    void busyNameIsWrittenInPlace();
    void failedWriteGivesTheOldBytesBack();
    void writeThatCannotBeUndoneKeepsTheCopy();
    void copyGoesToTheTemporaryFolderWhenNoneFitsBeside();

private:
    // A config "server.cfg" in a folder of its own, bind-mounted from
    // "host/server.cfg"; the test skips where no mount can be made.
    bool mountConfig(std::optional<BindMount> &mount);
    std::optional<QTemporaryDir> m_dir; // a fresh one for each test
    QString m_host;
    QString m_config;
};

void TestSaveInPlace::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkpath(u"host"_qs));
    QVERIFY(QDir(m_dir->path()).mkpath(u"container"_qs));
    m_host = m_dir->filePath(u"host/server.cfg"_qs);
    m_config = m_dir->filePath(u"container/server.cfg"_qs);
    writeFile(m_host, kOld);
    writeFile(m_config, "the mount point's own bytes, hidden by the mount\r\n");
}

bool TestSaveInPlace::mountConfig(std::optional<BindMount> &mount)
{
    mount.emplace(m_host, m_config);
    return mount->isReady();
}

void TestSaveInPlace::bindMountIsWrittenInPlace()
{
    std::optional<BindMount> mount;
    if (!mountConfig(mount))
        QSKIP(qPrintable(mount->whyNot()));
    QCOMPARE(readFile(m_config), kOld);
    QCOMPARE(chmod(qPrintable(m_host), 0640), 0);
    const ino_t inode = inodeOf(m_config);

    const SaveResult saved = saveBytes(m_config, kNew);
    QVERIFY2(saved.saved, qPrintable(saved.problem));
    QVERIFY2(saved.warning.contains("mount point") && saved.warning.contains("not atomic"), qPrintable(saved.warning));
    QCOMPARE(readFile(m_config), kNew);
    QCOMPARE(readFile(m_host), kNew); // the host's file is the one the container reads
    QCOMPARE(inodeOf(m_config), inode);
    struct stat facts {};
    QCOMPARE(stat(qPrintable(m_host), &facts), 0);
    QCOMPARE(facts.st_mode & 07777, mode_t(0640));
    QCOMPARE(othersThan(m_dir->filePath(u"container"_qs), {u"server.cfg"_qs}), QStringList());

    // A shorter config after a longer one: nothing of the longer is left.
    const SaveResult again = saveBytes(m_config, kOld);
    QVERIFY2(again.saved, qPrintable(again.problem));
    QCOMPARE(readFile(m_host), kOld);
}

void TestSaveInPlace::busyNameIsWrittenInPlace()
{
    // A mount point that the first look cannot tell (a system without the
    // mark) shows itself when the rename fails as busy.
    const FailingCall busy(SystemCall::Rename, EBUSY);
    const SaveResult saved = saveBytes(m_host, kNew);
    QVERIFY2(saved.saved, qPrintable(saved.problem));
    QCOMPARE(busy.failures(), 1);
    QVERIFY2(saved.warning.contains("not atomic"), qPrintable(saved.warning));
    QCOMPARE(readFile(m_host), kNew);
    QCOMPARE(othersThan(m_dir->filePath(u"host"_qs), {u"server.cfg"_qs}), QStringList());
}

void TestSaveInPlace::failedWriteGivesTheOldBytesBack()
{
    // A file-size limit between the old and the new length: the write in
    // place fails part-way, and the old bytes go back.
    std::optional<BindMount> mount;
    if (!mountConfig(mount))
        QSKIP(qPrintable(mount->whyNot()));
    const QByteArray longer = kOld + QByteArray(8192, ';') + "\r\n";
    SaveResult saved;
    {
        const FileSizeLimit limited(4096);
        QVERIFY(limited.isSet());
        saved = saveBytes(m_config, longer);
    }

    QVERIFY(!saved.saved);
    QVERIFY2(saved.problem.contains("size limit") && saved.problem.contains("holds its old bytes again"),
             qPrintable(saved.problem));
    QCOMPARE(readFile(m_host), kOld);
    QCOMPARE(othersThan(m_dir->filePath(u"container"_qs), {u"server.cfg"_qs}), QStringList());
}

void TestSaveInPlace::writeThatCannotBeUndoneKeepsTheCopy()
{
    // The file cannot be cut to length, neither for the new bytes nor for
    // the old ones: the copy of the old bytes stays, and the problem names it.
    std::optional<BindMount> mount;
    if (!mountConfig(mount))
        QSKIP(qPrintable(mount->whyNot()));
    SaveResult saved;
    {
        const FailingCall truncate(SystemCall::Truncate, EIO);
        saved = saveBytes(m_config, "x\r\n");
        QCOMPARE(truncate.failures(), 2);
    }
    QVERIFY(!saved.saved);
    const QStringList copies = othersThan(m_dir->filePath(u"container"_qs), {u"server.cfg"_qs});
    QCOMPARE(copies.size(), 1);
    const QString copy = m_dir->filePath(u"container/"_qs + copies.first());
    QVERIFY2(copies.first().startsWith(".server.cfg.") && copies.first().endsWith(".old"), qPrintable(copies.first()));
    QCOMPARE(readFile(copy), kOld);
    QVERIFY2(saved.problem.contains("its old bytes are kept in " + copy), qPrintable(saved.problem));
    struct stat facts {};
    QCOMPARE(stat(qPrintable(copy), &facts), 0);
    QCOMPARE(facts.st_mode & 07777, mode_t(0600)); // it holds the passwords too

    // The next save tells of the copy, and leaves it to the admin.
    const SaveResult next = saveBytes(m_config, kNew);
    QVERIFY2(next.saved, qPrintable(next.problem));
    QVERIFY2(next.warning.contains("kept the old config in " + copy), qPrintable(next.warning));
    QCOMPARE(readFile(copy), kOld);
}

void TestSaveInPlace::copyGoesToTheTemporaryFolderWhenNoneFitsBeside()
{
    // A folder where no copy can be made beside the config (read-only in
    // the container): the copy goes to the temporary folder.
    std::optional<BindMount> mount;
    if (!mountConfig(mount))
        QSKIP(qPrintable(mount->whyNot()));
    const QString temporary = m_dir->filePath(u"tmp"_qs);
    QVERIFY(QDir().mkpath(temporary));
    const QByteArray previousTemporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary));
    SaveResult saved;
    {
        const ImmutableFolder locked(m_dir->filePath(u"container"_qs));
        if (!locked.isSet()) {
            qputenv("TMPDIR", previousTemporary);
            QSKIP("this file system has no immutable folders");
        }
        const FailingCall truncate(SystemCall::Truncate, EIO);
        saved = saveBytes(m_config, kNew);
    }
    qputenv("TMPDIR", previousTemporary);
    QVERIFY(!saved.saved);
    const QStringList copies = othersThan(temporary, {});
    QCOMPARE(copies.size(), 1);
    QCOMPARE(readFile(temporary + u'/' + copies.first()), kOld);
    QVERIFY2(saved.problem.contains(temporary + u'/' + copies.first()), qPrintable(saved.problem));
    QCOMPARE(othersThan(m_dir->filePath(u"container"_qs), {u"server.cfg"_qs}), QStringList());
}

QTEST_APPLESS_MAIN(TestSaveInPlace)
#include "test_save_in_place.moc"
