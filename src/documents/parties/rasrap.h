#pragma once

#include "base/result.h"
#include "data/row.h"

#include <QString>

namespace rasrap {

// "33.pdf": supplier opening balances, rows of `resc_num`, `resc_name`,
// `rasrec`, the twin of Grap1::generateArabicPdf3 without the logo.
Result<QString> generateArabicPdf33(const Rows& rows, const QString& date, const QString& time);

} // namespace rasrap
