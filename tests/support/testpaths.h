#pragma once

#include <QString>

namespace support {

// The repository's tests/ folder, for fixtures kept beside the tests. It is
// compiled into one file only, so that the other test files do not carry
// the checkout's path and a checkout in another folder reuses their cache.
QString testSourceDir();

} // namespace support
