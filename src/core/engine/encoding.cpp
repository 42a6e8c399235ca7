#include "core/engine/encoding.h"

#include <array>

namespace tarnex {
namespace {

// The Unicode characters of the bytes 0x80 to 0x9F. The five bytes that the
// code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1
// control character of the same number, as Windows itself reads them, so
// that they are written back as they were read. Every other byte equals its
// Latin-1 code point.
constexpr std::array<char16_t, 32> kHighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char kReplacement = '?';

char byteFor(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<char>(unit);
    for (std::size_t i = 0; i < kHighControlRange.size(); ++i) {
        if (kHighControlRange[i] == unit)
            return static_cast<char>(0x80 + i);
    }
    return kReplacement;
}

} // namespace

void appendWindows1252(QByteArray &out, QStringView text)
{
    // One byte per UTF-16 unit at most: write into room made once, then drop
    // what surrogate pairs left over.
    const qsizetype size = text.size();
    const qsizetype start = out.size();
    out.resize(start + size);
    char *byte = out.data() + start;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = text[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < size
            && QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i; // a surrogate pair is one character
            *byte++ = kReplacement;
            continue;
        }
        *byte++ = byteFor(unit);
    }
    out.truncate(byte - out.constData());
}

QString fromWindows1252(QByteArrayView bytes)
{
    // Every byte but 0x80 to 0x9F is its Latin-1 character: decode them all
    // as Latin-1 (Qt does that in wide steps), then put the characters of that
    // range in place.
    QString text = QString::fromLatin1(bytes);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto value = static_cast<unsigned char>(bytes[i]);
        if (value >= 0x80 && value < 0xA0)
            out[i] = QChar(kHighControlRange[value - 0x80]);
    }
    return text;
}

QByteArray toWindows1252(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    appendWindows1252(out, text);
    return out;
}

} // namespace tarnex
