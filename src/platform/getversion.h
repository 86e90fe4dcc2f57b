#pragma once

#include <QString>

namespace getversion {

// The installed version of the program, from its package information.
QString getAppVersion();

} // namespace getversion
