/*
 * Tests conversion between QString text and Windows-1252 bytes in both directions, through
 * toWindows1252 and fromWindows1252. Each data-driven case fills rows in its _data slot and the
 * matching slot compares one row at a time. Text is encoded one byte per code point, and code
 * points outside the code page become '?'. The range 0x80 to 0x9F is checked entry by entry from a
 * table. Decoding all 256 bytes and encoding the result again must give the same bytes back.
 */
#include "core/engine/encoding.h"

#include <QTest>

using tarnex::fromWindows1252;
using tarnex::toWindows1252;

class TestEncoding : public QObject {
    Q_OBJECT
private slots:
    void encodesOneBytePerCharacter_data();
    void encodesOneBytePerCharacter();
    void highControlRangeByteByByte_data();
    void highControlRangeByteByByte();
    void decodesEveryByteBack();
};

void TestEncoding::encodesOneBytePerCharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    // Each row pairs the text with the exact bytes toWindows1252 must give for it.
    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("ascii") << QStringLiteral("set sv_hostname \"x\";") << QByteArray("set sv_hostname \"x\";");
    QTest::newRow("latin-1 letters") << QStringLiteral("Caf\u00e9 M\u00fcller \u00ff") << QByteArray("Caf\xe9 M\xfcller \xff");
    QTest::newRow("euro sign and dashes") << QStringLiteral("\u20ac \u2013\u2014 \u2122") << QByteArray("\x80 \x96\x97 \x99");
    QTest::newRow("curly quotes") << QStringLiteral("\u201chi\u201d") << QByteArray("\x93hi\x94");
    QTest::newRow("S caron and Y diaeresis") << QStringLiteral("\u0160\u0178") << QByteArray("\x8a\x9f");
    // U+0085 gives '?' because byte 0x85 is defined in the table below, whereas U+0081 maps
    // straight to byte 0x81, which the table leaves undefined.
    QTest::newRow("C1 control not in the code page") << QStringLiteral("a\u0085b") << QByteArray("a?b");
    // The literal is split so that the b is not read as a further hex digit of the escape.
    QTest::newRow("C1 control of an undefined byte") << QStringLiteral("a\u0081b") << QByteArray("a\x81" "b");
    QTest::newRow("cjk") << QStringLiteral("\u4e2d\u6587") << QByteArray("??");
    QTest::newRow("right-to-left") << QStringLiteral("\u05e9\u05dc\u05d5\u05dd") << QByteArray("????");
    // The emoji is a surrogate pair of two UTF-16 units but gives one '?', one byte per code
    // point.
    QTest::newRow("emoji is one character") << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
    QTest::newRow("unpaired high surrogate") << (QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b")) << QByteArray("a?b");
    QTest::newRow("unpaired low surrogate") << (QStringLiteral("a") + QChar(0xDC00)) << QByteArray("a?");
    QTest::newRow("high surrogate at the end") << (QStringLiteral("x") + QChar(0xD83D)) << QByteArray("x?");
    // The explicit length 5 keeps the NUL inside the expected bytes.
    QTest::newRow("tab and nul kept") << (QStringLiteral("a\tb") + QChar(0) + QStringLiteral("c")) << QByteArray("a\tb\0c", 5);
}

void TestEncoding::encodesOneBytePerCharacter()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(toWindows1252(text), bytes);
}

// The bytes 0x80 to 0x9F, where Windows-1252 differs from Latin-1: 27 of them
// stand for a typographic character, the other 5 are undefined and stand for
// the control character of the same number, as Windows reads them.
void TestEncoding::highControlRangeByteByByte_data()
{
    QTest::addColumn<char16_t>("character");
    QTest::addColumn<QByteArray>("bytes");

    // character holds 0 for the bytes the code page leaves undefined; those rows then expect the
    // control character with the byte's own number.
    struct Entry {
        int byte;
        char16_t character; // 0: the byte is undefined
        const char *name;
    };
    static constexpr Entry kCodePage[] = {
        {0x80, 0x20AC, "euro sign"},
        {0x81, 0, nullptr},
        {0x82, 0x201A, "single low-9 quotation mark"},
        {0x83, 0x0192, "f with hook"},
        {0x84, 0x201E, "double low-9 quotation mark"},
        {0x85, 0x2026, "horizontal ellipsis"},
        {0x86, 0x2020, "dagger"},
        {0x87, 0x2021, "double dagger"},
        {0x88, 0x02C6, "modifier circumflex"},
        {0x89, 0x2030, "per mille sign"},
        {0x8A, 0x0160, "S caron"},
        {0x8B, 0x2039, "single left angle quotation mark"},
        {0x8C, 0x0152, "OE ligature"},
        {0x8D, 0, nullptr},
        {0x8E, 0x017D, "Z caron"},
        {0x8F, 0, nullptr},
        {0x90, 0, nullptr},
        {0x91, 0x2018, "left single quotation mark"},
        {0x92, 0x2019, "right single quotation mark"},
        {0x93, 0x201C, "left double quotation mark"},
        {0x94, 0x201D, "right double quotation mark"},
        {0x95, 0x2022, "bullet"},
        {0x96, 0x2013, "en dash"},
        {0x97, 0x2014, "em dash"},
        {0x98, 0x02DC, "small tilde"},
        {0x99, 0x2122, "trade mark sign"},
        {0x9A, 0x0161, "s caron"},
        {0x9B, 0x203A, "single right angle quotation mark"},
        {0x9C, 0x0153, "oe ligature"},
        {0x9D, 0, nullptr},
        {0x9E, 0x017E, "z caron"},
        {0x9F, 0x0178, "Y diaeresis"},
    };
    // Counting the defined entries and checking 27 below makes the test fail if an entry of the
    // table is lost or blanked.
    int defined = 0;
    for (const Entry &entry : kCodePage) {
        // Row names start with the byte in upper-case hex, for example 0x8A.
        const QByteArray hex = "0x" + QByteArray::number(entry.byte, 16).toUpper();
        if (entry.character) {
            ++defined;
            QTest::newRow((hex + ' ' + entry.name).constData())
                << entry.character << QByteArray(1, static_cast<char>(entry.byte));
        } else {
            // U+0081 and its like: the control character of an undefined byte.
            QTest::newRow((hex + " undefined").constData())
                << static_cast<char16_t>(entry.byte) << QByteArray(1, static_cast<char>(entry.byte));
        }
    }
    QCOMPARE(defined, 27);
}

void TestEncoding::highControlRangeByteByByte()
{
    QFETCH(char16_t, character);
    QFETCH(QByteArray, bytes);
    // The lone character, as a one-unit view, must encode to its single byte.
    QCOMPARE(toWindows1252(QStringView(&character, 1)), bytes);
    // the same character amid text keeps its neighbours
    const QString text = u'<' + QString(QChar(character)) + u'>';
    QCOMPARE(toWindows1252(text), '<' + bytes + '>');
}

void TestEncoding::decodesEveryByteBack()
{
    // All 256 byte values in order, from 0x00 to 0xFF.
    QByteArray everyByte;
    for (int byte = 0; byte < 256; ++byte)
        everyByte += char(byte);
    const QString text = fromWindows1252(everyByte);
    QCOMPARE(text.size(), 256);
    // Below 0x80 and from 0xA0 upward the decoding must match Latin-1; the range between is
    // checked by the table case.
    QCOMPARE(text.left(0x80), QString::fromLatin1(everyByte.left(0x80)));
    QCOMPARE(text.mid(0xA0), QString::fromLatin1(everyByte.mid(0xA0)));
    // Decoding and encoding again gives every byte back, the five that the
    // code page leaves undefined included.
    QCOMPARE(toWindows1252(text), everyByte);
}

// The test needs no application object, only QTest's main.
QTEST_APPLESS_MAIN(TestEncoding)
#include "test_encoding.moc"
