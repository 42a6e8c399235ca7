// The way to the first-title window: "First Title Config..." in the
// second-title window creates it once and shows it again with its values,
// while the second-title window stays open.

#include "gui/first_title_window.h"
#include "gui/second_title_window.h"
#include "gui/credits_window.h"
#include "app/window_flow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <algorithm>

using namespace tarnex;

class TestFirstTitleEntry : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void buttonInTheSecondTitleWindow();
    void buttonCreatesTheWindowOnceAndShowsItAgain();
    void firstTitleExitEndsTheProgram();
};

void TestFirstTitleEntry::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    setApplicationIdentity();
}

void TestFirstTitleEntry::buttonInTheSecondTitleWindow()
{
    SecondTitleWindow second;
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    auto *button = second.control<QPushButton>(QStringLiteral("Command3"));
    QVERIFY(button);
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
    QTest::mouseClick(button, Qt::LeftButton);
    // Guarded: turns null if the flow destroys the window to make a new one.
    const QPointer<FirstTitleWindow> first = flow.firstTitle();
    QVERIFY(first);
    QVERIFY(QTest::qWaitForWindowExposed(first));
    QVERIFY(second->isVisible());
    QVERIFY(!flow.credits()->isVisible());
    QCOMPARE(first->text(QStringLiteral("Text26")), QStringLiteral("Call of Duty Server"));

    // What the user typed is still there when the window comes back.
    first->setText(QStringLiteral("Text26"), QStringLiteral("Our clan server"));
    first->setChecked(QStringLiteral("Check23"), true);
    first->hide();
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY2(first, "the button destroyed the first-title window and made a new one");
    QCOMPARE(flow.firstTitle().data(), first.data());
    QVERIFY(QTest::qWaitForWindowExposed(first));
    QCOMPARE(first->text(QStringLiteral("Text26")), QStringLiteral("Our clan server"));
    QVERIFY(first->isChecked(QStringLiteral("Check23")));

    // A click while it is open keeps the one window.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY2(first, "a click on the open first-title window destroyed it and made a new one");
    QCOMPARE(flow.firstTitle().data(), first.data());
    QCOMPARE(first->text(QStringLiteral("Text26")), QStringLiteral("Our clan server"));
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
    QTimer::singleShot(0, exit, [exit] { exit->click(); });
    // A safety net: fails the test instead of hanging if EXIT does nothing.
    QTimer safety;
    safety.setSingleShot(true);
    bool timedOut = false;
    connect(&safety, &QTimer::timeout, qApp, [&timedOut] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    safety.start(10000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!timedOut);
}

QTEST_MAIN(TestFirstTitleEntry)
#include "test_first_title_entry.moc"
