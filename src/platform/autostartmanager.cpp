#include "platform/autostartmanager.h"

#include <QCoreApplication>

namespace {

QString& keptName()
{
    static QString name;
    return name;
}

} // namespace

void AutoStartManager::initialize()
{
    if (keptName().isEmpty())
        keptName() = QCoreApplication::applicationName();
}

QString AutoStartManager::appName()
{
    return keptName();
}
