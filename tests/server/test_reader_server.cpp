// The reader agrees with a real idTech3 dedicated server: for hand-written
// configs and for random ones, every variable holds what the reader says the
// config gives it.

#include "core/engine/config_text.h"
#include "core/engine/encoding.h"

#include "support/core/copied_commands.h"
#include "support/core/dedicated_server.h"
#include "support/core/random_config.h"

#include <QTest>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

// Names the test server does not know of its own.
const QStringList kNames = {QStringLiteral("tx_alpha"), QStringLiteral("tx_beta"), QStringLiteral("tx_gamma"),
                            QStringLiteral("tx_delta"), QStringLiteral("tx_omega")};

// The predicate that finalValues is given: only these five names count as variables the reader
// follows, matched without regard to case, so "TX_BETA" and "tx_beta" are one variable.
bool isKnown(QStringView name)
{
    return kNames.contains(name.toString(), Qt::CaseInsensitive);
}

// Renders config bytes for a failure message. A backslash is doubled, printable ASCII stays, a
// newline shows as "\n" followed by a real line break, and every other byte becomes "\x" with two
// hex digits; CR (0x0D) shows as "\x0d".
QString printable(const QByteArray &bytes)
{
    QString text;
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        // Backslash falls inside the printable range, so it is tested first; otherwise a literal
        // "\x01" in the config would look like the escaped byte 0x01.
        if (value == '\\')
            text += QStringLiteral("\\\\");
        else if (value >= 0x20 && value < 0x7F)
            text += QChar(value);
        else if (value == '\n')
            text += QStringLiteral("\\n\n");
        else
            text += QStringLiteral("\\x%1").arg(value, 2, 16, QChar(u'0'));
    }
    return text;
}

// Where the reader and the server part on one config; empty when they agree.
QString disagreement(const QByteArray &config, const QHash<QString, QByteArray> &server)
{
    const ConfigText text = configTextFromBytes(config);
    // A config the reader refuses counts as a disagreement, since the server still runs it.
    if (!text.ok)
        return QStringLiteral("the reader refused the config: ") + text.problem;
    const QHash<QString, QString> read = finalValues(consoleCommands(text.text, text.encoding), isKnown);
    // The loop runs over the five names, not over what the reader found. A name the config never
    // sets compares the server's printed value against the empty string that read.value gives.
    for (const QString &name : kNames) {
        if (!server.contains(name))
            return name + QStringLiteral(" was not printed by the server");
        // The server holds bytes: read them in the config's own code page.
        const QByteArray held = server.value(name);
        const QString serverValue = text.encoding == TextEncoding::Utf8 ? QString::fromUtf8(held)
                                                                          : fromWindows1252(held);
        const QString readerValue = read.value(name);
        // The first differing name ends the check, so a message reports one variable even when
        // several differ.
        if (serverValue != readerValue) {
            return name + QStringLiteral(": the server holds \"") + serverValue
                + QStringLiteral("\", the reader gives \"") + readerValue + QStringLiteral("\"\nconfig:\n")
                + printable(config);
        }
    }
    // An empty result means agreement; both test slots only check isEmpty.
    return {};
}

} // namespace

// Each slot runs configs through a real server in one run and compares every name with what the
// reader derives.
class TestReaderServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void agreesOnWrittenConfigs_data();
    void agreesOnWrittenConfigs();
    void agreesOnRandomConfigs();
};

void TestReaderServer::initTestCase()
{
    // Without the server binary the whole class is skipped rather than failed.
    if (!DedicatedServer::available())
        QSKIP(qPrintable(DedicatedServer::binary() + QStringLiteral(" is not installed (package ioquake3-server)")));
}

void TestReaderServer::agreesOnWrittenConfigs_data()
{
    QTest::addColumn<QByteArray>("config");

    QTest::newRow("comments of both kinds")
        << QByteArray("// set tx_alpha 1\r\nset tx_alpha \"one\" // two\r\n/* set tx_beta 2\r\n"
                      "set tx_beta 3 */ set tx_gamma 4\r\nset tx_delta 5 /* x */ set tx_omega 6\r\n");
    QTest::newRow("quotes inside comments")
        << QByteArray("set tx_alpha 1 // \"; set tx_beta 2\r\nset tx_gamma 1 /* \" */ set tx_delta 2\r\n"
                      "set tx_omega \"3 */ set tx_beta 4\r\n");
    QTest::newRow("comment marks next to words")
        << QByteArray("set tx_alpha http://host/x\r\nset tx_beta x/*y*/z\r\nset tx_gamma 1 /*/ set tx_delta 2\r\n");
    QTest::newRow("several commands on one line")
        << QByteArray("set tx_alpha 1; set tx_beta \"2;3\"; tx_gamma 4 5;;seta tx_delta x;\r\n");
    QTest::newRow("set forms and the bare form")
        << QByteArray("seta tx_alpha a\r\nsets tx_beta b\r\nsetu tx_gamma c\r\ntx_delta d e\r\ntx_omega \"\"\r\n");
    QTest::newRow("upper-case commands and names")
        << QByteArray("SET TX_ALPHA 1\r\nSeta Tx_Beta 2\r\nTX_GAMMA 3\r\n\"SET\" tx_delta 4\r\n");
    QTest::newRow("repeated variables")
        << QByteArray("set tx_alpha 1\r\nset tx_alpha 2\r\ntx_alpha 3\r\nset tx_alpha\r\ntx_alpha\r\n"
                      "set tx_beta x\r\nTX_BETA y\r\n");
    QTest::newRow("several value words")
        << QByteArray("set tx_alpha x   y\t z\r\nset tx_beta \"p  q\" r\r\nset tx_gamma \"\" \"\"\r\n");
    QTest::newRow("unterminated quote") << QByteArray("set tx_alpha \"x;set tx_beta 2\r\nset tx_gamma \"y");
    QTest::newRow("no escapes") << QByteArray("set tx_alpha \"x\\\"y\"\r\nset tx_beta ab\"cd ef\"gh\r\n");
    QTest::newRow("tabs and control bytes")
        << QByteArray("\tset\ttx_alpha\t1\r\nset tx_beta x\x01y\r\nset tx_gamma \"p\x01q\tr\"\r\nset tx_delta x\x7fy\r\n");
    QTest::newRow("LF line ends") << QByteArray("set tx_alpha 1\nset tx_beta \"2\"\n// x\ntx_gamma 3\n");
    QTest::newRow("CR line ends") << QByteArray("set tx_alpha 1\rset tx_beta \"2\r3\"\rtx_gamma 3\r");
    QTest::newRow("windows-1252 accents")
        << QByteArray("set tx_alpha \"Caf\xe9 \x80 M\xfcller\"\r\nset tx_beta Zo\xeb x\r\n"
                      "set tx_gamma \"\x81\x8d\x8f\x90\x9d\"\r\n");
    QTest::newRow("utf-8 accents")
        << QByteArray("set tx_alpha \"Caf\xc3\xa9 \xe2\x82\xac\"\r\nset tx_beta Zo\xc3\xab x\r\n");
    QTest::newRow("utf-8 with byte-order mark") << QByteArray("\xef\xbb\xbfset tx_alpha \"\xc3\xa9t\xc3\xa9\"\r\n");
    // "set tx_alpha " is 13 bytes, and 13 + 1010 = 1023, so "Z" is byte 1,024. The reader must
    // part the text where the server does.
    QTest::newRow("command cut at 1,023 bytes")
        << QByteArray("set tx_alpha " + QByteArray(1010, 'x') + "Zset tx_beta 7\r\nset tx_gamma 1\r\n");
    // The opening quote makes the prefix 14 bytes; 14 + 1009 = 1023, so the ";" falls on byte
    // 1,024, past the cut.
    QTest::newRow("quoted command cut at 1,023 bytes")
        << QByteArray("set tx_alpha \"" + QByteArray(1009, 'x') + "; set tx_beta 3\" ; set tx_gamma 4\r\n");
    // The comment opener is 2 bytes; 2 + 1021 = 1023, so "Q" is byte 1,024.
    QTest::newRow("block comment cut at 1,023 bytes")
        << QByteArray("/*" + QByteArray(1021, 'y') + "Q set tx_alpha 5\r\n*/ set tx_beta 6\r\n");
    // The prefix with "x" is 15 bytes plus 504 two-byte characters (1,008), which makes 1,023. The
    // next two-byte character starts at byte 1,024.
    QTest::newRow("utf-8 command cut at 1,023 bytes")
        << QByteArray("set tx_alpha \"x" + QByteArray("\xc3\xa9").repeated(504) + "\xc3\xa9; set tx_beta 8\r\n");
    // The prefix is 14 bytes; 14 + 1008 = 1022, so the three-byte euro sign spans bytes 1,023 to
    // 1,025 and the cut falls inside it.
    QTest::newRow("utf-8 character split by the cut")
        << QByteArray("set tx_alpha \"" + QByteArray("\xc3\xa9").repeated(504) + "\xe2\x82\xac; set tx_beta 8\r\n");
}

void TestReaderServer::agreesOnWrittenConfigs()
{
    QFETCH(QByteArray, config);
    // A run of one config; values.front() holds what the server printed for it.
    const DedicatedServer::ReadBacks server = DedicatedServer::readBackEach({config}, kNames);
    QVERIFY2(server.ran, qPrintable(server.problem + u'\n' + QString::fromLatin1(server.log)));
    const QString failure = disagreement(config, server.values.front());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestReaderServer::agreesOnRandomConfigs()
{
    constexpr int kRuns = 3;
    constexpr int kConfigsPerRun = 100;
    // A fixed seed makes every run of the test draw the same configs.
    RandomConfig random(20261213);
    int compared = 0;
    QStringList failures;
    for (int run = 0; run < kRuns; ++run) {
        QList<QByteArray> configs;
        for (int i = 0; i < kConfigsPerRun; ++i)
            configs.append(random.anyCommands(kNames));
        // One server run checks 100 configs. values follows the order of configs, which the size
        // comparison below backs up.
        const DedicatedServer::ReadBacks server = DedicatedServer::readBackEach(configs, kNames);
        QVERIFY2(server.ran, qPrintable(server.problem));
        QCOMPARE(server.values.size(), configs.size());
        for (qsizetype i = 0; i < configs.size(); ++i) {
            const QString failure = disagreement(configs[i], server.values[i]);
            // Failures are collected instead of stopping at the first, so the message gives their
            // count and the first three.
            if (!failure.isEmpty())
                failures.append(QStringLiteral("config %1 of run %2: ").arg(i).arg(run) + failure);
            ++compared;
        }
    }
    // Makes sure the loop compared all 300 configs rather than passing on none.
    QCOMPARE(compared, kRuns * kConfigsPerRun);
    QVERIFY2(failures.isEmpty(), qPrintable(QString::number(failures.size()) + QStringLiteral(" disagree; first:\n")
                                            + failures.mid(0, 3).join(u'\n')));
}

QTEST_APPLESS_MAIN(TestReaderServer)
#include "test_reader_server.moc"
