#include "app/dar.h"

#include <QGuiApplication>
#include <QScreen>

namespace dar {

// Logical pixels: on a display scaled above 100 % the window still fits it.
double getscreenWidth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size().width() : 0;
}

double getscreenHeight()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size().height() : 0;
}

} // namespace dar
