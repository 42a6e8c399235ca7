/*
 * Builds Qt windows from layout tables. The FormWindow constructor walks a WindowSpec's
 * ControlRows in order; for each row it creates the control inside its named container, sets its
 * palette, font and px()-converted geometry, and files it by name in m_controls. It then chains
 * the tab order. Controls on a TabControl are registered per tab, so switching tabs shows only
 * that tab's frames. The helper widgets draw their own borders: an etched frame, a sunken picture
 * box, a flat text box, a separator line, and a strip whose tabs split its width evenly. On the
 * first show the window centres itself and focuses firstFocus.
 */
#include "form_window.h"

#include "twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>

#include <algorithm>

namespace tarnex {
namespace {

// Optional spec fields are null pointers, and these become null QStrings, which means empty
// captions and names.
QString str(const char16_t *text)
{
    return text ? QString::fromUtf16(text) : QString();
}

QColor colour(int value)
{
    // Reads value as 0xRRGGBB; for example, 0x808080 gives red, green and blue of 128 each.
    return QColor((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

// The default control colour of frames, labels and check boxes.
QColor controlColour()
{
    return QApplication::palette().color(QPalette::Button);
}

Qt::Alignment alignmentOf(Align align)
{
    // Every alignment is top-aligned, so a wrapped label starts at its top edge. Align::Left and
    // any unlisted value fall through to left.
    switch (align) {
    case Align::Right:
        return Qt::AlignRight | Qt::AlignTop;
    case Align::Centre:
        return Qt::AlignHCenter | Qt::AlignTop;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

// A separator line one pixel wide, drawn in the default line colour.
class LineWidget : public QWidget {
public:
    LineWidget(QWidget *parent) : QWidget(parent)
    {
        // Clicks pass through the line to whatever lies beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The whole widget is filled, so the geometry that create() gives the line sets its
        // thickness.
        painter.fillRect(rect(), palette().color(QPalette::WindowText));
    }
};

// A text box drawn flat: no sunken border, one plain line around its field.
class FlatLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The frame is drawn after the base paint, so it sits on top. The -1 keeps the one-pixel
        // pen inside the widget.
        QLineEdit::paintEvent(event);
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// The toolkit's style with the indicator size of the layouts' check boxes.
class FormStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        // Only check-box indicator size and spacing are overridden; every other metric comes from
        // the base style.
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
            return kIndicator;
        case PM_CheckBoxLabelSpacing:
            return kIndicatorSpacing;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    static constexpr int kIndicator = 13;
    static constexpr int kIndicatorSpacing = 4;
};

// Labels, frames and lines get Qt::NoFocus in create() and are left out of the tab order.
bool takesFocus(Kind kind)
{
    switch (kind) {
    case Kind::TextBox:
    case Kind::CheckBox:
    case Kind::ComboBox:
    case Kind::Button:
    case Kind::Picture:
    case Kind::TabControl:
        return true;
    default:
        return false;
    }
}

} // namespace

QFont layoutFont(const FontSpec &layout)
{
    QFont font;
    // Only the exact face name "Arial" keeps the full pixel size; any other face is set one pixel
    // smaller.
    if (QStringView(layout.face) == u"Arial") {
        font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                          QStringLiteral("Arimo")});
        font.setPixelSize(fontPixels(layout.points));
    } else {
        // The old sans serif set its captions in narrower letters than
        // Liberation Sans has at the same height; one pixel less takes about
        // the room they took, so every caption stays whole in its box.
        font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                          QStringLiteral("Arial")});
        // std::max keeps the size at least 1 pixel for very small point sizes.
        font.setPixelSize(std::max(1, fontPixels(layout.points) - 1));
    }
    font.setBold(layout.bold);
    font.setUnderline(layout.underline);
    return font;
}

QFont defaultFormFont()
{
    static const FontSpec kDefault{u"MS Sans Serif", 8.25};
    return layoutFont(kDefault);
}

QStyle *formStyle()
{
    // QPointer becomes null if the style is destroyed along with qApp, and a later call then
    // builds a new one.
    static QPointer<QStyle> style;
    if (!style) {
        // A fresh instance of the current style is created because the proxy takes ownership of
        // its base; passing QApplication::style() itself would hand over the application's own
        // style object.
        QStyle *base = QStyleFactory::create(QApplication::style()->name());
        style = new FormStyle(base); // takes the base style
        style->setParent(qApp);
    }
    return style;
}

QWidget *focusTarget(QWidget *control)
{
    // A TabControl takes focus through its tab bar, so focus and tab-order calls must target the
    // bar.
    if (auto *tabs = qobject_cast<TabControl *>(control))
        return tabs->tabBar();
    return control;
}

// ---------------------------------------------------------------- TabControl

TabStrip::TabStrip(int height, QWidget *parent) : QTabBar(parent), m_height(height)
{
    // No expanding, no scroll buttons and no eliding, so the widths from tabSizeHint decide the
    // layout on their own.
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    setFocusPolicy(Qt::StrongFocus);
}

QSize TabStrip::tabSizeHint(int index) const
{
    // Tab i spans from i/n to (i+1)/n of the strip, so the tabs fill the
    // strip exactly, the odd pixels spread over them.
    const int n = count();
    const int w = width();
    // For a width of 500 and 3 tabs, the widths are 166, 333-166=167 and 500-333=167, which sum to
    // exactly 500.
    return QSize(w * (index + 1) / n - w * index / n, m_height);
}

QSize TabStrip::minimumTabSizeHint(int index) const
{
    // The minimum equals the hint, so the tabs never shrink below their share of the strip.
    return tabSizeHint(index);
}

TabControl::TabControl(const TabSpec &layout, QWidget *parent)
    : QWidget(parent), m_bar(new TabStrip(px(layout.stripHeight), this)),
      m_stripHeight(px(layout.stripHeight))
{
    if (layout.captionFont)
        m_bar->setFont(layoutFont(*layout.captionFont));
    for (const char16_t *caption : layout.captions)
        m_bar->addTab(str(caption));
    QPalette page = palette();
    page.setColor(QPalette::Window, colour(layout.pageColour));
    setPalette(page);
    setAutoFillBackground(true);
    // showFramesOf swaps the visible frames, and update() redraws the gap in the page border under
    // the newly chosen tab.
    connect(m_bar, &QTabBar::currentChanged, this, &TabControl::showFramesOf);
    connect(m_bar, &QTabBar::currentChanged, this, qOverload<>(&QWidget::update));
    setFocusProxy(m_bar);
}

void TabControl::addFrame(int tab, QWidget *frame)
{
    m_frames.append({tab, frame});
    // A frame added later starts visible only if its tab is already the current one.
    frame->setVisible(tab == currentTab());
}

QList<QWidget *> TabControl::framesOf(int tab) const
{
    QList<QWidget *> frames;
    for (const auto &[frameTab, frame] : m_frames) {
        if (frameTab == tab)
            frames.append(frame);
    }
    return frames;
}

int TabControl::currentTab() const
{
    return m_bar->currentIndex();
}

void TabControl::setCurrentTab(int tab)
{
    m_bar->setCurrentIndex(tab);
}

void TabControl::showFramesOf(int tab)
{
    // std::as_const keeps the loop from detaching the shared list.
    for (const auto &[frameTab, frame] : std::as_const(m_frames))
        frame->setVisible(frameTab == tab);
}

void TabControl::resizeEvent(QResizeEvent *)
{
    // the strip lays its tabs out anew for its width
    m_bar->setGeometry(0, 0, width(), m_stripHeight);
}

void TabControl::paintEvent(QPaintEvent *)
{
    // The page: a border below the strip, open under the chosen tab.
    QPainter painter(this);
    // The page starts one pixel above the strip's bottom edge, so its top line runs along the
    // strip. The -1s keep the pen's right and bottom lines inside the widget.
    const QRect page = rect().adjusted(0, m_stripHeight - 1, -1, -1);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(page);
    const QRect chosen = m_bar->tabRect(m_bar->currentIndex());
    // tabRect is invalid when no tab is current (index -1), and the border is then left closed.
    if (chosen.isValid()) {
        painter.setPen(palette().color(QPalette::Window));
        // Stopping one pixel short at each end keeps the corners of the chosen tab joined to the
        // border.
        painter.drawLine(chosen.left() + 1, page.top(), chosen.right() - 1, page.top());
    }
}

// ---------------------------------------------------------------- FrameBox

namespace {
// The caption starts this far from the frame's left edge and has this much
// room of the frame's own colour on either side.
constexpr int kCaptionIndent = 8;
constexpr int kCaptionPadding = 2;
} // namespace

FrameBox::FrameBox(const QString &caption, QWidget *parent) : QGroupBox(caption, parent) {}

QRect FrameBox::captionRect() const
{
    // The caption starts 10 pixels in and keeps 10 pixels clear on the right; a 200-pixel frame
    // gives a 180-pixel caption area.
    const int left = kCaptionIndent + kCaptionPadding;
    return QRect(left, 0, std::max(0, width() - 2 * left), fontMetrics().height());
}

void FrameBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    // An etched border: a dark line with a light line inside it, its top
    // through the middle of the caption.
    const QRect border = rect().adjusted(0, metrics.height() / 2, -2, -2);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(border);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(border.translated(1, 1));
    if (title().isEmpty())
        return;
    QRect caption = captionRect();
    // The width shrinks to the title's own advance, so the gap cut in the border fits the text.
    caption.setWidth(std::min(caption.width(), metrics.horizontalAdvance(title())));
    // The fill reaches kCaptionPadding pixels past each end of the text, leaving a small clear gap
    // in the border line.
    painter.fillRect(caption.adjusted(-kCaptionPadding, 0, kCaptionPadding, 0),
                     palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    // Clipping cuts a title longer than captionRect rather than letting it run over the border.
    painter.setClipRect(caption);
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title());
}

// ---------------------------------------------------------------- PictureBox

PictureBox::PictureBox(QWidget *parent) : QWidget(parent)
{
    // The picture box takes focus only by the Tab key, not by a click.
    setFocusPolicy(Qt::TabFocus);
}

void PictureBox::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

QRect PictureBox::pictureRect() const
{
    // The 2-pixel inset leaves room for the two-pixel sunken border.
    return rect().adjusted(2, 2, -2, -2);
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect inner = pictureRect();
    painter.fillRect(rect(), palette().color(QPalette::Button));
    // The pixmap is drawn unscaled from the top left and clipped to the inner area, so a large
    // picture cannot cover the border.
    painter.setClipRect(inner);
    painter.drawPixmap(inner.topLeft(), m_picture);
    painter.setClipping(false);
    // a sunken border, two pixels wide
    const QColor dark = palette().color(QPalette::Dark);
    const QColor shadow = palette().color(QPalette::Shadow);
    const QColor light = palette().color(QPalette::Light);
    const QColor midlight = palette().color(QPalette::Midlight);
    const QRect r = rect();
    painter.setPen(dark);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(light);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    const QRect s = r.adjusted(1, 1, -1, -1);
    painter.setPen(shadow);
    painter.drawLine(s.topLeft(), s.topRight());
    painter.drawLine(s.topLeft(), s.bottomLeft());
    painter.setPen(midlight);
    painter.drawLine(s.bottomLeft(), s.bottomRight());
    painter.drawLine(s.topRight(), s.bottomRight());
    // The dotted focus rectangle is drawn just inside the border.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(inner.adjusted(0, 0, -1, -1));
    }
}

// ---------------------------------------------------------------- FormWindow

FormWindow::FormWindow(const WindowSpec &layout, QWidget *parent) : QWidget(parent), m_spec(layout)
{
    setObjectName(str(layout.name));
    setWindowTitle(str(layout.caption));
    setFont(defaultFormFont());
    const QSize client(px(layout.clientWidth), px(layout.clientHeight));
    // A fixed-size window gets a title bar, a system menu and a close button, but no maximise
    // button, and cannot be resized.
    if (layout.fixedSize) {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                       | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        setFixedSize(client);
    } else {
        setWindowFlags(Qt::Window);
        resize(client);
    }
    QPalette background = palette();
    background.setColor(QPalette::Window,
                        layout.background == kNoColour ? controlColour() : colour(layout.background));
    setPalette(background);
    setAutoFillBackground(true);
    if (layout.iconResource)
        setWindowIcon(QIcon(str(layout.iconResource)));

    // Rows are created in table order, so a container's row must come before every row that names
    // it.
    for (const ControlRow &row : layout.controls)
        m_controls.insert(str(row.name), create(row, layout));
    // The tab order is set only after every control exists, because it links controls by name.
    applyTabOrder(layout);
}

QWidget *FormWindow::create(const ControlRow &row, const WindowSpec &layout)
{
    // A row with no container goes on the window itself. A name not yet created yields nullptr,
    // which the assert catches.
    QWidget *container = row.container ? m_controls.value(str(row.container)) : this;
    Q_ASSERT_X(container, "FormWindow", "a container must come before its controls");
    // tabControl is non-null only when the container is a TabControl; only then is the new control
    // filed under a tab.
    auto *tabControl = qobject_cast<TabControl *>(container);

    QWidget *widget = nullptr;
    const QString caption = str(row.caption);
    // Every control starts from the application's palette, so a frame's
    // caption colour or a page's white does not spread to what it holds.
    QPalette palette = QApplication::palette();
    // Marking every role as set stops the widget from inheriting any role from its parent's
    // palette.
    palette.setResolveMask(~QPalette::ResolveMask(0));
    switch (row.kind) {
    case Kind::Label: {
        auto *label = new QLabel(caption, container);
        label->setWordWrap(true);
        label->setAlignment(alignmentOf(row.align));
        label->setTextFormat(Qt::PlainText);
        label->setAutoFillBackground(true);
        palette.setColor(QPalette::Window, controlColour());
        widget = label;
        break;
    }
    case Kind::TextBox: {
        auto *edit = row.flat ? new FlatLineEdit(container) : new QLineEdit(container);
        if (row.flat)
            edit->setFrame(false);
        if (row.background != kNoColour)
            palette.setColor(QPalette::Base, colour(row.background));
        widget = edit;
        break;
    }
    case Kind::CheckBox: {
        auto *check = new QCheckBox(caption, container);
        check->setStyle(formStyle());
        check->setAutoFillBackground(true);
        palette.setColor(QPalette::Window, controlColour());
        widget = check;
        break;
    }
    case Kind::ComboBox: {
        auto *combo = new QComboBox(container);
        // The user can type into the box, but typed text is never added to the list.
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        widget = combo;
        break;
    }
    case Kind::Frame: {
        auto *frame = new FrameBox(caption, container);
        frame->setAutoFillBackground(true);
        palette.setColor(QPalette::Window, controlColour());
        widget = frame;
        break;
    }
    case Kind::Button: {
        auto *button = new QPushButton(caption, container);
        // With no auto-default, pressing Enter in the window does not click the button.
        button->setAutoDefault(false);
        button->setDefault(false);
        widget = button;
        break;
    }
    case Kind::Picture:
        widget = new PictureBox(container);
        break;
    case Kind::Line:
        widget = new LineWidget(container);
        break;
    case Kind::TabControl:
        // A TabControl row needs the window's tabs spec; its captions and page colour come from
        // there.
        Q_ASSERT(layout.tabs);
        widget = new TabControl(*layout.tabs, container);
        break;
    }

    widget->setObjectName(str(row.name));
    // All three roles are set, so the colour reaches labels and frames (WindowText), check boxes
    // and buttons (ButtonText), and text boxes (Text).
    if (row.foreground != kNoColour) {
        palette.setColor(QPalette::WindowText, colour(row.foreground));
        palette.setColor(QPalette::ButtonText, colour(row.foreground));
        palette.setColor(QPalette::Text, colour(row.foreground));
    }
    // A TabControl keeps the palette its constructor set, which holds its page colour.
    if (row.kind != Kind::TabControl)
        widget->setPalette(palette);
    widget->setFont(row.font ? layoutFont(*row.font) : font());

    if (row.kind == Kind::Line) {
        // For a line, the four fields hold two end points. For example, (100,50) to (400,50) gives
        // x 100, y 50, a width of 301 and a height of 1.
        const int x1 = px(row.left), y1 = px(row.top), x2 = px(row.width), y2 = px(row.height);
        widget->setGeometry(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1,
                            std::abs(y2 - y1) + 1);
    } else {
        widget->setGeometry(pxRect(row.left, row.top, row.width, row.height));
    }
    if (!takesFocus(row.kind))
        widget->setFocusPolicy(Qt::NoFocus);
    // A row with a tab below 0 is not filed under any tab, so tab switches never hide it.
    if (tabControl && row.tab >= 0)
        tabControl->addFrame(row.tab, widget);
    if (!row.visible)
        widget->setVisible(false);
    return widget;
}

void FormWindow::applyTabOrder(const WindowSpec &layout)
{
    QList<QPair<int, QWidget *>> order;
    for (const ControlRow &row : layout.controls) {
        // Rows without a tab index, or of a kind that takes no focus, are left out of the order.
        if (row.tabIndex != kNoTabIndex && takesFocus(row.kind))
            order.append({row.tabIndex, m_controls.value(str(row.name))});
    }
    std::sort(order.begin(), order.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    // Each control is chained to the next; tab indexes 0, 2 and 5 give the links 0→2 and 2→5.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(focusTarget(order[i - 1].second), focusTarget(order[i].second));
}

void FormWindow::centreOnScreen()
{
    // Before the window is on a screen, the primary screen is used instead. With no screen at all,
    // the window stays where it is.
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // frameGeometry includes the title bar, so the whole window is centred, not just its client
    // area.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void FormWindow::showEvent(QShowEvent *event)
{
    // Only the first show centres and focuses, so showing the window again keeps the place the
    // user moved it to.
    if (!m_shownOnce) {
        m_shownOnce = true;
        if (m_spec.centred)
            centreOnScreen();
        if (m_spec.firstFocus) {
            if (QWidget *first = control(str(m_spec.firstFocus)))
                focusTarget(first)->setFocus(Qt::OtherFocusReason);
        }
    }
    QWidget::showEvent(event);
}

} // namespace tarnex
