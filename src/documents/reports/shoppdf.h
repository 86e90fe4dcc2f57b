#pragma once

#include "base/result.h"
#include "data/row.h"
#include "documents/common/reporttemplate.h"

#include <QString>

// The layouts of the report centre's documents (sales, profit, invoice
// lists, taxes) live in this folder, in namespace shoppdf. Each is built
// on the report frame (reports::reportFrame): a layout gives its title,
// heading, columns, rows and totals, and goes out the one way below.
namespace shoppdf {

// The last steps of every layout: the rows set by the report's columns,
// the document laid out on A4 pages and written as "1.pdf" in the
// documents folder, replacing the report before; gives the file's path.
// A row value of a kind its column does not take fails the layout, and
// the file of the report before stays as it was.
Result<QString> written(reports::ReportSpec spec, const Rows& rows);

} // namespace shoppdf
