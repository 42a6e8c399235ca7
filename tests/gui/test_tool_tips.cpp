// Tooltips show in lines of a readable width: every tooltip of every window,
// the warnings of a box included, shown as a mouse would show it.

#include "forms/readable_tool_tips.h"
#include "gui/config_window.h"
#include "support/gui/focus_walk.h"
#include "support/gui/title_windows.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QStandardPaths>
#include <QTabBar>
#include <QTest>
#include <QToolTip>

#include <memory>

using namespace tarnex;

namespace {

// Each line of `text` as wide as the tooltip font draws it; the widest.
int widestLine(const QString &text)
{
    const QFontMetrics metrics(QToolTip::font());
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

QLabel *shownToolTipLabel()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == u"qtooltip_label" && widget->isVisible())
            return qobject_cast<QLabel *>(widget);
    }
    return nullptr;
}

struct ToolTipPlace {
    QWidget *widget;
    QPoint position;
    QString tip;
};

// Every place in `window` where the mouse finds a tooltip: each widget with
// one, and each tab of a tab bar with one.
QList<ToolTipPlace> toolTipPlaces(QWidget &window)
{
    QList<ToolTipPlace> places;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
            for (int tab = 0; tab < tabs->count(); ++tab) {
                if (!tabs->tabToolTip(tab).isEmpty())
                    places.append({tabs, tabs->tabRect(tab).center(), tabs->tabToolTip(tab)});
            }
        } else if (!widget->toolTip().isEmpty()) {
            places.append({widget, widget->rect().center(), widget->toolTip()});
        }
    }
    return places;
}

} // namespace

class TestToolTips : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void wrapsAtTheWidthAndKeepsEveryWord_data();
    void wrapsAtTheWidthAndKeepsEveryWord();
    void everyToolTipShowsNoWiderThanTheWidth_data();
    void everyToolTipShowsNoWiderThanTheWidth();
};

void TestToolTips::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestToolTips::wrapsAtTheWidthAndKeepsEveryWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines"); // at least
    QTest::newRow("short") << u"sv_hostname: the name"_qs << 1;
    QTest::newRow("long") << QStringLiteral("net_ip: the address %1").arg(u"word "_qs.repeated(80)) << 3;
    QTest::newRow("its own line breaks") << u"first line\nsecond line"_qs << 2;
    QTest::newRow("one word wider than a line") << QString(400, u'x') << 3;
}

void TestToolTips::wrapsAtTheWidthAndKeepsEveryWord()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    const int width = readableToolTipWidth();
    const QString wrapped = wrappedToolTip(text, QFontMetrics(QToolTip::font()), width);
    QVERIFY2(widestLine(wrapped) <= width, qPrintable(wrapped));
    QVERIFY(wrapped.count(u'\n') + 1 >= lines);
    // Only blanks became line breaks, or a break was put inside a long word.
    QString joined = wrapped;
    QString original = text;
    QCOMPARE(joined.remove(u'\n').remove(u' '), original.remove(u'\n').remove(u' '));
}

void TestToolTips::everyToolTipShowsNoWiderThanTheWidth_data()
{
    QTest::addColumn<int>("title");
    QTest::newRow("first title") << 1;
    QTest::newRow("second title") << 2;
}

void TestToolTips::everyToolTipShowsNoWiderThanTheWidth()
{
    QFETCH(int, title);
    const std::unique_ptr<ConfigWindow> shown = testing::windowOf(title);
    // Warnings on two boxes, one of them with a long value, so that their
    // markers and the tab's mark have tooltips too.
    shown->values().setText(shown->title().binding(u"sv_hostname")->control,
                   u"Late \"Shift\" "_qs + u"very long name "_qs.repeated(20));
    shown->values().setText(shown->title().binding(u"net_ip")->control, u"999.999.999.999"_qs);
    QVERIFY(testing::showActive(*shown));
    const int width = readableToolTipWidth();
    // What a tooltip's box adds around its text: margins, frame.
    QToolTip::showText(shown->mapToGlobal(QPoint()), u"x"_qs, shown.get());
    QVERIFY(shownToolTipLabel());
    const int chrome = shownToolTipLabel()->width() - QFontMetrics(QToolTip::font()).horizontalAdvance(u'x');
    QToolTip::hideText();
    const QList<ToolTipPlace> places = toolTipPlaces(*shown);
    QVERIFY(!places.isEmpty());
    bool someWereWider = false;
    for (const ToolTipPlace &place : places) {
        someWereWider = someWereWider || widestLine(place.tip) > width;
        QHelpEvent help(QEvent::ToolTip, place.position, place.widget->mapToGlobal(place.position));
        QApplication::sendEvent(place.widget, &help);
        const QString name = place.widget->objectName() + QStringLiteral(": ") + place.tip;
        QVERIFY2(QToolTip::isVisible(), qPrintable(name));
        const QString text = QToolTip::text();
        QVERIFY2(widestLine(text) <= width, qPrintable(name));
        QString joined = text;
        QCOMPARE(joined.replace(u'\n', u' '), QString(place.tip).replace(u'\n', u' '));
        QLabel *label = shownToolTipLabel();
        QVERIFY(label);
        QVERIFY2(label->width() <= width + chrome, qPrintable(name));
        QToolTip::hideText();
    }
    QVERIFY2(someWereWider, "no tooltip needed wrapping: the test shows nothing");
}

QTEST_MAIN(TestToolTips)
#include "test_tool_tips.moc"
