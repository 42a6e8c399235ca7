#include "form_window.h"

#include "twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>

#include <algorithm>

namespace tarnex {
namespace {

QString str(const char16_t *text)
{
    return text ? QString::fromUtf16(text) : QString();
}

QColor colour(int value)
{
    return QColor((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

// The default control colour of frames, labels and check boxes.
QColor controlColour()
{
    return QApplication::palette().color(QPalette::Button);
}

Qt::Alignment alignmentOf(Align align)
{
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
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::WindowText));
    }
};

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

QFont layoutFont(const FontSpec &spec)
{
    QFont font;
    const QString face = str(spec.face);
    if (face == u"Arial")
        font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    else
        font.setFamilies({QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                          QStringLiteral("Arial")});
    font.setPixelSize(fontPixels(spec.points));
    font.setBold(spec.bold);
    font.setUnderline(spec.underline);
    return font;
}

QFont defaultFormFont()
{
    static const FontSpec kDefault{u"MS Sans Serif", 8.25};
    return layoutFont(kDefault);
}

// ---------------------------------------------------------------- TabControl

TabControl::TabControl(const TabSpec &spec, QWidget *parent)
    : QWidget(parent), m_bar(new QTabBar(this)), m_stripHeight(px(spec.stripHeight))
{
    m_bar->setDrawBase(false);
    m_bar->setExpanding(true);
    m_bar->setFocusPolicy(Qt::StrongFocus);
    if (spec.captionFont)
        m_bar->setFont(layoutFont(*spec.captionFont));
    for (const char16_t *caption : spec.captions)
        m_bar->addTab(str(caption));
    QPalette page = palette();
    page.setColor(QPalette::Window, colour(spec.pageColour));
    setPalette(page);
    setAutoFillBackground(true);
    connect(m_bar, &QTabBar::currentChanged, this, &TabControl::showFramesOf);
    setFocusProxy(m_bar);
}

void TabControl::addFrame(int tab, QWidget *frame)
{
    m_frames.append({tab, frame});
    frame->setVisible(tab == currentTab());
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
    // The tabs share the strip's width equally.
    m_bar->setGeometry(0, 0, width(), m_stripHeight);
    const int count = m_bar->count();
    if (count > 0) {
        m_bar->setStyleSheet(QStringLiteral("QTabBar::tab { width: %1px; height: %2px; }")
                                 .arg(width() / count - 1)
                                 .arg(m_stripHeight - 4));
    }
}

void TabControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect page = rect().adjusted(0, m_stripHeight - 1, -1, -1);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(page);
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

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect inner = rect().adjusted(2, 2, -2, -2);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setClipRect(inner);
    painter.drawPixmap(inner.topLeft(), m_picture);
    painter.setClipping(false);
    // a sunken border, two pixels wide
    const QColor dark = palette().color(QPalette::Dark);
    const QColor shadow = palette().color(QPalette::Shadow);
    const QColor light = palette().color(QPalette::Light);
    const QColor midlight = palette().color(QPalette::Midlight);
    const QRect r = rect().adjusted(0, 0, -1, -1);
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
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(inner.adjusted(0, 0, -1, -1));
    }
}

// ---------------------------------------------------------------- FormWindow

FormWindow::FormWindow(const WindowSpec &spec, QWidget *parent) : QWidget(parent), m_spec(spec)
{
    setObjectName(str(spec.name));
    setWindowTitle(str(spec.caption));
    setFont(defaultFormFont());
    const QSize client(px(spec.clientWidth), px(spec.clientHeight));
    if (spec.fixedSize) {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                       | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        setFixedSize(client);
    } else {
        setWindowFlags(Qt::Window);
        resize(client);
    }
    QPalette background = palette();
    background.setColor(QPalette::Window,
                        spec.background == kNoColour ? controlColour() : colour(spec.background));
    setPalette(background);
    setAutoFillBackground(true);
    if (spec.iconResource)
        setWindowIcon(QIcon(str(spec.iconResource)));

    for (const ControlRow &row : spec.controls)
        m_controls.insert(str(row.name), create(row, spec));
    applyTabOrder(spec);
}

QWidget *FormWindow::create(const ControlRow &row, const WindowSpec &spec)
{
    QWidget *container = row.container ? m_controls.value(str(row.container)) : this;
    Q_ASSERT_X(container, "FormWindow", "a container must come before its controls");
    auto *tabControl = qobject_cast<TabControl *>(container);

    QWidget *widget = nullptr;
    const QString caption = str(row.caption);
    // Every control starts from the application's palette, so a frame's
    // caption colour or a page's white does not spread to what it holds.
    QPalette palette = QApplication::palette();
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
        auto *edit = new QLineEdit(container);
        if (row.background != kNoColour)
            palette.setColor(QPalette::Base, colour(row.background));
        widget = edit;
        break;
    }
    case Kind::CheckBox: {
        auto *check = new QCheckBox(caption, container);
        check->setAutoFillBackground(true);
        palette.setColor(QPalette::Window, controlColour());
        widget = check;
        break;
    }
    case Kind::ComboBox: {
        auto *combo = new QComboBox(container);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        widget = combo;
        break;
    }
    case Kind::Frame: {
        auto *frame = new QGroupBox(caption, container);
        frame->setAutoFillBackground(true);
        palette.setColor(QPalette::Window, controlColour());
        widget = frame;
        break;
    }
    case Kind::Button: {
        auto *button = new QPushButton(caption, container);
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
        Q_ASSERT(spec.tabs);
        widget = new TabControl(*spec.tabs, container);
        break;
    }

    widget->setObjectName(str(row.name));
    if (row.foreground != kNoColour) {
        palette.setColor(QPalette::WindowText, colour(row.foreground));
        palette.setColor(QPalette::ButtonText, colour(row.foreground));
        palette.setColor(QPalette::Text, colour(row.foreground));
    }
    if (row.kind != Kind::TabControl)
        widget->setPalette(palette);
    widget->setFont(row.font ? layoutFont(*row.font) : font());

    if (row.kind == Kind::Line) {
        const int x1 = px(row.left), y1 = px(row.top), x2 = px(row.width), y2 = px(row.height);
        widget->setGeometry(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1,
                            std::abs(y2 - y1) + 1);
    } else {
        widget->setGeometry(pxRect(row.left, row.top, row.width, row.height));
    }
    if (!takesFocus(row.kind))
        widget->setFocusPolicy(Qt::NoFocus);
    if (tabControl && row.tab >= 0)
        tabControl->addFrame(row.tab, widget);
    if (!row.visible)
        widget->setVisible(false);
    return widget;
}

void FormWindow::applyTabOrder(const WindowSpec &spec)
{
    QList<QPair<int, QWidget *>> order;
    for (const ControlRow &row : spec.controls) {
        if (row.tabIndex != kNoTabIndex && takesFocus(row.kind))
            order.append({row.tabIndex, m_controls.value(str(row.name))});
    }
    std::sort(order.begin(), order.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    for (qsizetype i = 1; i < order.size(); ++i) {
        QWidget *previous = order[i - 1].second;
        if (auto *tabs = qobject_cast<TabControl *>(previous))
            previous = tabs->tabBar();
        QWidget *next = order[i].second;
        if (auto *tabs = qobject_cast<TabControl *>(next))
            next = tabs->tabBar();
        QWidget::setTabOrder(previous, next);
    }
}

void FormWindow::centreOnScreen()
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void FormWindow::showEvent(QShowEvent *event)
{
    if (!m_shownOnce) {
        m_shownOnce = true;
        if (m_spec.centred)
            centreOnScreen();
        if (m_spec.firstFocus) {
            if (QWidget *first = control(str(m_spec.firstFocus))) {
                if (auto *tabs = qobject_cast<TabControl *>(first))
                    first = tabs->tabBar();
                first->setFocus(Qt::OtherFocusReason);
            }
        }
    }
    QWidget::showEvent(event);
}

} // namespace tarnex
