/*
 * Saves a config file under a lock, after checking that no other program replaced or changed the
 * file since it was opened. The bytes are made only once the replacement file is open, and
 * FileReplacement puts them in place. saveConfig builds the bytes from the settings and hands back
 * any writer problem, so that a failed build saves nothing.
 */
#include "core/file/config_save.h"

#include "core/file/config_file_lock.h"
#include "core/file/file_names.h"
#include "core/file/file_replacement.h"
#include "core/titles/title.h"

namespace tarnex {
namespace {

SaveResult failed(const QString &problem)
{
    SaveResult result;
    result.problem = problem;
    return result;
}

} // namespace

SaveResult saveBytes(const QString &path, const BytesOfSave &bytesOf, const SaveGuard &guard)
{
    if (path.isEmpty())
        return failed(QStringLiteral("No file name was given."));
    if (pathFacts(path).isFolder)
        return failed(QStringLiteral("The name is a folder, not a file."));
    // Constructed even when the caller holds a lock, so that when it is taken its scope covers the
    // whole save; it is locked only when no held lock is given.
    ConfigFileLock ownLock(path);
    const ConfigFileLock *lock = guard.heldLock;
    if (!lock) {
        if (!ownLock.lock())
            return failed(ownLock.problem());
        lock = &ownLock;
    }
    if (!lock->namesTheLockedFile()) {
        return failed(QStringLiteral("Another program put a new file in place of this one while it was being "
                                     "edited; nothing was saved, so that its changes are not lost."));
    }
    // Both checks run while the lock is held and before anything is written.
    if (guard.expectedBytes && !lock->holds(*guard.expectedBytes)) {
        return failed(QStringLiteral("The file has changed since it was opened or last saved here (another program "
                                     "or window saved it); nothing was saved, so that those changes are not lost. "
                                     "Open the file again to edit it as it is now, or save under another name."));
    }
    FileReplacement file(path);
    if (guard.newFileOnly)
        file.setNewFileOnly();
    if (!file.open())
        return failed(file.problem());
    QString problem;
    const QByteArray bytes = bytesOf(problem);
    // Any non-empty problem stops the save, even when bytes were returned.
    if (!problem.isEmpty())
        return failed(problem); // the replacement drops its temporary file
    if (!file.commit(bytes))
        return failed(file.problem());
    SaveResult result;
    result.saved = true;
    result.warning = file.warning();
    return result;
}

SaveResult saveBytes(const QString &path, const QByteArray &bytes, const SaveGuard &guard)
{
    // The lambda refers to bytes without copying them; this holds because saveBytes calls it
    // before returning.
    return saveBytes(path, [&bytes](QString &) { return bytes; }, guard);
}

SaveResult saveConfig(const QString &path, const Title &title, SettingsAccess &settings,
                      RememberedValues &remembered)
{
    // No guard is given, so the save takes its own lock and checks no expected bytes.
    return saveBytes(path, [&](QString &problem) {
        WriteResult written;
        QByteArray bytes = configBytes(title.config, settings, remembered, &written);
        if (!written.completed)
            problem = written.problem;
        return bytes;
    });
}

} // namespace tarnex
