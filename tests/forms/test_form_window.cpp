// Windows built from layout tables: twips to pixels, fonts in pixel sizes,
// the tab control, frames and their colours, flat text boxes, the picture
// box, the keyboard order, and the check that finds cut captions.

#include "forms/form_style.h"
#include "forms/form_widgets.h"
#include "support/gui/focus_walk.h"
#include "support/gui/caption_fit.h"

#include "gui/credits_window.h"
#include "forms/form_window.h"
#include "forms/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

// Arial at 9 points, which the font rows below turn into 12 pixels; the tab strip test checks that
// its bar gets exactly that size.
constexpr FontChoice kArial9{u"Arial", 9};
// Five captions, so the tab strip's width is shared five ways in tabStripSharesItsWidth.
constexpr const char16_t *kCaptions[] = {u"One", u"Two", u"Three", u"Four", u"Five"};
// The name matches the "Tabs" row, which is how the layout ties this strip to that control; 520
// twips of strip height is 34.67 pixels, which rounds to the 35 the tests expect, and the white
// page colour is what boxesFillWithTheControlColour finds around the frames.
const TabLayout kTabs{u"Tabs", kCaptions, 520, &kArial9, rgb(255, 255, 255)};

// A small window with one of everything. The picture box is 20 by 12 pixels.
constexpr ControlRow kRows[] = {
    {u"Tabs", ControlKind::TabControl, nullptr, 0, 0, 9135, 4500, 0},
    {u"FrameA", ControlKind::Frame, u"FIRST", 120, 480, 4000, 3000, 1, u"Tabs", 0, Align::Left, nullptr,
     rgb(255, 0, 0)},
    {u"FrameB", ControlKind::Frame, u"SECOND", 120, 480, 4000, 3000, 2, u"Tabs", 1},
    {u"LabelA", ControlKind::Label, u"Name:", 120, 240, 1200, 255, 3, u"FrameA"},
    {u"CheckA", ControlKind::CheckBox, u"Toggle", 120, 600, 1500, 255, 4, u"FrameA"},
    {u"TextA", ControlKind::TextBox, nullptr, 1440, 240, 1500, 285, 5, u"FrameA"},
    {u"TextFlat", ControlKind::TextBox, nullptr, 1440, 960, 1500, 285, 6, u"FrameA", -1, Align::Left,
     nullptr, kNoColour, rgb(224, 224, 224), true, true},
    {u"TextB", ControlKind::TextBox, nullptr, 120, 240, 1500, 285, 7, u"FrameB"},
    {u"Picture", ControlKind::Picture, nullptr, 0, 4620, 300, 180, 8},
    {u"Button", ControlKind::Button, u"GO", 600, 4620, 975, 375, 9},
};
// 9135 by 5400 twips gives 609 by 360 pixels at 15 twips to the pixel, the window size that
// controlsSitInTwipsOfTheirContainer checks.
const WindowLayout kWindow{u"Fixture", u"Fixture", 9135, 5400, rgb(255, 255, 255),
                         true, true, kRows, &kTabs};

// Captions that fit their boxes and captions that their boxes cut.
constexpr const char16_t *kLongCaptions[] = {u"Server", u"Weapons", u"Maps", u"Game Type", u"HELP"};
// The long captions in a tab control 1500 twips (100 pixels) wide give each tab only about 20
// pixels, so the caption check must report TabsNarrow.
const TabLayout kNarrowTabs{u"TabsNarrow", kLongCaptions, 520, &kArial9, rgb(255, 255, 255)};
// Each "Fits" row and LabelTwoLines must pass the caption check, and every other row must fail it;
// for example, LabelLongWord gives one unbreakable word 300 twips, which is 20 pixels, and
// LabelTooManyLines wraps six words into 40 by 17 pixels.
constexpr ControlRow kCaptionRows[] = {
    {u"LabelFits", ControlKind::Label, u"Port:", 0, 0, 600, 255},
    {u"LabelLongWord", ControlKind::Label, u"Supercalifragilistic", 0, 300, 300, 255},
    {u"LabelTooManyLines", ControlKind::Label, u"one two three four five six", 0, 600, 600, 255},
    {u"LabelTwoLines", ControlKind::Label, u"one two three four five six", 0, 900, 1500, 600},
    // 10 pixels, a pixel less than a line of the window's font: room for its
    // capitals, not for its descenders
    {u"LabelCapitals", ControlKind::Label, u"HELLO", 2400, 0, 900, 150},
    {u"LabelDescenders", ControlKind::Label, u"happy days", 2400, 300, 900, 150},
    {u"CheckFits", ControlKind::CheckBox, u"Pure", 0, 1500, 735, 255},
    {u"CheckNarrow", ControlKind::CheckBox, u"Allow Spectate Enemy", 0, 1800, 900, 255},
    {u"CheckShort", ControlKind::CheckBox, u"Pure", 0, 2100, 735, 120},
    {u"FrameFits", ControlKind::Frame, u"OK", 0, 2400, 1200, 600},
    {u"FrameNarrow", ControlKind::Frame, u"THE MOST ASKED QUESTION EVER", 1500, 2400, 1200, 600},
    {u"ButtonFits", ControlKind::Button, u"SAVE", 0, 3000, 975, 375},
    {u"ButtonNarrow", ControlKind::Button, u"First Title Config...", 1500, 3000, 600, 375},
    {u"TabsNarrow", ControlKind::TabControl, nullptr, 0, 3600, 1500, 1000},
};
// 4500 by 4800 twips is 300 by 320 pixels, enough room for every row above, so only each row's own
// box can cut its caption.
const WindowLayout kCaptionWindow{u"Captions", u"Captions", 4500, 4800, kNoColour,
                                false, false, kCaptionRows, &kNarrowTabs};

// The application palette's button colour, which the tests expect as the fill of labels, check
// boxes, frames and the picture box.
QColor buttonFaceColour()
{
    return QApplication::palette().color(QPalette::Button);
}

} // namespace

// Builds small fixture windows from the tables above and checks pixel places, fonts, colours,
// clipping and focus order against hand-worked twip arithmetic.
class TestFormWindow : public QObject {
    Q_OBJECT
private slots:
    void fontsAreLiberationInPixelSizes_data();
    void fontsAreLiberationInPixelSizes();
    void controlsSitInTwipsOfTheirContainer();
    void tabStripSharesItsWidth_data();
    void tabStripSharesItsWidth();
    void eachTabShowsItsOwnFrames();
    void boxesFillWithTheControlColour();
    void captionColourStaysOnTheFrame();
    void flatTextBoxHasOnePlainLine();
    void pictureIsUnscaledAndClipped();
    void tabKeyFollowsTheTabIndex();
    void captionCheckFindsWhatIsCut();
    void aboutCaptionsAreWhole();
};

// MS Sans Serif 8.25 points is 8.25 * 96 / 72 = 11 pixels, one less is 10; 9.75 points is 13, one
// less is 12.
void TestFormWindow::fontsAreLiberationInPixelSizes_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QString>("family");
    // Arial keeps points * 96 / 72; the old sans serif is one pixel smaller.
    QTest::newRow("Arial 9") << u"Arial"_qs << 9.0 << false << 12 << u"Liberation Sans"_qs;
    QTest::newRow("Arial 7.5") << u"Arial"_qs << 7.5 << false << 10 << u"Liberation Sans"_qs;
    QTest::newRow("Arial 18 bold") << u"Arial"_qs << 18.0 << true << 24 << u"Liberation Sans"_qs;
    QTest::newRow("sans 8.25") << u"MS Sans Serif"_qs << 8.25 << false << 10 << u"Liberation Sans"_qs;
    QTest::newRow("sans 9.75 bold") << u"MS Sans Serif"_qs << 9.75 << true << 12
                                    << u"Liberation Sans"_qs;
}

void TestFormWindow::fontsAreLiberationInPixelSizes()
{
    QFETCH(QString, face);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(int, pixels);
    QFETCH(QString, family);
    // The string is kept in a named local because FontChoice holds only a pointer to its
    // characters, and that pointer must stay valid while layoutFont reads it.
    const std::u16string faceText = face.toStdU16String();
    const FontChoice choice{faceText.c_str(), points, bold};
    const QFont font = layoutFont(choice);
    QCOMPARE(font.pixelSize(), pixels);
    QCOMPARE(font.pointSize(), -1); // a pixel size: the screen's resolution plays no part
    QCOMPARE(font.bold(), bold);
    // QFontInfo reports the font actually resolved, so a missing Liberation Sans shows up here as
    // a different family.
    const QFontInfo drawn(font);
    QCOMPARE(drawn.family(), family); // installed, not a look-alike
    QCOMPARE(drawn.pixelSize(), pixels);
}

void TestFormWindow::controlsSitInTwipsOfTheirContainer()
{
    FormWindow w(kWindow);
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(w.size(), QSize(609, 360));
    QCOMPARE(w.minimumSize(), w.maximumSize());
    // frames relative to the tab control, the strip included; controls
    // relative to their frame
    QCOMPARE(w.control(u"FrameA"_qs)->parentWidget(), w.control(u"Tabs"_qs));
    QCOMPARE(w.control(u"FrameA"_qs)->geometry(), QRect(8, 32, 267, 200));
    QCOMPARE(w.control(u"TextA"_qs)->parentWidget(), w.control(u"FrameA"_qs));
    QCOMPARE(w.control(u"TextA"_qs)->geometry(), QRect(96, 16, 100, 19));
    QCOMPARE(w.control(u"Picture"_qs)->geometry(), QRect(0, 308, 20, 12));
    QCOMPARE(w.control(u"Button"_qs)->geometry(), QRect(40, 308, 65, 25));
    QCOMPARE(w.control(u"Button"_qs)->font(), defaultFormFont());
}

// Every row has tab edges at i * width / 5, rounded down: for 603 pixels the edges are 0, 120,
// 241, 361, 482 and 603, which gives the widths 120, 121, 120, 121 and 121.
void TestFormWindow::tabStripSharesItsWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("widths");
    QTest::newRow("609 px") << 609 << QList<int>{121, 122, 122, 122, 122};
    QTest::newRow("600 px") << 600 << QList<int>{120, 120, 120, 120, 120};
    QTest::newRow("603 px") << 603 << QList<int>{120, 121, 120, 121, 121};
}

// The tab control is resized before it is shown, so the bar must follow the new width. The running
// left edge makes sure the tabs touch with no gap or overlap and that together they fill the whole
// bar.
void TestFormWindow::tabStripSharesItsWidth()
{
    QFETCH(int, width);
    QFETCH(QList<int>, widths);
    FormWindow w(kWindow);
    auto *tabs = w.control<TabControl>(u"Tabs"_qs);
    tabs->resize(width, tabs->height());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTabBar *bar = tabs->tabBar();
    QCOMPARE(bar->geometry(), QRect(0, 0, width, 35)); // 520 twips
    int left = 0;
    for (int i = 0; i < bar->count(); ++i) {
        const QRect tab = bar->tabRect(i);
        QCOMPARE(tab.left(), left);
        QCOMPARE(tab.width(), widths.at(i));
        QCOMPARE(tab.height(), 35);
        left += tab.width();
    }
    QCOMPARE(left, width);
    QCOMPARE(bar->font().pixelSize(), 12);
}

// FrameA's row puts it on tab 0 and FrameB's on tab 1, so only one of the two frames may be
// visible at a time, and their children go with them.
void TestFormWindow::eachTabShowsItsOwnFrames()
{
    FormWindow w(kWindow);
    auto *tabs = w.control<TabControl>(u"Tabs"_qs);
    QWidget *first = w.control(u"FrameA"_qs);
    QWidget *second = w.control(u"FrameB"_qs);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(tabs->currentTab(), 0);
    QVERIFY(first->isVisible());
    QVERIFY(!second->isVisible());
    // framesOf lists only the frames whose row names that tab; here FrameB is the only one.
    QCOMPARE(tabs->framesOf(1), QList<QWidget *>{second});

    // a click on the second tab
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    QCOMPARE(tabs->currentTab(), 1);
    QVERIFY(!first->isVisible());
    QVERIFY(second->isVisible());
    QVERIFY(w.control(u"TextB"_qs)->isVisible());
    QVERIFY(!w.control(u"TextA"_qs)->isVisible());

    // the shown tab outlives hiding the window
    w.hide();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(tabs->currentTab(), 1);
    QVERIFY(second->isVisible());
    QVERIFY(!first->isVisible());
}

// LabelA is 80 by 17 pixels and CheckA 100 by 17, so the points (78, 15) and (98, 15) lie two
// pixels inside each box's bottom right corner.
void TestFormWindow::boxesFillWithTheControlColour()
{
    FormWindow w(kWindow);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Without this, a white button face would make the box checks below unable to tell a box from
    // the white page.
    QVERIFY(buttonFaceColour() != QColor(Qt::white));
    const QImage shot = w.grab().toImage();
    auto at = [&](const char16_t *name, QPoint inside) {
        QWidget *control = w.control(QString::fromUtf16(name));
        return QColor(shot.pixel(control->mapTo(&w, inside)));
    };
    // the bottom right corner of each box, where no text is
    QCOMPARE(at(u"LabelA", QPoint(78, 15)), buttonFaceColour());
    QCOMPARE(at(u"CheckA", QPoint(98, 15)), buttonFaceColour());
    QCOMPARE(at(u"FrameA", QPoint(100, 100)), buttonFaceColour());
    // the caption's band above the border line is the frame's too
    QCOMPARE(at(u"FrameA", QPoint(200, 1)), buttonFaceColour());
    // the page around the frames is white
    QCOMPARE(at(u"Tabs", QPoint(300, 100)), QColor(Qt::white));
}

// Only FrameA's row gives a caption colour; its children must keep the application's text colours
// rather than inherit the red from the frame's palette.
void TestFormWindow::captionColourStaysOnTheFrame()
{
    FormWindow w(kWindow);
    const QColor red(255, 0, 0);
    QCOMPARE(w.control(u"FrameA"_qs)->palette().color(QPalette::WindowText), red);
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    QVERIFY(text != red);
    QCOMPARE(w.control(u"LabelA"_qs)->palette().color(QPalette::WindowText), text);
    QCOMPARE(w.control(u"CheckA"_qs)->palette().color(QPalette::WindowText), text);
    QCOMPARE(w.control(u"TextA"_qs)->palette().color(QPalette::Text),
             QApplication::palette().color(QPalette::Text));
    // and the caption is drawn in it
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QImage frame = w.control(u"FrameA"_qs)->grab().toImage();
    bool redText = false;
    // Scans the caption area at the frame's top left for a mainly red pixel; the loose thresholds
    // allow for anti-aliased edges.
    for (int x = 0; x < 60 && !redText; ++x) {
        for (int y = 0; y < 12 && !redText; ++y) {
            const QColor pixel(frame.pixel(x, y));
            redText = pixel.red() > 200 && pixel.green() < 120 && pixel.blue() < 120;
        }
    }
    QVERIFY(redText);
}

// The TextFlat row asks for a flat box with a 224 grey background. It must draw a one-pixel ring
// in the palette's Dark colour, checked at two corners and the top middle, and be filled inside,
// checked three pixels in from the right.
void TestFormWindow::flatTextBoxHasOnePlainLine()
{
    FormWindow w(kWindow);
    auto *flat = w.control<QLineEdit>(u"TextFlat"_qs);
    auto *framed = w.control<QLineEdit>(u"TextA"_qs);
    QVERIFY(!flat->hasFrame());
    QVERIFY(framed->hasFrame());
    QCOMPARE(flat->palette().color(QPalette::Base), QColor(224, 224, 224));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QImage shot = flat->grab().toImage();
    const QRgb line = flat->palette().color(QPalette::Dark).rgb();
    QCOMPARE(shot.pixel(0, 0), line);
    QCOMPARE(shot.pixel(flat->width() - 1, flat->height() - 1), line);
    QCOMPARE(shot.pixel(flat->width() / 2, 0), line);
    QCOMPARE(shot.pixel(flat->width() - 3, flat->height() / 2), qRgb(224, 224, 224));
}

// The box is 20 by 12 pixels, and a two-pixel border leaves 16 by 8; the 30 by 5 picture must show
// its first 16 columns unscaled, and its colours differ by column (x * 8 stays within 255 up to
// column 29).
void TestFormWindow::pictureIsUnscaledAndClipped()
{
    FormWindow w(kWindow);
    auto *box = w.control<PictureBox>(u"Picture"_qs);
    // a picture wider than the box and shorter than it: 30 by 5 pixels, each
    // column its own colour
    QImage picture(30, 5, QImage::Format_RGB32);
    for (int x = 0; x < 30; ++x) {
        for (int y = 0; y < 5; ++y)
            picture.setPixel(x, y, qRgb(x * 8, 255 - x * 8, y * 40));
    }
    box->setPicture(QPixmap::fromImage(picture));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QImage shot = box->grab().toImage();
    const QRect inner = box->pictureRect();
    QCOMPARE(inner, QRect(2, 2, 16, 8)); // inside the two-pixel border
    for (int x = 0; x < inner.width(); ++x) {
        for (int y = 0; y < 5; ++y)
            QCOMPARE(shot.pixel(inner.left() + x, inner.top() + y), picture.pixel(x, y));
    }
    // below the picture, the box's own colour; the picture's rest is cut off
    const QRgb boxColour = box->palette().color(QPalette::Button).rgb();
    // Row 6 lies below the picture's five rows but still inside the box, so it must show the box's
    // own colour.
    for (int x = 0; x < inner.width(); ++x)
        QCOMPARE(shot.pixel(inner.left() + x, inner.top() + 6), boxColour);
    // right of the picture's last shown column comes the border, not column 16
    QCOMPARE(shot.pixel(inner.right() + 1, 3), box->palette().color(QPalette::Midlight).rgb());
    QCOMPARE(shot.pixel(inner.right() + 2, 3), box->palette().color(QPalette::Light).rgb());
}

// Frames and labels take no focus. Read the expected order by tab index: Tabs, CheckA (4), TextA
// (5), TextFlat (6), Picture (8), Button (9), then round to Tabs; TextB (7) is left out while its
// frame's tab is hidden.
void TestFormWindow::tabKeyFollowsTheTabIndex()
{
    FormWindow w(kWindow);
    for (const char16_t *name : {u"FrameA", u"FrameB", u"LabelA"})
        QCOMPARE(w.control(QString::fromUtf16(name))->focusPolicy(), Qt::NoFocus);
    QVERIFY(showActive(w));
    w.control(u"Tabs"_qs)->setFocus();
    // Focus given to the tab control lands on its tab bar.
    QCOMPARE(QApplication::focusWidget(), w.control<TabControl>(u"Tabs"_qs)->tabBar());

    // the frame on the hidden tab keeps its box out of the round
    QCOMPARE(walk(w, Qt::Key_Tab, 6),
             (QStringList{u"Tabs"_qs, u"CheckA"_qs, u"TextA"_qs, u"TextFlat"_qs, u"Picture"_qs,
                          u"Button"_qs, u"Tabs"_qs}));
    QCOMPARE(walk(w, Qt::Key_Backtab, 2), (QStringList{u"Tabs"_qs, u"Button"_qs, u"Picture"_qs}));

    // With the second tab shown, TextB joins the round and FrameA's three boxes leave it.
    w.control<TabControl>(u"Tabs"_qs)->setCurrentTab(1);
    w.control(u"Tabs"_qs)->setFocus();
    QCOMPARE(walk(w, Qt::Key_Tab, 4),
             (QStringList{u"Tabs"_qs, u"TextB"_qs, u"Picture"_qs, u"Button"_qs, u"Tabs"_qs}));
}

void TestFormWindow::captionCheckFindsWhatIsCut()
{
    FormWindow w(kCaptionWindow);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QStringList cut;
    for (const QString &line : testing::cutCaptions(w))
        cut << line.section(u':', 0, 0);
    QCOMPARE(cut, (QStringList{u"ButtonNarrow"_qs, u"CheckNarrow"_qs, u"CheckShort"_qs,
                               u"FrameNarrow"_qs, u"LabelDescenders"_qs, u"LabelLongWord"_qs,
                               u"LabelTooManyLines"_qs, u"TabsNarrow"_qs}));
    // the capitals are whole although a full line would not fit
    auto *capitals = w.control<QLabel>(u"LabelCapitals"_qs);
    // Confirms the label is really shorter than a full line of its font, so that LabelCapitals
    // passing the check means the check measures the glyphs that are drawn, not the line height.
    QVERIFY(capitals->fontMetrics().height() > capitals->height());
    // the wrapped label really is two lines in its box
    auto *twoLines = w.control<QLabel>(u"LabelTwoLines"_qs);
    QVERIFY(twoLines->wordWrap());
    // The text is wider than the 100-pixel label, so it fits only by wrapping onto the second line
    // that the 40-pixel height allows.
    QVERIFY(twoLines->fontMetrics().horizontalAdvance(twoLines->text()) > twoLines->width());
}

void TestFormWindow::aboutCaptionsAreWhole()
{
    // The real credits window, built from its own layout, must have no cut captions at all.
    CreditsWindow about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QStringList cut = testing::cutCaptions(about);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
}

QTEST_MAIN(TestFormWindow)
#include "test_form_window.moc"
