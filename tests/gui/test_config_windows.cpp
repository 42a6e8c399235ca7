// What the windows of both titles share, one row per title: every text box
// holds its title's default, a failed rate computation saves nothing, the
// password boxes mask what they hold, and every control names the console
// variable it sets in its tooltip.

#include "support/gui/title_windows.h"
#include "support/core/config_files.h"
#include "support/core/files.h"
#include "support/gui/shown_messages.h"

#include "core/application_identity.h"
#include "core/titles/config_table.h"
#include "core/values/setting_defaults.h"
#include "core/titles/title.h"
#include "gui/first_title_window.h"
#include "gui/save_dialog.h"
#include "gui/second_title_window.h"

#include <QAction>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

const Title &titleOf(int id)
{
    const Title *title = titleById(id);
    Q_ASSERT(title);
    return *title;
}

// The line of a file that holds `needle`, 1-based; 0 when none does.
int lineHolding(const QByteArray &file, const QByteArray &needle)
{
    const QList<QByteArray> lines = configLines(file);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).contains(needle))
            return int(i) + 1;
    }
    return 0;
}

} // namespace

class TestConfigWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void textBoxesHoldTheirDefaults_data();
    void textBoxesHoldTheirDefaults();
    void failedRateSavesNothing_data();
    void failedRateSavesNothing();
    void passwordBoxesAreMasked_data();
    void passwordBoxesAreMasked();
    void toolTipsNameTheVariables_data();
    void toolTipsNameTheVariables();

private:
    // Saves through the save dialog as if the user had chosen fileName.
    static void save(ConfigWindow &window, const QString &fileName);

    QList<ShownMessage> m_messages;
};

void TestConfigWindows::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    setCoreApplicationIdentity(); // the stored passwords' place, as the program has it
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestConfigWindows::init()
{
    QSettings().remove(QStringLiteral("defaults"));
    recordShownMessages(m_messages);
}

void TestConfigWindows::cleanup()
{
    stopRecordingShownMessages();
    SaveDialog::setAnswerForTests({});
    QSettings().remove(QStringLiteral("defaults"));
}

void TestConfigWindows::save(ConfigWindow &window, const QString &fileName)
{
    SaveDialog::setAnswerForTests([fileName](const QString &) { return fileName; });
    window.save();
    SaveDialog::setAnswerForTests({});
}

void TestConfigWindows::textBoxesHoldTheirDefaults_data()
{
    QTest::addColumn<int>("title");
    QTest::newRow("first title") << 1;
    QTest::newRow("second title") << 2;
}

// Every text box of a window holds, editable, the default its title's
// defaults table gives it; no text box goes without one, and the text boxes
// are those of the text settings and the bandwidth that Auto Rate reads.
void TestConfigWindows::textBoxesHoldTheirDefaults()
{
    QFETCH(int, title);
    const std::unique_ptr<ConfigWindow> window = windowOf(title);
    QStringList withDefault;
    for (const DefaultRow &row : titleOf(title).defaults) {
        const QString name = QString::fromUtf16(row.control);
        auto *edit = window->control<QLineEdit>(name);
        if (!edit || !name.startsWith(u"Text"))
            continue; // a check box, or a combo box's own edit field
        QVERIFY2(row.text, qPrintable(name));
        QCOMPARE(edit->text(), defaultText(row));
        QCOMPARE(window->values().text(name), defaultText(row));
        QVERIFY2(!edit->isReadOnly(), qPrintable(name));
        withDefault << name;
    }
    QStringList boxes;
    for (auto it = window->controls().cbegin(); it != window->controls().cend(); ++it) {
        if (qobject_cast<QLineEdit *>(it.value()))
            boxes << it.key();
    }
    boxes.sort();
    withDefault.sort();
    QCOMPARE(withDefault, boxes);
    QStringList ofSettings{QString::fromUtf16(titleOf(title).config.maxRate.bandwidthBox)};
    for (const Binding &binding : titleOf(title).bindings) {
        if (binding.kind == SettingKind::Text)
            ofSettings << binding.control;
    }
    ofSettings.sort();
    QCOMPARE(boxes, ofSettings);
}

void TestConfigWindows::failedRateSavesNothing_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QString>("box");     // the box that spoils the rate
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption"); // the box as the message names it

    QTest::newRow("first title, bandwidth empty") << 1 << "Text7" << "" << "Upstream Bandwidth:";
    QTest::newRow("first title, players a word") << 1 << "Text1" << "all" << "Maximum Clients:";
    QTest::newRow("first title, players 0") << 1 << "Text1" << "0" << "Maximum Clients:";
    QTest::newRow("second title, bandwidth empty") << 2 << "Text8" << "" << "Upstream Bandwidth:";
    QTest::newRow("second title, bandwidth a word") << 2 << "Text8" << "fast" << "Upstream Bandwidth:";
    QTest::newRow("second title, players 0") << 2 << "Text1" << "0" << "Maximum Clients / Players:";
    QTest::newRow("second title, players empty") << 2 << "Text1" << "" << "Maximum Clients / Players:";
}

// Auto Rate without a usable number: the message names the box, no file is
// left behind, an existing file keeps its bytes and the rate box its text;
// the next save with a usable number writes the whole file.
void TestConfigWindows::failedRateSavesNothing()
{
    QFETCH(int, title);
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    const MaxRateRule &rule = titleOf(title).config.maxRate;
    const QString autoRate = QString::fromUtf16(rule.autoRateCheck);
    const QString rateBox = QString::fromUtf16(rule.rateBox);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("server.cfg"));
    const std::unique_ptr<ConfigWindow> window = windowOf(title);
    const QString good = window->values().text(box);
    window->values().setChecked(autoRate, true);
    window->values().setText(rateBox, QStringLiteral("7500"));
    window->values().setText(box, text);

    // No file yet: none is made, no partial or temporary file either.
    save(*window, path);
    QCOMPARE(entriesOf(dir), QStringList{});
    QCOMPARE(window->values().text(rateBox), QStringLiteral("7500"));
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.constFirst().owner, window.get());
    QVERIFY2(m_messages.constFirst().text.contains(u'"' + caption + u'"'),
             qPrintable(m_messages.constFirst().text));

    // An existing file keeps its old bytes.
    const QByteArray old = "// an older config\r\nset sv_hostname \"Old\"\r\n";
    writeFile(path, old);
    save(*window, path);
    QCOMPARE(readFile(path), old);
    QCOMPARE(entriesOf(dir), QStringList{"server.cfg"});
    QCOMPARE(window->values().text(rateBox), QStringLiteral("7500"));
    QCOMPARE(m_messages.size(), 2);

    // The next save with a usable value writes the whole file, with the
    // rate computed from the defaults.
    m_messages.clear();
    window->values().setText(box, good);
    save(*window, path);
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.value(0).text));
    QCOMPARE(window->values().text(rateBox), QStringLiteral("6016"));
    const QByteArray defaults = fixture(titleOf(title), QStringLiteral("defaults.cfg"));
    const int rateLine = lineHolding(defaults, "sv_maxrate \"9000\"");
    QVERIFY(rateLine > 0);
    QCOMPARE(readFile(path),
             withLine(defaults, rateLine, lineAt(defaults, rateLine).replace("9000", "6016")));
}

void TestConfigWindows::passwordBoxesAreMasked_data()
{
    QTest::addColumn<int>("title");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("password");
    QTest::newRow("first title, rcon") << 1 << "Text2" << "Bafcecuq";
    QTest::newRow("first title, private") << 1 << "Text4" << "Meygbpku6";
    QTest::newRow("second title, rcon") << 2 << "Text2" << "Bafcecuq";
    QTest::newRow("second title, private") << 2 << "Text4" << "Meygbpku6";
}

void TestConfigWindows::passwordBoxesAreMasked()
{
    QFETCH(int, title);
    QFETCH(QString, box);
    QFETCH(QString, password);
    const std::unique_ptr<ConfigWindow> window = windowOf(title);
    auto *edit = window->control<QLineEdit>(box);
    QVERIFY(edit);
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
    QAction *reveal = nullptr;
    for (QAction *action : edit->actions()) {
        if (action->objectName() == box + QStringLiteral("Reveal"))
            reveal = action;
    }
    QVERIFY(reveal);
    QCOMPARE(edit->findChild<QAction *>(box + QStringLiteral("Reveal")), reveal);
    QVERIFY(reveal->isCheckable());
    QVERIFY(!reveal->isChecked());
    reveal->trigger();
    QCOMPARE(edit->echoMode(), QLineEdit::Normal);
    reveal->trigger();
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
    reveal->toggle();
    QCOMPARE(edit->echoMode(), QLineEdit::Normal);
    reveal->toggle();
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
    QCOMPARE(edit->text(), password);

    // Masking is only how the box shows it: every other text box shows its
    // text.
    for (auto it = window->controls().cbegin(); it != window->controls().cend(); ++it) {
        auto *other = qobject_cast<QLineEdit *>(it.value());
        if (other && it.key() != u"Text2" && it.key() != u"Text4")
            QVERIFY2(other->echoMode() == QLineEdit::Normal, qPrintable(it.key()));
    }
}

void TestConfigWindows::toolTipsNameTheVariables_data()
{
    QTest::addColumn<int>("title");
    QTest::newRow("first title") << 1;
    QTest::newRow("second title") << 2;
}

// Every setting control of a window (text box, check box, list) is read by a
// line of the config, whose variable its tooltip names: the set lines,
// weapons, maps, the game-type list and the two of the rate, and the second
// title's voice-quality list and the friendly-fire check box with its list
// of modes (whose set line names no control). Each is named once.
void TestConfigWindows::toolTipsNameTheVariables()
{
    QFETCH(int, title);
    const std::unique_ptr<ConfigWindow> window = windowOf(title);
    const ConfigTable &table = titleOf(title).config;
    int found = 0;
    // Each control that a line reads opens its tooltip with that line's
    // variable, then says what it does.
    auto expect = [&](const char16_t *control, QStringView prefix, QStringView also = {}) {
        QString variable = prefix.trimmed().toString();
        if (variable.startsWith(u"set "))
            variable = variable.mid(4);
        QWidget *widget = window->control(QString::fromUtf16(control));
        QVERIFY2(widget, qPrintable(QString::fromUtf16(control)));
        const QString tip = widget->toolTip();
        QVERIFY2(tip.startsWith(variable + u": "_qs) && tip.contains(also),
                 qPrintable(QString::fromUtf16(control) + QStringLiteral(": ") + tip));
        QVERIFY2(tip.size() > variable.size() + 10, qPrintable(tip));
        ++found;
    };
    for (const LineRow &row : table.lines) {
        if (row.setsVariable() && row.control)
            expect(row.control, row.text);
    }
    for (const WeaponRow &weapon : table.weapons)
        expect(weapon.check, weapon.prefix);
    for (const MapRow &map : table.maps)
        expect(map.check, u"sv_maprotation", mapName(map));
    expect(table.gameTypeCombo, u"g_gametype");
    expect(table.maxRate.autoRateCheck, u"sv_maxrate");
    expect(table.maxRate.bandwidthBox, u"sv_maxrate");
    if (table.voice)
        expect(table.voice->qualityCombo, u"sv_voicequality");
    if (table.friendlyFire) {
        expect(table.friendlyFire->check, u"scr_friendlyfire", u"3 share damage");
        expect(table.friendlyFire->modeCombo, u"scr_friendlyfire", u"2 Reflect Damage");
    }

    // Every setting control has its tooltip: each control of the defaults
    // table, and each text box, check box and list of the window.
    QStringList withDefault;
    for (const DefaultRow &row : titleOf(title).defaults) {
        const QString name = QString::fromUtf16(row.control);
        QVERIFY2(window->control(name), qPrintable(name));
        QVERIFY2(!window->control(name)->toolTip().isEmpty(), qPrintable(name));
        withDefault << name;
    }
    QStringList controls;
    for (auto it = window->controls().cbegin(); it != window->controls().cend(); ++it) {
        const QString &name = it.key();
        if (name.startsWith(u"Text") || name.startsWith(u"Check") || name.startsWith(u"Combo")) {
            controls << name;
            QVERIFY2(!it.value()->toolTip().isEmpty(), qPrintable(name));
        }
    }
    QCOMPARE(found, controls.size());
    // The defaults fill every one but the first title's Auto Rate, which
    // keeps the state it is created with.
    for (const QString &name : std::as_const(withDefault))
        controls.removeOne(name);
    QCOMPARE(controls, title == 1 ? QStringList{QString::fromUtf16(table.maxRate.autoRateCheck)} : QStringList{});
}

QTEST_MAIN(TestConfigWindows)
#include "test_config_windows.moc"
