#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace tarnex {

// Encodes text as Windows-1252, one byte per character. A character that the
// code page cannot hold becomes one '?' (0x3F): a character outside the Basic
// Multilingual Plane (an emoji) and an unpaired surrogate count as one
// character each. The C1 control characters U+0081, U+008D, U+008F, U+0090
// and U+009D are the bytes of the same number, as fromWindows1252 reads them.
QByteArray toWindows1252(QStringView text);

// Appends the Windows-1252 bytes of text to out.
void appendWindows1252(QByteArray &out, QStringView text);

// Decodes Windows-1252 bytes, one character per byte. The five bytes that the
// code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1
// control characters of the same number, so every byte reads as something
// and encodes back to itself.
QString fromWindows1252(QByteArrayView bytes);

} // namespace tarnex
