/*
 * Drives the start-up window flow in the same process: WindowFlow::start shows the credits window,
 * its single button hides it and creates the main window, and showSecondTitle shows that same main
 * window again later. Each test builds its own WindowFlow on the stack, so no test's windows
 * outlive it. The last two tests run the application's event loop with QApplication::exec. They
 * queue the click or the close with a zero-delay timer so it happens inside that loop, and a
 * ten-second timer that exits with status 1 turns a broken exit path into a failure instead of a
 * hang.
 */
#include "gui/second_title_window.h"
#include "gui/credits_window.h"
#include "app/window_flow.h"
#include "support/gui/focus_walk.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

using namespace tarnex;

class TestStartUp : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void startShowsTheCreditsWindowCentred();
    void creditsButtonIsTheOnlyFocusableControl();
    void letsGoHidesCreditsAndShowsTheMainWindowOnce();
    void keysPressTheCreditsButton_data();
    void keysPressTheCreditsButton();
    void exitEndsTheProgramAtOnce();
    void closingTheLastVisibleWindowEndsTheProgram();
};

void TestStartUp::initTestCase()
{
    // Test mode points QStandardPaths at test-only folders, so settings the windows read or write
    // do not touch the user's real ones.
    QStandardPaths::setTestModeEnabled(true);
    // Runs once for the whole case, before any window is made, so every test sees the same
    // application name and version.
    setApplicationIdentity();
}

void TestStartUp::startShowsTheCreditsWindowCentred()
{
    WindowFlow flow;
    flow.start();
    CreditsWindow *about = flow.credits();
    // A window's geometry is final only once the window system has exposed it, so the size and
    // centring checks wait for that first.
    QVERIFY(QTest::qWaitForWindowExposed(about));
    QCOMPARE(about->windowTitle(), QStringLiteral("QUORLIN Tarnex"));
    QCOMPARE(about->size(), QSize(312, 284));
    const QRect screen = about->screen()->availableGeometry();
    // Allows 2 pixels of Manhattan distance between the frame's centre and the available area's
    // centre, absorbing rounding when the leftover space is odd.
    QVERIFY2((about->frameGeometry().center() - screen.center()).manhattanLength() <= 2,
             "the credits window is centred on the screen");
    // Before the credits button is pressed, the main window must not exist at all, not merely be
    // hidden.
    QVERIFY(!flow.secondTitle());
    // Label7 must carry the running version string, so the credits text follows the build instead
    // of a fixed number.
    QVERIFY(about->control<QLabel>("Label7")->text().contains(QCoreApplication::applicationVersion()));
}

void TestStartUp::creditsButtonIsTheOnlyFocusableControl()
{
    CreditsWindow about;
    // Walks every control of a standalone credits window: the control named Command1 may take
    // focus, and every other one must have Qt::NoFocus.
    for (QWidget *widget : about.controls()) {
        const bool focusable = widget->focusPolicy() != Qt::NoFocus;
        QCOMPARE(focusable, widget->objectName() == QStringLiteral("Command1"));
    }
    auto *button = about.control<QPushButton>("Command1");
    QCOMPARE(button->text(), QStringLiteral("Enough Lets Go !"));
    // The button is neither default nor auto-default, so any effect of Return, Enter or Escape on
    // it, tested below, cannot come from QPushButton's default-button handling.
    QVERIFY(!button->isDefault());
    QVERIFY(!button->autoDefault());
}

void TestStartUp::letsGoHidesCreditsAndShowsTheMainWindowOnce()
{
    WindowFlow flow;
    flow.start();
    // A real mouse click on Command1 must both hide the credits window and create and show the
    // main window.
    QTest::mouseClick(flow.credits()->control<QPushButton>("Command1"), Qt::LeftButton);
    QVERIFY(!flow.credits()->isVisible());
    SecondTitleWindow *main = flow.secondTitle();
    QVERIFY(main);
    QVERIFY(main->isVisible());
    // Text26 starts out holding the main window's default host name.
    QCOMPARE(main->values().text("Text26"), QStringLiteral("Call of Duty Server"));

    // A second show reuses the window with what the admin typed.
    main->values().setText("Text26", "Edited");
    main->hide();
    // showSecondTitle on an existing window must show that same object again rather than build a
    // new one, which is why both the pointer and the edited text are compared.
    flow.showSecondTitle();
    QCOMPARE(flow.secondTitle(), main);
    QVERIFY(main->isVisible());
    QCOMPARE(main->values().text("Text26"), QStringLiteral("Edited"));
}

void TestStartUp::keysPressTheCreditsButton_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void TestStartUp::keysPressTheCreditsButton()
{
    QFETCH(int, key);
    WindowFlow flow;
    flow.start();
    // Key events go to the active window, so the credits window is shown and activated before the
    // key is sent.
    QVERIFY(testing::showActive(*flow.credits()));
    int clicks = 0;
    // Counts clicked signals to prove that each key gives exactly one click, neither none nor a
    // repeat.
    connect(flow.credits()->control<QPushButton>("Command1"), &QPushButton::clicked, this,
            [&clicks] { ++clicks; });
    // The key goes to the window, not to the button, so the window itself must route it to
    // Command1.
    QTest::keyClick(flow.credits(), Qt::Key(key));
    QCOMPARE(clicks, 1);
    QVERIFY(!flow.credits()->isVisible());
    QVERIFY(flow.secondTitle());
    QVERIFY(flow.secondTitle()->isVisible());
}

void TestStartUp::exitEndsTheProgramAtOnce()
{
    WindowFlow flow;
    flow.start();
    flow.showSecondTitle();
    auto *exit = flow.secondTitle()->control<QPushButton>("Command1");
    QCOMPARE(exit->text(), QStringLiteral("EXIT"));
    // Queued with a zero delay so that the click runs inside the exec loop started below; a click
    // before exec would have no loop to end.
    QTimer::singleShot(0, exit, [exit] { exit->click(); });
    // A safety net: fails the test instead of hanging if EXIT does nothing.
    bool timedOut = false;
    // Fires only if EXIT fails to end the loop; exiting with 1 then makes the exec comparison
    // fail.
    QTimer::singleShot(10000, qApp, [&timedOut] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    // EXIT must end the event loop with status 0.
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!timedOut);
}

void TestStartUp::closingTheLastVisibleWindowEndsTheProgram()
{
    WindowFlow flow;
    flow.start();
    flow.showSecondTitle();
    QVERIFY(QTest::qWaitForWindowExposed(flow.secondTitle()));
    // Guards the premise: without quitOnLastWindowClosed, closing the window would not end exec.
    QVERIFY(QApplication::quitOnLastWindowClosed());
    // The credits window is hidden: closing the main window leaves nothing.
    QTimer::singleShot(0, flow.secondTitle(), [&flow] { flow.secondTitle()->close(); });
    bool timedOut = false;
    QTimer::singleShot(10000, qApp, [&timedOut] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!timedOut);
}

QTEST_MAIN(TestStartUp)
#include "test_start_up.moc"
