// The first-title window: its defaults, its look, its keyboard order and
// SAVE through the window. What it shares with the second-title window (text
// box defaults, a failed rate, masked passwords, tooltips) is in
// test_config_windows.cpp.

#include "forms/form_style.h"
#include "forms/form_widgets.h"
#include "support/core/files.h"
#include "support/gui/focus_walk.h"
#include "support/gui/caption_fit.h"
#include "support/core/config_files.h"

#include "core/titles/first_title/config_table.h"
#include "gui/first_title_window.h"
#include "gui/failure_message.h"
#include "gui/save_dialog.h"
#include "forms/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

// The Tab key's round through the window, hidden buttons skipped.
QStringList expectedTabOrder()
{
    QStringList order{u"Text26"_qs, u"Text27"_qs, u"Text7"_qs, u"Check23"_qs, u"Text6"_qs,
                      u"Check22"_qs, u"Check21"_qs, u"Check20"_qs, u"Check19"_qs, u"Check18"_qs,
                      u"Check17"_qs, u"Combo1"_qs, u"Text5"_qs, u"Text4"_qs, u"Text3"_qs,
                      u"Text2"_qs, u"Text1"_qs, u"Check36"_qs, u"Text28"_qs, u"Text29"_qs,
                      u"Text30"_qs, u"Text31"_qs, u"Text32"_qs};
    // numbered builds the runs of consecutively numbered names between the given bounds, which the
    // window visits in order.
    order << numbered(u"Check"_qs, 24, 35) << u"Command7"_qs << numbered(u"Text"_qs, 8, 25);
    order << u"Command1"_qs << u"Command8"_qs << u"Command5"_qs << u"Command2"_qs;
    // Picture1 ends the round, so Backtab from the first control, Text26, goes to it and then to
    // Check37.
    order << numbered(u"Check"_qs, 1, 16) << u"Check37"_qs << u"Picture1"_qs;
    return order;
}

// The answer the save dialog hook returns; an empty fileName acts as cancel.
struct SaveAnswer {
    QString fileName;           // what the dialog answers
    // One entry per dialog call, so ownDialogName can check what each save offered.
    QStringList offered;        // what it was offered each time
};

} // namespace

class TestFirstTitleWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void defaults();
    void gameTypeList();
    void storedPasswords();
    void window();
    void banner();
    void buttonRow();
    void keyboardOrder();
    void captionsFit();
    void saveDefaults();
    void saveWithAutoRate();
    void cancelChangesNothing();
    void ownDialogName();

private:
    // Created once for the whole run; the tests that save write their own file names into it.
    QTemporaryDir m_dir;
    SaveAnswer m_answer;
    QStringList m_messages;
};

void TestFirstTitleWindow::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    // Every save in these tests goes through this hook instead of a real dialog, so each test sets
    // m_answer.fileName before saving.
    SaveDialog::setAnswerForTests([this](const QString &offered) {
        m_answer.offered << offered;
        return m_answer.fileName;
    });
    // Records each message's text instead of showing it, so an empty m_messages means no message
    // came up.
    setMessageSinkForTests([this](QWidget *, const QString &text, const QString &, const QString &) {
        m_messages << text;
        return false;
    });
}

void TestFirstTitleWindow::init()
{
    // storedPasswords writes under "defaults"; removing that group before and after each test
    // keeps the built-in passwords in the other tests.
    QSettings().remove(QStringLiteral("defaults"));
    m_answer = {};
    m_messages.clear();
}

void TestFirstTitleWindow::cleanup()
{
    QSettings().remove(QStringLiteral("defaults"));
}

void TestFirstTitleWindow::defaults()
{
    FirstTitleWindow w;
    QCOMPARE(w.objectName(), QStringLiteral("Tarnex_Config"));
    int checked = 0;
    QStringList unchecked;
    for (int n = 1; n <= 37; ++n) {
        const QString name = QStringLiteral("Check%1").arg(n);
        QVERIFY2(w.control<QCheckBox>(name), qPrintable(name));
        // isChecked is read from the window's values, not from the widget, so it reflects what the
        // window would save.
        if (w.values().isChecked(name))
            ++checked;
        else
            unchecked << name;
    }
    // Of the 37 check boxes, exactly the four listed start unchecked.
    QCOMPARE(checked, 33);
    QCOMPARE(unchecked, (QStringList{u"Check19"_qs, u"Check23"_qs, u"Check36"_qs, u"Check37"_qs}));
    for (int n = 1; n <= 32; ++n) {
        const QString name = QStringLiteral("Text%1").arg(n);
        QVERIFY2(w.control<QLineEdit>(name), qPrintable(name));
        QVERIFY2(!w.values().text(name).isEmpty(), qPrintable(name));
    }
    QCOMPARE(w.values().text(u"Text6"_qs), u"9000"_qs);
    QCOMPARE(w.values().text(u"Text7"_qs), u"1540000"_qs);
    QCOMPARE(w.values().text(u"Text32"_qs), u"28960"_qs);
    QCOMPARE(w.values().text(u"Text27"_qs), u"Wellcome to My Server"_qs);
    // The game-type code is remembered only after a save, so a new window has none.
    QVERIFY(w.remembered().gameTypeCode.isEmpty());
}

void TestFirstTitleWindow::gameTypeList()
{
    FirstTitleWindow w;
    auto *combo = w.control<QComboBox>(u"Combo1"_qs);
    QVERIFY(combo);
    QVERIFY(combo->isEditable());
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    QCOMPARE(items, (QStringList{u"Behind Enemy Lines"_qs, u"Deathmatch"_qs, u"Retrieval"_qs,
                                 u"Search and Destroy"_qs, u"Team Deathmatch"_qs}));
    // The first item is selected on creation.
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(combo->currentText(), u"Behind Enemy Lines"_qs);

    // A typed name that is not in the list stays as typed and joins no list.
    QTest::keyClicks(combo->lineEdit(), QString());
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), u"Capture the Flag"_qs);
    // Return in an editable combo must leave a typed name out of the list: the text is kept as
    // typed while the count stays at the five fixed items.
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    QCOMPARE(w.values().text(u"Combo1"_qs), u"Capture the Flag"_qs);
    QCOMPARE(combo->count(), 5);
}

void TestFirstTitleWindow::storedPasswords()
{
    {
        // The inner block destroys this window before the settings change, so the next window
        // reads the stored values afresh.
        FirstTitleWindow w;
        QCOMPARE(w.values().text(u"Text2"_qs), u"Bafcecuq"_qs);
        QCOMPARE(w.values().text(u"Text4"_qs), u"Meygbpku6"_qs);
    }
    // Values stored under these keys replace the built-in passwords in any window created
    // afterwards.
    QSettings().setValue(u"defaults/rconPassword"_qs, u"only-ours"_qs);
    QSettings().setValue(u"defaults/privatePassword"_qs, u"friends"_qs);
    FirstTitleWindow w;
    QCOMPARE(w.values().text(u"Text2"_qs), u"only-ours"_qs);
    QCOMPARE(w.values().text(u"Text4"_qs), u"friends"_qs);
}

void TestFirstTitleWindow::window()
{
    FirstTitleWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), u"QUORLIN Tarnex"_qs);
    QCOMPARE(w.size(), QSize(725, 529));
    QCOMPARE(w.palette().color(QPalette::Window), QColor(224, 224, 224));
    // Sizable, with minimize and maximize boxes.
    QVERIFY(w.minimumSize() != w.maximumSize());
    // The customize hint would replace the standard title-bar buttons, so its absence keeps
    // minimize and maximize.
    QVERIFY(!(w.windowFlags() & Qt::CustomizeWindowHint));
    QVERIFY(!w.windowIcon().isNull());

    // Enlarging the window moves no control.
    auto *save = w.control(u"Command2"_qs);
    const QRect before = save->geometry();
    w.resize(900, 700);
    QTRY_COMPARE(w.size(), QSize(900, 700));
    // Controls sit at fixed positions from the layout, so resizing the window leaves SAVE where
    // pxRect places it.
    QCOMPARE(save->geometry(), before);
    QCOMPARE(before, pxRect(8640, 7440, 975, 375));
}

void TestFirstTitleWindow::banner()
{
    FirstTitleWindow w;
    auto *banner = w.control<PictureBox>(u"Picture1"_qs);
    QVERIFY(banner);
    QCOMPARE(banner->picture().size(), QSize(610, 60));
    QCOMPARE(banner->geometry(), pxRect(0, 0, 10815, 495));
}

void TestFirstTitleWindow::buttonRow()
{
    FirstTitleWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QStringList shown;
    for (QPushButton *button : w.findChildren<QPushButton *>()) {
        if (button->isVisible())
            shown << button->text();
        // Checked on every push button, hidden ones included.
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    }
    shown.sort();
    QCOMPARE(shown, (QStringList{u"Apply to Server..."_qs, u"EXIT"_qs, u"Edit Rotation..."_qs, u"OPEN"_qs,
                                 u"Other Lines (0)..."_qs, u"SAVE"_qs}));
    // OPEN stands where the hidden ABOUT button is.
    QCOMPARE(w.control<QPushButton>(u"Command5"_qs)->geometry(), QRect(496, 496, 65, 25));
    // OPEN takes over the position of the hidden ABOUT button, which stays in the window with its
    // caption.
    QCOMPARE(w.control<QPushButton>(u"Command5"_qs)->geometry(),
             w.control<QPushButton>(u"Command3"_qs)->geometry());
    QVERIFY(!w.control<QPushButton>(u"Command3"_qs)->isVisible());
    QCOMPARE(w.control<QPushButton>(u"Command3"_qs)->text(), u"ABOUT"_qs);
    QCOMPARE(w.control<QPushButton>(u"Command4"_qs)->text(), u"HELP"_qs);
    // Other Lines stands in the button row, right of the line that ends the
    // game-type columns, and covers no control that shows.
    const QRect otherLines = w.control<QPushButton>(u"Command6"_qs)->geometry();
    QCOMPARE(otherLines.top(), w.control(u"Command2"_qs)->geometry().top());
    // Line2 ends the game-type columns; Other Lines must sit between it and OPEN on the same row
    // as SAVE.
    QVERIFY(otherLines.left() > w.control(u"Line2"_qs)->geometry().right());
    QVERIFY(otherLines.right() < w.control(u"Command5"_qs)->geometry().left());
    for (QWidget *control : w.controls()) {
        if (control->isVisible() && control->objectName() != u"Command6")
            QVERIFY2(!control->geometry().intersects(otherLines), qPrintable(control->objectName()));
    }
}

void TestFirstTitleWindow::keyboardOrder()
{
    FirstTitleWindow w;
    QVERIFY(showActive(w));
    // Focus starts on Text26 once the window is active.
    QTRY_COMPARE(controlOf(w, QApplication::focusWidget()), u"Text26"_qs);

    const QStringList expected = expectedTabOrder();
    const QStringList visited = walk(w, Qt::Key_Tab, int(expected.size()));
    QCOMPARE(visited.mid(0, expected.size()), expected);
    // After the expected names, one more Tab returns to the start.
    QCOMPARE(visited.constLast(), u"Text26"_qs); // wraps around

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(controlOf(w, QApplication::focusWidget()), u"Picture1"_qs);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(controlOf(w, QApplication::focusWidget()), u"Check37"_qs);
}

void TestFirstTitleWindow::captionsFit()
{
    // Every caption is whole in its box in the window's fonts: no label wraps
    // into a line that its box cuts off, no check box text is clipped.
    FirstTitleWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // cutCaptions lists every control whose caption is clipped; the names are joined into the
    // failure message.
    const QStringList cut = testing::cutCaptions(w);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
}

void TestFirstTitleWindow::saveDefaults()
{
    FirstTitleWindow w;
    m_answer.fileName = m_dir.filePath(u"defaults.cfg"_qs);
    // Clicking SAVE runs the same path as save(), through the dialog hook.
    w.control<QPushButton>(u"Command2"_qs)->click();
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(readFile(m_answer.fileName), fixture(firstTitle(), "defaults.cfg"));
    // Saving the default game type, Behind Enemy Lines, remembers its code "bel".
    QCOMPARE(w.remembered().gameTypeCode, u"bel"_qs);
}

void TestFirstTitleWindow::saveWithAutoRate()
{
    FirstTitleWindow w;
    w.values().setChecked(u"Check23"_qs, true);
    w.values().setText(u"Text27"_qs, u"Line one\nline two"_qs);
    m_answer.fileName = m_dir.filePath(u"auto.cfg"_qs);
    w.save();
    QVERIFY(m_messages.isEmpty());
    // With Auto Rate (Check23) on, saving replaces Text6's default 9000 with the computed 6016.
    QCOMPARE(w.values().text(u"Text6"_qs), u"6016"_qs);
    const QByteArray bytes = readFile(m_answer.fileName);
    // Every written line ends in CRLF, so the count of CRLF pairs equals the table's line count.
    QCOMPARE(bytes.count("\r\n"), firstTitle().config.lineCount);
    QVERIFY(bytes.contains("\r\nsv_maxrate \"6016\"\r\n"));
    QVERIFY(bytes.contains("\r\nset sv_maxclients \"32\"\r\n"));
    // A newline typed in Text27 is written as a space: "Line one\nline two" becomes "Line one line
    // two".
    QVERIFY(bytes.contains("\r\nset scr_motd \"Line one line two\"\r\n"));

    // With Auto Rate off again, the computed text stays and is written.
    w.values().setChecked(u"Check23"_qs, false);
    // Changing Text7 with Auto Rate off must not recompute the rate; Text6 keeps 6016 and that is
    // what is written.
    w.values().setText(u"Text7"_qs, u"1"_qs);
    w.save();
    QVERIFY(readFile(m_answer.fileName).contains("\r\nsv_maxrate \"6016\"\r\n"));
}

void TestFirstTitleWindow::cancelChangesNothing()
{
    QTemporaryDir dir;
    FirstTitleWindow w;
    w.values().setChecked(u"Check23"_qs, true);
    w.values().setText(u"Combo1"_qs, u"Retrieval"_qs);
    // An empty answer cancels the save.
    m_answer.fileName.clear(); // cancel
    w.save();
    // Even with Auto Rate on, a cancelled save leaves Text6 at 9000, remembers no game type, shows
    // no message and writes no file.
    QCOMPARE(w.values().text(u"Text6"_qs), u"9000"_qs);
    QVERIFY(w.remembered().gameTypeCode.isEmpty());
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(entriesOf(dir), QStringList());

    // Cancel on a later save leaves the earlier file as it was.
    m_answer.fileName = dir.filePath(u"kept.cfg"_qs);
    w.save();
    const QByteArray saved = readFile(m_answer.fileName);
    QCOMPARE(saved.count("\r\n"), firstTitle().config.lineCount);
    w.values().setText(u"Text26"_qs, u"Changed"_qs);
    m_answer.fileName.clear();
    w.save();
    // The cancelled save after the text change must leave kept.cfg byte for byte as the earlier
    // save wrote it.
    QCOMPARE(readFile(dir.filePath(u"kept.cfg"_qs)), saved);
}

void TestFirstTitleWindow::ownDialogName()
{
    FirstTitleWindow first;
    FirstTitleWindow other;
    m_answer.fileName = m_dir.filePath(u"mine.cfg"_qs);
    first.save();
    first.save();
    other.save();
    // Each window's dialog offers its own last file: the first window's first save offers nothing
    // and its second offers mine.cfg, while the other window's first save offers nothing.
    QCOMPARE(m_answer.offered, (QStringList{QString(), m_answer.fileName, QString()}));
    QCOMPARE(first.saveDialog().lastFileName(), m_answer.fileName);
}

// QTEST_MAIN builds the QApplication that the windows in these tests need.
QTEST_MAIN(TestFirstTitleWindow)
#include "test_first_title_window.moc"
