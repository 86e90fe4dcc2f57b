#pragma once

#include "base/result.h"
#include "data/row.h"
#include "documents/common/printjob.h"
#include "documents/labels/labelsheet.h"
#include "domain/catalogue/lastpurchases.h"
#include "domain/catalogue/productreports.h"

#include <QList>
#include <QString>

// The A4 product documents of the product list's report menu and of the
// home screen's alert bell, and the A4 label sheet.
//
// Each document takes the rows and totals its caller worked out, the print
// date ("yyyy-MM-dd"), the time ("HH:mm:ss", Arabic-Indic digits printed as
// Western ones) and the logo (`store_image` of the settings row), writes
// "1.pdf" in the documents folder, replacing an earlier one, and gives its
// path for openpdf::openPdfFromAppDirectory. Money uses the shop's decimal
// places as pos::decimalplaces holds them. A value a row lacks prints as an
// empty cell (the totals are the caller's: catalogue::totalsOf counts it
// 0). A kind the document does not know, a font that cannot be loaded or a
// file that cannot be written fails and opens nothing.
namespace my_prd_pdf {

// Products near running out: rows of `id`, `name`, `Qun`, `Qlim`
// (catalogue::lowStockRows), under the store name.
Result<QString> productqlim(const Rows& rows, const QString& date, const QString& time, const QString& logo,
                            const QString& storeName);
// The clients late in paying: rows of `name`, `total`, `paye`, `rest`
// (reportdata::latePayers), under the store name, with their sums.
Result<QString> amilnotsadad(const Rows& rows, const QString& date, const QString& time, const QString& logo,
                             const QString& storeName);
// Expired products (kind 0) or frozen ones (any other kind).
Result<QString> myprdpdf6(int kind, const catalogue::ProductLines& rows, const QString& date, const QString& time, const QString& logo);
// Products in store, with the caller's totals.
Result<QString> myprdpdf8(const catalogue::ProductLines& rows, const QString& date, const QString& time, const QString& logo,
                          double totalQuantity, double totalPrices, double totalValue);

// One sale price, kinds 1 to 6 (1 to 3 prices 1, 2, 3 with stock and line
// value; 4 to 6 the same prices without them).
Result<QString> myprdpdf(int kind, const catalogue::ProductLines& rows, const QString& date, const QString& time, const QString& logo,
                         double totalValue, double sumOfPrices, double totalQuantity);
// The three sale prices (kind 10), and the purchase price (kind 11).
Result<QString> myprdpdf2(int kind, const catalogue::ProductLines& rows, const QString& date, const QString& time, const QString& logo);
// The first sale price with each line's `tax` (catalogue::productReport
// with the tax-inclusive price).
Result<QString> myprdpdf3(const catalogue::ProductLines& rows, const QString& date, const QString& time, const QString& logo,
                          double sumOfPrices, double totalValue, double totalQuantity);
// The purchase price.
Result<QString> myprdpdf4(const catalogue::ProductLines& rows, const QString& date, const QString& time, const QString& logo,
                          double sumOfCosts, double totalValue, double totalQuantity);
// Expiry dates (kind 1), out of stock at the sale price (2) or at cost (3).
Result<QString> myprdpdf5(int kind, const catalogue::ProductLines& rows, const QString& date, const QString& time, const QString& logo,
                          double total);
// The last purchases, one group of rows per product.
Result<QString> myprdpdf7(const QList<catalogue::PurchasePrices>& groups, const QString& date, const QString& time, const QString& logo);

// The label sheet of the products in the order given, `repetitions` labels
// each, `labelsPerRow` side by side, sent as one job to the invoice printer
// (printerapp::invoicePrinter) through `sender`. Without products nothing
// is printed. Fails before printing on a count below 1, a code that cannot
// be drawn or no printer chosen (`printerNotChosen`); a job that fails
// gives its failure (`printerNotInstalled`, or `labelSheetNotPrinted`).
Status generatePdfWithProductAndBarcodeRepetitions(const QList<labels::SheetLabel>& products, int repetitions,
                                                    int labelsPerRow,
                                                    const printjob::Sender& sender = printjob::printService);

} // namespace my_prd_pdf
