#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#if defined(Q_OS_LINUX)
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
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

} // namespace tarnex::testing
