/*
 * Checks the findings that settingFindings reports for a title's settings map. Each finding names
 * the console variable, the control (text box) that holds it and its value, plus a Finding with a
 * problem, a severity and a text. Each test starts from defaultSettings of a title fetched by id 1
 * or 2, overwrites boxes with setText, and inspects the result, mostly through problemsOf, which
 * keeps only one box's problems. Together the tests pin down the findings the defaults raise,
 * built-in password detection, the rules for sample variables of each kind, the double-quote check
 * on every text binding, and the rule that private slots may not exceed the player count.
 */
#include "core/settings/setting_findings.h"
#include "core/titles/title.h"
#include "support/core/config_files.h"

#include <QTest>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

// Keeps only the problems of findings whose control equals the given box name, in the order
// settingFindings returned them. An unknown box or a clean map gives an empty list, which the
// tests compare against to assert that a box has nothing wrong.
QList<Problem> problemsOf(const QList<SettingFinding> &found, const QString &control)
{
    QList<Problem> problems;
    for (const SettingFinding &one : found) {
        // Matching is by control, not by variable, so problems are credited to the box the user
        // edits.
        if (one.control == control)
            problems.append(one.finding.problem);
    }
    return problems;
}

} // namespace

// Data-driven QtTest cases: each slot with a _data partner runs once per row added there.
class TestSettingFindings : public QObject {
    Q_OBJECT
private slots:
    void defaultsShowThePlaceholderAddressAndPasswords_data();
    void defaultsShowThePlaceholderAddressAndPasswords();
    void builtInPasswordsAreFound_data();
    void builtInPasswordsAreFound();
    void eachKindOfSettingHasItsRules_data();
    void eachKindOfSettingHasItsRules();
    void everyTextSettingIsLookedAt_data();
    void everyTextSettingIsLookedAt();
    void privateSlotsAtMostPlayers();
};

void TestSettingFindings::defaultsShowThePlaceholderAddressAndPasswords_data()
{
    // Each row pairs a title id with the name that title gives its rcon password variable.
    QTest::addColumn<int>("title");
    QTest::addColumn<QString>("rconPassword");
    QTest::newRow("first title") << 1 << "rconpassword";
    QTest::newRow("second title") << 2 << "rcon_password";
}

void TestSettingFindings::defaultsShowThePlaceholderAddressAndPasswords()
{
    QFETCH(int, title);
    QFETCH(QString, rconPassword);
    const Title &chosen = *titleById(title);
    // Exactly three findings, in this order: the address, the rcon password, then the private
    // password. Any further default finding would shift the indexes used below.
    const QList<SettingFinding> found = settingFindings(chosen, defaultSettings(chosen));
    QCOMPARE(found.size(), 3);
    QCOMPARE(found[0].variable, QStringLiteral("net_ip"));
    QCOMPARE(found[0].value, QStringLiteral("999.999.999.999"));
    QCOMPARE(found[0].finding.problem, Problem::NotAnAddress);
    // The passwords every copy of the tool starts with.
    const QStringList passwords{rconPassword, QStringLiteral("sv_privatepassword")};
    // In both titles the two passwords sit in Text2 and Text4, and the values are the defaults
    // those boxes start with.
    const QStringList boxes{QStringLiteral("Text2"), QStringLiteral("Text4")};
    const QStringList values{QStringLiteral("Bafcecuq"), QStringLiteral("Meygbpku6")};
    // With i = 0, found[1] is checked against the rcon password; with i = 1, found[2] is checked
    // against the private password.
    for (qsizetype i = 0; i < 2; ++i) {
        QCOMPARE(found[i + 1].variable, passwords[i]);
        QCOMPARE(found[i + 1].control, boxes[i]);
        QCOMPARE(found[i + 1].value, values[i]);
        QCOMPARE(found[i + 1].finding.problem, Problem::BuiltInPassword);
        QCOMPARE(found[i + 1].finding.severity, Severity::Unsafe);
        // The whole message is compared, so any rewording of it must change this test too.
        QCOMPARE(found[i + 1].finding.text, QStringLiteral("This is the tool's built-in password, the same in every "
                                                           "copy: anyone can use it; type a password of your own."));
    }
}

void TestSettingFindings::builtInPasswordsAreFound_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("password");
    // found says whether one BuiltInPassword finding is expected. Only the exact default in its
    // own box counts; an added character, another case, the other box's default, or the host name
    // box (Text26) holding a default do not.
    QTest::addColumn<bool>("found");
    QTest::newRow("first, rcon, built in") << 1 << "Text2" << "Bafcecuq" << true;
    QTest::newRow("first, rcon, own") << 1 << "Text2" << "Bafcecuq2" << false;
    QTest::newRow("second, private, built in") << 2 << "Text4" << "Meygbpku6" << true;
    QTest::newRow("second, private, in other case") << 2 << "Text4" << "meygbpku6" << false;
    QTest::newRow("second, private, the rcon one") << 2 << "Text4" << "Bafcecuq" << false;
    QTest::newRow("second, host name like a password") << 2 << "Text26" << "Bafcecuq" << false;
}

void TestSettingFindings::builtInPasswordsAreFound()
{
    QFETCH(int, title);
    QFETCH(QString, box);
    QFETCH(QString, password);
    QFETCH(bool, found);
    const Title &chosen = *titleById(title);
    SettingsMap settings = defaultSettings(chosen);
    // Own passwords in both boxes, then the one of the case.
    settings.setText(QStringLiteral("Text2"), QStringLiteral("OwnRcon"));
    settings.setText(QStringLiteral("Text4"), QStringLiteral("OwnPrivate"));
    // This overwrites one of the two own values for the password rows; for the Text26 row both own
    // values stay in place.
    settings.setText(box, password);
    qsizetype builtIn = 0;
    // Every BuiltInPassword finding must sit on the tested box, and the count must be exactly 1 or
    // 0 as the row says.
    for (const SettingFinding &finding : settingFindings(chosen, settings)) {
        if (finding.finding.problem == Problem::BuiltInPassword) {
            QCOMPARE(finding.control, box);
            ++builtIn;
        }
    }
    QCOMPARE(builtIn, found ? 1 : 0);
}

void TestSettingFindings::eachKindOfSettingHasItsRules_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("near");
    QTest::addColumn<Problem>("problem");
    // The shared rows are added once for each title, with the title as a prefix so row names stay
    // unique. Each row has a variable, a value that must raise the listed problem on its box, and
    // a near value that must leave that box clean.
    for (const int title : {1, 2}) {
        const QByteArray t = title == 1 ? "first: " : "second: ";
        // The quote closes the value early and smuggles in a second set command; the near form is
        // the same text with the quotes taken out.
        QTest::newRow(t + "host name with a quote") << title << "sv_hostname" << "x\" ; set rcon_password \"owned"
                                                  << "x ; set rcon_password owned" << Problem::DoubleQuote;
        QTest::newRow(t + "message with a line break") << title << "scr_motd" << "Hello\nthere" << "Hello there"
                                                     << Problem::LineBreak;
        QTest::newRow(t + "address with a blank") << title << "net_ip" << "10.0.0.1 ;quit" << "10.0.0.1"
                                                << Problem::Semicolon;
        QTest::newRow(t + "address not an address") << title << "net_ip" << "300.1.1.1" << "192.168.1.20"
                                                   << Problem::NotAnAddress;
        QTest::newRow(t + "port out of range") << title << "net_port" << "70000" << "28960" << Problem::OutOfRange;
        // An empty port has nothing outside quotes; its near value is 1, the lowest port the rules
        // accept.
        QTest::newRow(t + "port empty") << title << "net_port" << "" << "1" << Problem::NothingOutsideQuotes;
        QTest::newRow(t + "players with words") << title << "sv_maxclients" << "32 players" << "32"
                                              << Problem::NotWholeNumber;
        // 64 is the top of the player-slot range, and 65 is the first value past it.
        QTest::newRow(t + "players too many") << title << "sv_maxclients" << "65" << "64" << Problem::OutOfRange;
        QTest::newRow(t + "time negative") << title << "sv_invulnerabletime" << "-1" << "0" << Problem::OutOfRange;
        QTest::newRow(t + "rate not a number") << title << "sv_maxrate" << "abc" << "9000" << Problem::NotWholeNumber;
        // The euro sign stays in the near value and the CJK character does not, so only the latter
        // lies outside the code page.
        QTest::newRow(t + "password outside the code page") << title << "sv_privatepassword" << u"pa\u20ack\u4e2d"_qs
                                                           << u"pa\u20ack"_qs << Problem::NotInCodePage;
    }
    // Rows after the loop cover variables bound under a different name in each title, such as the
    // rcon password, or bound in only one title.
    QTest::newRow("second: rcon_password with a quote") << 2 << "rcon_password" << "a\"b" << "a'b" << Problem::DoubleQuote;
    QTest::newRow("first: rconpassword with a quote") << 1 << "rconpassword" << "a\"b" << "a'b" << Problem::DoubleQuote;
    QTest::newRow("second: ping negative") << 2 << "sv_maxPing" << "-1" << "0" << Problem::OutOfRange;
    QTest::newRow("second: bomb timer") << 2 << "scr_sd_bombtimer" << "1 minute" << "60" << Problem::NotWholeNumber;
    QTest::newRow("first: carrier shown") << 1 << "scr_re_showcarrier" << "yes" << "1" << Problem::NotWholeNumber;
}

void TestSettingFindings::eachKindOfSettingHasItsRules()
{
    QFETCH(int, title);
    QFETCH(QString, variable);
    QFETCH(QString, trigger);
    QFETCH(QString, near);
    QFETCH(Problem, problem);
    const Title &chosen = *titleById(title);
    // The binding gives the box that holds the variable; a null binding means this title does not
    // bind the variable, and the row fails with the variable's name.
    const Binding *binding = chosen.binding(variable);
    QVERIFY2(binding, qPrintable(variable));
    SettingsMap settings = defaultSettings(chosen);
    settings.setText(binding->control, trigger);
    // contains rather than equality: the trigger may raise other problems too, and only the listed
    // one is required.
    QVERIFY(problemsOf(settingFindings(chosen, settings), binding->control).contains(problem));
    settings.setText(binding->control, near);
    // The near value must leave the box with no problem at all, which catches rules that fire too
    // widely.
    QCOMPARE(problemsOf(settingFindings(chosen, settings), binding->control), QList<Problem>());
}

void TestSettingFindings::everyTextSettingIsLookedAt_data()
{
    QTest::addColumn<int>("title");
    QTest::newRow("first title") << 1;
    QTest::newRow("second title") << 2;
}

void TestSettingFindings::everyTextSettingIsLookedAt()
{
    // A double quote breaks every line of a text box, quoted or bare.
    QFETCH(int, title);
    const Title &chosen = *titleById(title);
    // Bindings of any kind other than Text are skipped; every Text binding of the title is tried
    // in turn.
    for (const Binding &binding : chosen.bindings) {
        if (binding.kind != SettingKind::Text)
            continue;
        SettingsMap settings = defaultSettings(chosen);
        // 1"2 holds one double quote. Any rule on the box may report it; the test only needs at
        // least one problem there.
        settings.setText(binding.control, QStringLiteral("1\"2"));
        const QList<Problem> problems = problemsOf(settingFindings(chosen, settings), binding.control);
        QVERIFY2(!problems.isEmpty(), qPrintable(binding.variable));
    }
}

void TestSettingFindings::privateSlotsAtMostPlayers()
{
    // For both titles, 8 players with 9 private slots raises MorePrivateThanPlayers on the private
    // box only. Setting the private slots to 8, equal to the players, clears it.
    for (const Title *title : {&firstTitle(), &secondTitle()}) {
        SettingsMap settings = defaultSettings(*title);
        const QString privateBox = title->binding(u"sv_privateclients")->control;
        const QString playersBox = title->binding(u"sv_maxclients")->control;
        settings.setText(playersBox, QStringLiteral("8"));
        settings.setText(privateBox, QStringLiteral("9"));
        QVERIFY(problemsOf(settingFindings(*title, settings), privateBox).contains(Problem::MorePrivateThanPlayers));
        QCOMPARE(problemsOf(settingFindings(*title, settings), playersBox), QList<Problem>()); // only the private box
        settings.setText(privateBox, QStringLiteral("8"));
        QVERIFY(problemsOf(settingFindings(*title, settings), privateBox).isEmpty());
    }
}

// No QApplication object is made, as none of these checks needs one.
QTEST_APPLESS_MAIN(TestSettingFindings)
#include "test_setting_findings.moc"
