#pragma once

#include "core/file/config_writer.h"
#include "core/settings/settings_access.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace tarnex {

struct Title;

struct SaveResult {
    bool saved = false;
    QString problem; // why nothing was saved, in words for the admin
    QString warning; // what the admin should know of a save that succeeded
};

// Puts bytes in place as the file path: they go to a temporary file beside it,
// which replaces the file only when every byte is on the disk. A save that
// fails leaves an existing file with its old bytes, creates no new file and
// leaves no temporary file behind; it never falls back to writing straight
// into the old file.
SaveResult saveBytes(const QString &path, const QByteArray &bytes);

// The same for bytes made once the file is open for the save: a file that
// cannot be opened is told before they are made, and a problem that `bytesOf`
// gives stops the save with the file as it was.
using BytesOfSave = std::function<QByteArray(QString &problem)>;
SaveResult saveBytes(const QString &path, const BytesOfSave &bytesOf);

// Saves a title's config from the settings: the whole file is built in memory
// first (updating the remembered values, and the rate box when Auto Rate is
// checked), so a failed rate computation leaves the file as it was.
SaveResult saveConfig(const QString &path, const Title &title, SettingsAccess &settings,
                      RememberedValues &remembered);

} // namespace tarnex
