#pragma once

#include "core/file/config_writer.h"
#include "core/settings/settings_access.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace tarnex {

struct Title;
class ConfigFileLock;

struct SaveResult {
    bool saved = false;
    QString problem; // why nothing was saved, in words for the admin
    QString warning; // what the admin should know of a save that succeeded
};

// What a save holds to or checks beyond its bytes, so that it never drops a
// change that another save made meanwhile.
struct SaveGuard {
    // The lock that the caller took on the file before it read the file it
    // edits (the command line's read, edit and save), held until the save
    // ends. Without one, the save takes the lock for its own time.
    const ConfigFileLock *heldLock = nullptr;
    // The bytes the file must hold still: those a window opened or last saved.
    // When another program or window has saved the file since, nothing is
    // saved and the problem says so.
    std::optional<QByteArray> expectedBytes;
    // The path named no file when the save was asked for, and a file that
    // another program puts there meanwhile is not to be replaced: nothing is
    // saved and the problem says so.
    bool newFileOnly = false;
};

// Puts bytes in place as the file path: they go to a temporary file beside it,
// which replaces the file only when every byte is on the disk. A save that
// fails leaves an existing file with its old bytes, creates no new file and
// leaves no temporary file behind; it falls back to writing straight into the
// old file only where no new file can take its place (a bind mount), and
// then keeps the old bytes until the new ones are proven (FileReplacement).
SaveResult saveBytes(const QString &path, const QByteArray &bytes, const SaveGuard &guard = {});

// The same for bytes made once the file is open for the save: a file that
// cannot be opened is told before they are made, and a problem that `bytesOf`
// gives stops the save with the file as it was.
using BytesOfSave = std::function<QByteArray(QString &problem)>;
SaveResult saveBytes(const QString &path, const BytesOfSave &bytesOf, const SaveGuard &guard = {});

// Saves a title's config from the settings: the whole file is built in memory
// first (updating the remembered values, and the rate box when Auto Rate is
// checked), so a failed rate computation leaves the file as it was.
SaveResult saveConfig(const QString &path, const Title &title, SettingsAccess &settings,
                      RememberedValues &remembered);

} // namespace tarnex
