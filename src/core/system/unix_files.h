#pragma once

// The small steps of the saves on Unix, in system calls, so that every
// failure is seen: the words for an error, whole writes and reads, the sync
// to the disk, and paths taken apart as bytes.

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace tarnex::unix_files {

// The system's words for an error number.
QString systemWords(int error);

// Why a write failed, in words for the admin: a full disk and a file-size
// limit by name, anything else in the system's words.
QString writeProblem(int error);

// Writes every byte at `offset` (or at the descriptor's position, and after
// it, when `offset` is negative); false with errno set when a write fails
// (EIO for one that takes nothing).
bool writeAll(int file, const QByteArray &bytes, off_t offset = -1);

// Reads from `offset` to the end of the file; false with errno set.
bool readAll(int file, QByteArray &bytes, off_t offset = 0);

// Puts what was written to the file on the disk. A file system that cannot
// sync says so with EINVAL, which is no failure; any other error may mean
// bytes that never reach the disk: false with errno set.
bool syncToDisk(int file);

// The folder part of a path ("." for a bare name, "/" for a name at the
// root) and its last part.
QByteArray folderOf(const QByteArray &path);
QByteArray nameOf(const QByteArray &path);

// Where a symbolic link leads, as a path: relative targets are joined to the
// link's folder. `sizeHint` is the link's size from lstat. False with errno
// set when it cannot be read.
bool linkTarget(const QByteArray &link, off_t sizeHint, QByteArray &target);

// "first second": the messages of one save, each a sentence, with one space
// between them and none after the last.
void addSentence(QString &text, const QString &sentence);

} // namespace tarnex::unix_files
