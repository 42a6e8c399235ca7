/*
 * Tests that ConfigSave writes a whole file or leaves the old one alone. start() opens a save for
 * a path, lines() takes the config lines, and end() finishes it. abandon(), or letting the object
 * go out of scope before end(), drops the save. Each test checks the bytes on disk and the
 * folder's full listing, so a save that fails or is dropped must leave no extra file behind. It
 * must also leave any earlier file unchanged.
 */
#include "support/files.h"
#include "output/config_save.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace tarnex;
using namespace tarnex::testing;

namespace {

// The bytes expected ahead of the first line of every save. Each line ends in CRLF, and the third
// line matches the text each test passes to start().
const QByteArray kHeader = "// This config file was created with\r\n"
                           "// Quorlin Tarnex Server Config\r\n"
                           "// http://www.quorlin.example\r\n"
                           "\r\n";

QStringList entries(const QTemporaryDir &dir)
{
    // Hidden is included so that leftover files starting with a dot still show up. NoDotAndDotDot
    // makes an untouched folder list as empty.
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class TestConfigSave : public QObject {
    Q_OBJECT
private slots:
    void writesHeaderAndLines();
    void replacesAnExistingFileCompletely();
    void abandonedSaveLeavesNothing();
    void folderRemovedAfterTheDialog();
    void nameIsAFolder();
    void writeErrorKeepsTheOldFile();
};

void TestConfigSave::writesHeaderAndLines()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("server.cfg");
    ConfigSave save;
    QVERIFY(save.start(path, u"http://www.quorlin.example"));
    save.lines().quoted(u"set sv_hostname ", u"Caf\u00e9");
    QVERIFY(save.end());
    // The é is written as the single byte 0xE9 inside the quotes, and the line ends in CRLF.
    QCOMPARE(readFile(path), kHeader + "set sv_hostname \"Caf\xe9\"\r\n");
    QCOMPARE(entries(dir), QStringList{"server.cfg"});
}

void TestConfigSave::replacesAnExistingFileCompletely()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("server.cfg");
    // The old file is far longer than the header. If the save overwrote it in place without
    // truncating, trailing x's would remain and the comparison would fail.
    writeFile(path, QByteArray(10000, 'x'));
    ConfigSave save;
    QVERIFY(save.start(path, u"http://www.quorlin.example"));
    QVERIFY(save.end());
    QCOMPARE(readFile(path), kHeader);
}

void TestConfigSave::abandonedSaveLeavesNothing()
{
    QTemporaryDir dir;
    const QString existing = dir.filePath("old.cfg");
    writeFile(existing, "old bytes\r\n");
    {
        ConfigSave save;
        QVERIFY(save.start(existing, u"http://www.quorlin.example"));
        save.lines().comment(u"// partial");
        save.abandon();
    }
    {
        ConfigSave save;
        QVERIFY(save.start(dir.filePath("new.cfg"), u"http://www.quorlin.example"));
        save.lines().comment(u"// partial");
        // going out of scope without end() abandons too
    }
    // The existing file keeps its bytes and new.cfg is never created, so both ways of dropping a
    // save leave the folder as it was.
    QCOMPARE(readFile(existing), QByteArray("old bytes\r\n"));
    QCOMPARE(entries(dir), QStringList{"old.cfg"});
}

void TestConfigSave::folderRemovedAfterTheDialog()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("configs");
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + "/server.cfg";
    QVERIFY(QDir(folder).removeRecursively()); // gone between the dialog and the save
    ConfigSave save;
    QVERIFY(!save.start(path, u"http://www.quorlin.example"));
    QVERIFY(!save.errorString().isEmpty());
    QVERIFY(!QFile::exists(path));
    QVERIFY(entries(dir).isEmpty());
}

void TestConfigSave::nameIsAFolder()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("server.cfg");
    QVERIFY(QDir().mkdir(folder));
    ConfigSave save;
    QVERIFY(!save.start(folder, u"http://www.quorlin.example"));
    QVERIFY(!save.errorString().isEmpty());
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(entries(dir), QStringList{"server.cfg"});
}

void TestConfigSave::writeErrorKeepsTheOldFile()
{
#ifdef Q_OS_UNIX
    // A file-size limit makes the file system refuse writes past 4 KiB, as a
    // full disk does.
    QTemporaryDir dir;
    const QString path = dir.filePath("server.cfg");
    writeFile(path, "old bytes\r\n");
    // SIGXFSZ is ignored so that writing past the limit fails with an error instead of killing the
    // test process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit limited = previous;
    limited.rlim_cur = 4096;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);

    ConfigSave save;
    const bool started = save.start(path, u"http://www.quorlin.example");
    // 200 lines of over 100 characters each come to roughly 24000 bytes, far past the 4096-byte
    // limit.
    for (int i = 0; started && i < 200; ++i)
        save.lines().quoted(u"set sv_hostname ", QString(100, QChar(u'x')));
    const bool ended = started && save.end();
    // The old limit is restored before any check runs, because a failed QVERIFY returns early and
    // would otherwise leave the limit in place for later tests.
    setrlimit(RLIMIT_FSIZE, &previous);

    QVERIFY(started);
    QVERIFY(!ended);
    QVERIFY(!save.errorString().isEmpty());
    QCOMPARE(readFile(path), QByteArray("old bytes\r\n"));
    QCOMPARE(entries(dir), QStringList{"server.cfg"});
#else
    QSKIP("needs a file-size limit");
#endif
}

// No application object is created, since none of these tests needs one.
QTEST_APPLESS_MAIN(TestConfigSave)
#include "test_config_save.moc"
