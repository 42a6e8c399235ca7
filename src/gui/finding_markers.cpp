#include "gui/finding_markers.h"

#include "core/setting_findings.h"
#include "forms/form_widgets.h"
#include "gui/config_window.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QTabBar>

namespace tarnex {
namespace {

// A warning sign: a yellow triangle with a black exclamation mark.
QIcon warningIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(16, 2);
    triangle.lineTo(30, 28);
    triangle.lineTo(2, 28);
    triangle.closeSubpath();
    painter.setPen(QPen(QColor(120, 90, 0), 2));
    painter.setBrush(QColor(250, 200, 20));
    painter.drawPath(triangle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(QRectF(14.5, 10, 3, 11), 1.5, 1.5);
    painter.drawEllipse(QPointF(16, 24.5), 1.8, 1.8);
    return QIcon(pixmap);
}

} // namespace

FindingMarkers::FindingMarkers(ConfigWindow &window) : QObject(&window), m_window(window)
{
    const QIcon icon = warningIcon();
    for (const Binding &binding : window.title().bindings) {
        if (binding.kind != SettingKind::Text)
            continue;
        auto *box = window.control<QLineEdit>(binding.control);
        if (!box)
            continue;
        QAction *marker = box->addAction(icon, QLineEdit::TrailingPosition);
        marker->setObjectName(binding.control + QStringLiteral("Warning"));
        marker->setVisible(false);
        m_markers.insert(binding.control, marker);
        connect(box, &QLineEdit::textChanged, this, &FindingMarkers::refresh);
    }
    if (auto *tabs = window.findChild<TabControl *>())
        tabs->tabBar()->setIconSize(QSize(12, 12));
}

void FindingMarkers::refresh()
{
    QHash<QString, QString> messages; // by control: one line per finding
    for (const SettingFinding &found : settingFindings(m_window.title(), m_window)) {
        const QLabel *label = m_window.captionLabelOf(found.control);
        const QString message = findingMessage(label ? label->text() : found.variable,
                                               found.variable, found.value, found.finding);
        QString &lines = messages[found.control];
        lines += (lines.isEmpty() ? QString() : QStringLiteral("\n")) + message;
    }
    for (auto marker = m_markers.cbegin(); marker != m_markers.cend(); ++marker) {
        const QString message = messages.value(marker.key());
        marker.value()->setToolTip(message);
        marker.value()->setVisible(!message.isEmpty());
    }
    markTabs(messages);
}

void FindingMarkers::markTabs(const QHash<QString, QString> &messages)
{
    auto *tabs = m_window.findChild<TabControl *>();
    if (!tabs)
        return;
    QSet<int> marked;
    for (auto message = messages.cbegin(); message != messages.cend(); ++message)
        marked.insert(tabs->tabOf(m_window.control(message.key())));
    static const QIcon icon = warningIcon();
    for (int tab = 0; tab < tabs->tabBar()->count(); ++tab) {
        const bool warn = marked.contains(tab);
        tabs->tabBar()->setTabIcon(tab, warn ? icon : QIcon());
        tabs->tabBar()->setTabToolTip(tab, warn ? QStringLiteral("A value on this page will be read "
                                                                  "differently by the server: see "
                                                                  "the marked box")
                                                : QString());
    }
}

} // namespace tarnex
