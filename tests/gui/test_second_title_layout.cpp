// The second-title window as the admin sees it: its frame, the banner, the
// five tabs and their frames, colours and fonts, the help texts, whole
// captions and the Tab key's round. Its tooltips are checked with the
// first-title window's in test_config_windows.cpp.

#include "forms/form_style.h"
#include "forms/form_widgets.h"
#include "support/gui/caption_fit.h"
#include "support/gui/focus_walk.h"

#include "core/titles/config_table.h"
#include "core/titles/second_title/config_table.h"
#include "core/values/setting_defaults.h"
#include "forms/twips.h"
#include "gui/second_title_layout.h"
#include "gui/second_title_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

using namespace tarnex;
using namespace tarnex::testing;

namespace {

// The five tab captions in strip order. A caption's index is the tab number that chooseTab,
// framesByTab and the data rows use.
const QStringList kTabCaptions{u"Server"_qs, u"Weapons"_qs, u"Maps"_qs, u"Game Type"_qs, u"HELP"_qs};

// The frames on each tab page, indexed like kTabCaptions: Server has Frame1 to Frame5, Weapons
// Frame6 to Frame11, Maps Frame12 to Frame16, Game Type Frame17 to Frame21 and HELP Frame22 to
// Frame24.
QList<QStringList> framesByTab()
{
    return {
        {u"Frame1"_qs, u"Frame2"_qs, u"Frame3"_qs, u"Frame4"_qs, u"Frame5"_qs},
        {u"Frame6"_qs, u"Frame7"_qs, u"Frame8"_qs, u"Frame9"_qs, u"Frame10"_qs, u"Frame11"_qs},
        {u"Frame12"_qs, u"Frame13"_qs, u"Frame14"_qs, u"Frame15"_qs, u"Frame16"_qs},
        {u"Frame17"_qs, u"Frame18"_qs, u"Frame19"_qs, u"Frame20"_qs, u"Frame21"_qs},
        {u"Frame22"_qs, u"Frame23"_qs, u"Frame24"_qs},
    };
}

// The application palette's button colour, which boxes must fill with. It is read at call time, so
// it follows the style the tests run under.
QColor buttonFaceColour()
{
    return QApplication::palette().color(QPalette::Button);
}

// Changes page the way a user does, by clicking the centre of the tab's rectangle in the bar. It
// then checks that the bar took the click.
void chooseTab(SecondTitleWindow &window, int tab)
{
    QTabBar *bar = window.control<TabControl>(u"SSTab1"_qs)->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    QCOMPARE(bar->currentIndex(), tab);
}

} // namespace

// Every test builds its own window, so no tab choice, focus or text carries from one test to the
// next.
class TestSecondTitleLayout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void windowIsFixedWhiteAndCentred();
    void bannerIsOurBitmapUnscaled();
    void tabStripFillsOneRow();
    void eachTabShowsOnlyItsFrames_data();
    void eachTabShowsOnlyItsFrames();
    void shownTabOutlivesHiding();
    void framesCarryTheirCaptions_data();
    void framesCarryTheirCaptions();
    void frameColoursStayOnTheirCaptions();
    void boxesFillWithTheControlColour();
    void helpTextsAreTheirRows();
    void labelsWrapInsideTheirBox();
    void captionsAreWholeOnEveryTab();
    void greyBoxesAreFlat();
    void buttonsAndNoDefault();
    void tabKeyWalksTheOrder_data();
    void tabKeyWalksTheOrder();
};

// Points standard paths at test locations, so nothing read or written through them touches the
// user's own files.
void TestSecondTitleLayout::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestSecondTitleLayout::windowIsFixedWhiteAndCentred()
{
    SecondTitleWindow w;
    QCOMPARE(w.windowTitle(), u"Quorlin Tarnex2 Config"_qs);
    QCOMPARE(w.size(), QSize(609, 606)); // 9135 by 9090 twips
    QCOMPARE(w.minimumSize(), QSize(609, 606));
    QCOMPARE(w.maximumSize(), QSize(609, 606));
    // The frame offers closing and the system menu but neither minimising nor maximising, which
    // fits a window whose minimum and maximum sizes are equal.
    const Qt::WindowFlags flags = w.windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!w.testAttribute(Qt::WA_SetWindowIcon)); // no icon of its own
    QCOMPARE(w.palette().color(QPalette::Window), QColor(Qt::white));

    // Showing must centre the outer frame on the screen's available area. One pixel of slack
    // allows for halving an odd difference in size.
    QVERIFY(showActive(w));
    const QPoint centre = w.screen()->availableGeometry().center();
    QVERIFY2((w.frameGeometry().center() - centre).manhattanLength() <= 1,
             qPrintable(u"window centre %1,%2"_qs.arg(w.frameGeometry().center().x())
                            .arg(w.frameGeometry().center().y())));
    // The size is checked again after showing, so showing and centring must not resize the window.
    QCOMPARE(w.size(), QSize(609, 606));
}

void TestSecondTitleLayout::bannerIsOurBitmapUnscaled()
{
    // An uncompressed 24-bit bitmap of 610 by 60 pixels, 109,976 bytes.
    QFile file(u":/banner.bmp"_qs);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.size(), 109976);
    // Reads size bytes at offset as a little-endian number, walking from the last byte back to the
    // first. For example, a width of 610 is stored as 0x62 0x02 0x00 0x00 and comes out as 0x262.
    auto le = [&](int offset, int size) {
        quint32 value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = (value << 8) | quint8(bytes.at(offset + i));
        return value;
    };
    // These offsets are fields of the standard bitmap file header: 2 holds the file size, 18 and
    // 22 the width and height, 28 the bits per pixel and 30 the compression.
    QCOMPARE(bytes.left(2), QByteArray("BM"));
    QCOMPARE(le(2, 4), 109976u);
    QCOMPARE(le(18, 4), 610u);
    QCOMPARE(le(22, 4), 60u);
    QCOMPARE(le(28, 2), 24u); // bits per pixel
    QCOMPARE(le(30, 4), 0u);  // no compression
    // Decoding through Qt must give the same size. The picture is converted to 32-bit RGB so its
    // pixels compare directly with qRgb values.
    const QImage picture = QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), QSize(610, 60));
    // a white ground, with the title drawn on it
    for (const QPoint corner : {QPoint(0, 0), QPoint(609, 0), QPoint(0, 59), QPoint(609, 59)})
        QCOMPARE(picture.pixel(corner), qRgb(255, 255, 255));
    // At least one of two points on the middle row must be non-white, so the picture is not a
    // blank white sheet.
    QVERIFY(picture.pixel(305, 30) != qRgb(255, 255, 255) || picture.pixel(200, 30) != qRgb(255, 255, 255));

    SecondTitleWindow w;
    auto *banner = w.control<PictureBox>(u"Picture2"_qs);
    // The box is 609 pixels wide, one less than the picture, and 65 high, five more. The picture
    // is therefore clipped on the right and leaves a band of box colour below it.
    QCOMPARE(banner->geometry(), QRect(0, 0, 609, 65));
    QCOMPARE(banner->picture().size(), QSize(610, 60));
    QVERIFY(showActive(w));
    // The grab is converted to the picture's format, so pixel values can be compared one to one.
    const QImage shot = banner->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // pictureRect is where the picture starts inside the box's border, two pixels in from the top
    // and left.
    const QRect inner = banner->pictureRect();
    QCOMPARE(inner.topLeft(), QPoint(2, 2));
    // every shown pixel is the picture's own, from its top-left corner on
    int differing = 0;
    // Only the inner width is compared, because the rightmost picture columns fall outside the
    // box. Any scaling or shift would make at least one pixel differ.
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < inner.width(); ++x)
            differing += shot.pixel(inner.left() + x, inner.top() + y) != picture.pixel(x, y);
    }
    QCOMPARE(differing, 0);
    // below the picture, the box's own colour
    QCOMPARE(shot.pixel(300, inner.top() + 60), banner->palette().color(QPalette::Button).rgb());
}

void TestSecondTitleLayout::tabStripFillsOneRow()
{
    SecondTitleWindow w;
    QVERIFY(showActive(w));
    auto *tabs = w.control<TabControl>(u"SSTab1"_qs);
    // The tab control starts at y 64, on the banner box's last pixel row, and spans the full
    // 609-pixel width.
    QCOMPARE(tabs->geometry(), QRect(0, 64, 609, 505));
    QTabBar *bar = tabs->tabBar();
    QStringList captions;
    for (int i = 0; i < bar->count(); ++i)
        captions << bar->tabText(i);
    QCOMPARE(captions, kTabCaptions);
    // QFontInfo reports the family that was actually resolved, so this fails if the system
    // substitutes another font.
    QCOMPARE(QFontInfo(bar->font()).family(), u"Liberation Sans"_qs);
    // 9 points at 96 dots per inch is 9 × 96 / 72 = 12 pixels.
    QCOMPARE(bar->font().pixelSize(), 12); // Arial 9 point
    QCOMPARE(bar->font().bold(), false);
    QCOMPARE(tabs->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(tabs->currentTab(), 0);
    // one row, 520 twips high, the width shared out equally
    int left = 0;
    // Tabs must sit side by side from x 0. At 15 twips per pixel, 520 twips is 34.7, rounded to
    // 35. 609 pixels over five tabs is 121.8, so the widths are a mix of 121 and 122.
    for (int i = 0; i < bar->count(); ++i) {
        const QRect tab = bar->tabRect(i);
        QCOMPARE(tab.top(), 0);
        QCOMPARE(tab.height(), 35);
        QCOMPARE(tab.left(), left);
        QVERIFY2(tab.width() == 121 || tab.width() == 122, qPrintable(QString::number(tab.width())));
        left += tab.width();
    }
    // The running left edge ends at exactly 609, so the tabs leave no gap at the right end of the
    // strip.
    QCOMPARE(left, 609);
}

void TestSecondTitleLayout::eachTabShowsOnlyItsFrames_data()
{
    // One row per tab, named after its caption, so a failure shows which page broke.
    QTest::addColumn<int>("tab");
    for (int tab = 0; tab < kTabCaptions.size(); ++tab)
        QTest::newRow(qPrintable(kTabCaptions.at(tab))) << tab;
}

void TestSecondTitleLayout::eachTabShowsOnlyItsFrames()
{
    QFETCH(int, tab);
    SecondTitleWindow w;
    QVERIFY(showActive(w));
    chooseTab(w, tab);
    const QList<QStringList> frames = framesByTab();
    auto *tabs = w.control<TabControl>(u"SSTab1"_qs);
    QStringList shown;
    // Walks every named control once. Visible frames are collected, and any widget parented
    // directly to the tab control must itself be a frame.
    for (auto it = w.controls().cbegin(); it != w.controls().cend(); ++it) {
        if (it.key().startsWith(u"Frame") && it.value()->isVisible())
            shown << it.key();
        // nothing stands on a page but the frames
        if (it.value()->parentWidget() == tabs)
            QVERIFY2(it.key().startsWith(u"Frame"), qPrintable(it.key()));
    }
    // Both lists are sorted because the controls map yields names in its own key order, not in
    // table order.
    std::sort(shown.begin(), shown.end());
    QStringList expected = frames.at(tab);
    std::sort(expected.begin(), expected.end());
    QCOMPARE(shown, expected);
    // with everything inside them
    for (const QString &frame : frames.at(tab)) {
        for (QWidget *inside : w.control(frame)->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (w.control(inside->objectName()))
                QVERIFY2(inside->isVisible(), qPrintable(inside->objectName()));
        }
    }
}

void TestSecondTitleLayout::shownTabOutlivesHiding()
{
    SecondTitleWindow w;
    QVERIFY(showActive(w));
    // Maps is tab 2. Hiding and reshowing the window must bring back the same page, not reset to
    // Server.
    chooseTab(w, 2);
    w.hide();
    // Once the window is hidden its children report not visible, so visibility after reshowing
    // shows the page really came back.
    QVERIFY(!w.control(u"Frame12"_qs)->isVisible());
    QVERIFY(showActive(w));
    QCOMPARE(w.control<TabControl>(u"SSTab1"_qs)->currentTab(), 2);
    QVERIFY(w.control(u"Frame12"_qs)->isVisible());
    QVERIFY(!w.control(u"Frame1"_qs)->isVisible());
}

void TestSecondTitleLayout::framesCarryTheirCaptions_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    // Caption colours: olive for frames on the four setting tabs, red for the three HELP frames.
    const QColor olive(128, 128, 0);
    const QColor red(255, 0, 0);
    QTest::newRow("Frame1") << u"Frame1"_qs << u"GIVE YOUR SERVER A NAME"_qs
                            << QRect(8, 32, 593, 73) << olive << 10 << false;
    QTest::newRow("Frame5") << u"Frame5"_qs << u"SERVER TOGGLES"_qs << QRect(336, 112, 265, 385)
                            << olive << 10 << false;
    QTest::newRow("Frame12") << u"Frame12"_qs << u"AMERICAN vs. GERMAN"_qs
                             << QRect(8, 40, 289, 89) << olive << 10 << false;
    QTest::newRow("Frame21") << u"Frame21"_qs << u"Search and Destroy"_qs
                             << QRect(240, 128, 137, 169) << olive << 10 << false;
    // Frame22 alone uses a 12-pixel font. Frame22 and Frame23 are bold; Frame24 is not.
    QTest::newRow("Frame22") << u"Frame22"_qs << u"THE MOST ASKED QUESTION EVER"_qs
                             << QRect(8, 32, 593, 137) << red << 12 << true;
    QTest::newRow("Frame23") << u"Frame23"_qs << u"THE NEXT MOST ASKED QUESTION"_qs
                             << QRect(8, 184, 593, 73) << red << 10 << true;
    QTest::newRow("Frame24") << u"Frame24"_qs << u"OTHERS"_qs << QRect(8, 272, 593, 137) << red
                             << 10 << false;
}

void TestSecondTitleLayout::framesCarryTheirCaptions()
{
    QFETCH(QString, frame);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    QFETCH(QColor, colour);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    SecondTitleWindow w;
    auto *box = w.control<FrameBox>(frame);
    QVERIFY(box);
    QCOMPARE(box->title(), caption);
    // Every frame hangs directly on the tab control rather than on a separate page widget.
    QCOMPARE(box->parentWidget(), w.control(u"SSTab1"_qs));
    QCOMPARE(box->geometry(), geometry);
    QCOMPARE(box->palette().color(QPalette::WindowText), colour);
    QCOMPARE(box->font().pixelSize(), pixels);
    QCOMPARE(box->font().bold(), bold);
    // Frames never take focus, so they stay out of the Tab key's round.
    QCOMPARE(box->focusPolicy(), Qt::NoFocus);
}

void TestSecondTitleLayout::frameColoursStayOnTheirCaptions()
{
    SecondTitleWindow w;
    // The application's own text colour. A child that inherited its frame's olive or red caption
    // colour would fail here.
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    // plain controls inside coloured frames keep the toolkit's colours
    for (const char16_t *name : {u"Label2", u"Label33", u"Label45", u"Check17", u"Check5", u"Label15"})
        QCOMPARE(w.control(QString::fromUtf16(name))->palette().color(QPalette::WindowText), text);
    // Text26 is checked through the Text role, the colour a line edit draws typed text with.
    QCOMPARE(w.control(u"Text26"_qs)->palette().color(QPalette::Text),
             QApplication::palette().color(QPalette::Text));
    // and the window's default font, not the frame's
    QCOMPARE(w.control(u"Label33"_qs)->font(), defaultFormFont());
    // Frame22 itself keeps its bold caption font, while the controls checked above do not take on
    // their frames' fonts.
    QCOMPARE(w.control(u"Frame22"_qs)->font().bold(), true);
}

void TestSecondTitleLayout::boxesFillWithTheControlColour()
{
    SecondTitleWindow w;
    QVERIFY(showActive(w));
    // One grab of the whole shown window. The at lambda maps a point from a control's own
    // coordinates into the window's, so each sample reads the pixel drawn at that spot.
    const QImage shot = w.grab().toImage();
    auto at = [&](const char16_t *name, QPoint inside) {
        QWidget *control = w.control(QString::fromUtf16(name));
        return QColor(shot.pixel(control->mapTo(&w, inside)));
    };
    // If the style's button colour were white, the checks below could not tell a filled box from
    // the white page.
    QVERIFY(buttonFaceColour() != QColor(Qt::white));
    QCOMPARE(at(u"Frame1", QPoint(300, 60)), buttonFaceColour());
    QCOMPARE(at(u"Frame5", QPoint(200, 300)), buttonFaceColour());
    QCOMPARE(at(u"Label6", QPoint(1, 15)), buttonFaceColour());  // right-aligned: its left is free
    QCOMPARE(at(u"Check2", QPoint(140, 15)), buttonFaceColour()); // right of "Flood Protect"
    // the page itself is white
    QCOMPARE(at(u"SSTab1", QPoint(330, 490)), QColor(Qt::white));
}

// Every label on the HELP tab is the one its layout row gives: its text as
// plain text in its colour and font, whole and wrapped inside its box, on a
// frame of that tab, out of the Tab key's round.
void TestSecondTitleLayout::helpTextsAreTheirRows()
{
    SecondTitleWindow w;
    QVERIFY(showActive(w));
    chooseTab(w, 4);
    // framesOf(4) gives the frames on the HELP page. Label rows are matched against them, so
    // labels on other tabs' frames are not checked here.
    const QList<QWidget *> helpFrames = w.control<TabControl>(u"SSTab1"_qs)->framesOf(4);
    QVERIFY(!helpFrames.isEmpty());
    const QColor plain = QApplication::palette().color(QPalette::WindowText);
    int labels = 0;
    // Walks the layout table itself, so each HELP label is checked against the row that built it.
    // Rows that are not labels or have no container are skipped.
    for (const ControlRow &row : second_title::windowLayout().controls) {
        if (row.kind != ControlKind::Label || !row.container)
            continue;
        QWidget *frame = w.control(QString::fromUtf16(row.container));
        if (!helpFrames.contains(frame))
            continue;
        ++labels;
        const QString name = QString::fromUtf16(row.name);
        auto *help = w.control<QLabel>(name);
        QVERIFY2(help, qPrintable(name));
        QCOMPARE(help->parentWidget(), frame);
        QCOMPARE(help->text(), QString::fromUtf16(row.caption));
        QVERIFY2(!help->text().isEmpty(), qPrintable(name));
        QCOMPARE(help->textFormat(), Qt::PlainText);
        // A row with kNoColour keeps the application's text colour; otherwise its foreground is
        // read as an RGB value.
        QCOMPARE(help->palette().color(QPalette::WindowText),
                 row.foreground == kNoColour ? plain : QColor(QRgb(row.foreground)));
        // A row without a font gets the window's default size. A row with a font must match the
        // size layoutFont derives from it, and is bold only if that font says so.
        QCOMPARE(help->font().pixelSize(),
                 row.font ? layoutFont(*row.font).pixelSize() : defaultFormFont().pixelSize());
        QCOMPARE(help->font().bold(), row.font && row.font->bold);
        QCOMPARE(help->focusPolicy(), Qt::NoFocus);
        QVERIFY2(help->wordWrap(), qPrintable(name));
        QVERIFY2(help->isVisible(), qPrintable(name));
        // captionCut returns the part of the text that does not fit, so an empty result means the
        // whole text shows. The cut part is printed on failure.
        const QString cut = testing::captionCut(help);
        QVERIFY2(cut.isEmpty(), qPrintable(name + u": "_qs + cut));
    }
    // Fails if no row matched a HELP frame, which would otherwise let the loop pass without
    // checking anything.
    QVERIFY(labels > 0);
    // every control on those frames is one of their labels
    for (QWidget *frame : helpFrames) {
        for (QWidget *inside : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (w.control(inside->objectName()))
                QVERIFY2(qobject_cast<QLabel *>(inside), qPrintable(inside->objectName()));
        }
    }
}

void TestSecondTitleLayout::labelsWrapInsideTheirBox()
{
    SecondTitleWindow w;
    QVERIFY(showActive(w));
    // Label48 is on the HELP page, which is chosen first so the label is measured while visible.
    chooseTab(w, 4);
    auto *label48 = w.control<QLabel>(u"Label48"_qs);
    QCOMPARE(label48->geometry(), pxRect(120, 1320, 8655, 495));
    // two lines of it, each inside the box
    const QFontMetrics metrics = label48->fontMetrics();
    // Its text is wider than the box, so it can only fit by wrapping.
    QVERIFY(metrics.horizontalAdvance(label48->text()) > label48->width());
    const QRect needed =
        metrics.boundingRect(label48->rect(), Qt::AlignLeft | Qt::TextWordWrap, label48->text());
    // Wrapped into the label's rectangle, the text needs more than one line spacing and less than
    // three, so it takes two lines, and that height fits inside the box.
    QVERIFY2(needed.height() > metrics.lineSpacing() && needed.height() < 3 * metrics.lineSpacing(),
             qPrintable(QString::number(needed.height())));
    QVERIFY(needed.height() <= label48->height());
    // every label wraps, and none grows with a longer text
    for (QLabel *label : w.findChildren<QLabel *>()) {
        if (!w.control(label->objectName()))
            continue;
        QVERIFY2(label->wordWrap(), qPrintable(label->objectName()));
    }
    // Tripling the text must not grow the label, because its geometry is fixed by the layout
    // rather than by its size hint.
    const QRect before = label48->geometry();
    label48->setText(label48->text().repeated(3));
    QCOMPARE(label48->geometry(), before);
    // Label6 must also still sit at its twip geometry after the window has been shown and a page
    // chosen.
    QCOMPARE(w.control(u"Label6"_qs)->geometry(), pxRect(120, 1680, 1935, 255));
}

void TestSecondTitleLayout::captionsAreWholeOnEveryTab()
{
    SecondTitleWindow w;
    QVERIFY(showActive(w));
    // Each page is chosen before its captions are checked. A failure lists every cut caption, one
    // per line.
    for (int tab = 0; tab < kTabCaptions.size(); ++tab) {
        chooseTab(w, tab);
        const QStringList cut = testing::cutCaptions(w);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }
    // the indicator of the map check boxes, only 13 pixels high, is whole too
    auto *brecourt = w.control<QCheckBox>(u"Check38"_qs);
    // The box is 13 pixels high, so an indicator drawn any taller would be clipped.
    QCOMPARE(brecourt->height(), 13);
    QVERIFY(testing::captionCut(brecourt).isEmpty());
}

void TestSecondTitleLayout::greyBoxesAreFlat()
{
    SecondTitleWindow w;
    // Text26 and Text27 are flat and grey (base 224, 224, 224, with no frame), yet the Tab key
    // still reaches them.
    for (const char16_t *name : {u"Text26", u"Text27"}) {
        auto *box = w.control<QLineEdit>(QString::fromUtf16(name));
        QCOMPARE(box->palette().color(QPalette::Base), QColor(224, 224, 224));
        QVERIFY(!box->hasFrame());
        QCOMPARE(box->focusPolicy(), Qt::StrongFocus); // still on the Tab key's round
    }
    // no other text box has either
    for (QLineEdit *box : w.findChildren<QLineEdit *>()) {
        const QString name = box->objectName();
        // Line edits not registered as controls are skipped, so only the window's own text boxes
        // are held to this.
        if (!w.control(name) || name == u"Text26" || name == u"Text27")
            continue;
        QVERIFY2(box->hasFrame(), qPrintable(name));
        QVERIFY2(box->palette().color(QPalette::Base) != QColor(224, 224, 224), qPrintable(name));
    }
}

void TestSecondTitleLayout::buttonsAndNoDefault()
{
    SecondTitleWindow w;
    // One expected button: its control name, its caption and its geometry in pixels.
    struct Button {
        const char16_t *name;
        QString caption;
        QRect geometry;
    };
    const Button buttons[] = {
        {u"Command5", u"OPEN"_qs, QRect(376, 576, 65, 25)},
        {u"Command2", u"SAVE"_qs, QRect(456, 576, 65, 25)},
        {u"Command1", u"EXIT"_qs, QRect(536, 576, 65, 25)},
        {u"Command3", u"First Title Config..."_qs, QRect(8, 576, 145, 25)},
    };
    QList<QSignalSpy *> spies;
    for (const Button &button : buttons) {
        auto *push = w.control<QPushButton>(QString::fromUtf16(button.name));
        QVERIFY(push);
        QCOMPARE(push->text(), button.caption);
        QCOMPARE(push->geometry(), button.geometry);
        QCOMPARE(push->font(), defaultFormFont());
        // No button is default or auto-default, so no key press anywhere in the window stands for
        // a click.
        QVERIFY(!push->isDefault());
        QVERIFY(!push->autoDefault());
        // One spy per button counts clicks for the rest of the test. All spies are deleted at the
        // end.
        spies << new QSignalSpy(push, &QPushButton::clicked);
    }
    QVERIFY(showActive(w));
    // Enter and Escape press no button
    for (const char16_t *focus : {u"Text26", u"Check17", u"Combo1"}) {
        QWidget *control = w.control(QString::fromUtf16(focus));
        control->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    // No button fired, and the window stayed open after each Escape.
    for (QSignalSpy *spy : spies)
        QCOMPARE(spy->count(), 0);
    QVERIFY(w.isVisible());
    qDeleteAll(spies);
}

void TestSecondTitleLayout::tabKeyWalksTheOrder_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("controls"); // the tab's own, in Tab key order
    // Server's order follows the layout's tab indexes, not the numbers in the names: Text26 and
    // Text27 come first, and Command8 sits among the text boxes.
    QTest::newRow("Server") << 0
                            << QStringList{u"Text26"_qs,  u"Text27"_qs,  u"Text32"_qs,  u"Text5"_qs,
                                           u"Text2"_qs,   u"Combo1"_qs,  u"Text1"_qs,   u"Command8"_qs, u"Text3"_qs,
                                           u"Text4"_qs,   u"Text30"_qs,  u"Text29"_qs,  u"Text6"_qs,
                                           u"Text7"_qs,   u"Text31"_qs,  u"Text28"_qs,  u"Check23"_qs,
                                           u"Text8"_qs,   u"Text9"_qs,   u"Check17"_qs, u"Check18"_qs,
                                           u"Check19"_qs, u"Check36"_qs, u"Check21"_qs, u"Check20"_qs,
                                           u"Check22"_qs, u"Check37"_qs, u"Check1"_qs,  u"Check2"_qs,
                                           u"Check3"_qs,  u"Check4"_qs,  u"Combo2"_qs,  u"Combo3"_qs,
                                           u"Check43"_qs, u"Check44"_qs};
    QTest::newRow("Weapons") << 1 << (numbered(u"Check"_qs, 5, 16) + numbered(u"Check"_qs, 24, 34));
    QTest::newRow("Maps") << 2
                          << (QStringList{u"Check35"_qs} + numbered(u"Check"_qs, 38, 42)
                              + numbered(u"Check"_qs, 45, 51) + QStringList{u"Command7"_qs});
    QTest::newRow("Game Type") << 3
                               << (QStringList{u"Text23"_qs, u"Text22"_qs}
                                   + numbered(u"Text"_qs, 10, 21));
    // HELP holds only labels, which take no focus, so its round has no controls of its own.
    QTest::newRow("HELP") << 4 << QStringList{};
}

void TestSecondTitleLayout::tabKeyWalksTheOrder()
{
    QFETCH(int, tab);
    QFETCH(QStringList, controls);
    SecondTitleWindow w;
    QVERIFY(showActive(w));
    // the first focus is on the tab strip
    QTabBar *bar = w.control<TabControl>(u"SSTab1"_qs)->tabBar();
    // QTRY_COMPARE waits until the shown window is active and focus has settled on the tab bar.
    QTRY_COMPARE(QApplication::focusWidget(), bar);
    if (tab != 0)
        chooseTab(w, tab);
    // Clicking a tab leaves focus on the bar, so every round starts from the same place.
    QCOMPARE(QApplication::focusWidget(), bar);

    // The round starts on the tab strip and goes through the banner and the three file buttons. It
    // then visits the page's own controls and Command3 before returning to the strip.
    const QStringList round = QStringList{u"SSTab1"_qs, u"Picture2"_qs, u"Command5"_qs, u"Command2"_qs,
                                          u"Command1"_qs}
                              + controls + QStringList{u"Command3"_qs, u"SSTab1"_qs};
    // round lists the starting focus plus one name per key press, so there is one press fewer than
    // entries.
    const int steps = int(round.size()) - 1;
    const QStringList visited = walk(w, Qt::Key_Tab, steps);
    QCOMPARE(visited, round);

    // Shift+Tab walks it backwards
    const QStringList back = walk(w, Qt::Key_Backtab, steps);
    // Walking back from the strip with Shift+Tab visits the same names in reverse order.
    QStringList reversed(round.crbegin(), round.crend());
    QCOMPARE(back, reversed);
    // the Tab key never changed the tab
    QCOMPARE(bar->currentIndex(), tab);
}

QTEST_MAIN(TestSecondTitleLayout)
#include "test_second_title_layout.moc"
