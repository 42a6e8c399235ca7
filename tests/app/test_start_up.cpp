#include "second_title/tarnex2_config.h"
#include "shell/about_window.h"
#include "shell/shell.h"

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
    void exitEndsTheProgramAtOnce();
    void closingTheLastVisibleWindowEndsTheProgram();
};

void TestStartUp::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    setApplicationIdentity();
}

void TestStartUp::startShowsTheCreditsWindowCentred()
{
    Shell shell;
    shell.start();
    About *about = shell.about();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    QCOMPARE(about->windowTitle(), QStringLiteral("QUORLIN Tarnex"));
    QCOMPARE(about->size(), QSize(312, 284));
    const QRect screen = about->screen()->availableGeometry();
    QVERIFY2((about->frameGeometry().center() - screen.center()).manhattanLength() <= 2,
             "the credits window is centred on the screen");
    QVERIFY(!shell.secondTitle());
    QVERIFY(about->control<QLabel>("Label7")->text().contains(QCoreApplication::applicationVersion()));
}

void TestStartUp::creditsButtonIsTheOnlyFocusableControl()
{
    About about;
    for (QWidget *widget : about.controls()) {
        const bool focusable = widget->focusPolicy() != Qt::NoFocus;
        QCOMPARE(focusable, widget->objectName() == QStringLiteral("Command1"));
    }
    auto *button = about.control<QPushButton>("Command1");
    QCOMPARE(button->text(), QStringLiteral("Enough Lets Go !"));
    QVERIFY(!button->isDefault());
    QVERIFY(!button->autoDefault());
}

void TestStartUp::letsGoHidesCreditsAndShowsTheMainWindowOnce()
{
    Shell shell;
    shell.start();
    QTest::mouseClick(shell.about()->control<QPushButton>("Command1"), Qt::LeftButton);
    QVERIFY(!shell.about()->isVisible());
    Tarnex2_Config *main = shell.secondTitle();
    QVERIFY(main);
    QVERIFY(main->isVisible());
    QCOMPARE(main->text("Text26"), QStringLiteral("Call of Duty Server"));

    // A second show reuses the window with what the admin typed.
    main->setText("Text26", "Edited");
    main->hide();
    shell.letsGo();
    QCOMPARE(shell.secondTitle(), main);
    QVERIFY(main->isVisible());
    QCOMPARE(main->text("Text26"), QStringLiteral("Edited"));
}

void TestStartUp::exitEndsTheProgramAtOnce()
{
    Shell shell;
    shell.start();
    shell.letsGo();
    auto *exit = shell.secondTitle()->control<QPushButton>("Command1");
    QCOMPARE(exit->text(), QStringLiteral("EXIT"));
    QTimer::singleShot(0, exit, [exit] { exit->click(); });
    // A safety net: fails the test instead of hanging if EXIT does nothing.
    bool timedOut = false;
    QTimer::singleShot(10000, qApp, [&timedOut] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!timedOut);
}

void TestStartUp::closingTheLastVisibleWindowEndsTheProgram()
{
    Shell shell;
    shell.start();
    shell.letsGo();
    QVERIFY(QTest::qWaitForWindowExposed(shell.secondTitle()));
    QVERIFY(QApplication::quitOnLastWindowClosed());
    // The credits window is hidden: closing the main window leaves nothing.
    QTimer::singleShot(0, shell.secondTitle(), [&shell] { shell.secondTitle()->close(); });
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
