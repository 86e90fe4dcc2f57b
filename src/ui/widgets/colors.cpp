/*
 * Supplies one shared light blue and paints it as a widget's ground through the palette.
 */
#include "ui/widgets/colors.h"

#include <QWidget>

namespace pos {

QColor primarycolor()
{
    return QColor::fromRgba(0xFFBBDEFB);
}

QWidget* primaryBar(QWidget* parent)
{
    auto* bar = new QWidget(parent);
    fillPrimary(bar);
    return bar;
}

void fillPrimary(QWidget* widget)
{
    // Without this, a plain child widget does not paint its Window colour.
    widget->setAutoFillBackground(true);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, primarycolor());
    widget->setPalette(pal);
}

} // namespace pos
