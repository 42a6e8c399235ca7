/*
 * Builds a window from a WindowLayout. Each ControlRow becomes a widget that is named, coloured,
 * given a font and placed in pixels, then kept in m_controls under its name. The tab order follows
 * the rows' tab indexes. Rows are made in table order, so a container's row must come before the
 * rows it holds. On the first show the window moves its controls into a scroll area if its client
 * size does not fit the available area, then centres itself if the layout asks, then sets the
 * first focus. Tests can replace the available area through a static hook.
 */
#include "forms/form_window.h"

#include "core/table_text.h"
#include "forms/form_style.h"
#include "forms/form_widgets.h"
#include "forms/readable_tool_tips.h"
#include "forms/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace tarnex {
namespace {

// Every alignment is top-aligned, so a word-wrapped caption starts at its box's top edge.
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

// Only these kinds may take the keyboard focus or join the tab order; labels, frames and lines
// never do.
bool takesFocus(ControlKind kind)
{
    switch (kind) {
    case ControlKind::TextBox:
    case ControlKind::CheckBox:
    case ControlKind::ComboBox:
    case ControlKind::Button:
    case ControlKind::Picture:
    case ControlKind::TabControl:
        return true;
    default:
        return false;
    }
}

// What one kind of control is made of: its widget, and the palette role that
// takes its background colour.
struct Made {
    QWidget *widget;
    bool controlBackground = false; // filled with the control colour
};

// Plain text, so captions that contain markup characters show as written. The control colour fills
// the label's background.
Made makeLabel(const ControlRow &row, QWidget *container)
{
    auto *label = new QLabel(tableText(row.caption), container);
    label->setWordWrap(true);
    label->setAlignment(alignmentOf(row.align));
    label->setTextFormat(Qt::PlainText);
    label->setAutoFillBackground(true);
    return {label, true};
}

Made makeTextBox(const ControlRow &row, QWidget *container)
{
    // A flat row gets the painted single border in place of the standard frame.
    QLineEdit *edit = row.flat ? new FlatLineEdit(container) : new QLineEdit(container);
    if (row.flat)
        edit->setFrame(false);
    return {edit};
}

Made makeCheckBox(const ControlRow &row, QWidget *container)
{
    auto *check = new QCheckBox(tableText(row.caption), container);
    check->setStyle(formStyle());
    check->setAutoFillBackground(true);
    return {check, true};
}

Made makeComboBox(const ControlRow &, QWidget *container)
{
    auto *combo = new QComboBox(container);
    // Editable with NoInsert: the user may type a value, but the typed text is not added to the
    // list.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return {combo};
}

Made makeFrame(const ControlRow &row, QWidget *container)
{
    auto *frame = new FrameBox(tableText(row.caption), container);
    frame->setAutoFillBackground(true);
    return {frame, true};
}

Made makeButton(const ControlRow &row, QWidget *container)
{
    auto *button = new QPushButton(tableText(row.caption), container);
    // Neither auto-default nor default, so pressing Enter in a text box does not click this
    // button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return {button};
}

Made make(const ControlRow &row, const WindowLayout &layout, QWidget *container)
{
    switch (row.kind) {
    case ControlKind::Label:
        return makeLabel(row, container);
    case ControlKind::TextBox:
        return makeTextBox(row, container);
    case ControlKind::CheckBox:
        return makeCheckBox(row, container);
    case ControlKind::ComboBox:
        return makeComboBox(row, container);
    case ControlKind::Frame:
        return makeFrame(row, container);
    case ControlKind::Button:
        return makeButton(row, container);
    case ControlKind::Picture:
        return {new PictureBox(container)};
    case ControlKind::Line:
        return {new LineWidget(container)};
    case ControlKind::TabControl:
        // A TabControl row needs the layout's TabLayout; a null one fails this assert in debug
        // builds.
        Q_ASSERT(layout.tabs);
        return {new TabControl(*layout.tabs, container)};
    }
    Q_UNREACHABLE();
}

// Every control starts from the application's palette, so a frame's caption
// colour or a page's white does not spread to what it holds.
QPalette paletteOf(const ControlRow &row, bool controlBackground)
{
    QPalette palette = QApplication::palette();
    // Marking every role as set stops the widget from inheriting its parent's colours. This keeps
    // a frame's caption colour off its children.
    palette.setResolveMask(~QPalette::ResolveMask(0));
    if (controlBackground)
        palette.setColor(QPalette::Window, controlColour());
    // Only a text box uses background, as the colour of its editing field.
    if (row.kind == ControlKind::TextBox && row.background != kNoColour)
        palette.setColor(QPalette::Base, layoutColour(row.background));
    if (row.foreground != kNoColour) {
        // The foreground goes to the label, button and edit text roles, so one value colours any
        // kind of control.
        palette.setColor(QPalette::WindowText, layoutColour(row.foreground));
        palette.setColor(QPalette::ButtonText, layoutColour(row.foreground));
        palette.setColor(QPalette::Text, layoutColour(row.foreground));
    }
    return palette;
}

// Where a row puts its control, in pixels of its container; a line's row
// holds its two end points.
QRect geometryOf(const ControlRow &row)
{
    if (row.kind == ControlKind::Line) {
        // Example: ends at (40, 10) and (5, 10) pixels give a rect at x 5, y 10, 36 wide and 1
        // high. The +1 keeps a horizontal or vertical line one pixel thick.
        const int x1 = px(row.left), y1 = px(row.top), x2 = px(row.width), y2 = px(row.height);
        return QRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1,
                     std::abs(y2 - y1) + 1);
    }
    return pxRect(row.left, row.top, row.width, row.height);
}

// A function-local static, empty unless a test sets it. availableArea asks it first.
FormWindow::AvailableArea &availableAreaForTests()
{
    static FormWindow::AvailableArea area;
    return area;
}

} // namespace

void FormWindow::setAvailableAreaForTests(AvailableArea area)
{
    availableAreaForTests() = std::move(area);
}

FormWindow::FormWindow(const WindowLayout &layout, QWidget *parent) : QWidget(parent), m_layout(layout)
{
    showReadableToolTips();
    setObjectName(tableText(layout.name));
    setWindowTitle(tableText(layout.caption));
    setFont(defaultFormFont());
    const QSize client(px(layout.clientWidth), px(layout.clientHeight));
    // A fixed window keeps only the title, system menu and close button, and its size is locked.
    // Otherwise the client size is only a starting size.
    if (layout.fixedSize) {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                       | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        setFixedSize(client);
    } else {
        setWindowFlags(Qt::Window);
        resize(client);
    }
    QPalette background = palette();
    // kNoColour falls back to the control colour.
    background.setColor(QPalette::Window, layout.background == kNoColour
                                              ? controlColour()
                                              : layoutColour(layout.background));
    setPalette(background);
    setAutoFillBackground(true);
    if (layout.iconResource)
        setWindowIcon(QIcon(tableText(layout.iconResource)));

    // Rows are made in table order, each finding its container already in m_controls.
    for (const ControlRow &row : layout.controls)
        m_controls.insert(tableText(row.name), create(row, layout));
    // The tab order is set once every control exists.
    applyTabOrder(layout);
}

QWidget *FormWindow::create(const ControlRow &row, const WindowLayout &layout)
{
    // value() gives null for an unknown container name, which the assert below catches.
    QWidget *container = row.container ? m_controls.value(tableText(row.container)) : this;
    Q_ASSERT_X(container, "FormWindow", "a container must come before its controls");

    const Made made = make(row, layout, container);
    QWidget *widget = made.widget;
    widget->setObjectName(tableText(row.name));
    // A TabControl keeps the palette it set for its page colour.
    if (row.kind != ControlKind::TabControl)
        widget->setPalette(paletteOf(row, made.controlBackground));
    widget->setFont(row.font ? layoutFont(*row.font) : font());
    widget->setGeometry(geometryOf(row));
    // Kinds outside takesFocus cannot be focused by click or by Tab.
    if (!takesFocus(row.kind))
        widget->setFocusPolicy(Qt::NoFocus);
    // Only a row inside a TabControl with a tab number is added as a frame of that tab. That also
    // hides it unless that tab is current.
    if (auto *tabControl = qobject_cast<TabControl *>(container); tabControl && row.tab >= 0)
        tabControl->addFrame(row.tab, widget);
    if (!row.visible)
        widget->setVisible(false);
    return widget;
}

void FormWindow::applyTabOrder(const WindowLayout &layout)
{
    QList<QPair<int, QWidget *>> order;
    for (const ControlRow &row : layout.controls) {
        // A row needs both a tab index and a focusable kind to join the chain.
        if (row.tabIndex != kNoTabIndex && takesFocus(row.kind))
            order.append({row.tabIndex, m_controls.value(tableText(row.name))});
    }
    // Rows that share a tab index take their turns in the order of the table.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    // Each step links one control to the next; a tab control takes part through its strip.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(focusTarget(order[i - 1].second), focusTarget(order[i].second));
}

// The caption is a label in the same container whose vertical middle lies within the box's height
// and which starts left of the box. Among those, the one reaching furthest right wins. For a box
// at x 120 and y 40 to 60, a label spanning x 10 to 110 centred on y 50 beats one spanning x 10 to
// 60.
QLabel *FormWindow::captionLabelOf(const QString &name) const
{
    const QWidget *box = control(name);
    if (!box)
        return nullptr;
    const QRect place = box->geometry();
    QLabel *nearest = nullptr;
    for (QWidget *widget : m_controls) {
        auto *label = qobject_cast<QLabel *>(widget);
        if (!label || label->parentWidget() != box->parentWidget())
            continue;
        const QRect caption = label->geometry();
        const int middle = caption.center().y();
        if (middle < place.top() || middle > place.bottom() || caption.left() >= place.left())
            continue;
        if (!nearest || caption.right() > nearest->geometry().right())
            nearest = label;
    }
    return nearest;
}

QString FormWindow::captionOf(const QString &control, const QString &fallback) const
{
    const QLabel *label = captionLabelOf(control);
    // With no such label, the caller's fallback is returned.
    return label ? label->text() : fallback;
}

QRect FormWindow::availableArea() const
{
    // A test hook, when set, decides the area.
    if (availableAreaForTests())
        return availableAreaForTests()(*this);
    // Without a screen of its own the primary screen is used; with none at all, the area is empty.
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void FormWindow::centreOnScreen()
{
    const QRect area = availableArea();
    // An empty area means no screen is known, so the window stays where it is.
    if (area.isEmpty())
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    move(frame.topLeft());
}

void FormWindow::fitIntoAvailableArea()
{
    const QRect area = availableArea();
    if (area.isEmpty())
        return;
    // The frame around the client area; before the window manager has framed
    // the window, a title bar as the style draws one.
    QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isEmpty())
        frame = QSize(0, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
    const QSize room = area.size() - frame;
    const QSize client(px(m_layout.clientWidth), px(m_layout.clientHeight));
    // A client that fits is left alone, with no scroll area.
    if (client.width() <= room.width() && client.height() <= room.height())
        return;

    // The controls move, in their stacking order, onto a page of the window's
    // size inside the scroll area; each keeps its place on the page and its
    // turn in the Tab key's round.
    const QObjectList children = this->children();
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("FormScrollArea"));
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("FormPage"));
    page->setFixedSize(client);
    m_scrollArea->setWidget(page);
    for (QObject *child : children) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isWindow())
            continue;
        // Reparenting hides a widget. So each one records whether it was hidden and is shown again
        // only if it was not.
        const bool hidden = widget->isHidden();
        const QRect place = widget->geometry();
        widget->setParent(page);
        widget->setGeometry(place);
        widget->setVisible(!hidden);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scrollArea);

    // Room for the scroll bar of each side that scrolls.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scrollArea);
    // One scroll bar can force the other. Example: room 600 by 400, client 700 by 390, bar 16. The
    // client is too wide, so a horizontal bar is needed, and 390 + 16 > 400, so the window scrolls
    // down too. The shown size is min(716, 600) by min(406, 400), which is 600 by 400.
    const bool scrollsDown = client.height() > room.height()
                             || (client.width() > room.width() && client.height() + bar > room.height());
    const bool scrollsAcross = client.width() > room.width() || (scrollsDown && client.width() + bar > room.width());
    const QSize shown(std::min(client.width() + (scrollsDown ? bar : 0), room.width()),
                      std::min(client.height() + (scrollsAcross ? bar : 0), room.height()));
    if (m_layout.fixedSize)
        setFixedSize(shown);
    else
        resize(shown);
    // The scroll area is created after the window's other children and is shown explicitly.
    m_scrollArea->show();
}

void FormWindow::showEvent(QShowEvent *event)
{
    // Runs once. Fitting comes before centring so the window centres at its fitted size. The first
    // focus comes last, after any controls have moved onto the scroll page.
    if (!m_shownOnce) {
        m_shownOnce = true;
        fitIntoAvailableArea();
        if (m_layout.centred)
            centreOnScreen();
        if (m_layout.firstFocus) {
            if (QWidget *first = control(tableText(m_layout.firstFocus)))
                focusTarget(first)->setFocus(Qt::OtherFocusReason);
        }
    }
    QWidget::showEvent(event);
}

} // namespace tarnex
