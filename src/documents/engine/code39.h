#pragma once

#include "base/result.h"

#include <QRectF>
#include <QString>

#include <vector>

// Code 39 symbols through zint.
namespace doc::code39 {

// The bars of `data` (Code 39, no check character, no quiet zone) scaled
// to fill a box of `width` x `height` from its top left corner.
Result<std::vector<QRectF>> bars(const QString& data, double width, double height);

} // namespace doc::code39
