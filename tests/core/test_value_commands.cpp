// What a set line makes the server run besides setting its variable, for a
// new config and for an opened one edited in place.

#include "core/document/opened_config.h"
#include "core/document/value_commands.h"
#include "core/values/setting_defaults.h"
#include "support/core/config_files.h"

#include <QTest>

using namespace tarnex;
using namespace tarnex::testing;

// Checks two functions. commandsBesideSetting lists the commands a set line runs besides its own
// assignment. valuesRunningCommands reports the boxes whose values would cause such commands, for
// a new config and for an opened config edited in place.
class TestValueCommands : public QObject {
    Q_OBJECT
private slots:
    void commandsBesideSetting_data();
    void commandsBesideSetting();
    void newConfigNamesTheValue();
    void openedConfigJudgesWhatItWrites_data();
    void openedConfigJudgesWhatItWrites();
};

void TestValueCommands::commandsBesideSetting_data()
{
    QTest::addColumn<QString>("command");
    // others lists, in order, the commands the line runs after setting its variable; an empty list
    // means it only sets the variable.
    QTest::addColumn<QStringList>("others");
    QTest::newRow("plain") << "set net_ip 0.0.0.0" << QStringList{};
    // A semicolon outside quotes ends the set command, and the rest runs as a command of its own.
    QTest::newRow("semicolon outside quotes") << "set net_ip 0.0.0.0;set x y" << QStringList{"set x y"};
    QTest::newRow("semicolon inside quotes") << "set net_ip \"0.0.0.0;set x y\"" << QStringList{};
    // The second quote closes the value after a, so set x y runs, and the leftover pair of quotes
    // is reported as one more command.
    QTest::newRow("quote ends the value early") << "set sv_hostname \"a\";set x y;\"\"" << QStringList{"set x y", "\"\""};
    // An extra quote inside the value, with no semicolon after it, makes the server run nothing
    // else.
    QTest::newRow("quote only misread") << "set sv_hostname \"a\"b\"" << QStringList{};
    // Text after // is a comment, so set x y is never run.
    QTest::newRow("comment after the value") << "set net_ip 0.0.0.0 // set x y" << QStringList{};
    // A 3000-character value, far past the line length, still yields no extra commands.
    QTest::newRow("value cut at the length limit")
        << QStringLiteral("set sv_hostname \"%1\"").arg(QString(3000, u'h')) << QStringList{};
}

void TestValueCommands::commandsBesideSetting()
{
    QFETCH(QString, command);
    QFETCH(QStringList, others);
    // The line is judged in Windows-1252, the encoding the new config is written in here.
    QCOMPARE(tarnex::commandsBesideSetting(command, TextEncoding::Windows1252), others);
}

void TestValueCommands::newConfigNamesTheValue()
{
    for (const int id : {1, 2}) {
        const Title &title = *titleById(id);
        SettingsMap settings = defaultSettings(title);
        RememberedValues remembered;
        // The defaults run nothing. A semicolon in the address box then yields exactly one entry,
        // tied to net_ip's binding, with the value as typed and the command it would run.
        QVERIFY(valuesRunningCommands(title, settings, remembered).isEmpty());
        const Binding *address = title.binding(u"net_ip");
        settings.setText(address->control, QStringLiteral("0.0.0.0;set x y"));
        const QList<ValueRunningCommands> found = valuesRunningCommands(title, settings, remembered);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found[0].binding, address);
        QCOMPARE(found[0].value, QStringLiteral("0.0.0.0;set x y"));
        QCOMPARE(found[0].commands, QStringList{"set x y"});
        // The label's trailing colon is dropped, and the variable name goes in parentheses before
        // the quoted value.
        const QString message = valueRunningCommandsMessage(u"Server IP:", found[0]);
        QVERIFY2(message.startsWith(QStringLiteral("Server IP (net_ip): \"0.0.0.0;set x y\" would make the "
                                                   "server run \"set x y\"")),
                 qPrintable(message));
    }
}

void TestValueCommands::openedConfigJudgesWhatItWrites_data()
{
    QTest::addColumn<QByteArray>("file");
    // The file's own net_ip line decides how the edited value is written: quoted, bare, or added
    // at the end when none exists. runs says whether that written line would make the server run
    // set x y.
    QTest::addColumn<QString>("address"); // what the admin gives net_ip
    QTest::addColumn<bool>("runs");
    // A bare line is rewritten with quotes, so a semicolon alone stays inside the value and runs
    // nothing.
    QTest::newRow("bare line gets quotes") << QByteArray("set net_ip 10.0.0.1\n") << "0.0.0.0;set x y" << false;
    QTest::newRow("quoted line") << QByteArray("set net_ip \"10.0.0.1\"\n") << "0.0.0.0;set x y" << false;
    QTest::newRow("added at the end") << QByteArray("// none\n") << "0.0.0.0;set x y" << false;
    // A double quote in the value closes the quotes early, whatever form the file's line had.
    QTest::newRow("quote in a quoted line") << QByteArray("set net_ip \"10.0.0.1\"\n") << "a\";set x y;\"" << true;
    QTest::newRow("quote in a bare line") << QByteArray("set net_ip 10.0.0.1\n") << "a\";set x y;\"" << true;
    QTest::newRow("quote added at the end") << QByteArray("// none\n") << "a\";set x y;\"" << true;
    // A quoted command the file already holds, left unchanged, is not reported.
    QTest::newRow("the file's own quoted command, unchanged")
        << QByteArray("set net_ip \"0.0.0.0;set x y\"\n") << "0.0.0.0;set x y" << false;
}

void TestValueCommands::openedConfigJudgesWhatItWrites()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, address);
    QFETCH(bool, runs);
    const Title &title = secondTitle();
    // Order matters here. The opened config first fills the settings and remembered values, then
    // net_ip is marked as set and its box is changed. Only after that is the edited config built
    // and judged.
    OpenedConfig opened = OpenedConfig::fromBytes(title, file);
    SettingsMap settings = defaultSettings(title);
    RememberedValues remembered;
    opened.applyTo(settings, remembered);
    const Binding *binding = title.binding(u"net_ip");
    opened.markSet(*binding);
    settings.setText(binding->control, address);
    const QList<ValueRunningCommands> found = valuesRunningCommands(opened.edited(settings, remembered));
    QCOMPARE(!found.isEmpty(), runs);
    if (runs)
        QVERIFY(found[0].commands.contains(QStringLiteral("set x y")));
}

QTEST_MAIN(TestValueCommands)
#include "test_value_commands.moc"
