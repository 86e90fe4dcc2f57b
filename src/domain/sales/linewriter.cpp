/*
 * Turns cart lines into stored rows for sales and for quotes. For a sale, buildLineSets works out
 * the rows and stock movements in memory, then writeLines checks the cart and writes those sets in
 * one transaction. When an invoice is posted again, its saved lines have to be read with
 * storedLines before they are deleted and passed in through the job, so that only the difference
 * moves stock. Inside the transactions, value() on a failed result throws, which rolls the unit
 * back.
 */
#include "domain/sales/linewriter.h"

#include "base/money.h"
#include "data/sqldb.h"
#include "domain/catalogue/productrecord.h"
#include "domain/posting/postingguard.h"
#include "domain/posting/stockdoor.h"
#include "domain/posting/stocknetting.h"
#include "domain/sales/lastprice.h"

#include <QDebug>

namespace sales {
namespace {

const QString lineInsertSql = QStringLiteral(
    "INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, product_price, price_total, "
    "product_quantity, product_tax, rimis) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString quoteLineSql = QStringLiteral(
    "INSERT INTO bonlist (bey_id, bon_id, product_id, product_name, product_cost, cost_total, product_quantity) "
    "VALUES (?, ?, ?, ?, ?, ?, ?)");

// Cuts instead of rounding: 1.2349 and 1.2341 both become 1.234.
double cut3(double x)
{
    return money::cutTowardZero(3, x);
}

QList<posting::ProductRef> productsOf(const QList<CartLine>& lines)
{
    QList<posting::ProductRef> out;
    out.reserve(lines.size());
    for (const CartLine& line : lines)
        out.append({line.productId(), line.productName()});
    return out;
}

void checkLines(SqlDb& db, const QList<CartLine>& lines, int places)
{
    // The first refused line throws, so the lookup of the products in the database runs only once
    // the quantities and prices of the whole cart have passed.
    for (const CartLine& line : lines) {
        posting::checkQuantity(line.quantity, QStringLiteral("quantity of product %1").arg(line.productId())).value();
        posting::checkPrice(places, line.ppp, line.productName()).value();
    }
    posting::checkProductsLive(db, productsOf(lines)).value();
}

} // namespace

Result<QList<StoredLine>> storedLines(SqlDb& db, qint64 factId)
{
    // The left join keeps a saved line whose product row is gone; an inner join would drop it, and
    // its quantity would be missing from the netting.
    auto rows = db.readData(QStringLiteral("SELECT s.product_id, s.product_quantity, p.price_unit "
                                           "FROM saledprod s LEFT JOIN products2 p ON p.product_id = s.product_id "
                                           "WHERE s.fact_id = ? ORDER BY s.rowid"),
                            {factId});
    if (!rows)
        return rows.failure();
    QList<StoredLine> out;
    out.reserve(rows.value().size());
    for (const Row& r : rows.value()) {
        out.append({r.integer(QStringLiteral("product_id")),
                    money::safeDouble(r.value(QStringLiteral("product_quantity")), 0),
                    catalogue::isService(r.text(QStringLiteral("price_unit")))});
    }
    return out;
}

LineSets buildLineSets(const QList<CartLine>& lines, const LineJob& job)
{
    LineSets sets;
    QList<posting::StockLine> cart;
    QList<posting::StockLine> saved;
    cart.reserve(lines.size());
    for (const CartLine& line : lines)
        cart.append({line.productId(), line.quantity, line.isService()});
    for (const StoredLine& l : job.loadedLines)
        saved.append({l.productId, l.quantity, l.service});
    // With 5 pieces saved and cart lines of 3 and 4 of the same product, the first line nets to -2
    // and the second stays 4: stock falls by 2 in all, which is 7 less 5.
    const posting::StockNetting net = posting::netAgainstSaved(cart, saved);
    for (const posting::StockQuantity& q : net.perLine)
        sets.stockChanges.append({q.productId, q.quantity});
    for (const posting::StockQuantity& q : net.unclaimed)
        sets.giveBacks.append({q.productId, q.quantity});

    for (const CartLine& line : lines) {
        const qint64 productId = line.productId();
        // The line total is computed from the cut quantity, so it agrees with the quantity stored
        // beside it: 2.0009 pieces at 10 are stored as 2 with a total of 20.
        const double q = cut3(line.quantity);
        sets.lineRows.append({job.factId, job.factId, productId, line.productName(), line.ppp, line.ppp * q, q,
                              line.Tax, line.rimis});
        // A product on two cart lines gives two entries here. They are written in cart order, so
        // the upsert leaves the price of the later line.
        if (job.clientId != 0)
            sets.lastPrices.append({job.clientId, productId, job.date, job.time, line.ppp});
    }
    return sets;
}

Status writeLines(SqlDb& db, const QList<CartLine>& lines, const LineJob& job)
{
    const LineSets sets = buildLineSets(lines, job);
    Status done = db.transaction([&](Tx& tx) {
        SqlDb& d = tx.db();
        checkLines(d, lines, job.places);
        // A stock change counts what leaves the stock, while moveStock adds what it is given,
        // hence the minus: a change of -2 puts 2 pieces back.
        for (const LineSets::Quantity& c : sets.stockChanges)
            posting::moveStock(d, c.productId, -c.quantity, posting::UnsetStock::StaysUnset).value();
        for (const QVariantList& row : sets.lineRows) {
            // An insert that reports success but gives no row id of 1 or more is treated as a
            // failure too; the throw also undoes the stock moves made above.
            if (d.insertData(lineInsertSql, row).value() < 1)
                throw FailureError(Failure::technical(QStringLiteral("فشل الإدراج - لم يتم إرجاع معرف صالح")));
        }
        for (const QVariantList& price : sets.lastPrices)
            d.execute(lastPriceUpsertSql(), price).value();
        for (const LineSets::Quantity& g : sets.giveBacks)
            posting::moveStock(d, g.productId, g.quantity, posting::UnsetStock::StaysUnset).value();
    });
    // The failure is logged and still returned: a caller whose unit of work this joined has to
    // check it.
    if (!done)
        qWarning().noquote() << QStringLiteral("خطأ فادح في معالجة المنتجات: ") + done.failure().detail;
    return done;
}

Status writeQuoteLines(SqlDb& db, qint64 quoteId, const QList<CartLine>& lines)
{
    if (lines.isEmpty())
        return {};
    Status done = db.transaction([&](Tx& tx) {
        posting::checkProductsLive(tx.db(), productsOf(lines)).value();
        // The inserts are collected and run together by apply(), whose value() turns a failure
        // into a throw, so a quote never keeps only some of its lines.
        Batch batch = tx.batch();
        for (const CartLine& line : lines) {
            const double q = cut3(line.quantity);
            batch.insert(quoteLineSql, {quoteId, quoteId, line.productId(), line.productName(), line.ppp,
                                        line.ppp * q, q});
        }
        batch.apply().value();
    });
    if (!done)
        qWarning().noquote() << QStringLiteral("خطأ في إدراج المنتجات في bonlist: ") + done.failure().detail;
    return done;
}

} // namespace sales
