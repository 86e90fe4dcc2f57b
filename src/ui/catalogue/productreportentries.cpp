/*
 * Turns a menu entry into a written document and gives its path. Each `build` picks the products,
 * the price column and the layout for its entry, reads from `pos::sqldb()`, and hands the rows to
 * the layout with the date, time and logo of the context. The helpers above the public functions
 * serve entries that differ only in kind, selection or price. A failed read is returned before the
 * layout is called, so no document is started without its rows.
 */
#include "ui/catalogue/productreportentries.h"

#include "base/texts/s.h"
#include "data/sqldb.h"
#include "documents/products/myprdpdf.h"
#include "documents/products/stocktaking.h"
#include "domain/catalogue/lastpurchases.h"
#include "domain/catalogue/productreports.h"
#include "domain/catalogue/stocktaking.h"

namespace productreports {
namespace {

using catalogue::PriceColumn;
using catalogue::ProductSelection;

// Reads the rows together with their totals, for the layouts that print sums.
Result<catalogue::ProductReport> report(const ReportContext& c, ProductSelection selection, PriceColumn price)
{
    return catalogue::productReport(pos::sqldb(), selection, price, c.today);
}

// Reads the rows alone, for the layouts that are given no totals; no price column has to be
// chosen.
Result<catalogue::ProductLines> rows(const ReportContext& c, ProductSelection selection)
{
    return catalogue::productRows(pos::sqldb(), selection, c.today);
}

// The price list of one sale price: kinds 1 to 3 with the stock and line
// values, 4 to 6 with the price total alone.
Result<QString> salePriceList(const ReportContext& c, int kind, PriceColumn price)
{
    auto r = report(c, ProductSelection::All, price);
    // The failure is passed on by itself because the result types differ: a report was read, a
    // path is returned.
    if (!r)
        return r.failure();
    const catalogue::ProductTotals& t = r.value().totals;
    // The value total is passed up to kind 3 only: kind 2 gets `t.value`, kind 5 gets 0.0. The
    // price and quantity totals go along for each kind.
    return my_prd_pdf::myprdpdf(kind, r.value().rows, c.date, c.time, c.logo, kind <= 3 ? t.value : 0.0, t.price,
                                t.quantity);
}

// The stock list of kind 1 (expiry dates), 2 or 3 (out of stock), with the
// stock total.
Result<QString> stockList(const ReportContext& c, int kind, ProductSelection selection, PriceColumn price)
{
    auto r = report(c, selection, price);
    if (!r)
        return r.failure();
    // `price` matters to the read alone; of the totals just the quantity is handed on.
    return my_prd_pdf::myprdpdf5(kind, r.value().rows, c.date, c.time, c.logo, r.value().totals.quantity);
}

// Kind 0 goes with the expired products and kind 1 with the frozen ones. Nothing here checks that
// kind and selection match, so the caller must pass them as a pair.
Result<QString> expiredOrFrozen(const ReportContext& c, int kind, ProductSelection selection)
{
    auto r = rows(c, selection);
    if (!r)
        return r.failure();
    return my_prd_pdf::myprdpdf6(kind, r.value(), c.date, c.time, c.logo);
}

} // namespace

QString mainText(MainEntry entry)
{
    switch (entry) {
    case MainEntry::Stocktaking:
        return S::catalogue_stocktaking();
    case MainEntry::SalePrices:
        return S::catalogue_reportSalePrices();
    case MainEntry::AtCost:
        return S::catalogue_reportCost();
    case MainEntry::WithExpiry:
        return S::catalogue_reportExpiry();
    case MainEntry::OutOfStock:
        return S::catalogue_reportOutOfStock();
    case MainEntry::OutOfStockAtCost:
        return S::catalogue_reportOutOfStockCost();
    case MainEntry::Expired:
        return S::catalogue_reportExpired();
    case MainEntry::LastPurchases:
        return S::catalogue_reportLastPurchases();
    case MainEntry::Frozen:
        return S::catalogue_reportFrozen();
    case MainEntry::Available:
        return S::catalogue_reportAvailable();
    }
    // Reached only by a value outside the enum, as each entry returns above. A new entry needs its
    // case here, or it shows as an empty line in the menu.
    return QString();
}

QString saleText(SaleEntry entry)
{
    switch (entry) {
    case SaleEntry::Price1:
        return S::catalogue_salePrice1();
    case SaleEntry::Price2:
        return S::catalogue_salePrice2();
    case SaleEntry::Price3:
        return S::catalogue_salePrice3();
    case SaleEntry::Price1Only:
        return S::catalogue_salePrice1Only();
    case SaleEntry::Price2Only:
        return S::catalogue_salePrice2Only();
    case SaleEntry::Price3Only:
        return S::catalogue_salePrice3Only();
    case SaleEntry::ThreePrices:
        return S::catalogue_threePrices();
    case SaleEntry::ThreePricesAndCost:
        return S::catalogue_threePricesAndCost();
    case SaleEntry::Price1WithTax:
        return S::catalogue_salePriceWithTax();
    }
    return QString();
}

// `Stocktaking` and `LastPurchases` have reads of their own; the other entries that build a
// document go through `report` or `rows` with a selection.
Result<QString> build(MainEntry entry, ReportContext& c)
{
    switch (entry) {
    case MainEntry::Stocktaking: {
        // This read takes neither a selection nor the day, and its layout is the one that uses the
        // context's unit and subunit.
        auto sheet = catalogue::optimizedInventoryReport(pos::sqldb());
        if (!sheet)
            return sheet.failure();
        return magazapdfs::tsst(c.unit, c.subunit, sheet.value(), c.date, c.time, c.logo, 0.0);
    }
    // Leaves the switch for the failure at the end: the sale prices are chosen in the second menu
    // and built by the other overload.
    case MainEntry::SalePrices:
        break;
    case MainEntry::AtCost: {
        auto r = report(c, ProductSelection::All, PriceColumn::Cost);
        if (!r)
            return r.failure();
        const catalogue::ProductTotals& t = r.value().totals;
        // The order of the totals differs between layouts: price, value, quantity here; quantity,
        // price, value for `Available`; value, price, quantity in `salePriceList`. Check it when
        // moving a call from one layout to another.
        return my_prd_pdf::myprdpdf4(r.value().rows, c.date, c.time, c.logo, t.price, t.value, t.quantity);
    }
    case MainEntry::WithExpiry:
        return stockList(c, 1, ProductSelection::All, PriceColumn::Cost);
    // This entry and the next list the same selection; they differ in the kind and in the price
    // column read, sale price 1 or cost.
    case MainEntry::OutOfStock:
        return stockList(c, 2, ProductSelection::OutOfStock, PriceColumn::Price1);
    case MainEntry::OutOfStockAtCost:
        return stockList(c, 3, ProductSelection::OutOfStock, PriceColumn::Cost);
    case MainEntry::Expired:
        return expiredOrFrozen(c, 0, ProductSelection::Expired);
    case MainEntry::LastPurchases: {
        // Works from the rows held in the context instead of a selection, so the pages the list
        // had loaded bound what is asked for.
        auto groups = catalogue::lastPurchasePrices(pos::sqldb(), c.loaded);
        if (!groups)
            return groups.failure();
        return my_prd_pdf::myprdpdf7(groups.value(), c.date, c.time, c.logo);
    }
    case MainEntry::Frozen:
        return expiredOrFrozen(c, 1, ProductSelection::Frozen);
    case MainEntry::Available: {
        auto r = report(c, ProductSelection::Available, PriceColumn::Price1);
        if (!r)
            return r.failure();
        const catalogue::ProductTotals& t = r.value().totals;
        return my_prd_pdf::myprdpdf8(r.value().rows, c.date, c.time, c.logo, t.quantity, t.price, t.value);
    }
    }
    return Failure::technical(QStringLiteral("the entry builds no document"));
}

// Kinds 1 to 3 and 4 to 6 each run through sale prices 1 to 3, so `Price2` is kind 2 and
// `Price2Only` kind 5, both reading the same column.
Result<QString> build(SaleEntry entry, ReportContext& c)
{
    switch (entry) {
    case SaleEntry::Price1:
        return salePriceList(c, 1, PriceColumn::Price1);
    case SaleEntry::Price2:
        return salePriceList(c, 2, PriceColumn::Price2);
    case SaleEntry::Price3:
        return salePriceList(c, 3, PriceColumn::Price3);
    case SaleEntry::Price1Only:
        return salePriceList(c, 4, PriceColumn::Price1);
    case SaleEntry::Price2Only:
        return salePriceList(c, 5, PriceColumn::Price2);
    case SaleEntry::Price3Only:
        return salePriceList(c, 6, PriceColumn::Price3);
    case SaleEntry::ThreePrices:
    case SaleEntry::ThreePricesAndCost: {
        auto r = rows(c, ProductSelection::All);
        if (!r)
            return r.failure();
        // Both entries read the same rows; the kind, 10 without the cost and 11 with it, is the
        // whole difference.
        return my_prd_pdf::myprdpdf2(entry == SaleEntry::ThreePrices ? 10 : 11, r.value(), c.date, c.time, c.logo);
    }
    case SaleEntry::Price1WithTax: {
        // The tax is part of the price column asked for, so nothing is added to the rows or totals
        // here.
        auto r = report(c, ProductSelection::All, PriceColumn::Price1WithTax);
        if (!r)
            return r.failure();
        const catalogue::ProductTotals& t = r.value().totals;
        return my_prd_pdf::myprdpdf3(r.value().rows, c.date, c.time, c.logo, t.price, t.value, t.quantity);
    }
    }
    return Failure::technical(QStringLiteral("the entry builds no document"));
}

} // namespace productreports
