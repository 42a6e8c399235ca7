#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <optional>

namespace tarnex {

// An advisory lock (flock on Unix) on the config file that a path names, for
// the time of a save. Every save of this program takes it, so that saves of
// one file run one after the other and each one starts from the bytes the
// one before left. The command line holds it from before it reads the file
// it edits until the edited file is in place; a window, which cannot hold it
// while the admin edits, takes it for the save alone and checks that the
// file still holds the bytes it opened or last saved.
//
// A save puts a new file in place of the old one: a save that waited on the
// old file's lock finds the name on another file, and locks that one.
class ConfigFileLock {
public:
    // How long a save waits for another one before it gives up.
    static constexpr std::chrono::milliseconds kPatience{30000};

    explicit ConfigFileLock(const QString &path);
    ~ConfigFileLock(); // releases the lock
    ConfigFileLock(const ConfigFileLock &) = delete;
    ConfigFileLock &operator=(const ConfigFileLock &) = delete;

    // Waits for the lock, at most `patience`. True when it is held, and when
    // there is nothing to lock: no file yet, a name that is no regular file
    // or that stands for a descriptor (the save tells what it finds there),
    // a file this user may neither read nor write. False with a problem when
    // another save holds the lock all that time.
    bool lock(std::chrono::milliseconds patience = kPatience);

    // Whether the path names the locked file still, or no file when none was
    // locked: false once another program has put a file in its place.
    bool namesTheLockedFile() const;

    // Whether the file holds exactly these bytes; true as well when the path
    // names no file (nothing of anyone's is lost by a save there), no regular
    // file or a descriptor (which the save does not replace).
    bool holds(const QByteArray &bytes) const;

    // The bytes of the locked file, read through the lock's own descriptor:
    // what a save would replace. Nothing when no file is locked (the path
    // names none, or no regular file), it cannot be read, or it is larger
    // than a config can be.
    std::optional<QByteArray> lockedBytes() const;

    QString problem() const { return m_problem; }

private:
    QByteArray m_path;
    int m_file = -1;
    QString m_problem;
};

} // namespace tarnex
