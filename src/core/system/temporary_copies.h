#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <functional>

namespace tarnex {

// The hidden copies that a save makes beside a config "server.cfg":
// ".server.cfg.<random>.new" holds the new file until it takes the config's
// name (where the system cannot make a file without a name), and
// ".server.cfg.<random>.old" the old bytes of a config written in place
// until the new ones are proven. <random> is 1 to 13 letters and digits (a
// 64-bit number in base 36).
enum class CopyKind { New, Old };
bool isTemporaryCopyName(const QByteArray &entry, const QByteArray &name, CopyKind kind);

// Gives a copy of the config `name` a fresh name of its kind: tries names
// with `make` until one is free. False, with errno, when `make` fails for
// another reason than a name that is taken.
using MakeCopy = std::function<bool(const QByteArray &copyName)>;
bool takeCopyName(const QByteArray &name, CopyKind kind, QByteArray &taken, const MakeCopy &make);

// What earlier saves of a config that were stopped (a kill, a lost power)
// left beside it. Their new copies hold a config, passwords included, that
// never took its name: they are removed when they are the user's own, a
// regular file with no other name, and older than a minute (a save that runs
// now is younger). Copies of old bytes are named and never removed: the
// config may need them.
struct LeftCopies {
    QByteArrayList removed;
    QByteArrayList kept;
};
LeftCopies clearLeftCopies(int folder, const QByteArray &name);

// What the admin should know of them, a sentence for each kind; empty when
// there were none. `folder` is the folder's path, to name the kept copies.
QString leftCopiesWarning(const LeftCopies &left, const QByteArray &folder);

} // namespace tarnex
