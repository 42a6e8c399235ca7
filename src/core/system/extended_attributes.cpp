/*
 * Copies a file's extended attributes onto a newly made file, records which could not be kept, and
 * words that record for the admin. copyExtendedAttributes lists the old file's names and reads
 * each value through sizedAnswer, setting each on the new descriptor. It keeps the lost names, the
 * errno of the first failure and, when the access control list is among them, its value.
 * modeWithoutAcl turns that value into the new file's group bits. Off Linux, nothing is copied and
 * the record stays empty.
 */
#include "core/system/extended_attributes.h"

#include "core/system/unix_files.h"

#include <QtEndian>

#include <cerrno>
#include <cstring>
#if defined(Q_OS_LINUX)
#include <sys/xattr.h>
#endif

namespace tarnex {
namespace {

constexpr char kAccessAcl[] = "system.posix_acl_access";

#if defined(Q_OS_LINUX)
// What a call that sizes its answer gives: an attribute's value, the list of
// names. Asks for the size first; a value that grows meanwhile is asked for
// again, a few times.
template<typename Call>
bool sizedAnswer(QByteArray &answer, Call call)
{
    // Four rounds: a value that grows between the size query and the read fails with ERANGE each
    // time, and the fourth failure gives up.
    for (int tries = 0; tries < 4; ++tries) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0)
            return false;
        // A size of 0 (no names, an empty value) still makes the second call with a zero-length
        // buffer, which gives 0 and leaves answer empty.
        answer.resize(qsizetype(size));
        const ssize_t got = call(answer.data(), size_t(size));
        if (got >= 0) {
            // The value may have shrunk since it was sized, so only the bytes actually read are
            // kept.
            answer.truncate(qsizetype(got));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
    return false;
}
#endif

} // namespace

AttributesCopy copyExtendedAttributes(const QByteArray &oldPath, int newFile)
{
    AttributesCopy copy;
#if defined(Q_OS_LINUX)
    const char *path = oldPath.constData();
    QByteArray names;
    // llistxattr, not listxattr: when the old path is a link, the link's own attributes are
    // listed, not its target's.
    if (!sizedAnswer(names, [path](char *list, size_t size) { return ::llistxattr(path, list, size); })) {
        // A file system without extended attributes has none to give.
        if (errno != ENOTSUP) {
            copy.unlisted = true;
            copy.error = errno;
        }
        return copy;
    }
    // Each name ends in a NUL, so the split gives an empty last piece, skipped below.
    for (const QByteArray &name : names.split('\0')) {
        if (name.isEmpty())
            continue;
        QByteArray value;
        const bool read = sizedAnswer(value, [path, &name](char *into, size_t size) {
            return ::lgetxattr(path, name.constData(), into, size);
        });
        if (read && ::fsetxattr(newFile, name.constData(), value.constData(), size_t(value.size()), 0) == 0)
            continue;
        if (!read && errno == ENODATA)
            continue; // removed since it was listed
        // error keeps the errno of the first lost name only; later losses add their names and
        // leave it.
        if (copy.lost.isEmpty())
            copy.error = errno;
        copy.lost.append(name);
        if (name == kAccessAcl) {
            copy.aclLost = true;
            // When the read itself failed, acl stays empty and modeWithoutAcl falls back to group
            // rights 0.
            copy.acl = read ? value : QByteArray();
        }
    }
#else
    Q_UNUSED(oldPath);
    Q_UNUSED(newFile);
#endif
    return copy;
}

mode_t modeWithoutAcl(mode_t mode, const QByteArray &acl)
{
    // The attribute: a 4-byte version, then entries of a 2-byte tag, 2-byte
    // rights and a 4-byte id, little-endian.
    constexpr quint16 kOwningGroup = 0x04;
    constexpr quint16 kMask = 0x10;
    constexpr qsizetype kHeader = 4;
    constexpr qsizetype kEntry = 8;
    // With no owning-group entry the group gets no rights; with no mask entry the group entry
    // passes unmasked.
    quint16 group = 0; // nothing, when the list cannot be read
    quint16 mask = 07;
    // Only whole entries are read: a trailing partial entry, or a value shorter than the header,
    // adds nothing.
    for (qsizetype at = kHeader; at + kEntry <= acl.size(); at += kEntry) {
        const quint16 tag = qFromLittleEndian<quint16>(acl.constData() + at);
        const quint16 rights = qFromLittleEndian<quint16>(acl.constData() + at + 2) & 07;
        if (tag == kOwningGroup)
            group = rights;
        else if (tag == kMask)
            mask = rights;
    }
    // Replaces only the group bits. Example: group entry 6 (rw), mask 4 (r) gives 6 & 4 = 4, so
    // mode 0674 becomes 0604 | 040 = 0644.
    return (mode & ~mode_t(070)) | mode_t((group & mask) << 3);
}

QString lostAttributesWarning(const AttributesCopy &copy)
{
    const QString why = unix_files::systemWords(copy.error);
    // When the list itself failed, no attribute was copied, so this message takes precedence over
    // any names.
    if (copy.unlisted) {
        return QStringLiteral("The file's extended attributes could not be read (%1): the new file has none of "
                              "them.")
            .arg(why);
    }
    if (copy.lost.isEmpty())
        return {};
    // When the access control list is the only lost name, its consequence is explained alone
    // instead of a list of names.
    if (copy.aclLost && copy.lost.size() == 1) {
        return QStringLiteral("The file's access control list (ACL) could not be kept (%1): the users and groups it "
                              "named have lost their access, and the file's group keeps only its own rights.")
            .arg(why);
    }
    QStringList names;
    for (const QByteArray &name : copy.lost)
        names.append(QString::fromUtf8(name));
    QString warning = QStringLiteral("The file's extended attributes %1 could not be kept (%2).")
                          .arg(names.join(QStringLiteral(", ")), why);
    if (copy.aclLost) {
        unix_files::addSentence(warning, QStringLiteral("Without its access control list, the users and groups it "
                                                        "named have lost their access, and the file's group keeps "
                                                        "only its own rights."));
    }
    return warning;
}

} // namespace tarnex
