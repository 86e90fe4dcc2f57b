/*
 * Takes the shop's worth from the data file in two stages: readAssetAmounts gathers all sums with
 * one statement, then capitalOf and zakatOf work on those numbers alone, without the database. The
 * stock valuation is settled in the read, so the figures carry no sign of it: the caller must know
 * which price it asked for before naming the total. Nothing is shared between calls.
 */
#include "domain/reports/capital.h"

#include "base/helpers.h"
#include "data/sqldb.h"
#include "domain/parties/suppliercodes.h"
#include "domain/reports/reportsql.h"
#include "domain/sales/salecodes.h"

namespace reportdata {

using reportsql::number;

// With stock 1000, box 200 and card 50 the assets are 1250; clients 300 - 100 give 200, suppliers
// 40 - 90 give -50, and the total is 1400.
CapitalFigures capitalOf(const AssetAmounts& a)
{
    CapitalFigures f;
    f.assets = a.stock + a.box + a.card + a.cheque;
    f.clients = a.clientReceivables - a.clientPayables;
    f.suppliers = a.supplierReceivables - a.supplierPayables;
    f.total = f.suppliers + f.assets + f.clients;
    return f;
}

double zakatOf(const CapitalFigures& figures)
{
    return figures.total * zakatRate;
}

Result<AssetAmounts> readAssetAmounts(SqlDb& db, const QString& from, const QString& to, StockValue stock)
{
    // The column name goes into the SQL as text, so it comes from two fixed literals and not from
    // input.
    const QString price = stock == StockValue::Cost ? QStringLiteral("price_cost") : QStringLiteral("product_price");
    const QString total = number(QStringLiteral("total"));
    const QString rest = number(QStringLiteral("rest"));
    const QString rasif = number(QStringLiteral("rasif"));
    const QString rasrec = number(QStringLiteral("rasrec"));
    // All eleven texts are filled in by one arg() call, matched by position; ?1 and ?2 stay for
    // the bound dates. TOTAL gives 0.0 where no row counts, and a CASE without ELSE gives NULL,
    // which TOTAL skips.
    const QString sql = QStringLiteral(
        "SELECT "
        "(SELECT TOTAL(%1) FROM fact WHERE fact_type = %8 AND %10 AND date BETWEEN ?1 AND ?2) AS card, "
        "(SELECT TOTAL(%1) FROM fact WHERE fact_type = %9 AND %10 AND date BETWEEN ?1 AND ?2) AS cheque, "
        "(SELECT TOTAL(%2) FROM fact WHERE %10 AND %2 > 0) AS sales_rest, "
        "(SELECT TOTAL(CASE WHEN %3 > 0 THEN %3 END) FROM amil) AS client_payables, "
        "(SELECT TOTAL(CASE WHEN %3 > 0 THEN 0 ELSE -%3 END) FROM amil) AS client_debts, "
        "(SELECT TOTAL(%2) FROM factb WHERE state = %11 AND %2 > 0) AS purchases_rest, "
        "(SELECT TOTAL(CASE WHEN %4 < 0 THEN -%4 END) FROM resc) AS supplier_receivables, "
        "(SELECT TOTAL(CASE WHEN %4 < 0 THEN 0 ELSE %4 END) FROM resc) AS supplier_credits, "
        "(SELECT TOTAL(%5 * %6) FROM products2) AS stock, "
        "(SELECT TOTAL(%7) FROM money WHERE total_id = 1) AS box")
                            .arg(total, rest, rasif, rasrec, number(price), number(QStringLiteral("product_quantity")),
                                 total, QString::number(sales::codes::card), QString::number(sales::codes::cheque),
                                 sales::codes::liveInvoice(), QString::number(suppliers::codes::live));
    auto rows = db.readData(sql, {pos::arabicToEnglishNumbers(from), pos::arabicToEnglishNumbers(to)});
    if (!rows)
        return rows.failure();
    // The outer SELECT has no FROM, so it gives one row even when the tables are empty.
    const Row r = rows.value().value(0);
    AssetAmounts a;
    a.card = r.real(QStringLiteral("card"));
    a.cheque = r.real(QStringLiteral("cheque"));
    a.stock = r.real(QStringLiteral("stock"));
    a.box = r.real(QStringLiteral("box"));
    // A positive balance is money the shop owes, for clients and suppliers alike: a client at -30
    // adds 30 here, one at 50 goes to the payables.
    a.clientReceivables = r.real(QStringLiteral("sales_rest")) + r.real(QStringLiteral("client_debts"));
    a.clientPayables = r.real(QStringLiteral("client_payables"));
    a.supplierPayables = r.real(QStringLiteral("purchases_rest")) + r.real(QStringLiteral("supplier_credits"));
    a.supplierReceivables = r.real(QStringLiteral("supplier_receivables"));
    return a;
}

} // namespace reportdata
