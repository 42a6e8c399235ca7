#include "core/document/config_file_lock.h"

#include "core/engine/config_text.h"
#include "core/system/file_names.h"

#include <algorithm>
#include <thread>

#ifdef Q_OS_UNIX
#include "core/system/unix_files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFile>
#endif

namespace tarnex {
namespace {

// More than any config that a save writes: an edited config of the largest
// size read, with lines added. A larger file is no config, and is not read.
constexpr qint64 kMostLockedBytes = 2 * kMaxConfigFileBytes;

} // namespace

ConfigFileLock::ConfigFileLock(const QString &path)
    : m_path(fileNameToBytes(path))
{
}

#ifdef Q_OS_UNIX

namespace {

// Opens a regular file to lock it: to read where the user may, else to write
// (which changes nothing of it); -1 when it is no regular file or may be
// neither read nor written.
int openToLock(const QByteArray &path)
{
    constexpr int kFlags = O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    int file = ::open(path.constData(), O_RDONLY | kFlags);
    if (file < 0 && errno == EACCES)
        file = ::open(path.constData(), O_WRONLY | kFlags);
    struct stat opened {};
    if (file >= 0 && (::fstat(file, &opened) != 0 || !S_ISREG(opened.st_mode))) {
        ::close(file);
        return -1;
    }
    return file;
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

ConfigFileLock::~ConfigFileLock()
{
    if (m_file >= 0)
        ::close(m_file); // and the lock with it
}

bool ConfigFileLock::lock(std::chrono::milliseconds patience)
{
    using Clock = std::chrono::steady_clock;
    if (m_file >= 0 || ownDescriptorNamed(fileNameFromBytes(m_path)) >= 0)
        return true;
    const Clock::time_point deadline = Clock::now() + patience;
    std::chrono::milliseconds pause{1};
    // Each round that finds a new file in place follows a save that ended.
    for (int round = 0; round < 10000 && (round == 0 || Clock::now() < deadline); ++round) {
        struct stat named {};
        if (::stat(m_path.constData(), &named) != 0 || !S_ISREG(named.st_mode))
            return true;
        const int file = openToLock(m_path);
        if (file < 0)
            return true;
        while (::flock(file, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            const Clock::time_point now = Clock::now();
            if (error == EINTR)
                continue;
            if (error != EWOULDBLOCK || now >= deadline) {
                ::close(file);
                if (error != EWOULDBLOCK)
                    return true; // a file system without locks: nothing to wait for
                m_problem = QStringLiteral("Another program has been saving the file for more than %1 seconds (it "
                                           "holds the file's lock); nothing was saved. Try again once it is done.")
                                .arg(QString::number(double(patience.count()) / 1000, 'g', 3));
                return false;
            }
            std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
            pause = std::min(pause * 2, std::chrono::milliseconds(50));
        }
        m_file = file;
        if (namesTheLockedFile())
            return true;
        ::close(m_file);
        m_file = -1;
    }
    m_problem = QStringLiteral("The file was replaced again and again while this save waited for it; nothing was "
                               "saved.");
    return false;
}

bool ConfigFileLock::namesTheLockedFile() const
{
    if (m_file < 0)
        return true;
    struct stat named {};
    struct stat locked {};
    return ::stat(m_path.constData(), &named) == 0 && ::fstat(m_file, &locked) == 0 && sameFile(named, locked);
}

bool ConfigFileLock::holds(const QByteArray &bytes) const
{
    QByteArray held;
    if (m_file >= 0)
        return unix_files::readAll(m_file, held) && held == bytes;
    // Nothing was locked: a name that stands for no file, or for one that
    // could not be locked.
    if (ownDescriptorNamed(fileNameFromBytes(m_path)) >= 0)
        return true;
    const int file = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (file < 0)
        return errno == ENOENT;
    struct stat facts {};
    const bool same = ::fstat(file, &facts) == 0
        && (!S_ISREG(facts.st_mode) || (unix_files::readAll(file, held) && held == bytes));
    ::close(file);
    return same;
}

std::optional<QByteArray> ConfigFileLock::lockedBytes() const
{
    struct stat facts {};
    QByteArray bytes;
    if (m_file < 0 || ::fstat(m_file, &facts) != 0 || facts.st_size > kMostLockedBytes
        || !unix_files::readAll(m_file, bytes))
        return std::nullopt;
    return bytes;
}

#else

ConfigFileLock::~ConfigFileLock() = default;

bool ConfigFileLock::lock(std::chrono::milliseconds)
{
    return true;
}

bool ConfigFileLock::namesTheLockedFile() const
{
    return true;
}

bool ConfigFileLock::holds(const QByteArray &bytes) const
{
    QFile file(fileNameFromBytes(m_path));
    if (!file.exists())
        return true;
    return file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
}

std::optional<QByteArray> ConfigFileLock::lockedBytes() const
{
    QFile file(fileNameFromBytes(m_path));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMostLockedBytes)
        return std::nullopt;
    return file.readAll();
}

#endif

} // namespace tarnex
