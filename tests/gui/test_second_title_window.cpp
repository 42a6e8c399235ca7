// The second-title window: the defaults its load handler puts in place, SAVE
// through the save dialog, cancel, remembered values and the stored
// passwords. What it shares with the first-title window (text box defaults,
// a failed rate, masked passwords, tooltips) is in test_config_windows.cpp.

#include "support/core/files.h"
#include "support/core/config_files.h"
#include "support/core/random_text.h"
#include "support/gui/shown_messages.h"

#include "core/application_identity.h"
#include "core/document/config_writer.h"
#include "gui/save_dialog.h"
#include "core/titles/second_title/config_table.h"
#include "gui/second_title_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

// Messages printed while a test runs, to make sure no password is among them.
QStringList &printed()
{
    // A function-local static, so the list lasts for the whole run and every install of
    // keepMessage appends to the same list.
    static QStringList messages;
    return messages;
}

// A message handler that keeps the text of every message and ignores its type and context.
void keepMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    printed().append(message);
}

// The line of the second title's config that sets a variable.
int line(QStringView variable)
{
    return lineOf(secondTitle(), variable);
}

// The seven check boxes whose default is unchecked; every other box from Check1 to Check51 starts
// checked.
const QString kUnchecked[] = {"Check19", "Check23", "Check32", "Check36", "Check37", "Check43", "Check44"};

} // namespace

// Tests share m_messages and m_offered, which init resets, along with the stored defaults group.
class TestSecondTitleWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void hasEverySettingControl();
    void checkBoxesHoldTheirDefaults();
    void comboListsAsListed_data();
    void comboListsAsListed();
    void combosTakeTypedText();

    void saveWritesTheDefaultsFile();
    void autoRateShowsTheNewRate();
    void cancelIsSilent();
    void rememberedValuesLiveWithTheWindow();

    void passwordDefaultsComeFromTheSettings();

    void boxesKeepLongTexts();
    void randomTextsThroughTheWindow();

private:
    // Saves through the save dialog as if the user had chosen fileName.
    void save(SecondTitleWindow &window, const QString &fileName);

    // Messages the window shows between init and cleanup. Each test that checks this list expects
    // it to be empty.
    QList<ShownMessage> m_messages;
    QStringList m_offered; // the names the dialog offered
};

void TestSecondTitleWindow::initTestCase()
{
    // Standard paths point at test locations, so the settings written by these tests stay apart
    // from the user's own.
    QStandardPaths::setTestModeEnabled(true);
    setCoreApplicationIdentity(); // the stored passwords' place, as the program has it
    // A fixed English locale keeps any locale-dependent text the same on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestSecondTitleWindow::init()
{
    // The defaults group holds the stored passwords. Clearing it before each test keeps one test's
    // settings out of the next.
    QSettings().remove(QStringLiteral("defaults"));
    m_offered.clear();
    // Shown messages collect into m_messages until cleanup stops the recording.
    recordShownMessages(m_messages);
}

void TestSecondTitleWindow::cleanup()
{
    stopRecordingShownMessages();
    // Clears any answer left by a failed test, so a dialog opened later is not answered by an old
    // callback.
    SaveDialog::setAnswerForTests({});
    QSettings().remove(QStringLiteral("defaults"));
}

void TestSecondTitleWindow::save(SecondTitleWindow &window, const QString &fileName)
{
    // The callback records the name the dialog offers and answers with fileName. Tests pass an
    // empty name to cancel.
    SaveDialog::setAnswerForTests([this, fileName](const QString &offered) {
        m_offered.append(offered);
        return fileName;
    });
    window.save();
    // Reset at once, so the answer applies only to this one save.
    SaveDialog::setAnswerForTests({});
}

// The window has a control for each default of the title's table, a list
// where the default gives items, and no setting control beyond them.
void TestSecondTitleWindow::hasEverySettingControl()
{
    SecondTitleWindow window;
    QStringList defaulted;
    // Table rows that list items must be combo boxes; every other row must be a line edit or a
    // check box.
    for (const DefaultRow &row : secondTitle().defaults) {
        const QString name = QString::fromUtf16(row.control);
        defaulted << name;
        if (!row.items.empty())
            QVERIFY2(window.control<QComboBox>(name), qPrintable(name));
        else
            QVERIFY2(window.control<QLineEdit>(name) || window.control<QCheckBox>(name), qPrintable(name));
    }
    QStringList beyond;
    const auto controls = window.controls();
    // The reverse check: every line edit, check box or combo the window registers must appear in
    // the table.
    for (auto control = controls.cbegin(); control != controls.cend(); ++control) {
        const bool setting = qobject_cast<const QLineEdit *>(control.value())
                             || qobject_cast<const QCheckBox *>(control.value())
                             || qobject_cast<const QComboBox *>(control.value());
        if (setting && !defaulted.contains(control.key()))
            beyond << control.key();
    }
    QVERIFY2(beyond.isEmpty(), qPrintable(beyond.join(u", ")));
    // The lower bound stops an empty or cut-down table from passing both checks trivially.
    QVERIFY(defaulted.size() > 80);
}

void TestSecondTitleWindow::checkBoxesHoldTheirDefaults()
{
    SecondTitleWindow window;
    int unchecked = 0;
    for (int n = 1; n <= 51; ++n) {
        const QString name = QStringLiteral("Check%1").arg(n);
        auto *check = window.control<QCheckBox>(name);
        QVERIFY(check);
        // std::count over kUnchecked gives 0 or 1, so expected is true unless the name is listed.
        const bool expected = !std::count(std::begin(kUnchecked), std::end(kUnchecked), name);
        QVERIFY2(check->isChecked() == expected, qPrintable(name));
        // The values accessor must agree with the widget itself.
        QCOMPARE(window.values().isChecked(name), expected);
        unchecked += check->isChecked() ? 0 : 1;
    }
    // The count of 7 confirms that every listed name lies in 1 to 51 and none is repeated.
    QCOMPARE(unchecked, 7);
}

void TestSecondTitleWindow::comboListsAsListed_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("game type") << "Combo1"
                               << QStringList{"Capture the Flag", "Deathmatch", "Headquarters",
                                              "Search and Destroy", "Team Deathmatch"};
    QTest::newRow("friendly fire") << "Combo2" << QStringList{"Off", "On", "Reflect Damage", "Share Damage"};
    QTest::newRow("quality") << "Combo3" << QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
}

void TestSecondTitleWindow::comboListsAsListed()
{
    QFETCH(QString, combo);
    QFETCH(QStringList, items);
    SecondTitleWindow window;
    auto *box = window.control<QComboBox>(combo);
    QVERIFY(box);
    QStringList shown;
    for (int i = 0; i < box->count(); ++i)
        shown.append(box->itemText(i));
    QCOMPARE(shown, items);
    // The first item is current at start, and values() reads the same text.
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(box->currentText(), items.constFirst());
    QCOMPARE(window.values().text(combo), items.constFirst());
    // An editable box accepts text outside its list, which combosTakeTypedText relies on.
    QVERIFY(box->isEditable());
}

void TestSecondTitleWindow::combosTakeTypedText()
{
    SecondTitleWindow window;
    auto *box = window.control<QComboBox>(QStringLiteral("Combo1"));
    QVERIFY(box);
    box->setFocus();
    // Selecting everything first makes the typed text replace the current item instead of adding
    // to it.
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("Capture"));
    QCOMPARE(window.values().text(QStringLiteral("Combo1")), QStringLiteral("Capture"));
    QCOMPARE(box->count(), 5); // typing adds no item
    // Combo3 accepts "12" through values(), even though its list runs only from 0 to 9.
    window.values().setText(QStringLiteral("Combo3"), QStringLiteral("12"));
    QCOMPARE(window.values().text(QStringLiteral("Combo3")), QStringLiteral("12"));
}

void TestSecondTitleWindow::saveWritesTheDefaultsFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("server.cfg"));
    // Messages are captured from here on, so a password printed while the window is built, saving
    // or being destroyed is caught.
    printed().clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    {
        SecondTitleWindow window;
        save(window, path);
        QCOMPARE(window.remembered().gameTypeCode, QStringLiteral("ctf"));
        QCOMPARE(window.remembered().voiceQuality, QStringLiteral("0"));
        QCOMPARE(window.saveDialog().lastFileName(), path);
        // The next save offers the name chosen this time.
        save(window, path);
        // The first dialog offered no name; the second offers the path chosen the first time.
        QCOMPARE(m_offered, (QStringList{QString(), path}));
    }
    qInstallMessageHandler(previous);
    // The file must match the defaults fixture, and no other file, such as a temporary copy, may
    // remain in the directory.
    QCOMPARE(readFile(path), fixture(secondTitle(), "defaults.cfg"));
    QCOMPARE(entriesOf(dir), QStringList{"server.cfg"});
    QVERIFY(m_messages.isEmpty());
    // No message printed during the test may contain either built-in default password.
    for (const QString &message : std::as_const(printed())) {
        QVERIFY2(!message.contains(u"Bafcecuq") && !message.contains(u"Meygbpku6"), qPrintable(message));
    }
}

void TestSecondTitleWindow::autoRateShowsTheNewRate()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("server.cfg"));
    SecondTitleWindow window;
    // With Check23 checked, saving rewrites the rate boxes: Text9 becomes 6016 and Text8 becomes
    // 1540000.
    window.control<QCheckBox>(QStringLiteral("Check23"))->setChecked(true);
    save(window, path);
    QCOMPARE(window.control<QLineEdit>(QStringLiteral("Text9"))->text(), QStringLiteral("6016"));
    QCOMPARE(window.control<QLineEdit>(QStringLiteral("Text8"))->text(), QStringLiteral("1540000"));
    // Only the sv_maxrate line differs from the defaults fixture.
    QCOMPARE(readFile(path), withLine(fixture(secondTitle(), "defaults.cfg"), line(u"sv_maxrate"), "set sv_maxrate \"6016\""));
    QVERIFY(m_messages.isEmpty());
}

void TestSecondTitleWindow::cancelIsSilent()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("server.cfg"));
    SecondTitleWindow window;

    // Cancel before any save: nothing is read, written or changed.
    window.values().setChecked(QStringLiteral("Check23"), true);
    window.values().setText(QStringLiteral("Combo1"), QStringLiteral("Headquarters"));
    save(window, QString());
    QVERIFY(entriesOf(dir).isEmpty());
    // Check23 was checked, yet Text9 keeps its default 9000, because a cancelled save changes no
    // box.
    QCOMPARE(window.values().text(QStringLiteral("Text9")), QStringLiteral("9000"));
    // Remembered codes stay empty until a save goes ahead.
    QCOMPARE(window.remembered().gameTypeCode, QString());
    QCOMPARE(window.remembered().voiceQuality, QString());
    QVERIFY(m_messages.isEmpty());

    // Cancel after a save: the saved file stays as it was.
    window.values().setChecked(QStringLiteral("Check23"), false);
    save(window, path);
    const QByteArray saved = readFile(path);
    // The game type saved as Headquarters is written as hq.
    QCOMPARE(lineAt(saved, line(u"g_gametype")), QByteArray("set g_gametype \"hq\""));
    window.values().setChecked(QStringLiteral("Check23"), true);
    window.values().setText(QStringLiteral("Combo1"), QStringLiteral("Deathmatch"));
    save(window, QString());
    // A cancel leaves the file's bytes, the directory, Text9 and the remembered code as the last
    // real save left them.
    QCOMPARE(readFile(path), saved);
    QCOMPARE(entriesOf(dir), QStringList{"server.cfg"});
    QCOMPARE(window.values().text(QStringLiteral("Text9")), QStringLiteral("9000"));
    QCOMPARE(window.remembered().gameTypeCode, QStringLiteral("hq"));
    QVERIFY(m_messages.isEmpty());
    // The early cancel and the first real save both saw an empty offer; the later cancel was
    // offered the path of that save.
    QCOMPARE(m_offered, (QStringList{QString(), QString(), path}));
}

void TestSecondTitleWindow::rememberedValuesLiveWithTheWindow()
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.cfg"));
    const QString second = dir.filePath(QStringLiteral("second.cfg"));
    SecondTitleWindow one;
    SecondTitleWindow two;

    // Only window one saves with a listed game type and quality first.
    one.values().setText(QStringLiteral("Combo1"), QStringLiteral("Search and Destroy"));
    one.values().setText(QStringLiteral("Combo3"), QStringLiteral("5"));
    save(one, first);
    // Both windows then get a game type not in the list, Check3 cleared and quality 7.
    for (SecondTitleWindow *window : {&one, &two}) {
        window->values().setText(QStringLiteral("Combo1"), QStringLiteral("Sabotage"));
        window->values().setChecked(QStringLiteral("Check3"), false);
        window->values().setText(QStringLiteral("Combo3"), QStringLiteral("7"));
    }
    save(one, first);
    save(two, second);

    const QByteArray fromOne = readFile(first);
    const QByteArray fromTwo = readFile(second);
    // Window one's file still writes sd and 5 from its earlier save, not 7, and its map rotation
    // is built with gametype sd.
    QCOMPARE(lineAt(fromOne, line(u"g_gametype")), QByteArray("set g_gametype \"sd\""));
    QCOMPARE(lineAt(fromOne, line(u"sv_voicequality")), QByteArray("set sv_voicequality \"5\""));
    QVERIFY(lineAt(fromOne, line(u"sv_maprotation")).startsWith("set sv_maprotation \"gametype sd map mp_brecourt "));
    // Window two never saved a listed game type, so its values are empty and the rotation has two
    // spaces where the code would be.
    QCOMPARE(lineAt(fromTwo, line(u"g_gametype")), QByteArray("set g_gametype \"\""));
    QCOMPARE(lineAt(fromTwo, line(u"sv_voicequality")), QByteArray("set sv_voicequality \"\""));
    QVERIFY(lineAt(fromTwo, line(u"sv_maprotation")).startsWith("set sv_maprotation \"gametype  map mp_brecourt "));
    // Both files keep the config's full line count, even with empty values.
    QCOMPARE(configLines(fromOne).size(), secondTitle().config.lineCount);
    QCOMPARE(configLines(fromTwo).size(), secondTitle().config.lineCount);
    // Remembered codes belong to each window; window two's stays empty.
    QCOMPARE(one.remembered().gameTypeCode, QStringLiteral("sd"));
    QCOMPARE(two.remembered().gameTypeCode, QString());
    // Each window's dialog keeps its own name.
    QCOMPARE(one.saveDialog().lastFileName(), first);
    QCOMPARE(two.saveDialog().lastFileName(), second);
}

void TestSecondTitleWindow::passwordDefaultsComeFromTheSettings()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("server.cfg"));
    {
        // Written in its own scope, so the QSettings object is destroyed, and its values synced,
        // before the window reads them.
        QSettings settings;
        settings.setValue(QStringLiteral("defaults/rconPassword"), QStringLiteral("Rc0n;Secret \u00e9"));
        settings.setValue(QStringLiteral("defaults/privatePassword"), QStringLiteral("Priv8"));
    }
    {
        SecondTitleWindow window;
        QCOMPARE(window.values().text(QStringLiteral("Text2")), QStringLiteral("Rc0n;Secret \u00e9"));
        QCOMPARE(window.values().text(QStringLiteral("Text4")), QStringLiteral("Priv8"));
        save(window, path);
        const QByteArray bytes = readFile(path);
        // The é is written as the single byte 0xE9, its Latin-1 code, and the semicolon stays
        // inside the quotes.
        QCOMPARE(lineAt(bytes, line(u"rcon_password")), QByteArray("set rcon_password \"Rc0n;Secret \xe9\""));
        QCOMPARE(lineAt(bytes, line(u"sv_privatepassword")), QByteArray("set sv_privatepassword \"Priv8\""));
    }
    // Only one of them set: the other keeps its built-in default.
    QSettings().remove(QStringLiteral("defaults/rconPassword"));
    {
        SecondTitleWindow window;
        QCOMPARE(window.values().text(QStringLiteral("Text2")), QStringLiteral("Bafcecuq"));
        QCOMPARE(window.values().text(QStringLiteral("Text4")), QStringLiteral("Priv8"));
    }
    // With the whole group removed, both built-in defaults come back.
    QSettings().remove(QStringLiteral("defaults"));
    {
        SecondTitleWindow window;
        QCOMPARE(window.values().text(QStringLiteral("Text2")), QStringLiteral("Bafcecuq"));
        QCOMPARE(window.values().text(QStringLiteral("Text4")), QStringLiteral("Meygbpku6"));
    }
}

void TestSecondTitleWindow::boxesKeepLongTexts()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("server.cfg"));
    SecondTitleWindow window;
    // 100000 is more than QLineEdit's default maximum length of 32767. The sizes checked below
    // show the boxes hold longer texts than that.
    const QString host = QString(100000, u'h');
    const QString message = QString(100000, u'm');
    // Text26 is filled through the widget and the other two through values(), so both routes are
    // checked.
    window.control<QLineEdit>(QStringLiteral("Text26"))->setText(host);
    window.values().setText(QStringLiteral("Text27"), message);
    window.values().setText(QStringLiteral("Combo1"), QString(100000, u'c'));
    QCOMPARE(window.values().text(QStringLiteral("Text26")).size(), 100000);
    QCOMPARE(window.values().text(QStringLiteral("Text27")).size(), 100000);
    QCOMPARE(window.values().text(QStringLiteral("Combo1")).size(), 100000);
    save(window, path);
    const QByteArray bytes = readFile(path);
    QCOMPARE(configLines(bytes).size(), secondTitle().config.lineCount);
    // Each long text is written whole on its own line, converted to Latin-1.
    QCOMPARE(lineAt(bytes, line(u"sv_hostname")), "set sv_hostname \"" + host.toLatin1() + '"');
    QCOMPARE(lineAt(bytes, line(u"scr_motd")), "set scr_motd \"" + message.toLatin1() + '"');
}

// The window's boxes hand over what they hold unchanged: random texts typed
// into the widgets come out of the file as out of the writer alone. They hold
// no semicolon: a value that makes the server run a command of its own is
// not saved (see test_save_refusals).
void TestSecondTitleWindow::randomTextsThroughTheWindow()
{
    // A fixed seed makes every run produce the same texts.
    RandomText random(7081);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("server.cfg"));
    SecondTitleWindow window;
    // mirror gets the same values as the window, so the expected file can be built by the writer
    // alone.
    SettingsMap mirror = defaultSettings(secondTitle());
    RememberedValues mirrorRemembered;
    QStringList boxes;
    // The boxes are Text1 to Text32 except Text24 and Text25, plus the three combos.
    for (int n = 1; n <= 32; ++n) {
        if (n != 24 && n != 25)
            boxes.append(QStringLiteral("Text%1").arg(n));
    }
    boxes << "Combo1" << "Combo2" << "Combo3";
    for (int round = 0; round < 8; ++round) {
        for (const QString &box : std::as_const(boxes)) {
            // Semicolons become commas, since a value containing one is not saved.
            const QString text = random.next().replace(u';', u',');
            window.values().setText(box, text);
            mirror.setText(box, text);
            QCOMPARE(window.values().text(box), text);
        }
        // Check23 stays unchecked, so saving leaves the rate boxes alone and window and mirror
        // hold the same values.
        window.values().setChecked(QStringLiteral("Check23"), false);
        mirror.setChecked(QStringLiteral("Check23"), false);
        save(window, path);
        // The expected bytes come from the writer alone, using the mirror's settings and an empty
        // set of remembered values.
        const QByteArray expected = configBytes(second_title::configTable(), mirror, mirrorRemembered);
        QVERIFY(readFile(path) == expected);
        QCOMPARE(configLines(expected).size(), secondTitle().config.lineCount);
    }
    // None of the eight saves showed a message.
    QVERIFY(m_messages.isEmpty());
}

QTEST_MAIN(TestSecondTitleWindow)
#include "test_second_title_window.moc"
