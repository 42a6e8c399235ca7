#pragma once

// Files, names and file systems that a read or a save must survive: a full
// disk, a file-size limit, a bind mount, a pipe that no program writes, a
// link another user planted.

#include "core/engine/config_text.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#if defined(Q_OS_LINUX)
#include <sys/mount.h>
#endif

namespace tarnex::testing {

// A real file system of a few kilobytes (a tmpfs mounted for the test), to
// run out of room on. Mounting needs root, or at least the right to mount:
// without it the file system is not ready and `whyNot()` says why, for QSKIP.
class SmallFileSystem {
public:
    explicit SmallFileSystem(int kibibytes)
    {
#if defined(Q_OS_LINUX)
        if (!m_folder.isValid()) {
            m_whyNot = QStringLiteral("no temporary folder to mount on");
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k,mode=0755";
        if (::mount("tarnex-test", QFile::encodeName(m_folder.path()).constData(), "tmpfs", 0, options.constData()) != 0) {
            m_whyNot = QStringLiteral("cannot mount a small tmpfs here (%1); needs root or the right to mount")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_mounted = true;
#else
        Q_UNUSED(kibibytes);
        m_whyNot = QStringLiteral("mounting a small file system is done on Linux only");
#endif
    }

    ~SmallFileSystem()
    {
#if defined(Q_OS_LINUX)
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder.path()).constData(), MNT_DETACH);
#endif
    }

    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool isReady() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }
    QString filePath(const QString &name) const { return m_folder.filePath(name); }

    // Fills the file system with a file of its own until nothing more fits,
    // then gives back `leftBytes` of it (whole pages, as the file system
    // counts room). False when it could not be filled.
    bool fillLeaving(qsizetype leftBytes)
    {
#if defined(Q_OS_LINUX)
        const QByteArray filler = QFile::encodeName(filePath(QStringLiteral("filler")));
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const QByteArray page(4096, 'f');
        qsizetype written = 0;
        for (ssize_t n; (n = ::write(fd, page.constData(), size_t(page.size()))) > 0;)
            written += n;
        const bool full = errno == ENOSPC;
        const bool given = ::ftruncate(fd, written - leftBytes) == 0;
        return ::close(fd) == 0 && full && given && written >= leftBytes;
#else
        Q_UNUSED(leftBytes);
        return false;
#endif
    }

private:
    QTemporaryDir m_folder;
    bool m_mounted = false;
    QString m_whyNot;
};

// A file-size limit (`ulimit -f`) for as long as it lives, its signal
// ignored: each write past it fails (EFBIG), as a full disk refuses one.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes)
    {
#if defined(Q_OS_UNIX)
        std::signal(SIGXFSZ, SIG_IGN);
        if (::getrlimit(RLIMIT_FSIZE, &m_previous) != 0)
            return;
        rlimit limited = m_previous;
        limited.rlim_cur = rlim_t(bytes);
        m_set = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
#else
        Q_UNUSED(bytes);
#endif
    }

    ~FileSizeLimit()
    {
#if defined(Q_OS_UNIX)
        if (m_set)
            ::setrlimit(RLIMIT_FSIZE, &m_previous);
#endif
    }

    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isSet() const { return m_set; }

private:
#if defined(Q_OS_UNIX)
    rlimit m_previous{};
#endif
    bool m_set = false;
};

// A file bind-mounted onto another, as a container gets its config from the
// host: no rename can replace the mount point. Mounting needs root, or at
// least the right to mount: without it the mount is not ready and `whyNot()`
// says why, for QSKIP.
class BindMount {
public:
    BindMount(const QString &source, const QString &mountPoint)
        : m_mountPoint(QFile::encodeName(mountPoint))
    {
#if defined(Q_OS_LINUX)
        if (::mount(QFile::encodeName(source).constData(), m_mountPoint.constData(), nullptr, MS_BIND, nullptr) != 0) {
            m_whyNot = QStringLiteral("cannot bind-mount a file here (%1); needs root or the right to mount")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_mounted = true;
#else
        Q_UNUSED(source);
        m_whyNot = QStringLiteral("bind mounts are made on Linux only");
#endif
    }

    ~BindMount()
    {
#if defined(Q_OS_LINUX)
        if (m_mounted)
            ::umount2(m_mountPoint.constData(), MNT_DETACH);
#endif
    }

    BindMount(const BindMount &) = delete;
    BindMount &operator=(const BindMount &) = delete;

    bool isReady() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }

private:
    QByteArray m_mountPoint;
    bool m_mounted = false;
    QString m_whyNot;
};

// A named pipe (FIFO) for the tests of names that are no regular file. A
// program that opens one to read waits for a writer; so that a test of a
// program that waits fails instead of hanging, the pipe is opened for writing
// and closed again (an empty input) once `patience` has passed, for as long
// as it exists.
class NamedPipe {
public:
    explicit NamedPipe(const QString &path, std::chrono::milliseconds patience = std::chrono::seconds(5))
        : m_path(QFile::encodeName(path))
    {
#if defined(Q_OS_UNIX)
        if (::mkfifo(m_path.constData(), 0644) != 0)
            return;
        m_made = true;
        m_unblocker = std::thread([this, patience] {
            const auto start = std::chrono::steady_clock::now();
            while (!m_gone) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                if (std::chrono::steady_clock::now() - start < patience)
                    continue;
                const int writer = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (writer >= 0)
                    ::close(writer);
            }
        });
#else
        Q_UNUSED(patience);
#endif
    }

    ~NamedPipe()
    {
        m_gone = true;
        if (m_unblocker.joinable())
            m_unblocker.join();
#if defined(Q_OS_UNIX)
        if (m_made)
            ::unlink(m_path.constData());
#endif
    }

    NamedPipe(const NamedPipe &) = delete;
    NamedPipe &operator=(const NamedPipe &) = delete;

    bool isReady() const { return m_made; }

private:
    QByteArray m_path;
    bool m_made = false;
    std::atomic<bool> m_gone{false};
    std::thread m_unblocker;
};

// A link "shared/server.cfg" in `dir`, aiming at "victim.cfg" beside the
// folder, which holds `victimBytes`. The link belongs to `linkOwner`; the
// folder to `folderOwner` (by default the caller) with `folderMode` (by
// default sticky and open to every user, as /tmp is). Files of other users
// are made by root alone: elsewhere `made` may be false.
struct PlantedLink {
    bool made = false;
    QString victim;
    QString link;
};

inline PlantedLink plantLink(const QTemporaryDir &dir, const QByteArray &victimBytes, uint linkOwner = 4321,
                             uint folderOwner = ~0u, uint folderMode = 01777)
{
    PlantedLink planted;
    planted.victim = dir.filePath(QStringLiteral("victim.cfg"));
    const QString shared = dir.filePath(QStringLiteral("shared"));
    planted.link = shared + QStringLiteral("/server.cfg");
#if defined(Q_OS_UNIX)
    QFile victim(planted.victim);
    const QByteArray link = QFile::encodeName(planted.link);
    const QByteArray folder = QFile::encodeName(shared);
    planted.made = victim.open(QIODevice::WriteOnly) && victim.write(victimBytes) == victimBytes.size()
        && victim.flush() && ::mkdir(folder.constData(), 0755) == 0
        && ::symlink(QFile::encodeName(planted.victim).constData(), link.constData()) == 0
        && ::lchown(link.constData(), linkOwner, linkOwner) == 0
        && (folderOwner == ~0u || ::chown(folder.constData(), folderOwner, folderOwner) == 0)
        && ::chmod(folder.constData(), mode_t(folderMode)) == 0;
#else
    Q_UNUSED(victimBytes);
    Q_UNUSED(linkOwner);
    Q_UNUSED(folderOwner);
    Q_UNUSED(folderMode);
#endif
    return planted;
}

// A config of one line: a command repeated (with no line end) to at least
// `bytes` bytes. Every command of it costs the reader something, so a cost
// that grows with the line as well shows up as a square of its length.
inline QByteArray oneLineOf(const QByteArray &command, qsizetype bytes)
{
    QByteArray line;
    line.reserve(bytes + command.size());
    while (line.size() < bytes)
        line += command;
    return line;
}

// A row for each config of one line of thousands of commands that no
// setting of either title holds, in a column "bytes": 64 KiB of each, and
// the largest config there may be of the smallest such command.
inline void addLongLineRows()
{
    constexpr qsizetype kLong = 64 * 1024;
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("64 KiB of x;") << oneLineOf("x;", kLong);
    QTest::newRow("64 KiB of other commands") << oneLineOf("exec a.cfg;wait;vstr b;echo \"c d\";", kLong);
    QTest::newRow("64 KiB of unknown settings") << oneLineOf("set sv_fps 20;seta cl_x \"1\";", kLong);
    QTest::newRow("1 MiB of x;") << oneLineOf("x;", kMaxConfigFileBytes);
}

} // namespace tarnex::testing
