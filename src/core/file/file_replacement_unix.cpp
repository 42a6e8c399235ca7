// The replacement on Unix, in system calls, so that every failure is seen:
// each write is checked (a full disk, a file-size limit), and so is the sync
// to the disk, before the new file takes the old one's name.

#include "core/file/file_replacement.h"

#include "core/file/extended_attributes.h"
#include "core/file/file_names.h"
#include "core/file/in_place_write.h"
#include "core/file/non_regular_files.h"
#include "core/file/temporary_copies.h"
#include "core/file/unix_files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnex {
namespace {

using unix_files::addSentence;
using unix_files::folderOf;
using unix_files::systemWords;
using unix_files::writeProblem;

// The symbolic links that end in the file are followed, so that a save
// through a link replaces the file it names and keeps the link.
constexpr int kMostLinks = 40;

// Whether a link may be followed, by the rule the system keeps for writes
// through links (protected_symlinks): in a sticky folder that every user may
// write to (/tmp), only the caller's own links and the folder owner's are
// followed. Another user's link there could aim a save that holds the rcon
// password at any file the saver may write.
bool mayFollow(const struct stat &link, const QByteArray &linkPath, QString &problem)
{
    struct stat folder {};
    const QByteArray folderPath = folderOf(linkPath);
    if (::stat(folderPath.constData(), &folder) != 0) {
        problem = QStringLiteral("The folder %1 cannot be looked at: %2.")
                      .arg(fileNameFromBytes(folderPath), systemWords(errno));
        return false;
    }
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    if (!shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid)
        return true;
    problem = QStringLiteral("The name is a link that another user made in a shared folder (%1); a link there "
                             "is followed only when it is yours or the folder owner's.")
                  .arg(fileNameFromBytes(folderPath));
    return false;
}

// What the save tells of a file that had more names than the one saved to.
QString otherNamesWarning(nlink_t names)
{
    if (names <= 1)
        return {};
    if (names == 2) {
        return QStringLiteral("The file had another name (a hard link): only this name holds the new config, "
                              "and the other one still holds the old config.");
    }
    return QStringLiteral("The file had %1 other names (hard links): only this name holds the new config, "
                          "and the others still hold the old config.")
        .arg(QString::number(names - 1));
}

// Whether the file is the root of a mount (a file bind-mounted onto it),
// which no rename can replace.
bool isMountPoint(int folder, const QByteArray &name)
{
#if defined(Q_OS_LINUX) && defined(STATX_ATTR_MOUNT_ROOT)
    struct statx facts {};
    return ::statx(folder, name.constData(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &facts) == 0
        && (facts.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (facts.stx_attributes & STATX_ATTR_MOUNT_ROOT);
#else
    Q_UNUSED(folder);
    Q_UNUSED(name);
    return false;
#endif
}

} // namespace

struct FileReplacement::Private {
    QByteArray path;        // as given
    QByteArray folderPath;  // of the file to replace
    QByteArray name;        // of the file to replace, in its folder
    int folder = -1;        // the folder that holds it
    int file = -1;          // the temporary file
    QByteArray temporary;   // its name, once it has one
    int descriptor = -1;    // the descriptor of this process that the path names
    bool existed = false;
    bool newFileOnly = false; // a file that has the name is never replaced
    bool inPlace = false;   // a mount point, written in place
    struct stat old {};

    ~Private()
    {
        if (file >= 0)
            ::close(file);
        dropTemporaryName();
        if (folder >= 0)
            ::close(folder);
    }

    void dropTemporaryName()
    {
        if (!temporary.isEmpty())
            ::unlinkat(folder, temporary.constData(), 0);
        temporary.clear();
    }

    // The file the path names once its links are followed; false with the
    // problem when it cannot be found.
    bool resolve(QString &problem);
    bool checkDescriptor(QString &problem) const;
    bool writeToDescriptor(const QByteArray &bytes, QString &problem) const;
    bool makeTemporaryFile(QString &problem);
    bool giveTemporaryName(QString &problem);
    bool giveOwnerAndMode(QString &problem, QString &warning);
    bool takeName(QString &problem);
};

bool FileReplacement::Private::resolve(QString &problem)
{
    QByteArray current = path;
    for (int links = 0;; ++links) {
        struct stat entry {};
        if (::lstat(current.constData(), &entry) != 0 || !S_ISLNK(entry.st_mode))
            break;
        if (links == kMostLinks) {
            problem = QStringLiteral("The name leads through too many links (%1).").arg(systemWords(ELOOP));
            return false;
        }
        if (!mayFollow(entry, current, problem))
            return false;
        QByteArray target;
        if (!unix_files::linkTarget(current, entry.st_size, target)) {
            problem = QStringLiteral("The link cannot be read: %1.").arg(systemWords(errno));
            return false;
        }
        current = target;
    }
    name = unix_files::nameOf(current);
    folderPath = folderOf(current);
    folder = ::open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        problem = QStringLiteral("The folder %1 cannot be opened: %2.")
                      .arg(fileNameFromBytes(folderPath), systemWords(errno));
        return false;
    }
    if (::fstatat(folder, name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
        existed = true;
        if (!S_ISREG(old.st_mode) && !S_ISDIR(old.st_mode)) {
            problem = QStringLiteral("The name is a %1, not a regular file.").arg(nonRegularFileKind(old.st_mode));
            return false;
        }
        inPlace = S_ISREG(old.st_mode) && isMountPoint(folder, name);
    } else if (errno != ENOENT) {
        problem = QStringLiteral("The file cannot be looked at: %1.").arg(systemWords(errno));
        return false;
    }
    return true;
}

bool FileReplacement::Private::checkDescriptor(QString &problem) const
{
    const int mode = ::fcntl(descriptor, F_GETFL);
    if (mode < 0) {
        problem = QStringLiteral("The name stands for descriptor %1 of this program, which is not open.")
                      .arg(QString::number(descriptor));
        return false;
    }
    if ((mode & O_ACCMODE) == O_RDONLY) {
        problem = QStringLiteral("The name stands for descriptor %1 of this program, which is open for reading "
                                 "only.")
                      .arg(QString::number(descriptor));
        return false;
    }
    return true;
}

bool FileReplacement::Private::writeToDescriptor(const QByteArray &bytes, QString &problem) const
{
    struct stat facts {};
    if (!unix_files::writeAll(descriptor, bytes)
        || (::fstat(descriptor, &facts) == 0 && S_ISREG(facts.st_mode) && !unix_files::syncToDisk(descriptor))) {
        problem = writeProblem(errno);
        return false;
    }
    return true;
}

bool FileReplacement::Private::makeTemporaryFile(QString &problem)
{
    // Readable by nobody else until it has the mode it is saved with.
    constexpr mode_t mode = 0600;
#ifdef O_TMPFILE
    // Without a name until it is complete, so that nothing is left behind
    // when the program is killed while writing.
    if (::access("/proc/self/fd", X_OK) == 0) {
        file = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (file >= 0)
            return true;
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            problem = QStringLiteral("No new file can be made in the folder: %1.").arg(systemWords(errno));
            return false;
        }
    }
#endif
    const bool made = takeCopyName(name, CopyKind::New, temporary, [this](const QByteArray &candidate) {
        file = ::openat(folder, candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        return file >= 0;
    });
    if (made)
        return true;
    problem = QStringLiteral("No new file can be made in the folder: %1.").arg(systemWords(errno));
    return false;
}

bool FileReplacement::Private::giveTemporaryName(QString &problem)
{
    if (!temporary.isEmpty())
        return true;
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(file);
    const bool named = takeCopyName(name, CopyKind::New, temporary, [this, &self](const QByteArray &candidate) {
        return ::linkat(AT_FDCWD, self.constData(), folder, candidate.constData(), AT_SYMLINK_FOLLOW) == 0;
    });
    if (named)
        return true;
    problem = QStringLiteral("The new file cannot be put in the folder: %1.").arg(systemWords(errno));
    return false;
}

// The temporary file takes the file's name: in place of the old file, or,
// for a new file only, where no file has the name still; the check and the
// naming are one step, so that no file made meanwhile is replaced.
bool FileReplacement::Private::takeName(QString &problem)
{
    int result = 0;
    if (!newFileOnly) {
        result = ::renameat(folder, temporary.constData(), folder, name.constData());
    } else {
        result = ::renameat2(folder, temporary.constData(), folder, name.constData(), RENAME_NOREPLACE);
        if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system without that rename: a second name, which is
            // never given over a file, then the temporary one dropped.
            result = ::linkat(folder, temporary.constData(), folder, name.constData(), 0);
            if (result == 0)
                dropTemporaryName();
        }
        if (result != 0 && errno == EEXIST) {
            problem = QStringLiteral("Another program made a file by this name while this one was being saved; "
                                     "nothing was saved, so that its file is kept.");
            return false;
        }
    }
    if (result != 0) {
        const int error = errno; // for the caller, which looks for a mount point
        problem = QStringLiteral("The new file cannot take the old one's name: %1.").arg(systemWords(error));
        errno = error;
        return false;
    }
    temporary.clear();
    return true;
}

bool FileReplacement::Private::giveOwnerAndMode(QString &problem, QString &warning)
{
    // A new config holds the rcon password: for its owner alone, whatever
    // the umask.
    if (!existed) {
        if (::fchmod(file, 0600) == 0)
            return true;
        problem = QStringLiteral("The file's mode cannot be given: %1.").arg(systemWords(errno));
        return false;
    }
    // The owner first: a change of owner clears the set-user and set-group
    // bits and the file's capabilities, which the mode and the attributes
    // then give back. The group counts as much as the owner: a config that
    // root saves for the server's group must stay readable by the server.
    struct stat made {};
    if (::fstat(file, &made) == 0 && (made.st_uid != old.st_uid || made.st_gid != old.st_gid)
        && ::fchown(file, old.st_uid, old.st_gid) != 0) {
        addSentence(warning, QStringLiteral("The file's owner and group could not be kept (%1): it now belongs to "
                                            "the user who saved it.")
                                 .arg(systemWords(errno)));
    }
    // The access control list among the attributes: without it the group's
    // bits of the mode, which then stand for the list's mask, would give the
    // file's group what only the named users and groups had.
    const AttributesCopy attributes = copyExtendedAttributes(folderPath + '/' + name, file);
    addSentence(warning, lostAttributesWarning(attributes));
    const mode_t mode = attributes.aclLost ? modeWithoutAcl(old.st_mode, attributes.acl) : old.st_mode;
    if (::fchmod(file, mode & 07777) == 0)
        return true;
    problem = QStringLiteral("The file's mode cannot be kept: %1.").arg(systemWords(errno));
    return false;
}

FileReplacement::FileReplacement(const QString &path)
    : d(std::make_unique<Private>())
{
    d->path = fileNameToBytes(path);
}

FileReplacement::~FileReplacement() = default;

void FileReplacement::setNewFileOnly()
{
    d->newFileOnly = true;
}

bool FileReplacement::open()
{
    d->descriptor = ownDescriptorNamed(fileNameFromBytes(d->path));
    if (d->descriptor >= 0)
        return d->checkDescriptor(m_problem);
    if (!d->resolve(m_problem))
        return false;
    if (d->newFileOnly && d->existed) {
        m_problem = QStringLiteral("A file by this name is there now; nothing was saved, so that it is kept.");
        return false;
    }
    addSentence(m_warning, leftCopiesWarning(clearLeftCopies(d->folder, d->name), d->folderPath));
    return d->inPlace || d->makeTemporaryFile(m_problem);
}

bool FileReplacement::commit(const QByteArray &bytes)
{
    if (d->descriptor >= 0)
        return d->writeToDescriptor(bytes, m_problem);
    if (d->inPlace) {
        if (!writeInPlace(d->folder, d->folderPath, d->name, bytes, m_problem))
            return false;
        addSentence(m_warning, inPlaceWarning());
        return true;
    }
    if (!unix_files::writeAll(d->file, bytes)) {
        m_problem = writeProblem(errno);
        return false;
    }
    QString replacementWarning;
    if (!d->giveOwnerAndMode(m_problem, replacementWarning))
        return false;
    if (!unix_files::syncToDisk(d->file)) {
        m_problem = writeProblem(errno);
        return false;
    }
    if (!d->giveTemporaryName(m_problem))
        return false;
    const int file = d->file;
    d->file = -1;
    if (::close(file) != 0) {
        m_problem = writeProblem(errno);
        return false;
    }
    if (!d->takeName(m_problem)) {
        if (errno == EBUSY && d->existed && S_ISREG(d->old.st_mode)) {
            // A mount point that the first look could not tell.
            d->dropTemporaryName();
            d->inPlace = true;
            m_problem.clear();
            return commit(bytes);
        }
        return false;
    }
    ::fsync(d->folder); // the new name on the disk too; the file is in place either way
    addSentence(m_warning, replacementWarning);
    if (d->existed)
        addSentence(m_warning, otherNamesWarning(d->old.st_nlink));
    return true;
}

} // namespace tarnex
