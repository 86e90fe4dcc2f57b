/*
 * Joins the caller's rows and totals to the builders of productdocs and writes the outcome to a
 * file. Each PDF method packs the date, time and logo into a head, has one builder lay out the
 * list, and ends in the same writing step. The label sheet takes another path: it is built here
 * and sent to a printer, and its failures are given a key when they carry nothing to show.
 */
#include "documents/products/myprdpdf.h"

#include "base/pos.h"
#include "documents/engine/output.h"
#include "documents/products/pricelists.h"
#include "documents/products/stockstate.h"
#include "platform/printing/printerapp.h"

namespace my_prd_pdf {
namespace {

using productdocs::ListTotals;
using reports::headOf;

// Takes the whole Result, not the document, so a builder's failure is handed on unopened and no
// method here has to test for it.
Result<QString> written(const Result<doc::Document>& document)
{
    return reports::writeReport(document);
}

} // namespace

Result<QString> productqlim(const Rows& rows, const QString& date, const QString& time, const QString& logo,
                            const QString& storeName)
{
    return written(productdocs::lowStock(rows, headOf(date, time, logo, storeName)));
}

Result<QString> amilnotsadad(const Rows& rows, const QString& date, const QString& time, const QString& logo,
                             const QString& storeName)
{
    return written(productdocs::latePayers(rows, headOf(date, time, logo, storeName)));
}

Result<QString> myprdpdf6(int kind, const catalogue::ProductLines& rows, const QString& date, const QString& time, const QString& logo)
{
    return written(productdocs::expiredOrFrozen(kind, rows, headOf(date, time, logo)));
}

Result<QString> myprdpdf8(const catalogue::ProductLines& rows, const QString& date, const QString& time, const QString& logo,
                          double totalQuantity, double totalPrices, double totalValue)
{
    return written(productdocs::available(rows, headOf(date, time, logo), {totalQuantity, totalPrices, totalValue}));
}

// The totals arrive as value, prices, quantity but ListTotals is filled as prices, quantity,
// value. All are doubles, so a swap compiles unnoticed: 500, 20, 25 must become {20, 25, 500}.
Result<QString> myprdpdf(int kind, const catalogue::ProductLines& rows, const QString& date, const QString& time, const QString& logo,
                         double totalValue, double sumOfPrices, double totalQuantity)
{
    return written(productdocs::atSalePrice(kind, rows, headOf(date, time, logo),
                                            ListTotals{sumOfPrices, totalQuantity, totalValue}));
}

Result<QString> myprdpdf2(int kind, const catalogue::ProductLines& rows, const QString& date, const QString& time, const QString& logo)
{
    return written(productdocs::salePrices(kind, rows, headOf(date, time, logo)));
}

// The totals come in another order than in myprdpdf: prices, value, quantity.
Result<QString> myprdpdf3(const catalogue::ProductLines& rows, const QString& date, const QString& time, const QString& logo,
                          double sumOfPrices, double totalValue, double totalQuantity)
{
    return written(productdocs::withTax(rows, headOf(date, time, logo), ListTotals{sumOfPrices, totalQuantity, totalValue}));
}

Result<QString> myprdpdf4(const catalogue::ProductLines& rows, const QString& date, const QString& time, const QString& logo,
                          double sumOfCosts, double totalValue, double totalQuantity)
{
    return written(productdocs::atCost(rows, headOf(date, time, logo), ListTotals{sumOfCosts, totalQuantity, totalValue}));
}

// The single total is a quantity for every kind; stockList prints it as one, not as money.
Result<QString> myprdpdf5(int kind, const catalogue::ProductLines& rows, const QString& date, const QString& time, const QString& logo,
                          double total)
{
    return written(productdocs::stockList(kind, rows, headOf(date, time, logo), total));
}

Result<QString> myprdpdf7(const QList<catalogue::PurchasePrices>& groups, const QString& date, const QString& time, const QString& logo)
{
    return written(productdocs::lastPurchases(groups, headOf(date, time, logo)));
}

Status generatePdfWithProductAndBarcodeRepetitions(const QList<labels::SheetLabel>& products, int repetitions,
                                                    int labelsPerRow, const printjob::Sender& sender)
{
    // The sheet is built before the empty list is tested, so a count that labelSheet refuses is
    // reported even when there is nothing to print.
    auto sheet = labels::labelSheet(products, repetitions, labelsPerRow, pos::decimalplaces);
    if (!sheet)
        return sheet.failure();
    // Leaves before the printer is involved, so an empty list does not fail for want of one.
    if (products.isEmpty())
        return {};
    Status printed = printjob::send(sheet.value(), printerapp::invoicePrinter, sender);
    // A failure with neither key nor text would give the user nothing to read, so it gets a key
    // here and keeps its detail. Any other failure goes back unchanged.
    if (!printed && printed.failure().key.isEmpty() && printed.failure().text.isEmpty())
        return Failure::ofKey(QStringLiteral("labelSheetNotPrinted"), printed.failure().detail);
    return printed;
}

} // namespace my_prd_pdf
