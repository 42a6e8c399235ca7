/*
 * Paints the controls that form layouts need by hand: a tab control that owns its frames, an
 * etched frame, a picture box with a sunken border, a one-pixel line and a flat text box.
 * TabControl is the one with state. It keeps a list of (tab, frame) pairs, and its strip's
 * currentChanged signal both shows that tab's frames and repaints the page border. focusTarget
 * lets tab-order code link a tab control through its strip instead of through the control itself.
 */
#include "forms/form_widgets.h"

#include "core/table_text.h"
#include "forms/form_style.h"
#include "forms/twips.h"

#include <QPainter>

namespace tarnex {

LineWidget::LineWidget(QWidget *parent) : QWidget(parent)
{
    // Clicks pass through to whatever lies beneath the line.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The widget's geometry is the line itself, so filling the whole rect draws it in the text
    // colour.
    painter.fillRect(rect(), palette().color(QPalette::WindowText));
}

void FlatLineEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    // Shrunk by one pixel because a one-pixel pen at the right and bottom edges would fall outside
    // the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

QWidget *focusTarget(QWidget *control)
{
    if (auto *tabs = qobject_cast<TabControl *>(control))
        return tabs->tabBar();
    return control;
}

// ---------------------------------------------------------------- TabControl

TabStrip::TabStrip(int height, QWidget *parent) : QTabBar(parent), m_height(height)
{
    // No base line of its own, since TabControl's paintEvent draws the page border. There is no
    // eliding or scrolling either, because tabSizeHint already fits every tab into the strip's
    // width.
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
    // Integer division spreads the remainder over the tabs: with width 301 and three tabs the
    // widths come to 100, 100 and 101.
    return QSize(w * (index + 1) / n - w * index / n, m_height);
}

QSize TabStrip::minimumTabSizeHint(int index) const
{
    // The minimum equals the hint, so the bar never squeezes a tab below its share.
    return tabSizeHint(index);
}

TabControl::TabControl(const TabLayout &layout, QWidget *parent)
    : QWidget(parent), m_bar(new TabStrip(px(layout.stripHeight), this))
{
    if (layout.captionFont)
        m_bar->setFont(layoutFont(*layout.captionFont));
    for (const char16_t *caption : layout.captions)
        m_bar->addTab(tableText(caption));
    QPalette page = palette();
    page.setColor(QPalette::Window, layoutColour(layout.pageColour));
    setPalette(page);
    setAutoFillBackground(true);
    // Both connections run on each tab change: the frames swap first, then the page repaints to
    // move the gap under the new tab.
    connect(m_bar, &QTabBar::currentChanged, this, &TabControl::showFramesOf);
    connect(m_bar, &QTabBar::currentChanged, this, qOverload<>(&QWidget::update));
    // Focus given to the control goes to the strip, which takes strong focus.
    setFocusProxy(m_bar);
}

void TabControl::addFrame(int tab, QWidget *frame)
{
    m_frames.append({tab, frame});
    // A frame starts shown or hidden to match the tab current when it is added.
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

int TabControl::tabOf(const QWidget *widget) const
{
    // Walks up from the widget until it reaches this control, so a widget nested inside a frame
    // still finds its tab. A widget outside this control runs out of parents and gives -1.
    for (const QWidget *w = widget; w && w != this; w = w->parentWidget()) {
        for (const auto &[tab, frame] : m_frames) {
            if (frame == w)
                return tab;
        }
    }
    return -1;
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
    for (const auto &[frameTab, frame] : std::as_const(m_frames))
        frame->setVisible(frameTab == tab);
}

void TabControl::resizeEvent(QResizeEvent *)
{
    // the strip lays its tabs out anew for its width
    m_bar->setGeometry(0, 0, width(), m_bar->stripHeight());
}

void TabControl::paintEvent(QPaintEvent *)
{
    // The page: a border below the strip, open under the chosen tab.
    QPainter painter(this);
    // The page's top line sits on the strip's last pixel row. The -1 on the right and bottom keeps
    // the one-pixel rectangle inside the widget.
    const QRect page = rect().adjusted(0, m_bar->stripHeight() - 1, -1, -1);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(page);
    const QRect chosen = m_bar->tabRect(m_bar->currentIndex());
    if (chosen.isValid()) {
        painter.setPen(palette().color(QPalette::Window));
        // Redrawing the top line in the page colour, one pixel in from each side of the chosen
        // tab, opens the border under it.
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
    // With these constants the text starts at 10 pixels. A frame 200 pixels wide leaves 180 pixels
    // for it, 10 off each side, and never less than zero.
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
    // The caption box shrinks to the text's own width, so the gap cut in the border fits the
    // caption.
    caption.setWidth(std::min(caption.width(), metrics.horizontalAdvance(title())));
    // Filling two pixels beyond the text on each side in the frame's colour cuts the gap into both
    // border lines.
    painter.fillRect(caption.adjusted(-kCaptionPadding, 0, kCaptionPadding, 0),
                     palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    // The clip cuts off any text longer than captionRect.
    painter.setClipRect(caption);
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title());
}

// ---------------------------------------------------------------- PictureBox

PictureBox::PictureBox(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void PictureBox::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

QRect PictureBox::pictureRect() const
{
    return rect().adjusted(2, 2, -2, -2);
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect inner = pictureRect();
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setClipRect(inner);
    // The picture is drawn unscaled from the inner corner and clipped to it. The clip is dropped
    // before the border is drawn over the edges.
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
    // A dotted rectangle inside the border shows keyboard focus, which this box takes only by Tab.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(inner.adjusted(0, 0, -1, -1));
    }
}

} // namespace tarnex
