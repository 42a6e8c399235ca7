// A real idTech3 dedicated server executes set lines written exactly as the
// config writer writes them: a value that the rules say breaks the file sets
// something else (or runs another command); a near value sets exactly what
// was typed.

#include "core/values/value_rules.h"

#include "core/engine/config_lines.h"
#include "core/engine/encoding.h"
#include "support/core/dedicated_server.h"

#include <QTest>

using namespace tarnex;
using tarnex::testing::DedicatedServer;

namespace {

struct Case {
    const char *name;
    QString variable;
    QString value;
    ValueForm form;
    bool breaks;        // what the rules must say, and the server must show
    QString injected;   // a variable that the value's text names in a command
};

constexpr ValueForm Q = ValueForm::Quoted;
constexpr ValueForm B = ValueForm::Bare;

// Before each case its variable holds this, so that a line that sets
// nothing shows.
const QString kPrevious = QStringLiteral("previous");

QString repeated(qsizetype size)
{
    QString text;
    for (qsizetype i = 0; i < size; ++i)
        text.append(QChar(char16_t(u'a' + i % 26)));
    return text;
}

// Variables of one name length, so that each line has the same room.
QList<Case> cases()
{
    const QString longQ = QStringLiteral("t_long_q1"), longerQ = QStringLiteral("t_long_q2");
    const QString longB = QStringLiteral("t_long_b1"), longerB = QStringLiteral("t_long_b2");
    return {
        {"line feed, quoted", "t_lf_q", "a\nb", Q, true, {}},
        {"CR LF, bare", "t_crlf_b", "a\r\nb", B, true, {}},
        {"near: blank, quoted", "t_blank_q", "a b", Q, false, {}},
        {"quote, quoted", "t_quote_q", "say \"hi\"", Q, true, {}},
        {"quote that runs a command, quoted", "t_quote_cmd", "a\";set t_owned_1 \"owned", Q, true, "t_owned_1"},
        {"quote, bare", "t_quote_b", "ab\"cd", B, true, {}},
        {"near: apostrophes, quoted", "t_apos_q", "say 'hi'", Q, false, {}},
        {"semicolon, bare", "t_semi_b", "x;set t_owned_2 owned", B, true, "t_owned_2"},
        {"near: semicolon, quoted", "t_semi_q", "x;set t_owned_3 owned", Q, false, "t_owned_3"},
        {"//, bare", "t_slash2_b", "ab//cd", B, true, {}},
        {"near: //, quoted", "t_slash2_q", "ab//cd", Q, false, {}},
        {"near: one slash, bare", "t_slash1_b", "ab/cd", B, false, {}},
        {"near: /*, quoted", "t_star_q", "ab/*cd", Q, false, {}},
        {"two blanks, bare", "t_two_b", "a  b", B, true, {}},
        {"leading blank, bare", "t_lead_b", " a", B, true, {}},
        {"trailing blank, bare", "t_trail_b", "a ", B, true, {}},
        {"tab, bare", "t_tab_b", "a\tb", B, true, {}},
        {"near: one blank, bare", "t_one_b", "a b", B, false, {}},
        {"near: blanks and tab, quoted", "t_tab_q", "  a  b\t", Q, false, {}},
        {"near: code 1, quoted", "t_code1_q", "a\x01" "b", Q, false, {}},
        {"accent, bare", "t_accent_b", QString::fromUtf8("caf\u00e9x"), B, true, {}},
        {"euro sign, bare", "t_euro_b", QString::fromUtf8("5\u20ac"), B, true, {}},
        {"near: accent and euro sign, quoted", "t_accent_q", QString::fromUtf8("caf\u00e9 5\u20ac"), Q, false, {}},
        {"empty, bare", "t_empty_b", "", B, true, {}},
        {"near: empty, quoted", "t_empty_q", "", Q, false, {}},
        {"longest, quoted", longQ, repeated(longestValue(longQ, Q)), Q, false, {}},
        {"one too long, quoted", longerQ, repeated(longestValue(longerQ, Q) + 1), Q, true, {}},
        {"longest, bare", longB, repeated(longestValue(longB, B)), B, false, {}},
        {"one too long, bare", longerB, repeated(longestValue(longerB, B) + 1), B, true, {}},
    };
}

// Two values stop the server from reading the lines after them: a comment
// opened outside quotes runs on, even past the end of the file, up to a */;
// the character of code 0 ends the file. Each comes after the other cases,
// followed by a set line that it loses; a comment line closes the first.
struct LosesTheLinesAfter {
    Case c;
    QString lost;
    QString closing;
};

QList<LosesTheLinesAfter> losesTheLinesAfter()
{
    return {
        {{"/*, bare", "t_star_b", "ab/*cd", B, true, {}}, "t_after_star", "// */"},
        {{"code 0, quoted", "t_nul_q", QString::fromUtf16(u"a\0b", 3), Q, true, {}}, "t_after_nul", {}},
    };
}

// Every case, in the order of the file.
QList<Case> allCases()
{
    QList<Case> all = cases();
    for (const LosesTheLinesAfter &last : losesTheLinesAfter())
        all.append(last.c);
    return all;
}

void writeCase(ConfigLines &lines, const Case &c)
{
    const QString prefix = QStringLiteral("set ") + c.variable + u' ';
    lines.quoted(prefix, kPrevious);
    lines.write(c.form == Q ? LineForm::Quoted : LineForm::Bare, prefix, c.value);
}

bool breaksFile(const Case &c)
{
    for (const Finding &finding : valueFindings(c.variable, c.value, c.form, Content::Text)) {
        if (finding.severity == Severity::BreaksFile)
            return true;
    }
    return false;
}

// Texts of whole-number settings. The server shows the number it reads from
// one when it opens its network port: with the texts as net_port, on the
// loopback address only.
const QStringList kNumberTexts = {
    QStringLiteral("28960"), QStringLiteral("32 players"), QStringLiteral(" 32"), QStringLiteral("\t32"),
    QStringLiteral("+32"),   QStringLiteral("0x20"),       QStringLiteral("abc"), QStringLiteral("27961.9"),
    QStringLiteral("-5"),    QStringLiteral(""),           QStringLiteral("2147483648"),
    QStringLiteral("4294967328"), QStringLiteral("99999999999999999999"), QStringLiteral("-99999999999999999999"),
};

QByteArray numberCaseMark(qsizetype index)
{
    return "number case " + QByteArray::number(index);
}

QByteArray numbersConfig()
{
    QByteArray config;
    ConfigLines lines(config);
    lines.bare(u"set net_ip ", u"127.0.0.1");
    lines.bare(u"set net_enabled ", u"1");
    for (qsizetype i = 0; i < kNumberTexts.size(); ++i) {
        // Console commands of their own are lines written whole.
        lines.write(LineForm::Comment, QStringLiteral("echo ") + QString::fromLatin1(numberCaseMark(i)));
        lines.quoted(u"set net_port ", kNumberTexts[i]);
        lines.write(LineForm::Comment, u"net_restart");
    }
    return config;
}

// The port the server opened after the mark of a case: the first of the
// ports it tries.
std::optional<qint64> openedPort(const QByteArray &log, qsizetype index)
{
    const qsizetype mark = log.indexOf(numberCaseMark(index) + '\n');
    if (mark < 0)
        return std::nullopt;
    const QByteArray opening = "Opening IP socket: 127.0.0.1:";
    const qsizetype start = log.indexOf(opening, mark);
    if (start < 0)
        return std::nullopt;
    const qsizetype end = log.indexOf('\n', start);
    bool ok = false;
    const qint64 port = log.mid(start + opening.size(), end - start - opening.size()).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(port) : std::nullopt;
}

// Texts of decimal settings (minutes of rounds and maps). The server keeps a
// variable's number as a float; "toggle NAME" sets the variable to 1 when
// that float is 0 and to 0 otherwise, which shows whether it read a number
// other than 0: "0.5" is one to a decimal reading and none to a whole-number
// one.
const QStringList kDecimalTexts = {
    QStringLiteral("2.5"),  QStringLiteral("0.5"),   QStringLiteral(".5"),    QStringLiteral("0,5"),
    QStringLiteral("2,5"),  QStringLiteral("abc"),   QStringLiteral(""),      QStringLiteral("-0.5"),
    QStringLiteral("0.0"),  QStringLiteral(" 0.5"),  QStringLiteral("0.5 min"), QStringLiteral("5e-1"),
    QStringLiteral("1e-50"), QStringLiteral("+.5"),  QStringLiteral("."),     QStringLiteral("0x1"),
    QStringLiteral("0x0.1"), QStringLiteral("0xg"),
};

QString decimalVariable(qsizetype index)
{
    return QStringLiteral("t_decimal_%1").arg(index);
}

QByteArray decimalsConfig()
{
    QByteArray config;
    ConfigLines lines(config);
    for (qsizetype i = 0; i < kDecimalTexts.size(); ++i) {
        lines.quoted(QStringLiteral("set ") + decimalVariable(i) + u' ', kDecimalTexts[i]);
        lines.write(LineForm::Comment, QStringLiteral("toggle ") + decimalVariable(i));
    }
    return config;
}

// Values of a UTF-8 file: every character is kept inside double quotes, and
// the server's line limit counts bytes, three for each of these characters.
struct Utf8Case {
    const char *name;
    QString variable;
    QString value;
};

QString threeByteCharacters(qsizetype count)
{
    return QString(count, QChar(u'\u65e5'));
}

QList<Utf8Case> utf8Cases()
{
    const QString fits = QStringLiteral("t_utf8_fit"), over = QStringLiteral("t_utf8_ovr");
    return {
        {"characters Windows-1252 lacks", "t_utf8_text", QStringLiteral("\u65e5\u672c \u2014 ok \U0001F3AE")},
        {"longest in bytes", fits, threeByteCharacters(longestValue(fits, Q) / 3)},
        {"one character too long in bytes", over, threeByteCharacters(longestValue(over, Q) / 3 + 1)},
    };
}

bool breaksUtf8File(const Utf8Case &c)
{
    for (const Finding &finding : valueFindings(c.variable, c.value, Q, Content::Text, TextEncoding::Utf8)) {
        if (finding.severity == Severity::BreaksFile || finding.problem == Problem::NotInCodePage)
            return true;
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Case)
Q_DECLARE_METATYPE(Utf8Case)

class TestValueRulesServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void serverShowsWhatTheRulesSay_data();
    void serverShowsWhatTheRulesSay();
    void linesAfterAreLost();
    void serverKeepsUtf8AsTheRulesSay_data();
    void serverKeepsUtf8AsTheRulesSay();
    void serverReadsWholeNumbersTheCWay_data();
    void serverReadsWholeNumbersTheCWay();
    void serverReadsDecimalNumbersTheCWay_data();
    void serverReadsDecimalNumbersTheCWay();

private:
    DedicatedServer::ReadBack m_server;
    DedicatedServer::ReadBack m_numbers;
    DedicatedServer::ReadBack m_decimals;
    DedicatedServer::ReadBack m_utf8;
};

void TestValueRulesServer::initTestCase()
{
    if (!DedicatedServer::available())
        QSKIP(qPrintable(DedicatedServer::binary() + QStringLiteral(" is not installed (package ioquake3-server)")));
    // One server run for every case.
    QByteArray config;
    ConfigLines lines(config);
    QStringList names;
    for (const Case &c : allCases()) {
        names << c.variable;
        if (!c.injected.isEmpty())
            names << c.injected;
    }
    for (const Case &c : cases())
        writeCase(lines, c);
    for (const LosesTheLinesAfter &last : losesTheLinesAfter()) {
        writeCase(lines, last.c);
        lines.quoted(QStringLiteral("set ") + last.lost + u' ', kPrevious);
        if (!last.closing.isEmpty())
            lines.comment(last.closing);
        names << last.lost;
    }
    m_server = DedicatedServer::readBack(config, names);
    QVERIFY2(m_server.ran, qPrintable(m_server.problem + u'\n' + QString::fromLatin1(m_server.log)));

    m_numbers = DedicatedServer::readBack(numbersConfig(), {});
    QVERIFY2(m_numbers.ran, qPrintable(m_numbers.problem + u'\n' + QString::fromLatin1(m_numbers.log)));

    QStringList decimals;
    for (qsizetype i = 0; i < kDecimalTexts.size(); ++i)
        decimals << decimalVariable(i);
    m_decimals = DedicatedServer::readBack(decimalsConfig(), decimals);
    QVERIFY2(m_decimals.ran, qPrintable(m_decimals.problem + u'\n' + QString::fromLatin1(m_decimals.log)));

    QByteArray utf8Config;
    ConfigLines utf8Lines(utf8Config, TextEncoding::Utf8);
    QStringList utf8Names;
    for (const Utf8Case &c : utf8Cases()) {
        utf8Lines.quoted(QStringLiteral("set ") + c.variable + u' ', c.value);
        utf8Names << c.variable;
    }
    m_utf8 = DedicatedServer::readBack(utf8Config, utf8Names);
    QVERIFY2(m_utf8.ran, qPrintable(m_utf8.problem + u'\n' + QString::fromLatin1(m_utf8.log)));
}

void TestValueRulesServer::serverShowsWhatTheRulesSay_data()
{
    QTest::addColumn<Case>("c");
    for (const Case &c : allCases())
        QTest::newRow(c.name) << c;
}

void TestValueRulesServer::serverShowsWhatTheRulesSay()
{
    QFETCH(Case, c);
    QCOMPARE(breaksFile(c), c.breaks);

    const std::optional<QByteArray> held = m_server.value(c.variable);
    QVERIFY2(held, qPrintable(c.variable + QStringLiteral(" was not printed by the server")));
    const QByteArray typed = toWindows1252(c.value);
    if (c.breaks) {
        QVERIFY2(*held != typed, qPrintable(QStringLiteral("the server set the value as typed: ")
                                            + QString::fromLatin1(*held)));
    } else {
        QCOMPARE(*held, typed);
    }
    // The command inside a value runs only when the value breaks the file.
    if (!c.injected.isEmpty())
        QCOMPARE(m_server.value(c.injected).has_value(), c.breaks);
}

void TestValueRulesServer::linesAfterAreLost()
{
    for (const LosesTheLinesAfter &last : losesTheLinesAfter())
        QVERIFY2(!m_server.value(last.lost), qPrintable(last.lost));
}

void TestValueRulesServer::serverKeepsUtf8AsTheRulesSay_data()
{
    QTest::addColumn<Utf8Case>("c");
    QTest::addColumn<bool>("breaks");
    const QList<Utf8Case> all = utf8Cases();
    QTest::newRow(all[0].name) << all[0] << false;
    QTest::newRow(all[1].name) << all[1] << false;
    QTest::newRow(all[2].name) << all[2] << true;
}

void TestValueRulesServer::serverKeepsUtf8AsTheRulesSay()
{
    QFETCH(Utf8Case, c);
    QFETCH(bool, breaks);
    QCOMPARE(breaksUtf8File(c), breaks);
    const std::optional<QByteArray> held = m_utf8.value(c.variable);
    QVERIFY2(held, qPrintable(c.variable + QStringLiteral(" was not printed by the server")));
    QCOMPARE(*held == c.value.toUtf8(), !breaks);
}

void TestValueRulesServer::serverReadsWholeNumbersTheCWay_data()
{
    QTest::addColumn<qsizetype>("index");
    for (qsizetype i = 0; i < kNumberTexts.size(); ++i)
        QTest::newRow(qPrintable(u'"' + kNumberTexts[i] + u'"')) << i;
}

void TestValueRulesServer::serverReadsWholeNumbersTheCWay()
{
    QFETCH(qsizetype, index);
    const std::optional<qint64> port = openedPort(m_numbers.log, index);
    QVERIFY2(port, qPrintable(QString::fromLatin1(m_numbers.log)));
    QCOMPARE(*port, serverWholeNumber(kNumberTexts[index]));
}

void TestValueRulesServer::serverReadsDecimalNumbersTheCWay_data()
{
    QTest::addColumn<qsizetype>("index");
    for (qsizetype i = 0; i < kDecimalTexts.size(); ++i)
        QTest::newRow(qPrintable(u'"' + kDecimalTexts[i] + u'"')) << i;
}

void TestValueRulesServer::serverReadsDecimalNumbersTheCWay()
{
    QFETCH(qsizetype, index);
    const std::optional<QByteArray> toggled = m_decimals.value(decimalVariable(index));
    QVERIFY2(toggled, qPrintable(QString::fromLatin1(m_decimals.log)));
    const bool readZero = serverDecimalNumber(kDecimalTexts[index]) == 0.0f;
    QCOMPARE(*toggled, QByteArray(readZero ? "1" : "0"));
}

QTEST_MAIN(TestValueRulesServer)
#include "test_value_rules_server.moc"
