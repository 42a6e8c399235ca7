/*
 * Checks that readConfigSettings places a config's commands into a settings map that already holds
 * the second title's defaults, and that it returns the lines it could not place. Each data row
 * gives the config text, one control to look at, the value that control should hold afterwards,
 * and the line numbers expected back as unplaced. placing() loads the defaults before reading, so
 * a row that places nothing is compared against the default value.
 */
#include "core/config_reading.h"
#include "core/config_writer.h"
#include "core/setting_defaults.h"

#include <QTest>

using namespace tarnex;

// A config's commands placed into a title's settings, and the lines that
// cannot be placed.
class TestConfigReading : public QObject {
    Q_OBJECT
private slots:
    void placing_data();
    void placing();
};

void TestConfigReading::placing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("held");      // the control's text, or "1"/"0" for a check box
    QTest::addColumn<QList<int>>("unplaced"); // line numbers
    // Both lines set the same variable, so the later value replaces the earlier one and no line is
    // reported.
    QTest::newRow("last one wins") << "set sv_hostname \"a\"\r\nset sv_hostname \"b\"\r\n" << "Text26" << "b"
                                   << QList<int>();
    QTest::newRow("seta, any case") << "seta SV_HOSTNAME \"c\"\n" << "Text26" << "c" << QList<int>();
    QTest::newRow("two commands on a line") << "set sv_pure 0; set sv_hostname x\r\n" << "Check22" << "0"
                                            << QList<int>();
    QTest::newRow("known name without set") << "sv_pure 0\r\n" << "Check22" << "0" << QList<int>();
    QTest::newRow("comments and blank lines") << "// set sv_pure 0\r\n\r\n/* set sv_pure 0 */\r\n" << "Check22"
                                              << "1" << QList<int>();
    QTest::newRow("other commands") << "exec x.cfg\r\nmap_rotate\r\nset sv_pure 0\r\n" << "Check22" << "0"
                                    << QList<int>{1, 2};
    QTest::newRow("unknown variable") << "set sv_fps 20\r\n" << "Check22" << "1" << QList<int>{1};
    QTest::newRow("refused value keeps the default") << "set sv_pure 2\r\n" << "Check22" << "1" << QList<int>{1};
    // The quality line is reported as unplaced, yet Combo3 still reads 4. Being listed does not by
    // itself stop the value from being stored.
    QTest::newRow("voice quality while voice is off")
        << "set sv_voice 0\r\nset sv_voicequality 4\r\n" << "Combo3" << "4" << QList<int>{2};
    // An empty quality while voice is off places cleanly, and Check3 reads 0.
    QTest::newRow("no quality while voice is off") << "set sv_voice 0\r\nset sv_voicequality \"\"\r\n" << "Check3"
                                                   << "0" << QList<int>();
}

void TestConfigReading::placing()
{
    QFETCH(QString, text);
    QFETCH(QString, control);
    QFETCH(QString, held);
    QFETCH(QList<int>, unplaced);
    SettingsMap settings;
    loadDefaults(secondTitle().defaults, settings);
    ConfigText config;
    // Marks the text as read successfully before it is handed to the reader.
    config.ok = true;
    config.text = text;
    QList<int> lines;
    for (const UnplacedLine &line : readConfigSettings(secondTitle(), config, settings)) {
        // Every unplaced line must carry a reason. Only the line numbers are compared with the
        // row.
        QVERIFY(!line.reason.isEmpty());
        lines.append(line.line);
    }
    QCOMPARE(lines, unplaced);
    // Controls whose names start with Check are compared through isChecked, as "1" or "0". Every
    // other control is compared through its text.
    if (control.startsWith(u"Check"))
        QCOMPARE(settings.isChecked(control) ? QStringLiteral("1") : QStringLiteral("0"), held);
    else
        QCOMPARE(settings.text(control), held);
}

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(TestConfigReading)
#include "test_config_reading.moc"
