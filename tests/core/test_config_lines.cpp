/*
 * Checks that ConfigLines turns a form, a leading text and a value into one CRLF-terminated line
 * of bytes and counts it, and that writeHeader writes three comment lines and an empty one. The
 * data rows pair each input with the exact bytes expected, covering how quotes, blanks, line
 * breaks and non-ASCII characters in a value come out.
 */
#include "core/engine/config_lines.h"

#include <QTest>

using namespace tarnex;


class TestConfigLines : public QObject {
    Q_OBJECT
private slots:
    void writesEachForm_data();
    void writesEachForm();
    void headerBytes();
};

void TestConfigLines::writesEachForm_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("bytes");

    // Forms travel as ints because the data column is int; writesEachForm turns each back with
    // LineForm(form).
    const int C = int(LineForm::Comment), Q = int(LineForm::Quoted), B = int(LineForm::Bare),
              E = int(LineForm::Empty);
    QTest::newRow("comment") << C << "// Team Kill Options" << QString() << QByteArray("// Team Kill Options\r\n");
    QTest::newRow("comment keeps its trailing blank") << C << "// Maximum Players on the Server " << QString()
                                                      << QByteArray("// Maximum Players on the Server \r\n");
    QTest::newRow("quoted") << Q << "set sv_hostname " << "My Server" << QByteArray("set sv_hostname \"My Server\"\r\n");
    QTest::newRow("quoted empty value") << Q << "set sv_hostname " << QString() << QByteArray("set sv_hostname \"\"\r\n");
    // A value's own quotes are written as they stand, not escaped, so an inner quote ends up
    // inside the outer pair unchanged.
    QTest::newRow("quoted value with quotes unchanged") << Q << "set scr_motd " << "say \"hi\"; quit"
                                                        << QByteArray("set scr_motd \"say \"hi\"; quit\"\r\n");
    QTest::newRow("blanks kept") << Q << "set sv_hostname " << "  x  " << QByteArray("set sv_hostname \"  x  \"\r\n");
    QTest::newRow("bare") << B << "set net_ip " << "1.2.3.4" << QByteArray("set net_ip 1.2.3.4\r\n");
    QTest::newRow("bare empty value ends with the blank") << B << "set net_ip " << QString() << QByteArray("set net_ip \r\n");
    QTest::newRow("empty") << E << QString() << QString() << QByteArray("\r\n");
    // Each CR, each LF and each CR LF pair counts as one break and becomes one blank, so a value
    // never splits the line it is written on.
    QTest::newRow("LF in a value is one blank") << Q << "set a " << "x\ny" << QByteArray("set a \"x y\"\r\n");
    QTest::newRow("CR in a value is one blank") << Q << "set a " << "x\ry" << QByteArray("set a \"x y\"\r\n");
    QTest::newRow("CR LF in a value is one blank") << B << "set a " << "x\r\ny" << QByteArray("set a x y\r\n");
    // LF followed by CR is not a pair: it is two breaks, hence the two blanks between x and y.
    QTest::newRow("LF CR is two blanks") << B << "set a " << "x\n\ry" << QByteArray("set a x  y\r\n");
    QTest::newRow("tab kept") << Q << "set a " << "x\ty" << QByteArray("set a \"x\ty\"\r\n");
    // The euro sign comes out as the single byte 0x80, and the emoji, one character held as two
    // UTF-16 units, as a single '?'.
    QTest::newRow("value encoded") << Q << "set a " << QStringLiteral("\u20ac\U0001F600") << QByteArray("set a \"\x80?\"\r\n");
}

void TestConfigLines::writesEachForm()
{
    QFETCH(int, form);
    QFETCH(QString, text);
    QFETCH(QString, value);
    QFETCH(QByteArray, bytes);

    QByteArray out;
    ConfigLines lines(out);
    lines.write(LineForm(form), text, value);
    QCOMPARE(out, bytes);
    // count() rises by one for each write, whatever the form, so even the empty form counts as a
    // line.
    QCOMPARE(lines.count(), 1);
}

void TestConfigLines::headerBytes()
{
    QByteArray out;
    ConfigLines lines(out);
    writeHeader(lines, u"http://www.quorlin.example");
    QCOMPARE(out, QByteArray("// This config file was created with\r\n"
                             "// Quorlin Tarnex Server Config\r\n"
                             "// http://www.quorlin.example\r\n"
                             "\r\n"));
    QCOMPARE(lines.count(), 4); // three comment lines and an empty one
}

QTEST_APPLESS_MAIN(TestConfigLines)
#include "test_config_lines.moc"
