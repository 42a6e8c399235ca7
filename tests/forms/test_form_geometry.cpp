// The builder puts every control where its layout row says: the row's twips
// turned into pixels, relative to the container the row names (the window's
// client area when it names none). Checked for every row of the layouts of
// both configuration windows, on the built form and on the finished window
// after it is shown; and the rows themselves hold the places that the
// windows have always had, each in twips, so that no control moves.

#include "core/table_text.h"
#include "forms/form_layout.h"
#include "forms/form_window.h"
#include "forms/twips.h"
#include "gui/first_title_layout.h"
#include "gui/second_title_layout.h"
#include "support/core/config_files.h"
#include "support/gui/layout_places.h"
#include "support/gui/title_windows.h"

#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

// Twips to pixels, 15 twips to the pixel, rounded to the nearest pixel.
int pixels(int twips)
{
    return qRound(twips / double(kTwipsPerPixel));
}

// Where a row says its control goes. A line's row holds its two end points,
// and its widget spans both of them.
QRect rowRect(const ControlRow &row)
{
    if (row.kind == ControlKind::Line) {
        const int x1 = pixels(row.left), y1 = pixels(row.top);
        const int x2 = pixels(row.width), y2 = pixels(row.height);
        return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                     QPoint(std::max(x1, x2), std::max(y1, y2)));
    }
    return QRect(pixels(row.left), pixels(row.top), pixels(row.width), pixels(row.height));
}

// The mismatches between a form's widgets and its rows, one line each.
QStringList misplaced(const FormWindow &form, const WindowLayout &layout)
{
    QStringList wrong;
    for (const ControlRow &row : layout.controls) {
        const QString name = tableText(row.name);
        QWidget *widget = form.control(name);
        if (!widget) {
            wrong << name + QStringLiteral(": not built");
            continue;
        }
        const QWidget *container = row.container ? form.control(tableText(row.container)) : &form;
        if (widget->parentWidget() != container) {
            wrong << name + QStringLiteral(": in ")
                         + (widget->parentWidget() ? widget->parentWidget()->objectName() : u"nothing"_qs)
                         + QStringLiteral(", its row names ") + (row.container ? tableText(row.container) : u"the window"_qs);
        }
        const QRect expected = rowRect(row);
        const QRect actual = widget->geometry();
        if (actual != expected) {
            wrong << QStringLiteral("%1: at %2,%3 size %4x%5, its row says %6,%7 size %8x%9")
                         .arg(name)
                         .arg(actual.x()).arg(actual.y()).arg(actual.width()).arg(actual.height())
                         .arg(expected.x()).arg(expected.y()).arg(expected.width()).arg(expected.height());
        }
    }
    return wrong;
}

const WindowLayout &layoutOf(int title)
{
    return title == 1 ? first_title::windowLayout() : second_title::windowLayout();
}

} // namespace

class TestFormGeometry : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void rowsToPixels_data();
    void rowsToPixels();
    void rowsKeepTheirPlaces_data();
    void rowsKeepTheirPlaces();
    void builtFormsSitWhereTheirRowsSay_data();
    void builtFormsSitWhereTheirRowsSay();
    void finishedWindowsKeepTheirRows_data();
    void finishedWindowsKeepTheirRows();
};

void TestFormGeometry::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

// The conversion the checks below rely on, on a few plain numbers.
void TestFormGeometry::rowsToPixels_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("one pixel") << 15 << 1;
    QTest::newRow("just under half") << 7 << 0;
    QTest::newRow("half rounds up") << 8 << 1;
    QTest::newRow("a window") << 9135 << 609;
}

void TestFormGeometry::rowsToPixels()
{
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QCOMPARE(::pixels(twips), pixels);
    QCOMPARE(px(twips), pixels);
}

void TestFormGeometry::rowsKeepTheirPlaces_data()
{
    builtFormsSitWhereTheirRowsSay_data();
}

// Every control's place, as the fixture "layout.txt" of its title keeps it:
// one twip off is a different window.
void TestFormGeometry::rowsKeepTheirPlaces()
{
    QFETCH(int, title);
    const QStringList places = placesOf(layoutOf(title));
    const QStringList kept = QString::fromLatin1(fixture(*titleById(title), QStringLiteral("layout.txt")))
                                 .split(u'\n', Qt::SkipEmptyParts);
    QStringList moved;
    for (const QString &place : places) {
        if (!kept.contains(place))
            moved << QStringLiteral("now ") + place;
    }
    for (const QString &place : kept) {
        if (!places.contains(place))
            moved << QStringLiteral("was ") + place;
    }
    QVERIFY2(moved.isEmpty(), qPrintable(moved.join(u'\n')));
    QCOMPARE(places.size(), kept.size());
}

void TestFormGeometry::builtFormsSitWhereTheirRowsSay_data()
{
    QTest::addColumn<int>("title");
    QTest::newRow("first title") << 1;
    QTest::newRow("second title") << 2;
}

void TestFormGeometry::builtFormsSitWhereTheirRowsSay()
{
    QFETCH(int, title);
    const WindowLayout &layout = layoutOf(title);
    FormWindow form(layout);
    QVERIFY(!layout.controls.empty());
    QCOMPARE(form.controls().size(), qsizetype(layout.controls.size()));
    const QStringList wrong = misplaced(form, layout);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

void TestFormGeometry::finishedWindowsKeepTheirRows_data()
{
    builtFormsSitWhereTheirRowsSay_data();
}

// The windows add their defaults, banner, passwords and tooltips and are
// shown; no control moves on the way.
void TestFormGeometry::finishedWindowsKeepTheirRows()
{
    QFETCH(int, title);
    const std::unique_ptr<FormWindow> window = windowOf(title);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QStringList wrong = misplaced(*window, layoutOf(title));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

QTEST_MAIN(TestFormGeometry)
#include "test_form_geometry.moc"
