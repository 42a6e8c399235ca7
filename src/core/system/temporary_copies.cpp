/*
 * Names, recognises and clears the hidden copies that saves put beside a config. takeCopyName
 * builds random names of the form ".name.<base 36>.new" or ".old" and hands each to the caller's
 * maker until one is made; isTemporaryCopyName checks the same shape and that the middle is such a
 * number. clearLeftCopies scans a folder with it, removing stale new copies and listing old ones,
 * and leftCopiesWarning words the result.
 */
#include "core/system/temporary_copies.h"

#include "core/system/file_names.h"
#include "core/system/unix_files.h"

#include <QRandomGenerator>

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnex {
namespace {

// A save that runs now made its copy less than this long ago.
constexpr time_t kStaleAfterSeconds = 60;

QByteArray suffixOf(CopyKind kind)
{
    return kind == CopyKind::New ? QByteArrayLiteral(".new") : QByteArrayLiteral(".old");
}

bool isRandomPart(const QByteArray &part)
{
    // A 64-bit number has at most 13 digits in base 36, since 36^12 < 2^64 < 36^13.
    if (part.isEmpty() || part.size() > 13)
        return false;
    for (const char c : part) {
        // QByteArray::number writes base 36 in digits and lowercase letters; anything else, a dot
        // included, marks another file.
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')))
            return false;
    }
    return true;
}

QString listed(const QByteArrayList &names, const QByteArray &folder)
{
    QStringList shown;
    for (const QByteArray &name : names)
        shown.append(fileNameFromBytes(folder == "." ? name : folder + '/' + name));
    return shown.join(QStringLiteral(", "));
}

} // namespace

bool takeCopyName(const QByteArray &name, CopyKind kind, QByteArray &taken, const MakeCopy &make)
{
    // Only a taken name (EEXIST) leads to another try; any other failure stops at once with errno
    // as make left it.
    for (int tries = 0; tries < 100; ++tries) {
        const QByteArray candidate =
            '.' + name + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + suffixOf(kind);
        if (make(candidate)) {
            taken = candidate;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool isTemporaryCopyName(const QByteArray &entry, const QByteArray &name, CopyKind kind)
{
    const QByteArray start = '.' + name + '.';
    const QByteArray end = suffixOf(kind);
    // The size check demands at least one character between the two ends. Example:
    // ".server.cfg.k3x9.new" leaves "k3x9" to check.
    if (!entry.startsWith(start) || !entry.endsWith(end) || entry.size() <= start.size() + end.size())
        return false;
    return isRandomPart(entry.mid(start.size(), entry.size() - start.size() - end.size()));
}

LeftCopies clearLeftCopies(int folder, const QByteArray &name)
{
    LeftCopies left;
    // A separate descriptor for "." is opened, since closedir closes the one fdopendir takes and
    // the caller's folder must stay open.
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *entries = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!entries) {
        if (listing >= 0)
            ::close(listing);
        return left;
    }
    const time_t now = std::time(nullptr);
    while (const dirent *entry = ::readdir(entries)) {
        const QByteArray entryName(entry->d_name);
        const bool isNew = isTemporaryCopyName(entryName, name, CopyKind::New);
        if (!isNew && !isTemporaryCopyName(entryName, name, CopyKind::Old))
            continue;
        struct stat facts {};
        // AT_SYMLINK_NOFOLLOW makes a link count as itself, refused as not regular; only the
        // effective user's own files are touched.
        if (::fstatat(folder, entry->d_name, &facts, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(facts.st_mode)
            || facts.st_uid != ::geteuid())
            continue;
        // Old copies are listed whatever their age and are never removed.
        if (!isNew) {
            left.kept.append(entryName);
        } else if (facts.st_nlink == 1 && now - facts.st_mtime > kStaleAfterSeconds
                   && ::unlinkat(folder, entry->d_name, 0) == 0) {
            left.removed.append(entryName);
        }
    }
    ::closedir(entries);
    return left;
}

QString leftCopiesWarning(const LeftCopies &left, const QByteArray &folder)
{
    QString warning;
    // One removed copy and several get different sentences; none leaves the warning empty.
    if (left.removed.size() == 1) {
        warning = QStringLiteral("A hidden copy of the config that an earlier save left behind when it was stopped "
                                 "was removed: %1.")
                      .arg(listed(left.removed, folder));
    } else if (left.removed.size() > 1) {
        warning = QStringLiteral("%1 hidden copies of the config that earlier saves left behind when they were "
                                 "stopped were removed: %2.")
                      .arg(QString::number(left.removed.size()), listed(left.removed, folder));
    }
    if (!left.kept.isEmpty()) {
        // addSentence appends to a warning that may still be empty when nothing was removed.
        unix_files::addSentence(warning,
                                QStringLiteral("An earlier save that was stopped while it wrote the file in place "
                                               "kept the old config in %1; remove it once the config is right.")
                                    .arg(listed(left.kept, folder)));
    }
    return warning;
}

} // namespace tarnex
