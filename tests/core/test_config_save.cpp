#include "support/core/config_files.h"
#include "support/core/files.h"
#include "support/core/hostile_files.h"
#include "core/engine/config_lines.h"
#include "core/document/config_save.h"
#include "core/titles/title.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#if defined(Q_OS_LINUX)
#include <sys/sysmacros.h>
#endif
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace tarnex;
using namespace tarnex::testing;

namespace {

const QByteArray kHeader = "// This config file was created with\r\n"
                           "// Quorlin Tarnex Server Config\r\n"
                           "// http://www.quorlin.example\r\n"
                           "\r\n";

QByteArray fileOf(const std::function<void(ConfigLines &)> &body)
{
    QByteArray bytes;
    ConfigLines lines(bytes);
    writeHeader(lines, u"http://www.quorlin.example");
    body(lines);
    return bytes;
}

// The bytes of a title's config from its defaults.
QByteArray defaultConfig(const Title &title)
{
    SettingsMap settings = defaultSettings(title);
    RememberedValues remembered;
    return savedBytes(title, settings, remembered);
}

#ifdef Q_OS_UNIX
// Saves in a child process that runs as the given user (giving up root's
// rights when it has them), as a user the folder's and file's rights bind;
// nothing when the child could not become that user.
std::optional<SaveResult> saveAsUser(uid_t user, gid_t group, const QString &path, const QByteArray &bytes)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        if (geteuid() == 0 && (setgid(group) != 0 || setuid(user) != 0))
            _exit(3);
        const SaveResult saved = saveBytes(path, bytes);
        const QByteArray told = saved.problem.toUtf8() + '\0' + saved.warning.toUtf8();
        [[maybe_unused]] const auto written = write(pipeEnds[1], told.constData(), size_t(told.size()));
        _exit(saved.saved ? 0 : 1);
    }
    close(pipeEnds[1]);
    QByteArray told;
    char buffer[256];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        told.append(buffer, n);
    close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || (WIFEXITED(status) && WEXITSTATUS(status) == 3))
        return std::nullopt;
    SaveResult saved;
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return saved; // ended by a signal, or by a failure of its own: neither saved nor told why
    saved.saved = WEXITSTATUS(status) == 0;
    saved.problem = QString::fromUtf8(told.left(told.indexOf('\0')));
    saved.warning = QString::fromUtf8(told.mid(told.indexOf('\0') + 1));
    return saved;
}
#endif

} // namespace

class TestConfigSave : public QObject {
    Q_OBJECT
private slots:
    void writesTheBytes();
    void replacesAnExistingFileCompletely();
    void savesATitlesConfig_data();
    void savesATitlesConfig();
    void failedRateLeavesTheOldFile();
    void folderRemovedAfterTheDialog();
    void nameIsAFolder();
    void refusesWhatIsNoRegularFile_data();
    void refusesWhatIsNoRegularFile();
    void fullFileSystemKeepsTheOldFile_data();
    void fullFileSystemKeepsTheOldFile();
    void writeErrorKeepsTheOldFile_data();
    void writeErrorKeepsTheOldFile();
    void neverWritesStraightIntoTheOldFile();
    void keepsOwnerGroupAndMode_data();
    void keepsOwnerGroupAndMode();
    void ownerThatCannotBeKeptIsTold();
    void newFileIsForItsOwnerOnly_data();
    void newFileIsForItsOwnerOnly();
    void otherNamesOfTheFileAreTold();
    void followsLinksAsTheSystemWould_data();
    void followsLinksAsTheSystemWould();
};

void TestConfigSave::writesTheBytes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("server.cfg");
    const QByteArray bytes = fileOf([](ConfigLines &lines) { lines.quoted(u"set sv_hostname ", u"Caf\u00e9"); });
    const SaveResult saved = saveBytes(path, bytes);
    QVERIFY2(saved.saved, qPrintable(saved.problem));
    QCOMPARE(readFile(path), kHeader + "set sv_hostname \"Caf\xe9\"\r\n");
    QCOMPARE(entriesOf(dir), QStringList{"server.cfg"});
}

void TestConfigSave::replacesAnExistingFileCompletely()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("server.cfg");
    writeFile(path, QByteArray(10000, 'x'));
    QVERIFY(saveBytes(path, kHeader).saved);
    QCOMPARE(readFile(path), kHeader);
}

void TestConfigSave::savesATitlesConfig_data()
{
    QTest::addColumn<int>("title");
    QTest::newRow("first title") << 1;
    QTest::newRow("second title") << 2;
}

void TestConfigSave::savesATitlesConfig()
{
    QFETCH(int, title);
    const Title &chosen = *titleById(title);
    SettingsMap settings = defaultSettings(chosen);
    RememberedValues remembered;
    QTemporaryDir dir;
    const QString path = dir.filePath("server.cfg");
    const SaveResult saved = saveConfig(path, chosen, settings, remembered);
    QVERIFY2(saved.saved, qPrintable(saved.problem));
    RememberedValues again;
    const QByteArray expected = configBytes(chosen.config, settings, again);
    QCOMPARE(readFile(path), expected);
    QCOMPARE(expected.count("\r\n"), fixture(chosen, "defaults.cfg").count("\r\n"));
    QCOMPARE(expected.count("\r\n"), chosen.config.lineCount);
}

void TestConfigSave::failedRateLeavesTheOldFile()
{
    SettingsMap settings = defaultSettings(secondTitle());
    settings.setChecked("Check23", true);
    settings.setText("Text8", "lots");
    RememberedValues remembered;
    QTemporaryDir dir;
    const QString path = dir.filePath("server.cfg");
    writeFile(path, "old bytes\r\n");
    const SaveResult saved = saveConfig(path, secondTitle(), settings, remembered);
    QVERIFY(!saved.saved);
    QVERIFY2(saved.problem.contains("Upstream Bandwidth:"), qPrintable(saved.problem));
    QCOMPARE(readFile(path), QByteArray("old bytes\r\n"));
    QCOMPARE(entriesOf(dir), QStringList{"server.cfg"});
}

void TestConfigSave::folderRemovedAfterTheDialog()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("configs");
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + "/server.cfg";
    QVERIFY(QDir(folder).removeRecursively()); // gone between the dialog and the save
    const SaveResult saved = saveBytes(path, kHeader);
    QVERIFY(!saved.saved);
    QVERIFY(!saved.problem.isEmpty());
    QVERIFY(!QFile::exists(path));
    QVERIFY(entriesOf(dir).isEmpty());
}

void TestConfigSave::nameIsAFolder()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("server.cfg");
    QVERIFY(QDir().mkdir(folder));
    const SaveResult saved = saveBytes(folder, kHeader);
    QVERIFY(!saved.saved);
    QVERIFY(!saved.problem.isEmpty());
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(entriesOf(dir), QStringList{"server.cfg"});
}

void TestConfigSave::refusesWhatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << "pipe (FIFO)";
    QTest::newRow("device") << "device";
}

void TestConfigSave::refusesWhatIsNoRegularFile()
{
#ifdef Q_OS_UNIX
    // Saved to, a pipe or a device would be replaced by a regular file of the
    // same name: it stays what it is.
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath("server.cfg");
    std::optional<NamedPipe> pipe;
    if (kind == "device") {
        // The null device's numbers, under a name of the test's own.
        if (mknod(qPrintable(path), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP("cannot make a device node here (needs root)");
    } else {
        pipe.emplace(path);
        QVERIFY(pipe->isReady());
    }
    struct stat before {};
    QCOMPARE(lstat(qPrintable(path), &before), 0);
    const SaveResult saved = saveBytes(path, kHeader);

    QVERIFY(!saved.saved);
    QVERIFY2(saved.problem.contains("The name is a " + kind + ", not a regular file."), qPrintable(saved.problem));
    struct stat after {};
    QCOMPARE(lstat(qPrintable(path), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"server.cfg"});
#else
    QSKIP("pipes and devices are Unix names");
#endif
}

void TestConfigSave::fullFileSystemKeepsTheOldFile_data()
{
    QTest::addColumn<qsizetype>("room");
    QTest::newRow("no room at all") << qsizetype(0);
    QTest::newRow("room for one page of the file") << qsizetype(4096);
}

void TestConfigSave::fullFileSystemKeepsTheOldFile()
{
    // A whole second-title config (a few kilobytes) onto a real
    // file system that has no room for it: the old config keeps every byte.
    QFETCH(qsizetype, room);
    SmallFileSystem disk(64);
    if (!disk.isReady())
        QSKIP(qPrintable(disk.whyNot()));
    const QString path = disk.filePath("server.cfg");
    const QByteArray old = fixture(firstTitle(), "defaults.cfg");
    writeFile(path, old);
    QVERIFY(disk.fillLeaving(room));
    SettingsMap settings = defaultSettings(secondTitle());
    RememberedValues remembered;
    const SaveResult saved = saveConfig(path, secondTitle(), settings, remembered);

    QVERIFY(!saved.saved);
    QVERIFY2(saved.problem.contains("no room"), qPrintable(saved.problem));
    QCOMPARE(readFile(path), old);
    QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"filler", "server.cfg"}));
}

void TestConfigSave::writeErrorKeepsTheOldFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("limit");
    QTest::newRow("a whole config past 1 KiB") << defaultConfig(secondTitle()) << 1024;
    QTest::newRow("20 KB past 4 KiB") << fileOf([](ConfigLines &lines) {
        for (int i = 0; i < 200; ++i)
            lines.quoted(u"set sv_hostname ", QString(100, QChar(u'x')));
    }) << 4096;
}

void TestConfigSave::writeErrorKeepsTheOldFile()
{
#ifdef Q_OS_UNIX
    // A file-size limit makes the file system refuse writes past it, as a
    // full disk does; with its signal ignored, each write past it fails.
    QFETCH(QByteArray, bytes);
    QFETCH(int, limit);
    QTemporaryDir dir;
    const QString path = dir.filePath("server.cfg");
    writeFile(path, "old bytes\r\n");
    SaveResult saved;
    {
        const FileSizeLimit limited(limit);
        QVERIFY(limited.isSet());
        saved = saveBytes(path, bytes);
    }

    QVERIFY(!saved.saved);
    QVERIFY2(saved.problem.contains("size limit"), qPrintable(saved.problem));
    QCOMPARE(readFile(path), QByteArray("old bytes\r\n"));
    QCOMPARE(entriesOf(dir), QStringList{"server.cfg"});
#else
    QSKIP("needs a file-size limit");
#endif
}

void TestConfigSave::neverWritesStraightIntoTheOldFile()
{
#ifdef Q_OS_UNIX
    // A folder where no new file can be made, holding a config its owner may
    // still write: the save must fail rather than overwrite the old file in
    // place. Root ignores the folder's rights, so the save runs in a child
    // process that has given up root for the "nobody" user.
    if (geteuid() != 0 && access("/", W_OK) == 0)
        QSKIP("runs as a user whose rights a folder cannot limit");
    QTemporaryDir dir;
    const QString folder = dir.filePath("locked");
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + "/server.cfg";
    writeFile(path, "old bytes\r\n");
    const uid_t user = geteuid() == 0 ? 65534 : geteuid();
    const gid_t group = geteuid() == 0 ? 65534 : getegid();
    QCOMPARE(chown(qPrintable(dir.path()), user, group), 0);
    QCOMPARE(chmod(qPrintable(dir.path()), 0755), 0);
    QCOMPARE(chown(qPrintable(folder), user, group), 0);
    QCOMPARE(chown(qPrintable(path), user, group), 0);
    QCOMPARE(chmod(qPrintable(path), 0644), 0);
    QCOMPARE(chmod(qPrintable(folder), 0555), 0); // no new file in here

    const std::optional<SaveResult> saved = saveAsUser(user, group, path, kHeader);
    chmod(qPrintable(folder), 0755);
    if (!saved)
        QSKIP("could not give up root's rights");
    QVERIFY(!saved->saved);
    QVERIFY(!saved->problem.isEmpty());
    QCOMPARE(readFile(path), QByteArray("old bytes\r\n"));
#else
    QSKIP("needs Unix file rights");
#endif
}

void TestConfigSave::keepsOwnerGroupAndMode_data()
{
#ifdef Q_OS_UNIX
    QTest::addColumn<uint>("owner");
    QTest::addColumn<uint>("group");
    QTest::addColumn<uint>("mode");
    const uint self = uint(geteuid());
    QTest::newRow("another owner, for its owner only") << 4321u << 4322u << 0600u;
    QTest::newRow("another owner, read by its group") << 4321u << 4322u << 0640u;
    QTest::newRow("own file, read by all") << self << uint(getegid()) << 0644u;
    QTest::newRow("own file, for its owner only") << self << uint(getegid()) << 0600u;
    QTest::newRow("own file, read by the server's group") << self << 4322u << 0640u;
#endif
}

void TestConfigSave::keepsOwnerGroupAndMode()
{
#ifdef Q_OS_UNIX
    // A config that root saves for the server's user stays that user's.
    QFETCH(uint, owner);
    QFETCH(uint, group);
    QFETCH(uint, mode);
    if (geteuid() != 0 && (owner != uint(geteuid()) || group != uint(getegid())))
        QSKIP("only root gives a file to another user or group");
    QTemporaryDir dir;
    const QString path = dir.filePath("server.cfg");
    writeFile(path, "old bytes\r\n");
    QCOMPARE(chown(qPrintable(path), owner, group), 0);
    QCOMPARE(chmod(qPrintable(path), mode), 0);
    const SaveResult saved = saveBytes(path, kHeader);
    QVERIFY2(saved.saved, qPrintable(saved.problem));
    QVERIFY2(saved.warning.isEmpty(), qPrintable(saved.warning));
    struct stat after {};
    QCOMPARE(stat(qPrintable(path), &after), 0);
    QCOMPARE(uint(after.st_uid), owner);
    QCOMPARE(uint(after.st_gid), group);
    QCOMPARE(uint(after.st_mode & 07777), mode);
    QCOMPARE(readFile(path), kHeader);
#else
    QSKIP("owners and modes are Unix matters");
#endif
}

void TestConfigSave::ownerThatCannotBeKeptIsTold()
{
#ifdef Q_OS_UNIX
    // Another user's config in a folder where the saver may make files: the
    // new file can only be the saver's, and the save says so.
    if (geteuid() != 0)
        QSKIP("needs root to make the other user's file");
    QTemporaryDir dir;
    const QString folder = dir.filePath("shared");
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + "/server.cfg";
    writeFile(path, "old bytes\r\n");
    QCOMPARE(chmod(qPrintable(dir.path()), 0755), 0);
    QCOMPARE(chown(qPrintable(folder), 65534, 65534), 0);
    QCOMPARE(chown(qPrintable(path), 4321, 4321), 0);
    QCOMPARE(chmod(qPrintable(path), 0666), 0);
    const std::optional<SaveResult> saved = saveAsUser(65534, 65534, path, kHeader);
    if (!saved)
        QSKIP("could not give up root's rights");
    QVERIFY2(saved->saved, qPrintable(saved->problem));
    QCOMPARE(saved->warning, "The file's owner and group could not be kept (Operation not permitted): it now "
                             "belongs to the user who saved it.");
    struct stat after {};
    QCOMPARE(stat(qPrintable(path), &after), 0);
    QCOMPARE(after.st_uid, uid_t(65534));
    QCOMPARE(after.st_mode & 07777, mode_t(0666));
    QCOMPARE(readFile(path), kHeader);
#else
    QSKIP("owners are a Unix matter");
#endif
}

void TestConfigSave::newFileIsForItsOwnerOnly_data()
{
    QTest::addColumn<uint>("mask");
    QTest::newRow("umask 022") << 022u;
    QTest::newRow("umask 000") << 0u;
    QTest::newRow("umask 077") << 077u;
}

void TestConfigSave::newFileIsForItsOwnerOnly()
{
#ifdef Q_OS_UNIX
    // Every config holds the rcon password.
    QFETCH(uint, mask);
    QTemporaryDir dir;
    const QString path = dir.filePath("server.cfg");
    const mode_t previous = umask(mode_t(mask));
    const SaveResult saved = saveBytes(path, kHeader);
    umask(previous);
    QVERIFY2(saved.saved, qPrintable(saved.problem));
    struct stat made {};
    QCOMPARE(stat(qPrintable(path), &made), 0);
    QCOMPARE(uint(made.st_mode & 07777), 0600u);
#else
    QSKIP("modes are a Unix matter");
#endif
}

void TestConfigSave::otherNamesOfTheFileAreTold()
{
#ifdef Q_OS_UNIX
    // The file is replaced, never written in place: a hard link to it keeps
    // the old bytes, and the save says so.
    QTemporaryDir dir;
    const QString path = dir.filePath("server.cfg");
    const QString other = dir.filePath("backup.cfg");
    writeFile(path, "old bytes\r\n");
    QCOMPARE(link(qPrintable(path), qPrintable(other)), 0);
    const SaveResult saved = saveBytes(path, kHeader);
    QVERIFY2(saved.saved, qPrintable(saved.problem));
    QVERIFY2(saved.warning.contains("another name (a hard link)"), qPrintable(saved.warning));
    QCOMPARE(readFile(path), kHeader);
    QCOMPARE(readFile(other), QByteArray("old bytes\r\n"));
#else
    QSKIP("hard links are made here on Unix only");
#endif
}

void TestConfigSave::followsLinksAsTheSystemWould_data()
{
#ifdef Q_OS_UNIX
    // Who owns the link and the folder it is in, and whether that folder is
    // sticky and open to every user, as /tmp is.
    QTest::addColumn<uint>("linkOwner");
    QTest::addColumn<uint>("folderOwner");
    QTest::addColumn<uint>("folderMode");
    QTest::addColumn<bool>("followed");
    QTest::addColumn<bool>("behindOwnLink"); // the save names a link of the saver's that leads to it
    const uint self = uint(geteuid());
    QTest::newRow("another user's link in a shared folder") << 4321u << self << 01777u << false << false;
    QTest::newRow("another user's link in a shared folder, behind an own link")
        << 4321u << self << 01777u << false << true;
    QTest::newRow("own link in a shared folder, behind an own link") << self << 4322u << 01777u << true << true;
    QTest::newRow("another user's link in a shared folder of a third") << 4321u << 4322u << 01777u << false << false;
    QTest::newRow("own link in a shared folder") << self << 4322u << 01777u << true << false;
    QTest::newRow("the folder owner's link in a shared folder") << 4321u << 4321u << 01777u << true << false;
    QTest::newRow("another user's link in a folder open to all, not sticky") << 4321u << self << 0777u << true << false;
    QTest::newRow("another user's link in a sticky folder of its owner's") << 4321u << self << 01755u << true << false;
#endif
}

void TestConfigSave::followsLinksAsTheSystemWould()
{
#ifdef Q_OS_UNIX
    // A link planted in /tmp by another user, pointing at a file the saver
    // may write, must not turn the save into a write of that file.
    QFETCH(uint, linkOwner);
    QFETCH(uint, folderOwner);
    QFETCH(uint, folderMode);
    QFETCH(bool, followed);
    QFETCH(bool, behindOwnLink);
    QTemporaryDir dir;
    const PlantedLink planted = plantLink(dir, "the victim's bytes\r\n", linkOwner, folderOwner, folderMode);
    if (!planted.made)
        QSKIP("links and folders of other users are made by root");
    // The rule holds for every link of a chain, not for the first alone.
    const QString named = behindOwnLink ? dir.filePath("own.cfg") : planted.link;
    if (behindOwnLink)
        QCOMPARE(symlink(qPrintable(planted.link), qPrintable(named)), 0);
    const SaveResult saved = saveBytes(named, kHeader);
    QCOMPARE(saved.saved, followed);
    QCOMPARE(readFile(planted.victim), followed ? kHeader : QByteArray("the victim's bytes\r\n"));
    QVERIFY(QFileInfo(planted.link).isSymLink());
    if (!followed)
        QVERIFY2(saved.problem.contains("a link that another user made in a shared folder"), qPrintable(saved.problem));
#else
    QSKIP("links of other users are a Unix matter");
#endif
}

QTEST_APPLESS_MAIN(TestConfigSave)
#include "test_config_save.moc"
