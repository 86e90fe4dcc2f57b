/*
 * Returns the path that the build sets in POS_TEST_SOURCE_DIR.
 */
#include "support/testpaths.h"

namespace support {

QString testSourceDir()
{
    return QStringLiteral(POS_TEST_SOURCE_DIR);
}

} // namespace support
