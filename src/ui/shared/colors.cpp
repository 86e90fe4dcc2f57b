#include "ui/shared/colors.h"

namespace pos {

QColor primarycolor()
{
    return QColor::fromRgba(0xFFBBDEFB);
}

} // namespace pos
