#pragma once

#include "base/result.h"
#include "base/sheet.h"

#include <QString>
#include <QTime>

class SqlDb;

// The product workbook: every product of the catalogue on one sheet.
namespace stock {

// The sheet of the export: the heading row "product_id", "product_name",
// "product_price", "price_cost", "product_quantity", then one row per
// product in table order, frozen and hidden ones included, with its
// `product_brc`, `product_name`, `product_price`, `price_cost` and
// `product_quantity`, each value of the kind the file stores it in
// (integer, real or text; none as an empty cell). The first column holds
// the barcode although its heading reads "product_id".
Result<spreadsheet::Sheet> productSheet(SqlDb& db);

// The opening time as the file name writes it: hours, minutes and seconds
// in decimal without leading zeros, joined (09:05:07 gives "957").
QString openedTimeText(const QTime& time);

// "Myproducts" + the opening date ("yyyy-MM-dd") + the opening time text +
// ".xlsx".
QString exportFileName(const QString& openedDate, const QString& openedTime);

} // namespace stock
