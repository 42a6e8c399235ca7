#include "forms/form_style.h"

#include "forms/twips.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>

#include <algorithm>

namespace tarnex {
namespace {

// The toolkit's style with the indicator size of the layouts' check boxes.
class FormStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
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

} // namespace

QColor layoutColour(int value)
{
    return QColor((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

QColor controlColour()
{
    return QApplication::palette().color(QPalette::Button);
}

QFont layoutFont(const FontChoice &layout)
{
    QFont font;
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
        font.setPixelSize(std::max(1, fontPixels(layout.points) - 1));
    }
    font.setBold(layout.bold);
    font.setUnderline(layout.underline);
    return font;
}

QFont defaultFormFont()
{
    static const FontChoice kDefault{u"MS Sans Serif", 8.25};
    return layoutFont(kDefault);
}

QStyle *formStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        QStyle *base = QStyleFactory::create(QApplication::style()->name());
        style = new FormStyle(base); // takes the base style
        style->setParent(qApp);
    }
    return style;
}

} // namespace tarnex
