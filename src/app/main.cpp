/*
 * Sets up the process and the application object, passes the arguments after the program name to
 * the start, and runs the event loop while a window exists.
 */
#include "app/startup.h"
#include "base/heapsettings.h"
#include "ui/shell/mainwindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    heapsettings::keepFreedMemory();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("belvoqpos_sec"));
    QCoreApplication::setApplicationVersion(QStringLiteral(POS_VERSION));

    startup::Started started = startup::start(QCoreApplication::arguments().mid(1));
    if (!started.window)
        return started.exitCode;
    return app.exec();
}
