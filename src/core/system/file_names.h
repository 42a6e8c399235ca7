#pragma once

#include <QByteArray>
#include <QString>

namespace tarnex {

// File names as the system holds them: bytes, which are UTF-8 almost always
// but need not be (a name made in another code page, ISO-8859-1's 0xE9 for
// 'é'). A name given as bytes keeps every one of them: valid UTF-8 reads as
// its characters, each other byte as a character of its own that no valid
// name holds (U+DC80 to U+DCFF for the bytes 0x80 to 0xFF), and such a name
// gives back exactly its bytes, so it opens and replaces the file it names
// and no other. Elsewhere than on Unix, names are the system's own text.
QString fileNameFromBytes(const QByteArray &bytes);
QByteArray fileNameToBytes(const QString &name);

// What a path names, looked up by the bytes that fileNameToBytes gives.
struct PathFacts {
    bool exists = false;
    bool isFolder = false;
    bool isRegularFile = false; // a file of bytes: no folder, pipe, device or socket
    qint64 size = 0;
    bool isReadable = false; // by this program
};
PathFacts pathFacts(const QString &path);

// The descriptor of this process that a name stands for, directly or through
// links: 1 for /dev/stdout, N for /dev/fd/N, /proc/self/fd/N and
// /proc/<this process>/fd/N; -1 for any other name, and where the system has
// no such names. A save to one writes through the descriptor, which is what
// the shell opened (`> log`, `>> log`, `3>> log`): a new file put in place by
// name would cut the shell's file loose and drop what it held.
int ownDescriptorNamed(const QString &path);

// Whether two paths name one file that exists (through links, other names
// of its folders or another hard link of it).
bool isSameFile(const QString &a, const QString &b);

} // namespace tarnex
