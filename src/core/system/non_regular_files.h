#pragma once

#include <QString>

#include <sys/stat.h>

namespace tarnex {

// What a name is that is neither a regular file nor a folder, for the
// messages that refuse to read or replace it: "pipe (FIFO)", "device",
// "socket". A config is only ever read from or saved to a regular file: a
// pipe would hold a read forever, a device would never end, and a save would
// put a regular file in its place.
inline QString nonRegularFileKind(mode_t mode)
{
    if (S_ISFIFO(mode))
        return QStringLiteral("pipe (FIFO)");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("device");
    if (S_ISSOCK(mode))
        return QStringLiteral("socket");
    return QStringLiteral("file of another kind");
}

} // namespace tarnex
