#include "platform/getversion.h"

#include <QCoreApplication>

namespace getversion {

QString getAppVersion()
{
    // The program entry sets it from the build's project version.
    return QCoreApplication::applicationVersion();
}

} // namespace getversion
