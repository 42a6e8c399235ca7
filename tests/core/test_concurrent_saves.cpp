// Saves of one config run one after another: each takes the file's lock and,
// once it has it, finds the file that the save before it put in place. A
// save that expects the bytes it opened or last saved saves nothing when
// another program has changed them.

#include "core/file/config_file_lock.h"
#include "core/file/config_save.h"
#include "support/core/files.h"

#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <future>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tarnex;
using namespace tarnex::testing;
using namespace std::chrono_literals;

namespace {

const QByteArray kOpened = "set sv_hostname \"as opened\"\r\n";

// A lock on a file taken as another save of it takes it: its own open file.
class OtherSave {
public:
    explicit OtherSave(const QString &path)
        : m_file(::open(qPrintable(path), O_RDONLY | O_CLOEXEC))
    {
    }
    ~OtherSave() { release(); }
    OtherSave(const OtherSave &) = delete;
    OtherSave &operator=(const OtherSave &) = delete;
    bool lock() { return m_file >= 0 && ::flock(m_file, LOCK_EX | LOCK_NB) == 0; }
    void release()
    {
        if (m_file >= 0)
            ::close(m_file);
        m_file = -1;
    }

private:
    int m_file;
};

// Puts a new file in place of the old one, as another program's save does.
void replaceFile(const QString &path, const QByteArray &bytes)
{
    const QString next = path + u".next"_qs;
    writeFile(next, bytes);
    QCOMPARE(::rename(qPrintable(next), qPrintable(path)), 0);
}

bool isLockedElsewhere(const QString &path)
{
    OtherSave probe(path);
    return !probe.lock();
}

} // namespace

class TestConcurrentSaves : public QObject {
    Q_OBJECT
private slots:
    void init();
    void lockWaitsAndGivesUp();
    void lockFindsTheFileTheSaveBeforePutInPlace();
    void lockOfNoFileHoldsNothing();
    void saveChecksTheBytesItExpects_data();
    void saveChecksTheBytesItExpects();
    void heldLockOnAReplacedFileSavesNothing();
    void newFileOnlyKeepsAFileMadeMeanwhile_data();
    void newFileOnlyKeepsAFileMadeMeanwhile();

private:
    QTemporaryDir m_dir;
    QString m_path;
};

void TestConcurrentSaves::init()
{
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(u"server.cfg"_qs);
    QFile::remove(m_path);
    writeFile(m_path, kOpened);
}

void TestConcurrentSaves::lockWaitsAndGivesUp()
{
    OtherSave other(m_path);
    QVERIFY(other.lock());
    ConfigFileLock lock(m_path);
    QVERIFY(!lock.lock(300ms));
    QVERIFY2(lock.problem().startsWith("Another program has been saving the file for more than 0.3 seconds"),
             qPrintable(lock.problem()));
    QCOMPARE(readFile(m_path), kOpened);

    // Once the other save is done, the lock is taken.
    other.release();
    QVERIFY(lock.lock(300ms));
    QVERIFY(isLockedElsewhere(m_path));
}

void TestConcurrentSaves::lockFindsTheFileTheSaveBeforePutInPlace()
{
    // The save before holds the old file's lock, puts its new file in place
    // and ends; the waiting lock must end up on the new file, which the next
    // save edits, not on the old one that no name leads to.
    auto other = std::make_unique<OtherSave>(m_path);
    QVERIFY(other->lock());
    auto before = std::async(std::launch::async, [&] {
        std::this_thread::sleep_for(200ms);
        replaceFile(m_path, "set sv_hostname \"saved before\"\r\n");
        other.reset();
    });
    ConfigFileLock lock(m_path);
    const bool locked = lock.lock(10s);
    before.get();
    QVERIFY2(locked, qPrintable(lock.problem()));
    QVERIFY(lock.namesTheLockedFile());
    QVERIFY(isLockedElsewhere(m_path));
    QVERIFY(lock.holds("set sv_hostname \"saved before\"\r\n"));
}

void TestConcurrentSaves::lockOfNoFileHoldsNothing()
{
    const QString path = m_dir.filePath(u"new.cfg"_qs);
    ConfigFileLock lock(path);
    QVERIFY(lock.lock(100ms));
    QVERIFY(lock.namesTheLockedFile());
    QVERIFY(lock.holds("anything"));
    QVERIFY(!QFile::exists(path));
}

void TestConcurrentSaves::saveChecksTheBytesItExpects_data()
{
    QTest::addColumn<QByteArray>("onDisk"); // "<missing>": the file was removed
    QTest::addColumn<bool>("saved");
    QTest::newRow("as opened") << kOpened << true;
    QTest::newRow("another save, same length") << QByteArray("set sv_hostname \"by another\"\r\n").left(kOpened.size())
                                                << false;
    QTest::newRow("another save, a line added") << kOpened + "set g_log \"games.log\"\r\n" << false;
    QTest::newRow("emptied") << QByteArray() << false;
    QTest::newRow("removed") << QByteArray("<missing>") << true;
}

void TestConcurrentSaves::saveChecksTheBytesItExpects()
{
    QFETCH(QByteArray, onDisk);
    QFETCH(bool, saved);
    if (onDisk == "<missing>")
        QVERIFY(QFile::remove(m_path));
    else
        replaceFile(m_path, onDisk);
    SaveGuard guard;
    guard.expectedBytes = kOpened;
    const QByteArray edited = "set sv_hostname \"edited\"\r\n";
    const SaveResult result = saveBytes(m_path, edited, guard);
    QCOMPARE(result.saved, saved);
    QCOMPARE(readFile(m_path), saved ? edited : onDisk);
    if (!saved) {
        QVERIFY2(result.problem.startsWith("The file has changed since it was opened or last saved here"),
                 qPrintable(result.problem));
    }
    QCOMPARE(entriesOf(m_dir), QStringList{u"server.cfg"_qs});
}

void TestConcurrentSaves::heldLockOnAReplacedFileSavesNothing()
{
    // A program that takes no lock replaces the file while it is edited.
    ConfigFileLock lock(m_path);
    QVERIFY(lock.lock(100ms));
    replaceFile(m_path, "set sv_hostname \"by a program without locks\"\r\n");
    SaveGuard guard;
    guard.heldLock = &lock;
    const SaveResult result = saveBytes(m_path, "set sv_hostname \"edited\"\r\n", guard);
    QVERIFY(!result.saved);
    QVERIFY2(result.problem.contains("put a new file in place"), qPrintable(result.problem));
    QCOMPARE(readFile(m_path), QByteArray("set sv_hostname \"by a program without locks\"\r\n"));
}

void TestConcurrentSaves::newFileOnlyKeepsAFileMadeMeanwhile_data()
{
    QTest::addColumn<bool>("madeBefore"); // the file is there before the save looks, else it appears during it
    QTest::addColumn<bool>("newFileOnly");
    QTest::addColumn<bool>("saved");
    QTest::newRow("made during the save") << false << true << false;
    QTest::newRow("there before the save") << true << true << false;
    QTest::newRow("made during a save that may replace it") << false << false << true;
}

void TestConcurrentSaves::newFileOnlyKeepsAFileMadeMeanwhile()
{
    QFETCH(bool, madeBefore);
    QFETCH(bool, newFileOnly);
    QFETCH(bool, saved);
    const QString path = m_dir.filePath(u"new.cfg"_qs);
    QFile::remove(path);
    const QByteArray theirs = "set sv_hostname \"another program's\"\r\n";
    if (madeBefore)
        replaceFile(path, theirs);
    SaveGuard guard;
    guard.newFileOnly = newFileOnly;
    const QByteArray ours = "set sv_hostname \"ours\"\r\n";
    // Another program makes the file once the save has looked for it and
    // made its temporary file.
    const SaveResult result = saveBytes(
        path,
        [&](QString &) {
            if (!madeBefore)
                replaceFile(path, theirs);
            return ours;
        },
        guard);
    QCOMPARE(result.saved, saved);
    QCOMPARE(readFile(path), saved ? ours : theirs);
    if (!saved)
        QVERIFY2(result.problem.contains(u"nothing was saved, so that"_qs), qPrintable(result.problem));
    QCOMPARE(entriesOf(m_dir), (QStringList{u"new.cfg"_qs, u"server.cfg"_qs}));
}

QTEST_APPLESS_MAIN(TestConcurrentSaves)
#include "test_concurrent_saves.moc"
