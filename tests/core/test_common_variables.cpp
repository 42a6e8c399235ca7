/*
 * Tests the table of common variables kept for each title and the helpers that keep password
 * values out of what is shown. The table must hold no variable that the title itself binds, and
 * lookups in it ignore case. otherLineMeaning describes a line by its commands; the title guess in
 * readConfigBytes ignores variables both titles know; valueFindings judges a value by its table
 * entry's content kind. withSecretsHidden, shownFindingMessage and shownArgument replace password
 * values with eight asterisks. The tests share no state beyond the title objects.
 */
#include "core/document/config_reader.h"
#include "core/titles/common_variables.h"
#include "core/titles/secret_values.h"
#include "core/values/value_rules.h"

#include <QTest>

using namespace tarnex;

// The dictionary of what admins set beyond the windows, and how the tool
// keeps passwords out of what it shows.
class TestCommonVariables : public QObject {
    Q_OBJECT
private slots:
    void dictionaryLeavesTheWindowsSettingsOut();
    void otherLineMeaning_data();
    void otherLineMeaning();
    void titleGuessIgnoresWhatBothServersKnow_data();
    void titleGuessIgnoresWhatBothServersKnow();
    void contentKindJudgesTheValue();
    void secretsHiddenInLines_data();
    void secretsHiddenInLines();
    void secretsHiddenInFindings();
    void passwordNamesAreSecret_data();
    void passwordNamesAreSecret();
};

void TestCommonVariables::dictionaryLeavesTheWindowsSettingsOut()
{
    // Both titles are checked, each against its own table.
    for (const Title *title : {&firstTitle(), &secondTitle()}) {
        const QList<const CommonVariable *> variables = commonVariables(*title);
        QVERIFY(!variables.isEmpty());
        for (const CommonVariable *variable : variables) {
            const QString name = QString::fromUtf16(variable->name);
            // One home for each fact: a setting of the window is described by
            // its binding.
            QVERIFY2(!title->binding(name), qPrintable(name));
            // Every entry needs a description, as otherLineMeaning shows it for the line.
            QVERIFY2(!QString::fromUtf16(variable->meaning).isEmpty(), qPrintable(name));
            // The same entry pointer comes back for the upper-case name, so lookup ignores case.
            QCOMPARE(commonVariable(*title, name.toUpper()), variable);
        }
    }
    // g_antilag is in the second title's table only.
    QVERIFY(commonVariable(secondTitle(), u"g_antilag"));
    QVERIFY(!commonVariable(firstTitle(), u"g_antilag"));
    // sv_allowdownload is in the first title's table but not the second's, since the second binds
    // it.
    QVERIFY(commonVariable(firstTitle(), u"sv_allowdownload"));
    QVERIFY(!commonVariable(secondTitle(), u"sv_allowdownload")); // a setting of its window
    // knownVariableNames holds both the bound names, such as sv_hostname, and the table's names,
    // such as _Admin.
    QVERIFY(knownVariableNames(secondTitle()).contains(u"sv_hostname"_qs));
    QVERIFY(knownVariableNames(secondTitle()).contains(u"_Admin"_qs));
}

void TestCommonVariables::otherLineMeaning_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("meaning");
    QTest::newRow("log file") << 2 << u"set g_log \"games_mp.log\""_qs
                              << u"the name of the game's log file; empty writes none"_qs;
    // The bare form without set, and in upper case, still finds the table entry.
    QTest::newRow("bare form, any case") << 2 << u"G_ANTILAG 1"_qs
                                         << u"judges shots by where the target was on the shooter's screen"_qs;
    QTest::newRow("info key") << 1 << u"seta _Admin \"Jo\""_qs << u"the admin's name, shown with the server's info"_qs;
    QTest::newRow("unknown variable") << 2 << u"set mymod_rounds 3"_qs << u"unknown variable"_qs;
    // A variable that the first title's table lacks is unknown there.
    QTest::newRow("other title's variable") << 1 << u"set sv_wwwDownload 1"_qs << u"unknown variable"_qs;
    QTest::newRow("command") << 2 << u"exec maps.cfg"_qs << u"runs another config file"_qs;
    // Each command is described in turn and the descriptions are joined by "; "; the trailing //
    // comment adds nothing.
    QTest::newRow("two commands") << 2 << u"set sv_fps 20; map_rotate // go"_qs
                                  << u"frames the server runs each second; starts the map rotation"_qs;
    QTest::newRow("PunkBuster command, any case") << 1 << u"PB_SV_Enable"_qs
                                                  << u"a command of the PunkBuster anticheat"_qs;
    QTest::newRow("IRC info key") << 2 << u"set _IRC \"#clan\""_qs
                                  << u"the server's IRC channel, shown with the server's info"_qs;
    // An unknown word that is not a set command reads as an unknown command, not an unknown
    // variable.
    QTest::newRow("unknown command") << 2 << u"mymod_reset all"_qs << u"unknown command"_qs;
}

void TestCommonVariables::otherLineMeaning()
{
    QFETCH(int, title);
    QFETCH(QString, line);
    QFETCH(QString, meaning);
    QCOMPARE(tarnex::otherLineMeaning(*titleById(title), OtherLine{3, line}), meaning);
}

void TestCommonVariables::titleGuessIgnoresWhatBothServersKnow_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("otherTitle");
    // Reading as the first title: variables both servers know must not suggest the other title.
    QTest::newRow("download, flood protection, pings") << QByteArray("set sv_allowDownload 1\r\nset sv_floodProtect 1\r\n"
                                                                     "set sv_maxPing 300\r\nset sv_hostname x\r\n")
                                                       << false;
    // A setting that only the second title has must fill reading.otherTitle.
    QTest::newRow("voice, a second-title setting") << QByteArray("set sv_allowDownload 1\r\nset sv_voice 1\r\n") << true;
}

void TestCommonVariables::titleGuessIgnoresWhatBothServersKnow()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, otherTitle);
    const ConfigReading reading = readConfigBytes(firstTitle(), file);
    QVERIFY(reading.ok);
    QCOMPARE(!reading.otherTitle.isEmpty(), otherTitle);
}

void TestCommonVariables::contentKindJudgesTheValue()
{
    // Gathers the problem of each finding, judged by the content kind in the second title's table
    // entry for the variable.
    const auto problems = [](QStringView variable, QStringView value) {
        QList<Problem> found;
        const CommonVariable *common = commonVariable(secondTitle(), variable);
        for (const Finding &finding : valueFindings(variable, value, ValueForm::Quoted, common->content))
            found.append(finding.problem);
        return found;
    };
    QCOMPARE(problems(u"g_antilag", u"1"), QList<Problem>());
    // g_antilag takes 1, but 2 is out of its range.
    QCOMPARE(problems(u"g_antilag", u"2"), QList<Problem>{Problem::OutOfRange});
    QCOMPARE(problems(u"sv_fps", u"fast"), QList<Problem>{Problem::NotWholeNumber});
    // A text value with a blank in it gives no finding.
    QCOMPARE(problems(u"_Admin", u"Jo Smith"), QList<Problem>());
}

void TestCommonVariables::secretsHiddenInLines_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("shown");
    // From the value on, the whole rest of the line: a password typed with a
    // ';' or a "//" in it runs on past what the server takes for its value.
    QTest::newRow("quoted") << 2 << u"set rcon_password \"s3cret\" // mine"_qs << u"set rcon_password ********"_qs;
    QTest::newRow("bare, several words") << 2 << u"set g_password two words"_qs << u"set g_password ********"_qs;
    QTest::newRow("bare form") << 1 << u"sv_privatepassword abc"_qs << u"sv_privatepassword ********"_qs;
    // The first title hides rcon_password as well, and the following set of sv_hostname goes with
    // the rest of the line.
    QTest::newRow("the other title's") << 1 << u"seta rcon_password x; set sv_hostname Host"_qs
                                       << u"seta rcon_password ********"_qs;
    // The former name in upper case is hidden too, and the name keeps its case.
    QTest::newRow("former name") << 2 << u"set RCONPASSWORD \"a;b\""_qs << u"set RCONPASSWORD ********"_qs;
    QTest::newRow("a semicolon in a bare password") << 2 << u"set rcon_password abc;defSecret"_qs
                                                    << u"set rcon_password ********"_qs;
    QTest::newRow("a // in a bare password") << 2 << u"set sv_privatepassword abc//defSecret"_qs
                                             << u"set sv_privatepassword ********"_qs;
    // Commands before the password stay shown; masking starts at the password's value.
    QTest::newRow("after another command") << 2 << u"set sv_hostname Host; set g_password \"x\";y"_qs
                                           << u"set sv_hostname Host; set g_password ********"_qs;
    // Hiding goes by the variable's name, not its value: "secret" here stays shown.
    QTest::newRow("no password") << 2 << u"set sv_hostname \"secret\""_qs << u"set sv_hostname \"secret\""_qs;
}

void TestCommonVariables::secretsHiddenInLines()
{
    QFETCH(int, title);
    QFETCH(QString, line);
    QFETCH(QString, shown);
    QCOMPARE(withSecretsHidden(*titleById(title), line), shown);
}

void TestCommonVariables::secretsHiddenInFindings()
{
    // The value holds a quote and "; quit", so a message that quoted it as written would show text
    // looking like further commands.
    const QString value = u"s3cret\"; quit"_qs;
    const QList<Finding> findings = valueFindings(u"rcon_password", value, ValueForm::Quoted, Content::Password);
    QVERIFY(!findings.isEmpty());
    for (const Finding &finding : findings) {
        // Every finding's message must show neither part of the value and must start with the name
        // and the masked value in quotes.
        const QString message = shownFindingMessage(secondTitle(), u"rcon_password", value, finding);
        QVERIFY2(!message.contains(u"s3cret") && !message.contains(u"quit"), qPrintable(message));
        QVERIFY2(message.startsWith(u"rcon_password: \"********\": "), qPrintable(message));
    }
    // The same value under a variable that is no password is shown as written.
    const Finding plain = valueFindings(u"sv_hostname", value, ValueForm::Quoted, Content::Text).first();
    QVERIFY(shownFindingMessage(secondTitle(), u"sv_hostname", value, plain).contains(u"s3cret"));
}

void TestCommonVariables::passwordNamesAreSecret_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("secret");   // isSecretVariable
    QTest::addColumn<QString>("shown"); // shownArgument
    // A name alone is shown as written, password or not; case does not matter, and a mod's name
    // counts by its wording.
    QTest::newRow("a setting") << "rcon_password" << true << "rcon_password";
    QTest::newRow("the dictionary's") << "G_PASSWORD" << true << "G_PASSWORD";
    QTest::newRow("a mod's, by its name") << "admin_Password" << true << "admin_Password";
    QTest::newRow("no password") << "sv_fps" << false << "sv_fps";
    // What follows a password's name may be the password itself.
    QTest::newRow("a name and more") << "rcon_password:TopSecret" << false << "********";
    QTest::newRow("a mod's name and more") << "admin_password=x" << false << "********";
}

void TestCommonVariables::passwordNamesAreSecret()
{
    QFETCH(QString, text);
    QFETCH(bool, secret);
    QFETCH(QString, shown);
    // Both checks are made against the second title.
    QCOMPARE(isSecretVariable(secondTitle(), text), secret);
    QCOMPARE(shownArgument(secondTitle(), text), shown);
}

QTEST_GUILESS_MAIN(TestCommonVariables)
#include "test_common_variables.moc"
