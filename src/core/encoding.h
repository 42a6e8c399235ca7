#pragma once

#include <QByteArray>
#include <QStringView>

namespace tarnex {

// Encodes text as Windows-1252, one byte per character. A character that the
// code page cannot hold becomes one '?' (0x3F): a character outside the Basic
// Multilingual Plane (an emoji) and an unpaired surrogate count as one
// character each.
QByteArray toWindows1252(QStringView text);

// Appends the Windows-1252 bytes of text to out.
void appendWindows1252(QByteArray &out, QStringView text);

} // namespace tarnex
