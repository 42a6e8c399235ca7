// Reading a config file's bytes: the code page, line ends, and the files
// that are no text config.

#include "core/engine/config_text.h"

#include "support/core/files.h"
#include "support/core/hostile_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace tarnex;
using tarnex::testing::writeFile;

// Registers the enum with Qt's meta-type system so choosesCodePage_data can declare a TextEncoding
// column and choosesCodePage can QFETCH it.
Q_DECLARE_METATYPE(tarnex::TextEncoding)

class TestConfigText : public QObject {
    Q_OBJECT
private slots:
    // Each _data slot fills a table of named rows, and QtTest runs the slot of the same name once
    // per row.
    void decodesHighControlRange_data();
    void decodesHighControlRange();
    void choosesCodePage_data();
    void choosesCodePage();
    void refusesBytes_data();
    void refusesBytes();
    void readsFile();
    void refusesFiles_data();
    void refusesFiles();
    void refusesUnreadableFile();
};

// One row per byte from 0x80 to 0x9F, 32 rows in all, each pairing the byte with the character it
// must decode to.
void TestConfigText::decodesHighControlRange_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("character");

    // The Windows-1252 characters of 0x80 to 0x9F; the five bytes without
    // one read as the C1 control of the same number.
    const int characters[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    // Row i is named after its byte in hex, so i = 0 gives "0x80" and i = 31 gives "0x9F"; byte
    // 0x80 + i is paired with characters[i].
    for (int i = 0; i < 32; ++i)
        QTest::addRow("0x%X", 0x80 + i) << 0x80 + i << characters[i];
}

void TestConfigText::decodesHighControlRange()
{
    QFETCH(int, byte);
    QFETCH(int, character);
    // Between ASCII letters, so the bytes are no valid UTF-8.
    const QByteArray bytes = QByteArray("set a \"x") + char(byte) + "y\"\r\n";
    const ConfigText read = configTextFromBytes(bytes);
    QVERIFY(read.ok);
    // A lone high byte between ASCII letters is invalid UTF-8, so the whole text must fall back to
    // Windows-1252.
    QCOMPARE(read.encoding, TextEncoding::Windows1252);
    // Every other byte is ASCII and decodes the same in both code pages, so only the tested byte
    // can change the result.
    QCOMPARE(read.text, QStringLiteral("set a \"x") + QChar(character) + QStringLiteral("y\"\r\n"));
}

// The rows set out the rule: UTF-8 is chosen when a byte-order mark is present, or when the input
// is valid UTF-8 and holds non-ASCII bytes; anything else is read as Windows-1252.
void TestConfigText::choosesCodePage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextEncoding>("encoding");

    // Empty input is no error: choosesCodePage also checks ok, so it yields empty text and
    // Windows-1252.
    QTest::newRow("empty") << QByteArray() << QString() << TextEncoding::Windows1252;
    QTest::newRow("ascii") << QByteArray("set a 1\r\n") << QStringLiteral("set a 1\r\n") << TextEncoding::Windows1252;
    QTest::newRow("windows-1252 accents") << QByteArray("Caf\xe9 \x80 M\xfcller")
                                          << QStringLiteral("Caf\u00e9 \u20ac M\u00fcller") << TextEncoding::Windows1252;
    QTest::newRow("utf-8 accents") << QByteArray("Caf\xc3\xa9 \xe2\x82\xac M\xc3\xbcller")
                                   << QStringLiteral("Caf\u00e9 \u20ac M\u00fcller") << TextEncoding::Utf8;
    QTest::newRow("utf-8 outside the basic plane") << QByteArray("a\xf0\x9f\x98\x80z")
                                                   << QStringLiteral("a\U0001F600z") << TextEncoding::Utf8;
    // The byte-order mark selects UTF-8 even for pure ASCII, and it is stripped from the text.
    QTest::newRow("byte-order mark, ascii") << QByteArray("\xef\xbb\xbfset a 1\n") << QStringLiteral("set a 1\n")
                                            << TextEncoding::Utf8;
    // The literal is split in two so the hex escape ends after \xbf; otherwise the hex digit 'a'
    // would be read as part of it. After a mark, a malformed byte becomes U+FFFD instead of
    // causing a fallback.
    QTest::newRow("byte-order mark, malformed byte") << QByteArray("\xef\xbb\xbf" "a\xe9z")
                                                     << QStringLiteral("a\ufffdz") << TextEncoding::Utf8;
    // A lead byte with no continuation at the end of the input is invalid, so 0xC3 is read as the
    // single character U+00C3.
    QTest::newRow("utf-8 cut short") << QByteArray("a\xc3") << QStringLiteral("a\u00c3") << TextEncoding::Windows1252;
    // An overlong two-byte form is not accepted as UTF-8.
    QTest::newRow("overlong slash") << QByteArray("a\xc0\xafz") << QStringLiteral("a\u00c0\u00afz")
                                    << TextEncoding::Windows1252;
    // A surrogate encoded in three bytes is not accepted as UTF-8, so each byte is decoded on its
    // own.
    QTest::newRow("utf-8 of a surrogate") << QByteArray("\xed\xa0\x80") << QStringLiteral("\u00ed\u00a0\u20ac")
                                          << TextEncoding::Windows1252;
    // A single stray byte anywhere sends the whole input to Windows-1252, including the valid pair
    // before it, which becomes two characters.
    QTest::newRow("valid utf-8 then a stray byte") << QByteArray("\xc3\xa9 \xe9")
                                                   << QStringLiteral("\u00c3\u00a9 \u00e9") << TextEncoding::Windows1252;
    // Line ends of every kind come through unchanged.
    QTest::newRow("line ends kept") << QByteArray("a\r\nb\nc\rd") << QStringLiteral("a\r\nb\nc\rd")
                                    << TextEncoding::Windows1252;
}

// A successful read must also leave problem empty.
void TestConfigText::choosesCodePage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(TextEncoding, encoding);
    const ConfigText read = configTextFromBytes(bytes);
    QVERIFY2(read.ok, qPrintable(read.problem));
    QCOMPARE(read.text, text);
    QCOMPARE(read.encoding, encoding);
    QVERIFY(read.problem.isEmpty());
}

// The rows test the size limit and NUL detection; ok is false for each refused row.
void TestConfigText::refusesBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("problemMentions");

    const QByteArray line("set sv_hostname \"x\"\r\n");
    // Integer division gives only whole copies of the 21-byte line; at the 1 MiB the row names
    // give, that is 49,932 copies, or 1,048,572 bytes.
    QByteArray largest = line.repeated(kMaxConfigFileBytes / line.size());
    // Blanks pad the input to exactly kMaxConfigFileBytes, 4 of them in the example above.
    largest += QByteArray(kMaxConfigFileBytes - largest.size(), ' ');
    QTest::newRow("1 MiB") << largest << true << QString();
    QTest::newRow("1 MiB and a byte") << largest + ' ' << false << QStringLiteral("too large");
    // The byte count is passed explicitly because QByteArray built from a plain char pointer stops
    // at the first NUL. Positions are reported counting from 1, so the first byte is "byte 1".
    QTest::newRow("NUL at the start") << QByteArray("\0set a 1", 8) << false << QStringLiteral("NUL byte (at byte 1)");
    QTest::newRow("NUL at the end") << QByteArray("set a 1\0", 8) << false << QStringLiteral("NUL byte (at byte 8)");
    // A NUL is found even after a valid UTF-8 sequence.
    QTest::newRow("NUL in utf-8") << QByteArray("\xc3\xa9\0", 3) << false << QStringLiteral("NUL byte");
}

void TestConfigText::refusesBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QFETCH(QString, problemMentions);
    const ConfigText read = configTextFromBytes(bytes);
    QCOMPARE(read.ok, ok);
    if (ok) {
        // The accepted row is all ASCII, so each byte becomes exactly one QChar.
        QCOMPARE(read.text.size(), bytes.size());
        return;
    }
    // A refused read carries no partial text.
    QVERIFY(read.text.isEmpty());
    QVERIFY2(read.problem.contains(problemMentions), qPrintable(read.problem));
}

void TestConfigText::readsFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("server.cfg"));
    writeFile(path, "// Caf\xe9\r\nset a \"b\"\r\n");
    // readConfigText decodes with the same rules as configTextFromBytes, so the lone 0xE9 byte
    // reads as U+00E9.
    const ConfigText read = readConfigText(path);
    QVERIFY2(read.ok, qPrintable(read.problem));
    QCOMPARE(read.text, QStringLiteral("// Caf\u00e9\r\nset a \"b\"\r\n"));
}

// Names are relative to the temporary folder; the /dev rows are absolute, and QDir::filePath
// returns an absolute name unchanged.
void TestConfigText::refusesFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("problemMentions");

    QTest::newRow("missing") << QStringLiteral("missing.cfg") << QStringLiteral("does not exist");
    QTest::newRow("folder") << QStringLiteral("folder.cfg") << QStringLiteral("folder");
    QTest::newRow("over 1 MiB") << QStringLiteral("large.cfg") << QStringLiteral("too large");
    QTest::newRow("NUL byte") << QStringLiteral("binary.cfg") << QStringLiteral("NUL byte");
    // Read without waiting for a writer, or for the end of an endless device.
    QTest::newRow("named pipe") << QStringLiteral("pipe.cfg") << QStringLiteral("this is a pipe (FIFO), not a config file");
    QTest::newRow("device") << QStringLiteral("/dev/null") << QStringLiteral("this is a device, not a config file");
    QTest::newRow("endless device") << QStringLiteral("/dev/zero") << QStringLiteral("this is a device, not a config file");
}

// Every row rebuilds all of the fixtures in a fresh folder and then reads the one it names.
void TestConfigText::refusesFiles()
{
    QFETCH(QString, name);
    QFETCH(QString, problemMentions);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.cfg")));
    // One byte over the limit.
    writeFile(dir.filePath(QStringLiteral("large.cfg")), QByteArray(kMaxConfigFileBytes + 1, 'a'));
    // The size of 11 keeps the two trailing NULs that the literal would otherwise drop.
    writeFile(dir.filePath(QStringLiteral("binary.cfg")), QByteArray("set a 1\r\n\0\0", 11));
    // NamedPipe creates the FIFO for the row that names it. Opening a FIFO to read blocks until a
    // writer appears, so this row only passes if the pipe is refused by its kind.
    const tarnex::testing::NamedPipe pipe(dir.filePath(QStringLiteral("pipe.cfg")));
    QVERIFY(pipe.isReady());
    const ConfigText read = readConfigText(QDir(dir.path()).filePath(name));
    QVERIFY(!read.ok);
    QVERIFY2(read.problem.contains(problemMentions), qPrintable(read.problem));
}

void TestConfigText::refusesUnreadableFile()
{
    // Root can read a file that has no read permission, so the check cannot fail for it.
    if (geteuid() == 0)
        QSKIP("permissions do not bind the superuser");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("locked.cfg"));
    writeFile(path, "set a 1\r\n");
    // Only the owner's write bit is left set, so opening the file to read fails with a permission
    // error.
    QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    const ConfigText read = readConfigText(path);
    QVERIFY(!read.ok);
    QVERIFY2(read.problem.contains(QStringLiteral("permission")), qPrintable(read.problem));
}

// Builds a main() that runs the tests without creating a QApplication.
QTEST_APPLESS_MAIN(TestConfigText)
#include "test_config_text.moc"
