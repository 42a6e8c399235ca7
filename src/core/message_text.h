#pragma once

#include <QString>
#include <QStringView>

namespace tarnex {

// Pieces of the messages that the windows and the command line show.

// A value in double quotes, "x y": as a message shows it, and as a quoted
// value stands in a config line.
inline QString quoted(QStringView value)
{
    return u'"' + value.toString() + u'"';
}

// The name that a label's caption gives the box beside it: "Server Host
// Name:" becomes "Server Host Name" (blanks around it and the colon dropped).
inline QString captionWithoutColon(QStringView caption)
{
    QStringView name = caption.trimmed();
    if (name.endsWith(u':'))
        name.chop(1);
    return name.trimmed().toString();
}

} // namespace tarnex
