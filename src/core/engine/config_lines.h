#pragma once

#include "core/engine/config_text.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace tarnex {

// The four line forms of a server config file. Every line ends with CR LF
// and is written in Windows-1252, the code page of a new file, or in the
// encoding of the file it is written for.
enum class LineForm { Comment, Quoted, Bare, Empty };

// A line break inside a value (CR LF, CR or LF) would split one console line
// in two, so each one is written as a single space.
QString withoutLineBreaks(QStringView value);

// Whether value holds a line break (CR or LF).
bool hasLineBreak(QStringView value);

// Appends config lines, as the bytes of the file, to a buffer.
class ConfigLines {
public:
    explicit ConfigLines(QByteArray &bytes, TextEncoding encoding = TextEncoding::Windows1252)
        : m_bytes(bytes), m_encoding(encoding)
    {
    }

    void write(LineForm form, QStringView text, QStringView value = {});
    void comment(QStringView text) { write(LineForm::Comment, text); }
    void quoted(QStringView prefix, QStringView value) { write(LineForm::Quoted, prefix, value); }
    void bare(QStringView prefix, QStringView value) { write(LineForm::Bare, prefix, value); }
    void empty() { write(LineForm::Empty, {}); }

    int count() const { return m_count; }

private:
    void append(QStringView text);

    QByteArray &m_bytes;
    TextEncoding m_encoding;
    int m_count = 0;
};

// Lines 1 to 4 of every config file: three comment lines naming the tool and
// the writer's web address, then an empty line.
inline constexpr int kHeaderLineCount = 4;
void writeHeader(ConfigLines &lines, QStringView webAddress);

} // namespace tarnex
