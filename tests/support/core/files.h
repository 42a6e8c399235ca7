#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace tarnex::testing {

// The bytes of a file, or "<missing>" when there is none to read.
inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Every entry of a folder, hidden ones too: what a save leaves behind.
// Qt makes the save's temporary file without a name where the system allows
// it (O_TMPFILE on Linux), so on such a system no leftover could show up in
// this listing even if one were kept open; the check still holds where the
// temporary file has a name.
inline QStringList entriesOf(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

#if defined(Q_OS_UNIX)
// The file's inode number (0 when there is none): the same number after a
// save means the file was written in place, not replaced.
inline ino_t inodeOf(const QString &path)
{
    struct stat facts {};
    return ::stat(QFile::encodeName(path).constData(), &facts) == 0 ? facts.st_ino : 0;
}

// Sets a file's times back by `seconds`, without following a link, as if it
// had been left there that long ago.
inline bool ageBy(const QString &path, int seconds)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat facts {};
    if (::lstat(name.constData(), &facts) != 0)
        return false;
    const timespec times[2] = {{facts.st_atime - seconds, 0}, {facts.st_mtime - seconds, 0}};
    return ::utimensat(AT_FDCWD, name.constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

// What a write that leaves a file as it is keeps: its bytes, its
// modification time to the nanosecond and its inode.
struct FileState {
    QByteArray bytes;
    qint64 modifiedNs = 0;
    ino_t inode = 0;
    bool operator==(const FileState &) const = default;
};

inline FileState fileState(const QString &path)
{
    struct stat facts {};
    FileState state{readFile(path)};
    if (::stat(QFile::encodeName(path).constData(), &facts) == 0) {
        state.modifiedNs = qint64(facts.st_mtim.tv_sec) * 1000000000 + facts.st_mtim.tv_nsec;
        state.inode = facts.st_ino;
    }
    return state;
}
#endif

} // namespace tarnex::testing
