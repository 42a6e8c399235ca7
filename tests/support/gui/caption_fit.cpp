/*
 * Measures whether the captions of labels, check boxes, group boxes, push buttons and tab strips
 * fit the space their style gives them, in the font each control draws with. captionCut picks a
 * check by widget type. Each check returns an empty string when the text fits, or a description of
 * the size needed against the size available when it does not. cutCaptions runs this over every
 * control of a window and sorts the lines so that the output is stable.
 */
#include "forms/form_widgets.h"
#include "support/gui/caption_fit.h"

#include "forms/form_window.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>

namespace tarnex::testing {
namespace {

QString describe(const QString &text, QSize needed, QSize room)
{
    // Gives needed against available as width x height, for example 'Name' needs 40x12 px, has
    // 35x17.
    return QStringLiteral("'%1' needs %2x%3 px, has %4x%5")
        .arg(text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

// One line of text in a room of the given size.
QString oneLine(const QFontMetrics &metrics, const QString &text, QSize room)
{
    // The width is the advance of the whole string on one line and the height is one line height;
    // the text fits only when both are within the room.
    const QSize needed(metrics.horizontalAdvance(text), metrics.height());
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return {};
    return describe(text, needed, room);
}

QString labelCut(const QLabel *label)
{
    const QString text = label->text();
    // A label with no text is never reported as cut.
    if (text.isEmpty())
        return {};
    const QRect room = label->contentsRect();
    const QFontMetrics metrics = label->fontMetrics();
    if (!(label->alignment() & Qt::AlignTop)) {
        // centred or bottom lines: the whole line boxes must fit
        int flags = int(label->alignment());
        if (label->wordWrap())
            flags |= Qt::TextWordWrap;
        // boundingRect wraps at the room's width when the wrap flag is set, so a long text grows
        // in height by whole lines instead of in width.
        const QRect needed = metrics.boundingRect(room, flags, text);
        if (needed.width() <= room.width() && needed.height() <= room.height())
            return {};
        return describe(text, needed.size(), room.size());
    }

    // Lay the text out as the label draws it from its top: wrapped at word
    // boundaries in its width, each line below the one before.
    QTextLayout layout(text, label->font());
    QTextOption option;
    // Without word wrap, lines break only at explicit line breaks, so a long line can exceed the
    // width and be reported as cut.
    option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int widest = 0;
    qreal top = 0;
    qreal lastBaseline = 0;
    QString lastText;
    // Each line gets the room's width. widest keeps the widest natural width rounded up, and top
    // advances by line height plus leading. The last line's baseline and text are kept for the ink
    // check below.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room.width());
        line.setPosition(QPointF(0, top));
        widest = std::max(widest, qCeil(line.naturalTextWidth()));
        lastBaseline = top + line.ascent();
        lastText = text.mid(line.textStart(), line.textLength());
        top += metrics.leading() + line.height();
    }
    layout.endLayout();
    // The lowest ink is where the last line's letters end below its
    // baseline; capitals end on it, descenders reach further.
    const int below = metrics.tightBoundingRect(lastText.trimmed()).bottom() + 1;
    // The height is the last baseline plus the ink below it, not the full line box, so space for
    // descenders the text lacks is not demanded; std::max stops ink that ends above the baseline
    // from reducing the height.
    const QSize needed(widest, qCeil(lastBaseline) + std::max(0, below));
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return {};
    return describe(text, needed, room.size());
}

QString checkBoxCut(const QCheckBox *check)
{
    QStyleOptionButton option;
    option.initFrom(check);
    option.text = check->text();
    // The checked state is set so the style measures the indicator as it is currently drawn.
    option.state |= check->isChecked() ? QStyle::State_On : QStyle::State_Off;
    const QStyle *style = check->style();
    const QRect indicator = style->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check);
    // An indicator not wholly inside the widget is reported first, before the text is measured.
    if (!check->rect().contains(indicator)) {
        return QStringLiteral("indicator %1x%2 at %3,%4 sticks out of %5x%6")
            .arg(indicator.width())
            .arg(indicator.height())
            .arg(indicator.x())
            .arg(indicator.y())
            .arg(check->width())
            .arg(check->height());
    }
    // The text area is clipped to the widget, so space the style places outside it does not count
    // as room.
    const QRect text = style->subElementRect(QStyle::SE_CheckBoxContents, &option, check)
                           .intersected(check->rect());
    return oneLine(check->fontMetrics(), check->text(), text.size());
}

QString frameCut(const QGroupBox *frame)
{
    QRect room;
    // A FrameBox reports its own caption rectangle; other group boxes ask the style for the label
    // sub-control.
    if (auto *box = qobject_cast<const FrameBox *>(frame)) {
        room = box->captionRect();
    } else {
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        room = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                              QStyle::SC_GroupBoxLabel, frame);
    }
    return oneLine(frame->fontMetrics(), frame->title(), room.size());
}

QString buttonCut(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    // The auto-default feature is passed on so the contents rectangle is measured as the style
    // lays out such a button.
    if (button->autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    return oneLine(button->fontMetrics(), button->text(), room.size());
}

QString tabsCut(const QTabBar *bar)
{
    // The style's horizontal tab padding is taken off each tab's width before the caption is
    // measured.
    const int padding = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
    QStringList cut;
    for (int i = 0; i < bar->count(); ++i) {
        const QRect tab = bar->tabRect(i);
        // A tab's icon stands before its caption, with a little room between.
        const int icon = bar->tabIcon(i).isNull() ? 0 : bar->iconSize().width() + 4;
        const QString problem = oneLine(bar->fontMetrics(), bar->tabText(i),
                                        QSize(tab.width() - padding - icon, tab.height()));
        if (!problem.isEmpty())
            cut << QStringLiteral("tab %1 %2").arg(i).arg(problem);
    }
    return cut.join(u"; ");
}

} // namespace

QString captionCut(const QWidget *control)
{
    // TabControl is tested before QTabBar, so a tab control is measured through its own tab bar;
    // widgets of any other kind give an empty string and are never reported.
    if (auto *tabs = qobject_cast<const TabControl *>(control))
        return tabsCut(tabs->tabBar());
    if (auto *bar = qobject_cast<const QTabBar *>(control))
        return tabsCut(bar);
    if (auto *label = qobject_cast<const QLabel *>(control))
        return labelCut(label);
    if (auto *check = qobject_cast<const QCheckBox *>(control))
        return checkBoxCut(check);
    if (auto *frame = qobject_cast<const QGroupBox *>(control))
        return frameCut(frame);
    if (auto *button = qobject_cast<const QPushButton *>(control))
        return buttonCut(button);
    return {};
}

QStringList cutCaptions(const FormWindow &window)
{
    QStringList cut;
    for (auto it = window.controls().cbegin(); it != window.controls().cend(); ++it) {
        const QString problem = captionCut(it.value());
        if (!problem.isEmpty())
            cut << it.key() + QStringLiteral(": ") + problem;
    }
    // Sorting makes the list independent of the order in which controls() yields the controls.
    cut.sort();
    return cut;
}

} // namespace tarnex::testing
