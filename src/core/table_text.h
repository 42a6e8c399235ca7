#pragma once

#include <QString>

#include <string>

namespace tarnex {

// A text of the program's own tables (control names, captions, config
// lines), which live as long as the program: the string shares their
// characters instead of copying them. A missing text (null) stays null.
inline QString tableText(const char16_t *text)
{
    return text ? QString::fromRawData(reinterpret_cast<const QChar *>(text),
                                       qsizetype(std::char_traits<char16_t>::length(text)))
                : QString();
}

} // namespace tarnex
