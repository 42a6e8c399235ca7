#pragma once

#include "core/engine/config_text.h"

#include <QByteArray>
#include <QStringView>

#include <vector>

namespace tarnex {

// Where the characters of a config file's text lie in the file's bytes, so
// that a stretch of the text can be replaced in the bytes while every other
// byte stays as read.
//
// In Windows-1252 every character is one byte. In UTF-8 the text re-encodes
// to the file's bytes, except where a file marked as UTF-8 holds malformed
// sequences (each read as U+FFFD): on such a line no place is known.
class BytePositions {
public:
    BytePositions() = default;
    BytePositions(const QString &text, const QByteArray &bytes, TextEncoding encoding, bool byteOrderMark);

    // Whether the bytes of text[begin, end), a stretch within one line, are
    // that text encoded, so that encoding a new text in their place keeps
    // everything around them.
    bool encodesExactly(qsizetype begin, qsizetype end) const;

    // The byte where the character at position starts; position may be the
    // text's end. Only for positions on lines where encodesExactly holds,
    // and for the start of any line where findsLineStarts holds.
    qsizetype byteOf(qsizetype position) const;
    // Whether the text's lines and the bytes' lines pair up, so that byteOf
    // finds where each line starts.
    bool findsLineStarts() const { return !m_noneExact; }

private:
    // A line of the text (after each line-end character a new one starts)
    // and where it starts in the bytes.
    struct Line {
        qsizetype textStart;
        qsizetype byteStart;
        bool exact; // its bytes are its text in UTF-8
    };
    const Line &lineOf(qsizetype position) const;

    QString m_text;
    TextEncoding m_encoding = TextEncoding::Windows1252;
    qsizetype m_start = 0; // the bytes before the text: a byte-order mark
    // Only for UTF-8 that does not re-encode to the file's bytes; empty
    // otherwise.
    std::vector<Line> m_lines;
    bool m_noneExact = false; // the text's and the bytes' lines do not pair up
};

// The number of bytes text takes in UTF-8.
qsizetype utf8Length(QStringView text);

// The number of bytes text takes in a config file's encoding, at most.
qsizetype encodedLength(QStringView text, TextEncoding encoding);

// Appends text to out in a config file's encoding; in Windows-1252 a
// character that the code page cannot hold becomes '?'.
void appendEncoded(QByteArray &out, QStringView text, TextEncoding encoding);

} // namespace tarnex
