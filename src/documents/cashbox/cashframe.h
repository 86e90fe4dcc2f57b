#pragma once

#include "documents/common/reporttemplate.h"

#include <QString>

// What the cash-box and expense documents share: the A4 report frame with
// their options. Their head (reports::DocumentHead) carries the report
// period; the words, the currency reader and the file are the frame's.
namespace cashdocs {

// The frame of the cash-box documents: margins of 5 points, the logo up to
// 60 points wide, the date, time and brand row spread evenly at 12 points,
// the title and the period at 18.
reports::ReportSpec cashFrame(const reports::DocumentHead& head, const QString& title);
// The frame of the expense documents: margins 10, 20, 10, 20, the date at
// 16 points, the time at 12 and the shop name at 18 in the header row.
reports::ReportSpec expenseFrame(const reports::DocumentHead& head, const QString& title);

} // namespace cashdocs
