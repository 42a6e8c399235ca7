#include "forms/readable_tool_tips.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPointer>
#include <QStringList>
#include <QTabBar>
#include <QTextDocument>
#include <QToolTip>

namespace tarnex {
namespace {

constexpr int kCharactersPerLine = 60;

// Breaks one line of text, which holds no line break, into lines of `width`.
QStringList wrappedLine(const QString &line, const QFontMetrics &metrics, int width)
{
    QStringList lines;
    QString current;
    const auto fits = [&](const QString &text) { return metrics.horizontalAdvance(text) <= width; };
    for (const QString &word : line.split(QLatin1Char(' '))) {
        const QString joined = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        if (fits(joined)) {
            current = joined;
            continue;
        }
        if (!current.isEmpty())
            lines.append(current);
        current = word;
        // A word wider than a line is cut where the line is full.
        while (!fits(current)) {
            qsizetype end = 1;
            while (end < current.size() && fits(current.left(end + 1)))
                ++end;
            lines.append(current.left(end));
            current = current.mid(end);
        }
    }
    lines.append(current);
    return lines;
}

// The tooltip a widget shows at `position`: a tab's own on a tab bar.
QString toolTipAt(const QWidget &widget, const QPoint &position)
{
    if (auto *tabs = qobject_cast<const QTabBar *>(&widget)) {
        const int tab = tabs->tabAt(position);
        if (tab >= 0)
            return tabs->tabToolTip(tab);
    }
    return widget.toolTip();
}

// Takes over the showing of plain-text tooltips, each wrapped.
class ToolTipWrapper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        auto *help = static_cast<QHelpEvent *>(event);
        const QString tip = toolTipAt(*widget, help->pos());
        if (tip.isEmpty() || Qt::mightBeRichText(tip))
            return false; // Qt's own handling: passed on, or shown as it is
        const QString shown = wrappedToolTip(tip, QFontMetrics(QToolTip::font()), readableToolTipWidth());
        QToolTip::showText(help->globalPos(), shown, widget, {}, widget->toolTipDuration());
        event->accept();
        return true;
    }
};

} // namespace

int readableToolTipWidth()
{
    return QFontMetrics(QToolTip::font()).averageCharWidth() * kCharactersPerLine;
}

QString wrappedToolTip(const QString &text, const QFontMetrics &metrics, int width)
{
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n')))
        lines += wrappedLine(line, metrics, width);
    return lines.join(QLatin1Char('\n'));
}

void showReadableToolTips()
{
    static QPointer<ToolTipWrapper> wrapper;
    if (wrapper || !qApp)
        return;
    wrapper = new ToolTipWrapper(qApp);
    qApp->installEventFilter(wrapper);
}

} // namespace tarnex
