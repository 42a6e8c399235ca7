#pragma once

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>

// Random texts of the kinds an admin may type or paste into a box, and the
// bytes a config line must carry for them.
namespace tarnex::testing {

class RandomText {
public:
    explicit RandomText(quint32 seed) : m_random(seed) {}

    // A text of a few pieces: letters, blanks, quotes, semicolons, tabs,
    // line breaks, accented letters, CJK, emoji, right-to-left letters and
    // marks, unpaired surrogates; now and then empty or 100,000 characters.
    QString next()
    {
        const quint32 kind = m_random.bounded(20);
        if (kind == 0)
            return {};
        if (kind == 1) {
            QString huge;
            huge.reserve(100000);
            while (huge.size() < 100000)
                huge += piece();
            huge.truncate(100000);
            // Cutting may split a surrogate pair; that is one more bad paste.
            return huge;
        }
        QString text;
        const quint32 pieces = 1 + m_random.bounded(12);
        for (quint32 i = 0; i < pieces; ++i)
            text += piece();
        return text;
    }

    bool chance(quint32 inTen) { return m_random.bounded(10u) < inTen; }
    quint32 bounded(quint32 n) { return m_random.bounded(n); }

    // A random text that a config file can carry back: only what Windows-1252
    // holds, no double quote or line break, and in a value written without
    // quotes no blank, ';', byte above 0x7F or comment, and never empty. Short
    // enough for the server's line.
    static QString carriable(const QString &text, bool quoted)
    {
        QString out;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            const bool inCodePage = u >= 0x20 && (u < 0x7F || (u >= 0xA0 && u <= 0xFF) || u == 0x20AC);
            if (!inCodePage || c == u'"')
                continue;
            if (!quoted && (u > 0x7E || c == u' ' || c == u';'))
                continue;
            out += c;
        }
        if (!quoted) {
            while (out.contains(QStringLiteral("//")) || out.contains(QStringLiteral("/*"))) {
                out.replace(QStringLiteral("//"), QStringLiteral("/"));
                out.replace(QStringLiteral("/*"), QStringLiteral("/"));
            }
            if (out.isEmpty())
                out = QStringLiteral("x");
        }
        return out.left(900);
    }

    // What a value must become in a config line: each line break (CR LF, CR
    // or LF) one blank, each character Windows-1252 cannot hold one '?', a
    // surrogate pair counting as one character.
    static QByteArray expectedBytes(const QString &text)
    {
        QByteArray out;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text.at(i).unicode();
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
                out += ' ';
                ++i;
            } else if (c == u'\r' || c == u'\n') {
                out += ' ';
            } else if (QChar::isHighSurrogate(c) && i + 1 < text.size()
                       && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
                out += '?';
                ++i;
            } else if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
                out += char(c);
            } else if (c == 0x20AC) { // the euro sign
                out += '\x80';
            } else if (c == 0x0152) { // OE
                out += '\x8C';
            } else if (c == 0x2122) { // trade mark
                out += '\x99';
            } else {
                out += '?';
            }
        }
        return out;
    }

private:
    QString piece()
    {
        static const char16_t *const pieces[] = {
            u"Server", u"x", u"42", u" ", u"  ", u"\"", u"\"quoted\"", u";", u"; quit;", u"\t",
            u"\r\n", u"\r", u"\n", u"\u00e9", u"M\u00fcller", u"\u00df", u"\u00f1", u"\u00c5",
            u"\u20ac", u"\u0152", u"\u2122",                  // in Windows-1252 above 0x7F
            u"\u4e2d\u6587", u"\u30b5\u30fc\u30d0",         // CJK
            u"\U0001F600", u"\U0001F3AE\U0001F525",           // emoji
            u"\u05e9\u05e8\u05ea", u"\u0645\u062e\u062f\u0645", // Hebrew, Arabic
            u"\u200f", u"\u202e", u"\u061c",                  // right-to-left marks
            u"\u0141\u0151",                                  // accented, not in Windows-1252
            u"//", u"\\", u"%s", u"^7",
        };
        const quint32 count = sizeof(pieces) / sizeof(pieces[0]);
        const quint32 which = m_random.bounded(count + 2);
        if (which == count) // an unpaired high surrogate
            return QString(QChar(char16_t(0xD800 + m_random.bounded(0x400))));
        if (which == count + 1) // an unpaired low surrogate
            return QString(QChar(char16_t(0xDC00 + m_random.bounded(0x400))));
        return QString::fromUtf16(pieces[which]);
    }

    QRandomGenerator m_random;
};

} // namespace tarnex::testing
