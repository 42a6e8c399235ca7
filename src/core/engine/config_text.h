#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace tarnex {

// The code page a config file was read in. The server works in the file's
// bytes; the reader needs the code page to count them.
enum class TextEncoding { Windows1252, Utf8 };

// The bytes that mark a file as UTF-8 when it starts with them.
inline constexpr QByteArrayView kUtf8ByteOrderMark{"\xEF\xBB\xBF", 3};

// A config file's text, or why it cannot be read.
struct ConfigText {
    bool ok = false;
    QString text;          // line ends as in the file
    TextEncoding encoding = TextEncoding::Windows1252;
    bool byteOrderMark = false; // the file starts with UTF-8's byte-order mark
    QByteArray bytes;      // the file's bytes as read
    QString problem;       // a reason to show after the file's name
};

// Config files are a few kilobytes; anything over this is not one.
inline constexpr qsizetype kMaxConfigFileBytes = 1024 * 1024;

// Decodes a config file's bytes. A byte-order mark (dropped from the text),
// or valid UTF-8 holding bytes above 0x7F, reads as UTF-8; anything else as
// Windows-1252. Refuses more than kMaxConfigFileBytes and NUL bytes.
ConfigText configTextFromBytes(const QByteArray &bytes);

// Reads and decodes the file at path; a missing file, a folder or a file
// that may not be read gives a problem instead.
ConfigText readConfigText(const QString &path);

} // namespace tarnex
