#pragma once

#include <QByteArray>
#include <QString>

namespace tarnex {

// Writes a config into its file in place, for a file that no new file can
// replace: a mount point (a file bind-mounted into a container, where a
// rename onto it fails as "busy"). Such a save is not atomic, so it goes in
// steps that keep the old bytes until the new ones are proven: the old bytes
// go to a hidden copy beside the file (".server.cfg.<random>.old", or one in
// the temporary folder where none can be made beside it), synced; then the
// new bytes are written from the start, the file is cut to their length,
// synced and read back. When a step fails, the old bytes are written back
// and the copy is removed; when even that fails, the copy stays and the
// problem names it. `folder` holds the file `name`; `folderPath` names it.
bool writeInPlace(int folder, const QByteArray &folderPath, const QByteArray &name, const QByteArray &bytes,
                  QString &problem);

// What the admin should know of a save in place.
QString inPlaceWarning();

} // namespace tarnex
