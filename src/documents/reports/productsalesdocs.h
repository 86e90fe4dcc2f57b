#pragma once

#include "base/result.h"
#include "documents/common/reporttemplate.h"
#include "domain/reports/productsales.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The two documents of the product-sales screen: the products sold in a
// period on the report frame, and one part per product with the clients
// who bought it.
namespace shoppdf {

// The products of the period, largest amount first as handed in, with the
// exact sums of their amounts (two decimals) and quantities under them.
// `head` carries the period and the shop name.
Result<doc::Document> productSalesDocument(const QList<reportdata::ProductSale>& rows, const reports::DocumentHead& head);
// The same written as "1.pdf": (rows, to, from, print date, print time,
// logo, shop name, decimals).
Result<QString> pdfshop2(const QList<reportdata::ProductSale>& rows, const QString& to, const QString& from,
                         const QString& date, const QString& time, const QString& logo, const QString& shopName,
                         int places);

// One part per product name, in the order of each product's first row,
// each from a new page and flowing on as long as its clients need; the
// logo, date and time on the first page only. No rows: one page with the
// head and the title.
Result<doc::Document> productClientsDocument(const QList<reportdata::ClientProductSale>& rows, const QString& logo,
                                             const QDateTime& now, int places);
Result<QString> generateProductSalesReport(const QList<reportdata::ClientProductSale>& rows, const QString& logo);

} // namespace shoppdf
