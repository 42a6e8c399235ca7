// The way to the first-title window: "First Title Config..." in the
// second-title window creates it once and shows it again with its values,
// while the second-title window stays open. A config that plainly belongs to
// the other title opens in the other title's window when the admin asks.

#include "gui/first_title_window.h"
#include "gui/second_title_window.h"
#include "gui/credits_window.h"
#include "app/window_flow.h"
#include "support/core/config_files.h"
#include "support/core/files.h"
#include "support/gui/shown_messages.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>

using namespace tarnex;

// Qt Test runs each private slot as a test function in declaration order, and a slot ending in
// _data supplies the rows for the slot of the same name.
class TestFirstTitleEntry : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void buttonInTheSecondTitleWindow();
    void buttonCreatesTheWindowOnceAndShowsItAgain();
    void firstTitleExitEndsTheProgram();
    void otherTitlesConfigOpensInItsWindow_data();
    void otherTitlesConfigOpensInItsWindow();
};

void TestFirstTitleEntry::initTestCase()
{
    // Test mode points the writable standard locations at test folders, so the settings that the
    // windows load and save here stay apart from the user's own.
    QStandardPaths::setTestModeEnabled(true);
    // Called once for the whole run, since the names it sets are process-wide and the settings
    // location depends on them.
    setApplicationIdentity();
}

void TestFirstTitleEntry::buttonInTheSecondTitleWindow()
{
    SecondTitleWindow second;
    second.show();
    // Waits until the window is really on screen, so the visibility check below reflects a shown
    // window.
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    auto *button = second.control<QPushButton>(QStringLiteral("Command3"));
    QVERIFY(button);
    // A child widget counts as visible only when it and every ancestor are shown, so this proves
    // the layout did not leave the button hidden.
    QVERIFY(button->isVisible());
    QCOMPARE(button->text(), QStringLiteral("First Title Config..."));
}

void TestFirstTitleEntry::buttonCreatesTheWindowOnceAndShowsItAgain()
{
    WindowFlow flow;
    flow.start();
    flow.showSecondTitle();
    SecondTitleWindow *second = flow.secondTitle();
    QVERIFY(second);
    QVERIFY(QTest::qWaitForWindowExposed(second));
    QVERIFY(!flow.firstTitle()); // nothing creates it before the button

    auto *button = second->control<QPushButton>(QStringLiteral("Command3"));
    QVERIFY(button);
    // The click is delivered at once, so the button's slot has run and the first-title window
    // exists before the next line.
    QTest::mouseClick(button, Qt::LeftButton);
    // Guarded: turns null if the flow destroys the window to make a new one.
    const QPointer<FirstTitleWindow> first = flow.firstTitle();
    QVERIFY(first);
    QVERIFY(QTest::qWaitForWindowExposed(first));
    QVERIFY(second->isVisible());
    QVERIFY(!flow.credits()->isVisible());
    // Checks that the value loaded when the window was created is in place.
    QCOMPARE(first->values().text(QStringLiteral("Text26")), QStringLiteral("Call of Duty Server"));

    // What the user typed is still there when the window comes back.
    first->values().setText(QStringLiteral("Text26"), QStringLiteral("Our clan server"));
    first->values().setChecked(QStringLiteral("Check23"), true);
    // Hidden, not closed, so the next click must bring back this same window rather than make a
    // new one.
    first->hide();
    QTest::mouseClick(button, Qt::LeftButton);
    // A QPointer turns null when its object is deleted, so a window destroyed and recreated fails
    // here even if the new one held matching values.
    QVERIFY2(first, "the button destroyed the first-title window and made a new one");
    QCOMPARE(flow.firstTitle().data(), first.data());
    QVERIFY(QTest::qWaitForWindowExposed(first));
    QCOMPARE(first->values().text(QStringLiteral("Text26")), QStringLiteral("Our clan server"));
    QVERIFY(first->values().isChecked(QStringLiteral("Check23")));

    // A click while it is open keeps the one window.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY2(first, "a click on the open first-title window destroyed it and made a new one");
    QCOMPARE(flow.firstTitle().data(), first.data());
    QCOMPARE(first->values().text(QStringLiteral("Text26")), QStringLiteral("Our clan server"));
    // Top-level widgets include hidden ones, so a second first-title window left behind would make
    // the count 2.
    const QWidgetList windows = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(windows.cbegin(), windows.cend(),
                           [](QWidget *w) { return qobject_cast<FirstTitleWindow *>(w) != nullptr; }),
             1);
    QVERIFY(second->isVisible());
}

void TestFirstTitleEntry::firstTitleExitEndsTheProgram()
{
    WindowFlow flow;
    flow.start();
    flow.showSecondTitle();
    QTest::mouseClick(flow.secondTitle()->control<QPushButton>(QStringLiteral("Command3")),
                      Qt::LeftButton);
    QVERIFY(flow.firstTitle());
    auto *exit = flow.firstTitle()->control<QPushButton>(QStringLiteral("Command1"));
    QCOMPARE(exit->text(), QStringLiteral("EXIT"));
    // A zero-delay timer runs the click inside the event loop started by exec below; an exit
    // requested before that loop runs would be ignored.
    QTimer::singleShot(0, exit, [exit] { exit->click(); });
    // A safety net: fails the test instead of hanging if EXIT does nothing.
    QTimer safety;
    safety.setSingleShot(true);
    bool timedOut = false;
    // Ends the loop with status 1, so exec returns 1 rather than 0 when EXIT never ends the
    // program.
    connect(&safety, &QTimer::timeout, qApp, [&timedOut] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    safety.start(10000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!timedOut);
}

void TestFirstTitleEntry::otherTitlesConfigOpensInItsWindow_data()
{
    // openedIn picks the window that opens the file (1 first title, 2 second title); opensIn is
    // the window it should be offered to.
    QTest::addColumn<int>("openedIn");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("opensIn"); // 0: no offer
    QTest::newRow("first-title config in the second-title window")
        << 2 << QByteArray("set sv_hostname \"Old Guard\"\nset scr_bel_timelimit 20\n") << 1;
    QTest::newRow("second-title config in the first-title window")
        << 1 << QByteArray("set sv_hostname \"New Guard\"\nset sv_maprotation \"map mp_toujane\"\n") << 2;
    // A file with signs of both titles is ambiguous, so no other window is offered.
    QTest::newRow("signs of both titles: no offer")
        << 2 << QByteArray("set sv_hostname \"Both\"\nset scr_bel_timelimit 20\nset sv_voice 1\n") << 0;
}

void TestFirstTitleEntry::otherTitlesConfigOpensInItsWindow()
{
    QFETCH(int, openedIn);
    QFETCH(QByteArray, file);
    QFETCH(int, opensIn);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"server.cfg"_qs);
    testing::writeFile(path, file);
    QList<testing::ShownMessage> messages;
    testing::recordShownMessages(messages, true);
    WindowFlow flow;
    flow.start();
    flow.showSecondTitle();
    // Both windows are created before the file is opened, so the other window exists whichever row
    // runs.
    flow.showFirstTitle();
    // firstTitle() hands back a guarded pointer, hence data(); both windows are used through their
    // common ConfigWindow base.
    ConfigWindow *opener = openedIn == 1 ? static_cast<ConfigWindow *>(flow.firstTitle().data())
                                         : static_cast<ConfigWindow *>(flow.secondTitle());
    ConfigWindow *other = openedIn == 1 ? static_cast<ConfigWindow *>(flow.secondTitle())
                                        : static_cast<ConfigWindow *>(flow.firstTitle().data());
    QVERIFY(opener->openFile(path, ConfigWindow::AskFirst::Yes));
    testing::stopRecordingShownMessages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].owner, opener);
    // Looks up the control bound to sv_hostname in the other window's own title, so one check
    // serves both windows.
    const QString host = other->title().binding(u"sv_hostname")->control;
    if (opensIn == 0) {
        QCOMPARE(messages[0].offer, QString());
        // With no offer the other window keeps the value it loaded when created.
        QCOMPARE(other->values().text(host), u"Call of Duty Server"_qs);
        return;
    }
    QCOMPARE(messages[0].offer, u"Open in the %1 window"_qs.arg(titleName(other->title())));
    QVERIFY(other->isVisible());
    // section takes the text between the first two double quotes; for the second row it gives New
    // Guard.
    QCOMPARE(other->values().text(host), QString::fromLatin1(file).section(u'"', 1, 1));
}

// Creates the application object and runs every test slot; the moc include after it is needed
// because the Q_OBJECT class lives in this source file.
QTEST_MAIN(TestFirstTitleEntry)
#include "test_first_title_entry.moc"
