/*
 * Tests the Windows-1252 conversions. toWindows1252 must give exactly one byte per character, with
 * '?' for any character outside the code page, and decoding all 256 byte values must give 256
 * characters that encode back. Table rows pair input text with the exact bytes expected.
 */
#include "output/encoding.h"

#include <QTest>

using tarnex::fromWindows1252;
using tarnex::toWindows1252;

class TestEncoding : public QObject {
    Q_OBJECT
private slots:
    void encodesOneBytePerCharacter_data();
    void encodesOneBytePerCharacter();
    void decodesEveryByteBack();
};

void TestEncoding::encodesOneBytePerCharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("ascii") << QStringLiteral("set sv_hostname \"x\";") << QByteArray("set sv_hostname \"x\";");
    QTest::newRow("latin-1 letters") << QStringLiteral("Caf\u00e9 M\u00fcller \u00ff") << QByteArray("Caf\xe9 M\xfcller \xff");
    QTest::newRow("euro sign and dashes") << QStringLiteral("\u20ac \u2013\u2014 \u2122") << QByteArray("\x80 \x96\x97 \x99");
    QTest::newRow("curly quotes") << QStringLiteral("\u201chi\u201d") << QByteArray("\x93hi\x94");
    QTest::newRow("S caron and Y diaeresis") << QStringLiteral("\u0160\u0178") << QByteArray("\x8a\x9f");
    // U+0081 would pass through as byte 0x81 in Latin-1, but the code page leaves 0x81 undefined,
    // so it becomes '?'.
    QTest::newRow("C1 control not in the code page") << QStringLiteral("a\u0081b") << QByteArray("a?b");
    QTest::newRow("cjk") << QStringLiteral("\u4e2d\u6587") << QByteArray("??");
    QTest::newRow("right-to-left") << QStringLiteral("\u05e9\u05dc\u05d5\u05dd") << QByteArray("????");
    // A surrogate pair is one character, so it gives one '?' and not two.
    QTest::newRow("emoji is one character") << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
    // A lone surrogate half is not a valid character, so each one is replaced by '?' on its own.
    QTest::newRow("unpaired high surrogate") << (QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b")) << QByteArray("a?b");
    QTest::newRow("unpaired low surrogate") << (QStringLiteral("a") + QChar(0xDC00)) << QByteArray("a?");
    QTest::newRow("high surrogate at the end") << (QStringLiteral("x") + QChar(0xD83D)) << QByteArray("x?");
    // The length is given explicitly so the NUL byte is kept rather than read as the end of the
    // string.
    QTest::newRow("tab and nul kept") << (QStringLiteral("a\tb") + QChar(0) + QStringLiteral("c")) << QByteArray("a\tb\0c", 5);
}

void TestEncoding::encodesOneBytePerCharacter()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(toWindows1252(text), bytes);
}

void TestEncoding::decodesEveryByteBack()
{
    QByteArray everyByte;
    for (int byte = 0; byte < 256; ++byte)
        everyByte += char(byte);
    const QString text = fromWindows1252(everyByte);
    // Decoding never drops or merges bytes; 256 bytes give 256 characters.
    QCOMPARE(text.size(), 256);
    // Outside 0x80 to 0x9F the code page matches Latin-1, so only that range is left to the encode
    // check below.
    QCOMPARE(text.left(0x80), QString::fromLatin1(everyByte.left(0x80)));
    QCOMPARE(text.mid(0xA0), QString::fromLatin1(everyByte.mid(0xA0)));
    // Decoding and encoding again gives every byte back, except the five
    // that the code page leaves undefined: their C1 characters encode as '?'.
    QByteArray expected = everyByte;
    for (const int undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        expected[undefined] = '?';
    QCOMPARE(toWindows1252(text), expected);
}

QTEST_APPLESS_MAIN(TestEncoding)
#include "test_encoding.moc"
