/*
 * Writes new bytes into an existing regular file through its own descriptor instead of replacing
 * it, keeping the old bytes until the new ones are read back. writeInPlace opens and reads the
 * file and has copyOldBytes keep the old bytes, beside the file or in the temporary folder. It
 * then calls putBytes with the new bytes and, when that fails, again with the old ones. The copy
 * is removed whenever the file ends up holding either whole set of bytes.
 */
#include "core/system/in_place_write.h"

#include "core/system/file_names.h"
#include "core/system/temporary_copies.h"
#include "core/system/unix_files.h"

#include <QDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnex {
namespace {

using unix_files::systemWords;

// Closes a descriptor when it goes.
struct Closing {
    int file;
    ~Closing()
    {
        // A failed open leaves -1, which is not closed.
        if (file >= 0)
            ::close(file);
    }
};

// Puts bytes in place of the file's: written from the start, the file cut to
// their length, synced, and read back. False with errno set.
bool putBytes(int file, const QByteArray &bytes)
{
    // Without the truncate, a shorter config would keep the old tail: 100 new bytes over 150 old
    // would leave 50 old bytes after them.
    if (!unix_files::writeAll(file, bytes, 0) || ::ftruncate(file, off_t(bytes.size())) != 0
        || !unix_files::syncToDisk(file))
        return false;
    QByteArray back;
    if (!unix_files::readAll(file, back))
        return false;
    // The bytes read back must equal the new ones exactly; a mismatch sets EIO so the caller's
    // message has a reason.
    if (back != bytes) {
        errno = EIO;
        return false;
    }
    return true;
}

// A copy of the old bytes, synced, in the folder `at` (a descriptor, or
// AT_FDCWD with the folder in `prefix`); its path, or empty with errno set.
QByteArray copyOldBytes(int at, const QByteArray &prefix, const QByteArray &name, const QByteArray &old)
{
    int copy = -1;
    QByteArray taken;
    const bool made = takeCopyName(name, CopyKind::Old, taken, [&](const QByteArray &candidate) {
        // O_EXCL makes a taken name fail with EEXIST, which takeCopyName answers with another
        // name; O_NOFOLLOW refuses a link under that name; 0600 keeps the old config readable only
        // by its owner.
        copy = ::openat(at, (prefix + candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        0600);
        return copy >= 0;
    });
    if (!made)
        return {};
    const bool kept = unix_files::writeAll(copy, old) && unix_files::syncToDisk(copy);
    // Saved before close and unlinkat, which can change errno, so the caller reports why the copy
    // failed.
    const int error = errno;
    ::close(copy);
    if (kept)
        return prefix + taken;
    ::unlinkat(at, (prefix + taken).constData(), 0);
    errno = error;
    return {};
}

} // namespace

bool writeInPlace(int folder, const QByteArray &folderPath, const QByteArray &name, const QByteArray &bytes,
                  QString &problem)
{
    // O_NONBLOCK keeps the open from waiting on a pipe, and O_NOFOLLOW refuses a link as the
    // file's own name.
    const Closing file{::openat(folder, name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    struct stat facts {};
    if (file.file < 0 || ::fstat(file.file, &facts) != 0) {
        problem = QStringLiteral("The file cannot be opened to be written in place: %1.").arg(systemWords(errno));
        return false;
    }
    QByteArray old;
    // A file that is not regular is refused with EINVAL as its reason, since errno says nothing
    // about it.
    if (!S_ISREG(facts.st_mode) || !unix_files::readAll(file.file, old)) {
        problem = QStringLiteral("The file cannot be read before it is written in place: %1.")
                      .arg(systemWords(S_ISREG(facts.st_mode) ? errno : EINVAL));
        return false;
    }
    // Beside the file, where the admin looks first; else in the temporary
    // folder.
    QByteArray copy = copyOldBytes(folder, QByteArray(), name, old);
    if (copy.isEmpty())
        copy = copyOldBytes(AT_FDCWD, fileNameToBytes(QDir::tempPath()) + '/', name, old);
    else
        copy = folderPath + '/' + copy;
    if (copy.isEmpty()) {
        problem = QStringLiteral("No copy of the old bytes can be made, beside the file or in the temporary folder "
                                 "(%1), so it is not written in place; nothing was saved.")
                      .arg(systemWords(errno));
        return false;
    }
    const bool written = putBytes(file.file, bytes);
    // Saved because writing the old bytes back can change errno, and the message must name the
    // first failure.
    const int error = errno;
    // The old bytes are written back only when the new ones failed; either way the file then holds
    // one whole proven set, so the copy goes.
    if (written || putBytes(file.file, old)) {
        ::unlink(copy.constData());
        if (!written)
            problem = unix_files::writeProblem(error) + QStringLiteral(" The file holds its old bytes again.");
        return written;
    }
    // Both writes failed: the copy stays, and the message names it so the admin can restore the
    // file.
    problem = unix_files::writeProblem(error)
        + QStringLiteral(" The old bytes could not be written back either (%1): the file may be cut short or mixed, "
                         "and its old bytes are kept in %2.")
              .arg(systemWords(errno), fileNameFromBytes(copy));
    return false;
}

QString inPlaceWarning()
{
    return QStringLiteral("The file is a mount point (a bind mount, as containers use), which no new file can "
                          "replace: the config was written into it in place. Such a save is not atomic: a program "
                          "that reads the file meanwhile may see part of the old config. The old bytes were kept in "
                          "a copy until the new ones were read back.");
}

} // namespace tarnex
