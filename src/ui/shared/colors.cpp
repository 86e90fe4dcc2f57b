/*
 * Supplies the shared light blue and a bar widget filled with it.
 */
#include "ui/shared/colors.h"

#include <QWidget>

namespace pos {

QColor primarycolor()
{
    return QColor::fromRgba(0xFFBBDEFB);
}

QWidget* primaryBar(QWidget* parent)
{
    auto* bar = new QWidget(parent);
    // Without this a plain child widget does not paint its palette's background.
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, primarycolor());
    bar->setPalette(pal);
    return bar;
}

} // namespace pos
