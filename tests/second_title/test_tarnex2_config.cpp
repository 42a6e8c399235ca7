// The second-title window: the defaults its load handler puts in place, SAVE
// through the save dialog, failures, cancel, remembered values and the
// password boxes.

#include "support/files.h"
#include "random_text.h"
#include "writer_support.h"

#include "core/config_writer.h"
#include "gui/failure_message.h"
#include "gui/save_dialog.h"
#include "core/second_title/config_table.h"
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
using namespace tarnex::second_title::testing;

namespace {

// One failure report caught by the sink installed in init: the widget it was raised for and its
// text.
struct Message {
    QWidget *owner;
    QString text;
};

QStringList entries(const QTemporaryDir &dir)
{
    // Hidden entries are listed as well, so a leftover file from a save shows up while . and .. do
    // not.
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Messages printed while a test runs, to make sure no password is among them.
QStringList &printed()
{
    // It is a function-local static because keepMessage must be a plain function pointer, which
    // can carry no captured state.
    static QStringList messages;
    return messages;
}

void keepMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    printed().append(message);
}

// The seven check boxes that start unchecked. checkBoxesHoldTheirDefaults checks both the names
// and the count of 7.
const QString kUnchecked[] = {"Check19", "Check23", "Check32", "Check36", "Check37", "Check43", "Check44"};

} // namespace

// Runs the window without showing dialogs: failure reports go to m_messages, and the save dialog
// answers through save().
class TestTarnex2Config : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void hasEverySettingControl();
    void textBoxesHoldTheirDefaults_data();
    void textBoxesHoldTheirDefaults();
    void checkBoxesHoldTheirDefaults();
    void comboListsAsListed_data();
    void comboListsAsListed();
    void combosTakeTypedText();

    void saveWritesTheDefaultsFile();
    void autoRateShowsTheNewRate();
    void failedRateLeavesNoFile_data();
    void failedRateLeavesNoFile();
    void cancelIsSilent();
    void rememberedValuesLiveWithTheWindow();

    void passwordBoxesAreMasked_data();
    void passwordBoxesAreMasked();
    void passwordDefaultsComeFromTheSettings();

    void boxesKeepLongTexts();
    void randomTextsThroughTheWindow();

private:
    // Saves through the save dialog as if the user had chosen fileName.
    void save(SecondTitleWindow &window, const QString &fileName);

    // Filled by the failure sink set in init and cleared before each test.
    QList<Message> m_messages;
    QStringList m_offered; // the names the dialog offered
};

void TestTarnex2Config::initTestCase()
{
    // Test mode sends QSettings and standard paths to a test location, so the user's own stored
    // defaults are neither read nor changed.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorlin"));
    // These names choose the QSettings store that the "defaults" group below lives in.
    QCoreApplication::setApplicationName(QStringLiteral("Tarnex Config"));
    // Sets a fixed default locale for every test in this class.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestTarnex2Config::init()
{
    // Clears password defaults a previous test stored, so each window starts from the built-in
    // texts.
    QSettings().remove(QStringLiteral("defaults"));
    m_messages.clear();
    m_offered.clear();
    // Failure reports are kept for the test to inspect instead of being shown as message boxes.
    setFailureSinkForTests([this](QWidget *owner, const QString &text) { m_messages.append({owner, text}); });
}

void TestTarnex2Config::cleanup()
{
    // An empty function removes the hook, so nothing set by one test reaches the next.
    setFailureSinkForTests({});
    SaveDialog::setAnswerForTests({});
    QSettings().remove(QStringLiteral("defaults"));
}

void TestTarnex2Config::save(SecondTitleWindow &window, const QString &fileName)
{
    // The hook records the name the dialog offers and answers with fileName. An empty fileName
    // acts as a cancel, as cancelIsSilent uses it.
    SaveDialog::setAnswerForTests([this, fileName](const QString &offered) {
        m_offered.append(offered);
        return fileName;
    });
    window.save();
    // The hook is cleared right away, so a dialog opened later in the test is not answered with a
    // stale name.
    SaveDialog::setAnswerForTests({});
}

void TestTarnex2Config::hasEverySettingControl()
{
    SecondTitleWindow window;
    for (int n = 1; n <= 32; ++n) {
        const QString name = QStringLiteral("Text%1").arg(n);
        // Text24 and Text25 are not part of the window, though the numbering runs to 32.
        if (n == 24 || n == 25)
            QVERIFY2(!window.control(name), qPrintable(name));
        else
            QVERIFY2(window.control<QLineEdit>(name), qPrintable(name));
    }
    for (int n = 1; n <= 51; ++n)
        QVERIFY(window.control<QCheckBox>(QStringLiteral("Check%1").arg(n)));
    QVERIFY(!window.control(QStringLiteral("Check52")));
    for (int n = 1; n <= 3; ++n)
        QVERIFY(window.control<QComboBox>(QStringLiteral("Combo%1").arg(n)));
    QVERIFY(!window.control(QStringLiteral("Combo4")));
}

void TestTarnex2Config::textBoxesHoldTheirDefaults_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    // Each row is named after its box, so a failure names the box whose default differs.
    const std::pair<const char *, const char *> defaults[] = {
        {"Text26", "Call of Duty Server"}, {"Text27", "Wellcome to My Server"},
        {"Text5", "999.999.999.999"}, {"Text32", "28960"}, {"Text2", "Bafcecuq"}, {"Text1", "32"},
        {"Text8", "1540000"}, {"Text9", "9000"}, {"Text3", "4"}, {"Text4", "Meygbpku6"},
        {"Text29", "3"}, {"Text28", "3"}, {"Text6", "300"}, {"Text31", "3"}, {"Text7", "0"},
        {"Text30", "10"}, {"Text22", "5"}, {"Text23", "30"}, {"Text10", "50"}, {"Text11", "30"},
        {"Text12", "150"}, {"Text13", "20"}, {"Text14", "450"}, {"Text15", "30"}, {"Text20", "15"},
        {"Text19", "4"}, {"Text18", "0"}, {"Text17", "10"}, {"Text16", "30"}, {"Text21", "60"},
    };
    for (const auto &[box, text] : defaults)
        QTest::newRow(box) << QString::fromLatin1(box) << QString::fromLatin1(text);
}

void TestTarnex2Config::textBoxesHoldTheirDefaults()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    SecondTitleWindow window;
    auto *edit = window.control<QLineEdit>(box);
    QVERIFY(edit);
    QCOMPARE(edit->text(), text);
    // window.text must agree with what the widget itself shows.
    QCOMPARE(window.text(box), text);
    QVERIFY(!edit->isReadOnly());
}

void TestTarnex2Config::checkBoxesHoldTheirDefaults()
{
    SecondTitleWindow window;
    int unchecked = 0;
    for (int n = 1; n <= 51; ++n) {
        const QString name = QStringLiteral("Check%1").arg(n);
        auto *check = window.control<QCheckBox>(name);
        QVERIFY(check);
        // A box is expected to be checked unless its name appears in kUnchecked.
        const bool expected = !std::count(std::begin(kUnchecked), std::end(kUnchecked), name);
        QVERIFY2(check->isChecked() == expected, qPrintable(name));
        QCOMPARE(window.isChecked(name), expected);
        unchecked += check->isChecked() ? 0 : 1;
    }
    QCOMPARE(unchecked, 7);
}

void TestTarnex2Config::comboListsAsListed_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("game type") << "Combo1"
                               << QStringList{"Capture the Flag", "Deathmatch", "Headquarters",
                                              "Search and Destroy", "Team Deathmatch"};
    QTest::newRow("friendly fire") << "Combo2" << QStringList{"Off", "On", "Reflect Damage", "Share Damage"};
    QTest::newRow("quality") << "Combo3" << QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
}

void TestTarnex2Config::comboListsAsListed()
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
    // The first listed item starts as the current one.
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(box->currentText(), items.constFirst());
    QCOMPARE(window.text(combo), items.constFirst());
    // The combo is editable, so text outside the list can be typed, as combosTakeTypedText shows.
    QVERIFY(box->isEditable());
}

void TestTarnex2Config::combosTakeTypedText()
{
    SecondTitleWindow window;
    auto *box = window.control<QComboBox>(QStringLiteral("Combo1"));
    QVERIFY(box);
    box->setFocus();
    box->lineEdit()->selectAll();
    // selectAll makes the typed text replace the old one rather than join it.
    QTest::keyClicks(box->lineEdit(), QStringLiteral("Capture"));
    QCOMPARE(window.text(QStringLiteral("Combo1")), QStringLiteral("Capture"));
    QCOMPARE(box->count(), 5); // typing adds no item
    // "12" is not among Combo3's ten items, yet the window holds it as given.
    window.setText(QStringLiteral("Combo3"), QStringLiteral("12"));
    QCOMPARE(window.text(QStringLiteral("Combo3")), QStringLiteral("12"));
}

void TestTarnex2Config::saveWritesTheDefaultsFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("server.cfg"));
    printed().clear();
    // The handler is installed before the window is built, so anything printed while building and
    // saving is kept.
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    {
        SecondTitleWindow window;
        save(window, path);
        // After a save with the first items of Combo1 and Combo3, the window remembers these
        // codes.
        QCOMPARE(window.remembered().gameTypeCode, QStringLiteral("ctf"));
        QCOMPARE(window.remembered().voiceQuality, QStringLiteral("0"));
        QCOMPARE(window.saveDialog().lastFileName(), path);
        // The next save offers the name chosen this time.
        save(window, path);
        // The first save offers an empty name, and the second offers the path chosen the first
        // time.
        QCOMPARE(m_offered, (QStringList{QString(), path}));
    }
    // The handler is put back only after the window is destroyed, so messages from its teardown
    // are kept too.
    qInstallMessageHandler(previous);
    QCOMPARE(readFile(path), fixture("defaults.cfg"));
    // Only server.cfg is left, so the save leaves no temporary file behind.
    QCOMPARE(entries(dir), QStringList{"server.cfg"});
    QVERIFY(m_messages.isEmpty());
    for (const QString &message : std::as_const(printed())) {
        // The two texts are the default passwords of Text2 and Text4.
        QVERIFY2(!message.contains(u"Bafcecuq") && !message.contains(u"Meygbpku6"), qPrintable(message));
    }
}

void TestTarnex2Config::autoRateShowsTheNewRate()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("server.cfg"));
    SecondTitleWindow window;
    // Checking Check23 makes the save fill Text9 with a rate worked out from the other boxes.
    window.control<QCheckBox>(QStringLiteral("Check23"))->setChecked(true);
    save(window, path);
    // Text9 goes from its default of 9000 to 6016, while Text8, an input to the rate, is left
    // alone.
    QCOMPARE(window.control<QLineEdit>(QStringLiteral("Text9"))->text(), QStringLiteral("6016"));
    QCOMPARE(window.control<QLineEdit>(QStringLiteral("Text8"))->text(), QStringLiteral("1540000"));
    QCOMPARE(readFile(path), withLine(fixture("defaults.cfg"), 32, "set sv_maxrate \"6016\""));
    QVERIFY(m_messages.isEmpty());
}

void TestTarnex2Config::failedRateLeavesNoFile_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("existing");

    // Each row breaks one input of the rate: an empty bandwidth, a word as bandwidth, zero
    // players, or no players. It also says whether a file already exists at the path.
    QTest::newRow("bandwidth empty, new file") << "Text8" << "" << "Upstream Bandwidth:" << false;
    QTest::newRow("bandwidth a word, existing file") << "Text8" << "fast" << "Upstream Bandwidth:" << true;
    QTest::newRow("players 0, new file") << "Text1" << "0" << "Maximum Clients / Players:" << false;
    QTest::newRow("players empty, existing file") << "Text1" << "" << "Maximum Clients / Players:" << true;
}

void TestTarnex2Config::failedRateLeavesNoFile()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(bool, existing);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("server.cfg"));
    const QByteArray old = "// an older config\r\nset sv_hostname \"Old\"\r\n";
    if (existing)
        writeFile(path, old);
    SecondTitleWindow window;
    // With Check23 on, the rate is worked out during the save, so a bad input makes the save fail.
    window.setChecked(QStringLiteral("Check23"), true);
    window.setText(QStringLiteral("Text9"), QStringLiteral("7500"));
    window.setText(box, text);
    save(window, path);

    if (existing)
        QCOMPARE(readFile(path), old);
    QCOMPARE(entries(dir), existing ? QStringList{"server.cfg"} : QStringList{});
    // Text9 keeps the value set before the failed save and does not take a partial result.
    QCOMPARE(window.control<QLineEdit>(QStringLiteral("Text9"))->text(), QStringLiteral("7500"));
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.constFirst().owner, &window);
    // The one message belongs to the window and names the broken box's caption in quotes.
    QVERIFY2(m_messages.constFirst().text.contains(u'"' + caption + u'"'),
             qPrintable(m_messages.constFirst().text));

    // The next save with a good value writes the whole file.
    m_messages.clear();
    // The broken box gets back its default, 1540000 or 32.
    window.setText(box, box == u"Text8" ? QStringLiteral("1540000") : QStringLiteral("32"));
    save(window, path);
    // The rate replaces the 7500 set earlier, so the file matches the auto-rate result of
    // autoRateShowsTheNewRate.
    QCOMPARE(readFile(path), withLine(fixture("defaults.cfg"), 32, "set sv_maxrate \"6016\""));
    QVERIFY(m_messages.isEmpty());
}

void TestTarnex2Config::cancelIsSilent()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("server.cfg"));
    SecondTitleWindow window;

    // Cancel before any save: nothing is read, written or changed.
    window.setChecked(QStringLiteral("Check23"), true);
    window.setText(QStringLiteral("Combo1"), QStringLiteral("Headquarters"));
    // An empty answer stands for cancel.
    save(window, QString());
    QVERIFY(entries(dir).isEmpty());
    // Text9 keeps 9000 even with Check23 on, so the rate is worked out only once a file name is
    // chosen.
    QCOMPARE(window.text(QStringLiteral("Text9")), QStringLiteral("9000"));
    QCOMPARE(window.remembered().gameTypeCode, QString());
    QCOMPARE(window.remembered().voiceQuality, QString());
    QVERIFY(m_messages.isEmpty());

    // Cancel after a save: the saved file stays as it was.
    window.setChecked(QStringLiteral("Check23"), false);
    save(window, path);
    const QByteArray saved = readFile(path);
    QCOMPARE(lineAt(saved, 18), QByteArray("set g_gametype \"hq\""));
    window.setChecked(QStringLiteral("Check23"), true);
    window.setText(QStringLiteral("Combo1"), QStringLiteral("Deathmatch"));
    save(window, QString());
    QCOMPARE(readFile(path), saved);
    QCOMPARE(entries(dir), QStringList{"server.cfg"});
    QCOMPARE(window.text(QStringLiteral("Text9")), QStringLiteral("9000"));
    // The cancelled save leaves the remembered code from the last real save in place.
    QCOMPARE(window.remembered().gameTypeCode, QStringLiteral("hq"));
    QVERIFY(m_messages.isEmpty());
    // The first cancel offers an empty name because nothing was saved yet. The second cancel also
    // offers an empty name, which shows that cancelling records no name. Only the save between
    // them set the path.
    QCOMPARE(m_offered, (QStringList{QString(), QString(), path}));
}

void TestTarnex2Config::rememberedValuesLiveWithTheWindow()
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.cfg"));
    const QString second = dir.filePath(QStringLiteral("second.cfg"));
    SecondTitleWindow one;
    SecondTitleWindow two;

    // Only window one gets a save with listed values before both windows get the same new texts.
    one.setText(QStringLiteral("Combo1"), QStringLiteral("Search and Destroy"));
    one.setText(QStringLiteral("Combo3"), QStringLiteral("5"));
    save(one, first);
    for (SecondTitleWindow *window : {&one, &two}) {
        window->setText(QStringLiteral("Combo1"), QStringLiteral("Sabotage"));
        window->setChecked(QStringLiteral("Check3"), false);
        window->setText(QStringLiteral("Combo3"), QStringLiteral("7"));
    }
    save(one, first);
    save(two, second);

    const QByteArray fromOne = readFile(first);
    const QByteArray fromTwo = readFile(second);
    // One's second save still writes the "sd" and "5" remembered from its first save.
    QCOMPARE(lineAt(fromOne, 18), QByteArray("set g_gametype \"sd\""));
    QCOMPARE(lineAt(fromOne, 89), QByteArray("set sv_voicequality \"5\""));
    QVERIFY(lineAt(fromOne, 176).startsWith("set sv_maprotation \"gametype sd map mp_brecourt "));
    // Two was never saved before, so its file carries empty values where one's carries the
    // remembered ones.
    QCOMPARE(lineAt(fromTwo, 18), QByteArray("set g_gametype \"\""));
    QCOMPARE(lineAt(fromTwo, 89), QByteArray("set sv_voicequality \"\""));
    QVERIFY(lineAt(fromTwo, 176).startsWith("set sv_maprotation \"gametype  map mp_brecourt "));
    // Both files keep the full 176 lines either way.
    QCOMPARE(configLines(fromOne).size(), 176);
    QCOMPARE(configLines(fromTwo).size(), 176);
    QCOMPARE(one.remembered().gameTypeCode, QStringLiteral("sd"));
    // Remembered values belong to each window and are not shared.
    QCOMPARE(two.remembered().gameTypeCode, QString());
    // Each window's dialog keeps its own name.
    QCOMPARE(one.saveDialog().lastFileName(), first);
    QCOMPARE(two.saveDialog().lastFileName(), second);
}

void TestTarnex2Config::passwordBoxesAreMasked_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("password");
    // Each row pairs a password box with its built-in default.
    QTest::newRow("rcon") << "Text2" << "Bafcecuq";
    QTest::newRow("private") << "Text4" << "Meygbpku6";
}

void TestTarnex2Config::passwordBoxesAreMasked()
{
    QFETCH(QString, box);
    QFETCH(QString, password);
    SecondTitleWindow window;
    auto *edit = window.control<QLineEdit>(box);
    QVERIFY(edit);
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
    QAction *reveal = nullptr;
    for (QAction *action : edit->actions()) {
        // The reveal action is found by its object name, the box name followed by "Reveal".
        if (action->objectName() == box + QStringLiteral("Reveal"))
            reveal = action;
    }
    QVERIFY(reveal);
    QVERIFY(reveal->isCheckable());
    QVERIFY(!reveal->isChecked());
    // Each trigger flips the echo mode, and the text is never changed by it.
    reveal->trigger();
    QCOMPARE(edit->echoMode(), QLineEdit::Normal);
    reveal->trigger();
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
    QCOMPARE(edit->text(), password);

    // Masking is only how the box shows it: the file holds the password in clear.
    for (const char *other : {"Text1", "Text26", "Text9"})
        QCOMPARE(window.control<QLineEdit>(QString::fromLatin1(other))->echoMode(), QLineEdit::Normal);
}

void TestTarnex2Config::passwordDefaultsComeFromTheSettings()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("server.cfg"));
    {
        // The inner block ends the QSettings object before the window reads the same values.
        QSettings settings;
        settings.setValue(QStringLiteral("defaults/rconPassword"), QStringLiteral("Rc0n;Secret \u00e9"));
        settings.setValue(QStringLiteral("defaults/privatePassword"), QStringLiteral("Priv8"));
    }
    {
        SecondTitleWindow window;
        QCOMPARE(window.text(QStringLiteral("Text2")), QStringLiteral("Rc0n;Secret \u00e9"));
        QCOMPARE(window.text(QStringLiteral("Text4")), QStringLiteral("Priv8"));
        save(window, path);
        const QByteArray bytes = readFile(path);
        // The é is written as the single byte 0xE9, not as UTF-8.
        QCOMPARE(lineAt(bytes, 21), QByteArray("set rcon_password \"Rc0n;Secret \xe9\""));
        QCOMPARE(lineAt(bytes, 28), QByteArray("set sv_privatepassword \"Priv8\""));
    }
    // Only one of them set: the other keeps its built-in default.
    QSettings().remove(QStringLiteral("defaults/rconPassword"));
    {
        SecondTitleWindow window;
        QCOMPARE(window.text(QStringLiteral("Text2")), QStringLiteral("Bafcecuq"));
        QCOMPARE(window.text(QStringLiteral("Text4")), QStringLiteral("Priv8"));
    }
    QSettings().remove(QStringLiteral("defaults"));
    {
        SecondTitleWindow window;
        QCOMPARE(window.text(QStringLiteral("Text2")), QStringLiteral("Bafcecuq"));
        QCOMPARE(window.text(QStringLiteral("Text4")), QStringLiteral("Meygbpku6"));
    }
}

void TestTarnex2Config::boxesKeepLongTexts()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("server.cfg"));
    SecondTitleWindow window;
    // Each text is 100000 characters long, far past what a box would usually hold.
    const QString host = QString(100000, u'h');
    const QString message = QString(100000, u'm');
    // One box is filled through the widget and one through setText, and both paths must keep the
    // full length.
    window.control<QLineEdit>(QStringLiteral("Text26"))->setText(host);
    window.setText(QStringLiteral("Text27"), message);
    window.setText(QStringLiteral("Combo1"), QString(100000, u'c'));
    QCOMPARE(window.text(QStringLiteral("Text26")).size(), 100000);
    QCOMPARE(window.text(QStringLiteral("Text27")).size(), 100000);
    QCOMPARE(window.text(QStringLiteral("Combo1")).size(), 100000);
    save(window, path);
    const QByteArray bytes = readFile(path);
    // The long texts still give 176 lines, so they add no line breaks.
    QCOMPARE(configLines(bytes).size(), 176);
    QCOMPARE(lineAt(bytes, 6), "set sv_hostname \"" + host.toLatin1() + '"');
    QCOMPARE(lineAt(bytes, 7), "set scr_motd \"" + message.toLatin1() + '"');
}

// The window's boxes hand over what they hold unchanged: random texts typed
// into the widgets come out of the file as out of the writer alone.
void TestTarnex2Config::randomTextsThroughTheWindow()
{
    // A fixed seed makes every run type the same texts.
    RandomText random(7081);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("server.cfg"));
    SecondTitleWindow window;
    // The mirror gets the same texts as the window. The expected file is then built from the
    // mirror with the writer alone, with no window involved.
    SettingsMap mirror = defaultSettings();
    RememberedValues mirrorRemembered;
    QStringList boxes;
    for (int n = 1; n <= 32; ++n) {
        // Text24 and Text25 are skipped because the window has no such boxes.
        if (n != 24 && n != 25)
            boxes.append(QStringLiteral("Text%1").arg(n));
    }
    boxes << "Combo1" << "Combo2" << "Combo3";
    for (int round = 0; round < 8; ++round) {
        for (const QString &box : std::as_const(boxes)) {
            const QString text = random.next();
            window.setText(box, text);
            mirror.setText(box, text);
            QCOMPARE(window.text(box), text);
        }
        // Keeping Check23 off stops the save from rewriting Text9, which would make the window
        // differ from the mirror.
        window.setChecked(QStringLiteral("Check23"), false);
        mirror.setChecked(QStringLiteral("Check23"), false);
        save(window, path);
        // mirrorRemembered stays as it was made here for every round.
        const QByteArray expected = configBytes(second_title::configTable(), mirror, mirrorRemembered);
        QVERIFY(readFile(path) == expected);
        QCOMPARE(configLines(expected).size(), 176);
    }
    QVERIFY(m_messages.isEmpty());
}

// QTEST_MAIN creates a full application object, which the widgets under test need.
QTEST_MAIN(TestTarnex2Config)
#include "test_tarnex2_config.moc"
