/*
 * Draws the eye icon and gives a line edit a checkable trailing eye action that switches it
 * between masked and shown. namePasswordBox keeps the accessible name in step by finding that
 * action through its object name, the box's name plus "Reveal". maskWithReveal therefore has to
 * run after the box has its name and before namePasswordBox; otherwise no action is found and the
 * name follows no toggle.
 */
#include "gui/password_box.h"

#include "gui/assets.h"

#include <QAction>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace tarnex {
namespace {

QAction *revealOf(const QLineEdit *box)
{
    // Finds the action maskWithReveal named after the box; null when there is none.
    return box->findChild<QAction *>(box->objectName() + QStringLiteral("Reveal"));
}

} // namespace

QIcon eyeIcon(bool struck)
{
    return drawnIcon([struck](QPainter &painter) {
        painter.setPen(QPen(QColor(60, 60, 60), 2.5));
        QPainterPath eye;
        eye.moveTo(3, 16);
        eye.quadTo(16, 3, 29, 16);
        eye.quadTo(16, 29, 3, 16);
        painter.drawPath(eye);
        painter.setBrush(QColor(60, 60, 60));
        painter.drawEllipse(QPointF(16, 16), 4.5, 4.5);
        // The red stroke is drawn when struck is true; maskWithReveal passes the shown state, so a
        // shown password gets the struck eye.
        if (struck) {
            painter.setPen(QPen(QColor(180, 30, 30), 3));
            painter.drawLine(6, 27, 26, 5);
        }
    });
}

QAction *maskWithReveal(QLineEdit *box)
{
    box->setEchoMode(QLineEdit::Password);
    QAction *reveal = box->addAction(eyeIcon(false), QLineEdit::TrailingPosition);
    reveal->setCheckable(true);
    reveal->setObjectName(box->objectName() + QStringLiteral("Reveal"));
    // The tooltip for the eye; the text is what a screen reader says.
    const auto follow = [box, reveal](bool shown) {
        box->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
        reveal->setIcon(eyeIcon(shown));
        reveal->setToolTip(shown ? QStringLiteral("Hide the password") : QStringLiteral("Show the password"));
        reveal->setText(shown ? QStringLiteral("Hide password") : QStringLiteral("Show password"));
    };
    follow(false);
    QObject::connect(reveal, &QAction::toggled, box, follow);
    return reveal;
}

void namePasswordBox(QLineEdit *box, const QString &caption)
{
    const auto follow = [box, caption] {
        const bool shown = box->echoMode() == QLineEdit::Normal;
        box->setAccessibleName(caption + (shown ? QStringLiteral(" (shown)") : QStringLiteral(" (masked)")));
    };
    follow();
    if (QAction *reveal = revealOf(box))
        QObject::connect(reveal, &QAction::toggled, box, follow);
}

} // namespace tarnex
