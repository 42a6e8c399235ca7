// A real idTech3 dedicated server executes set lines written exactly as the
// config writer writes them: a value that the rules say breaks the file sets
// something else (or runs another command); a near value sets exactly what
// was typed.

#include "core/value_rules.h"

#include "output/config_lines.h"
#include "output/encoding.h"
#include "support/dedicated_server.h"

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

// A comment that opens outside quotes runs on over the following lines, even
// past the end of the file, up to a */. This case comes last, followed by
// one more set line that it swallows and a comment line that closes it.
const Case kBlockComment = {"/*, bare", "t_star_b", "ab/*cd", B, true, {}};
const QString kAfterBlockComment = QStringLiteral("t_after_star");

// Every case, in the order of the file.
QList<Case> allCases()
{
    QList<Case> all = cases();
    all.append(kBlockComment);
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

} // namespace

Q_DECLARE_METATYPE(Case)

class TestValueRulesServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void serverShowsWhatTheRulesSay_data();
    void serverShowsWhatTheRulesSay();
    void blockCommentSwallowsTheNextLine();

private:
    DedicatedServer::ReadBack m_server;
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
        writeCase(lines, c);
        names << c.variable;
        if (!c.injected.isEmpty())
            names << c.injected;
    }
    lines.quoted(QStringLiteral("set ") + kAfterBlockComment + u' ', kPrevious);
    lines.comment(u"// */");
    names << kAfterBlockComment;
    m_server = DedicatedServer::readBack(config, names);
    QVERIFY2(m_server.ran, qPrintable(m_server.problem + u'\n' + QString::fromLatin1(m_server.log)));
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

void TestValueRulesServer::blockCommentSwallowsTheNextLine()
{
    QCOMPARE(m_server.value(kAfterBlockComment), std::nullopt);
}

QTEST_MAIN(TestValueRulesServer)
#include "test_value_rules_server.moc"
