#include "data/sqldb.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("belvoqpos_sec"));
    label.show();
    return app.exec();
}
