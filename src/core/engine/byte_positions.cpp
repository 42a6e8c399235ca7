/*
 * Measures and writes text in a config file's encoding, and maps positions in the decoded text to
 * byte offsets in the file. In Windows-1252 a position is its own byte. In UTF-8 that re-encodes
 * to the file's bytes, the offset is the byte-order mark plus the UTF-8 length of the text before
 * the position. Otherwise the constructor pairs text lines with byte lines and notes which lines
 * re-encode exactly; byteOf then counts from the start of the position's line, and encodesExactly
 * tells a caller which stretches may be replaced.
 */
#include "core/engine/byte_positions.h"

#include "core/engine/encoding.h"

#include <algorithm>

namespace tarnex {
namespace {

bool isLineEndUnit(char16_t unit)
{
    return unit == u'\n' || unit == u'\r';
}

} // namespace

qsizetype utf8Length(QStringView text)
{
    qsizetype bytes = 0;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        // Below 0x80 one byte, below 0x800 two, each surrogate two so that a pair sums to four,
        // the rest three: "é€" gives 2 + 3 = 5.
        if (unit < 0x80)
            bytes += 1;
        else if (unit < 0x800 || QChar::isSurrogate(unit))
            bytes += 2; // a surrogate pair is one character of four bytes
        else
            bytes += 3;
    }
    return bytes;
}

qsizetype encodedLength(QStringView text, TextEncoding encoding)
{
    // In Windows-1252 a surrogate pair takes one byte: counting two is the
    // most it can take.
    return encoding == TextEncoding::Utf8 ? utf8Length(text) : text.size();
}

void appendEncoded(QByteArray &out, QStringView text, TextEncoding encoding)
{
    if (encoding == TextEncoding::Windows1252)
        appendWindows1252(out, text);
    else
        out += text.toUtf8();
}

BytePositions::BytePositions(const QString &text, const QByteArray &bytes, TextEncoding encoding, bool byteOrderMark)
    : m_text(text), m_encoding(encoding), m_start(byteOrderMark ? kUtf8ByteOrderMark.size() : 0)
{
    // No pairing is needed: byteOf gives the position itself.
    if (encoding == TextEncoding::Windows1252)
        return;
    const QByteArrayView body = QByteArrayView(bytes).sliced(m_start);
    // When the whole text re-encodes to the body, m_lines stays empty and byteOf counts from
    // m_start.
    if (utf8Length(text) == body.size() && text.toUtf8() == body)
        return;
    // Pair the text's lines with the bytes' lines: a line end is one byte
    // and one character, and a malformed sequence never takes one in.
    qsizetype textStart = 0;
    qsizetype byteStart = 0;
    // Each pass takes one line from each side, up to the next '\r' or '\n'; a byte of a multibyte
    // UTF-8 sequence is 0x80 or above, so it never counts as a line end.
    while (true) {
        qsizetype textEnd = textStart;
        while (textEnd < text.size() && !isLineEndUnit(text[textEnd].unicode()))
            ++textEnd;
        qsizetype byteEnd = byteStart;
        while (byteEnd < body.size() && !isLineEndUnit(char16_t(body[byteEnd])))
            ++byteEnd;
        const QStringView lineText = QStringView(text).sliced(textStart, textEnd - textStart);
        const QByteArrayView lineBytes = body.sliced(byteStart, byteEnd - byteStart);
        m_lines.push_back({textStart, m_start + byteStart, lineText.toUtf8() == lineBytes});
        const bool textEnded = textEnd == text.size();
        // When one side ends before the other, or their line-end characters differ, pairing stops
        // and m_noneExact makes encodesExactly false everywhere.
        if (textEnded != (byteEnd == body.size()) || (!textEnded && text[textEnd] != QChar(body[byteEnd]))) {
            m_noneExact = true;
            return;
        }
        if (textEnded)
            return;
        // Only the single line-end character is passed over, so "\r\n" leaves an empty line
        // between its two characters.
        textStart = textEnd + 1;
        byteStart = byteEnd + 1;
    }
}

const BytePositions::Line &BytePositions::lineOf(qsizetype position) const
{
    // upper_bound finds the first line starting after position; the first line starts at 0, so for
    // any position from 0 the one before it exists.
    const auto after = std::upper_bound(m_lines.begin(), m_lines.end(), position,
                                        [](qsizetype p, const Line &line) { return p < line.textStart; });
    return *(after - 1);
}

bool BytePositions::encodesExactly(qsizetype begin, qsizetype end) const
{
    if (m_lines.empty())
        return true;
    if (m_noneExact)
        return false;
    const Line &line = lineOf(begin);
    // Both ends must fall in the same line, and that line must re-encode exactly.
    return line.exact && &lineOf(end) == &line;
}

qsizetype BytePositions::byteOf(qsizetype position) const
{
    if (m_encoding == TextEncoding::Windows1252)
        return position;
    // The whole text re-encodes, so the UTF-8 length of everything before the position is its
    // offset past the byte-order mark.
    if (m_lines.empty())
        return m_start + utf8Length(QStringView(m_text).first(position));
    const Line &line = lineOf(position);
    return line.byteStart + utf8Length(QStringView(m_text).sliced(line.textStart, position - line.textStart));
}

} // namespace tarnex
