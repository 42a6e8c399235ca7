/*
 * Writes the lines of a config file that the tool creates. Each line is appended in the file's
 * encoding and ends in CRLF, and values lose their line breaks so that each stays on one line.
 * writeHeader opens a file with three comment lines and an empty one.
 */
#include "core/engine/config_lines.h"

#include "core/engine/byte_positions.h"

#include <algorithm>

namespace tarnex {

QString withoutLineBreaks(QStringView value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // "\r\n" becomes one space, and a lone '\r' or '\n' one space each: "a\r\nb\nc" gives "a b
        // c".
        if (c == u'\r') {
            if (i + 1 < value.size() && value[i + 1] == u'\n')
                ++i;
            out.append(u' ');
        } else if (c == u'\n') {
            out.append(u' ');
        } else {
            out.append(c);
        }
    }
    return out;
}

bool hasLineBreak(QStringView value)
{
    // One look at each character: the values are short.
    return std::any_of(value.begin(), value.end(), [](QChar c) { return c == u'\r' || c == u'\n'; });
}

void ConfigLines::append(QStringView text)
{
    appendEncoded(m_bytes, text, m_encoding);
}

void ConfigLines::write(LineForm form, QStringView text, QStringView value)
{
    switch (form) {
    case LineForm::Comment:
        append(text);
        break;
    case LineForm::Quoted:
    case LineForm::Bare: {
        const bool quoted = form == LineForm::Quoted;
        append(text);
        if (quoted)
            m_bytes.append('"');
        // Only a value that holds a break is copied without it; any other is appended as given.
        if (hasLineBreak(value))
            append(withoutLineBreaks(value));
        else
            append(value);
        if (quoted)
            m_bytes.append('"');
        break;
    }
    case LineForm::Empty:
        break;
    }
    // Every form, Empty included, ends in CRLF and counts as one line.
    m_bytes.append("\r\n", 2);
    ++m_count;
}

void writeHeader(ConfigLines &lines, QStringView webAddress)
{
    lines.comment(u"// This config file was created with");
    lines.comment(u"// Quorlin Tarnex Server Config");
    lines.comment(QStringLiteral("// ") + webAddress.toString());
    lines.empty();
}

} // namespace tarnex
