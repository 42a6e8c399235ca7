#include "gui/assets.h"

#include <QPainter>
#include <QPainterPath>

// The pictures live in resources compiled into the gui library. A static
// library's resource object is only linked when something refers to it, so
// this file registers them itself: any program that uses the windows links
// this file, and with it the pictures.
static int registerAssets()
{
    Q_INIT_RESOURCE(assets);
    return 0;
}

namespace tarnex {
namespace {

[[maybe_unused]] const int assetsRegistered = registerAssets();

} // namespace

QPixmap bannerPicture()
{
    return QPixmap(QStringLiteral(":/banner.bmp"));
}

QString bannerDescription()
{
    return QStringLiteral("The game's title, CALL OF DUTY 2, in olive capitals with a large red 2, "
                          "between two red stars on double lines");
}

QIcon applicationIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/app/%1.png").arg(size), QSize(size, size));
    return icon;
}

QIcon drawnIcon(const std::function<void(QPainter &painter)> &draw)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    return QIcon(pixmap);
}

QIcon warningIcon()
{
    return drawnIcon([](QPainter &painter) {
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
    });
}

} // namespace tarnex
