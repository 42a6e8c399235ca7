/*
 * Wraps the Unix calls that a save needs so that each failure comes back as false with errno set.
 * Whole writes and reads retry on EINTR and carry on after short transfers, and the sync treats
 * EINVAL as success. Paths are split as bytes. writeProblem and systemWords turn an errno into a
 * message, and addSentence joins such messages.
 */
#include "core/system/unix_files.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace tarnex::unix_files {

QString systemWords(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString writeProblem(int error)
{
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("There is no room left on the disk for the file (%1).").arg(systemWords(error));
    case EFBIG:
        return QStringLiteral("The file would pass the size limit set for this program (%1).").arg(systemWords(error));
    default:
        return QStringLiteral("The file could not be written: %1.").arg(systemWords(error));
    }
}

bool writeAll(int file, const QByteArray &bytes, off_t offset)
{
    const char *data = bytes.constData();
    for (qsizetype left = bytes.size(); left > 0;) {
        const ssize_t written = offset < 0 ? ::write(file, data, size_t(left)) : ::pwrite(file, data, size_t(left), offset);
        if (written < 0 && errno == EINTR)
            continue;
        // A write that takes no bytes would repeat without end, so it fails with EIO in place of
        // looping.
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        data += written;
        left -= written;
        if (offset >= 0)
            offset += written;
    }
    return true;
}

bool readAll(int file, QByteArray &bytes, off_t offset)
{
    bytes.clear();
    // The 64 KiB buffer lives on the stack and is refilled until pread reports end of file with 0.
    // On a failure, bytes keeps what was read so far.
    char buffer[65536];
    for (;;) {
        const ssize_t read = ::pread(file, buffer, sizeof buffer, offset);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return false;
        if (read == 0)
            return true;
        bytes.append(buffer, read);
        offset += read;
    }
}

bool syncToDisk(int file)
{
    return ::fsync(file) == 0 || errno == EINVAL;
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    // "a" gives ".", "/a" gives "/", and "/x/a" gives "/x".
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray &path)
{
    // With no slash, lastIndexOf gives -1, so mid(0) returns the whole path.
    return path.mid(path.lastIndexOf('/') + 1);
}

bool linkTarget(const QByteArray &link, off_t sizeHint, QByteArray &target)
{
    // The buffer is one byte longer than the hint, or than 4096 without one. For a hint of 10 the
    // buffer is 11 bytes, so a readlink that fills all 11 shows the target was cut off.
    target = QByteArray(qsizetype(sizeHint > 0 ? sizeHint : 4096) + 1, '\0');
    const ssize_t length = ::readlink(link.constData(), target.data(), size_t(target.size()));
    if (length < 0)
        return false;
    if (length == target.size()) {
        errno = ENAMETOOLONG;
        return false;
    }
    target.truncate(length);
    // A relative target "b" of the link "/x/a" becomes "/x/b".
    if (!target.startsWith('/'))
        target = folderOf(link) + '/' + target;
    return true;
}

void addSentence(QString &text, const QString &sentence)
{
    if (sentence.isEmpty())
        return;
    if (!text.isEmpty())
        text += u' ';
    text += sentence;
}

} // namespace tarnex::unix_files
