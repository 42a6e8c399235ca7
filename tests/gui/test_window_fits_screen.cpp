// A window larger than its screen's available area shows its controls in a
// scroll area and fits the area; a window that fits is left as it is.

#include "support/gui/focus_walk.h"
#include "support/gui/form_windows.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

// Where each control stands in its container, and the container's name, the
// window itself standing for the client area.
QHash<QString, QPair<QString, QRect>> places(const FormWindow &window)
{
    // Keyed by each control's name; a container that is the window itself or a widget named
    // FormPage counts as "<client>", so a control that stays in its page keeps the same entry
    // whether or not the window wraps that page in a scroll area.
    QHash<QString, QPair<QString, QRect>> found;
    for (auto it = window.controls().cbegin(); it != window.controls().cend(); ++it) {
        const QWidget *container = it.value()->parentWidget();
        const bool clientArea = container == &window || container->objectName() == u"FormPage";
        found.insert(it.key(), {clientArea ? u"<client>"_qs : container->objectName(), it.value()->geometry()});
    }
    return found;
}

} // namespace

class TestWindowFitsScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void aWindowThatFitsStaysAsItIs_data();
    void aWindowThatFitsStaysAsItIs();
    void aLargerWindowScrolls_data();
    void aLargerWindowScrolls();
};

void TestWindowFitsScreen::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

// Clears the test area after every test function, so the next window reads its real screen again.
void TestWindowFitsScreen::cleanup()
{
    FormWindow::setAvailableAreaForTests({});
}

void TestWindowFitsScreen::aWindowThatFitsStaysAsItIs_data()
{
    addFormWindowRows();
}

void TestWindowFitsScreen::aWindowThatFitsStaysAsItIs()
{
    QFETCH(int, window);
    // A full-HD screen with a panel along its bottom.
    FormWindow::setAvailableAreaForTests([](const QWidget &) { return QRect(0, 0, 1920, 1040); });
    // Made after the area hook is set, so the window measures itself against that area.
    const std::unique_ptr<FormWindow> w = formWindowOf(window);
    const QSize client = w->size();
    const auto before = places(*w);
    // Taken before the window is shown, so the check below proves showing adds no child, the
    // scroll area included.
    const QObjectList children = w->children();
    QVERIFY(showActive(*w));
    QVERIFY(!w->scrollArea());
    QVERIFY(!w->findChild<QScrollArea *>());
    QCOMPARE(w->size(), client);
    QCOMPARE(w->children(), children);
    QCOMPARE(places(*w), before);
}

void TestWindowFitsScreen::aLargerWindowScrolls_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("across");
    const QRect highDpi(0, 0, 960, 476); // 1920 by 1000 pixels at 200 %, a panel of 24
    const QRect narrow(0, 0, 400, 1040);
    // The credits window needs only a short area, 200 pixels high, to scroll down and not across.
    QTest::newRow("credits, 1,000 pixels at 200 %") << int(Credits) << QRect(0, 0, 960, 200) << true << false;
    QTest::newRow("first title, 1,000 pixels at 200 %") << int(FirstTitle) << highDpi << true << false;
    QTest::newRow("second title, 1,000 pixels at 200 %") << int(SecondTitle) << highDpi << true << false;
    QTest::newRow("second title, narrow") << int(SecondTitle) << narrow << false << true;
    // An area that does not start at the screen's corner, so the check on the frame's top-left
    // corner shows the window is moved into it.
    QTest::newRow("second title, both") << int(SecondTitle) << QRect(100, 50, 400, 300) << true << true;
}

void TestWindowFitsScreen::aLargerWindowScrolls()
{
    QFETCH(int, window);
    QFETCH(QRect, area);
    QFETCH(bool, down);
    QFETCH(bool, across);
    // Shown with no test area, because cleanup() cleared it: its Tab order is the reference for
    // the scrolled window below.
    const std::unique_ptr<FormWindow> fitting = formWindowOf(window);
    QVERIFY(showActive(*fitting));
    const QStringList round = walk(*fitting, Qt::Key_Tab, int(fitting->controls().size()));

    FormWindow::setAvailableAreaForTests([area](const QWidget &) { return area; });
    const std::unique_ptr<FormWindow> w = formWindowOf(window);
    const QSize client = w->size();
    const auto before = places(*w);
    QVERIFY(showActive(*w));

    QScrollArea *scroll = w->scrollArea();
    QVERIFY(scroll);
    QVERIFY(scroll->isVisible());
    // The scroll area's page keeps the size the window's client area had, so controls keep their
    // places inside it.
    QCOMPARE(scroll->widget()->size(), client);
    QVERIFY2(w->width() <= area.width() && w->height() <= area.height(),
             qPrintable(u"%1 by %2"_qs.arg(w->width()).arg(w->height())));
    QVERIFY(area.contains(w->frameGeometry().topLeft()));
    QCOMPARE(scroll->verticalScrollBar()->maximum() > 0, down);
    QCOMPARE(scroll->horizontalScrollBar()->maximum() > 0, across);
    // Every control where it was on its page, shown or hidden as it was.
    QCOMPARE(places(*w), before);
    for (auto it = w->controls().cbegin(); it != w->controls().cend(); ++it)
        QCOMPARE(it.value()->isVisibleTo(w.get()), fitting->control(it.key())->isVisibleTo(fitting.get()));
    // The Tab key goes the same round, and brings each control into view.
    QCOMPARE(walk(*w, Qt::Key_Tab, int(w->controls().size())), round);
    // The focusable visible control that reaches lowest on the page, the one most likely to be
    // scrolled out of view.
    QWidget *lowest = nullptr;
    for (QWidget *control : w->controls()) {
        if (control->parentWidget() == scroll->widget() && control->isVisibleTo(w.get())
            && control->focusPolicy() != Qt::NoFocus
            && (!lowest || control->geometry().bottom() > lowest->geometry().bottom()))
            lowest = control;
    }
    QVERIFY(lowest);
    lowest->setFocus(Qt::TabFocusReason);
    scroll->ensureWidgetVisible(lowest);
    const QRect shown(lowest->mapTo(w.get(), QPoint(0, 0)), lowest->size());
    // Its rectangle, mapped into the window, must lie inside the window once the scroll area has
    // brought it into view.
    QVERIFY2(w->rect().contains(shown), qPrintable(lowest->objectName()));
}

QTEST_MAIN(TestWindowFitsScreen)
#include "test_window_fits_screen.moc"
