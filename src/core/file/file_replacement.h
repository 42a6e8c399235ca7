#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace tarnex {

// Replaces the file at a path with new bytes, all or nothing: the bytes go to
// a temporary file beside it, which takes the file's name only when every
// byte has been written and synced to the disk. Until then, and whenever
// anything fails (a full disk, a file-size limit, a folder that has gone),
// the old file keeps its bytes and no new or temporary file is left behind.
// It never writes into the old file itself, with two exceptions that keep
// what the admin set up: a name that stands for a descriptor of this program
// (/dev/stdout, /dev/fd/N, as a shell's `>> log` opened it) is written
// through the descriptor, and a file that no new file can replace (a bind
// mount) is written in place, its old bytes kept in a copy until the new
// ones are proven; the save then says that it was not atomic.
//
// The new file keeps the old one's mode, its extended attributes (its
// access control list among them), and its owner and group where the
// program may give them. A new file is made readable and writable by its
// owner alone: a config holds the rcon password. Copies that earlier saves
// left beside the file when they were stopped are cleared first (on Unix).
class FileReplacement {
public:
    explicit FileReplacement(const QString &path);
    ~FileReplacement(); // drops the temporary file unless committed
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;

    // Puts the file in place only where no file has its name: a file that
    // is there when open() looks, or that another program makes there
    // before commit() ends, is kept, and the save fails. Call before open().
    void setNewFileOnly();

    // Checks the name and makes the temporary file; false with a problem when
    // nothing can be saved under it.
    bool open();

    // Writes the bytes and puts the file in place; false with a problem when
    // the old file was kept.
    bool commit(const QByteArray &bytes);

    // Why open() or commit() failed, in words for the admin.
    QString problem() const { return m_problem; }

    // What the admin should know of a save that succeeded (the file's other
    // names that keep the old bytes, an owner that could not be kept, a save
    // in place, copies of earlier saves that were cleared), in sentences.
    QString warning() const { return m_warning; }

private:
    struct Private;
    std::unique_ptr<Private> d;
    QString m_problem;
    QString m_warning;
};

} // namespace tarnex
