#include "ui/shell/mainwindow.h"
#include "ui/shell/myapp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    MainWindow window;
    QObject::connect(&window.root(), &MyApp::exitRequested, &app, [] { QCoreApplication::exit(0); });
    window.show();
    return app.exec();
}
