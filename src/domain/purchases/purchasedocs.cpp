/*
 * Gathers the rows, balances and totals that the printed purchase documents need, without writing
 * anything. One loader collects settings, header, lines and supplier, and fails as a whole when a
 * row it asks for is missing. A purchase just saved takes its totals from the values held at the
 * save, while a reprint takes them from the stored header. Both use getdinbaada for the balance
 * after the invoice.
 */
#include "domain/purchases/purchasedocs.h"

#include "base/money.h"
#include "data/sqldb.h"
#include "domain/parties/suppliercodes.h"
#include "domain/suppliers/supplierbalance.h"

namespace purchases {
namespace {

// An absent or unreadable amount becomes 0, so the totals built from a row never fail.
double real(const Row& row, const char* column)
{
    return money::safeDouble(row.value(QString::fromLatin1(column)), 0);
}

// For rows that must exist: an empty result is a failure here, with `id` put into the %1 of
// `missing`. Callers that can go on without the row have to query it themselves.
Result<Row> firstRow(SqlDb& db, const QString& sql, qint64 id, const QString& missing)
{
    auto rows = db.readData(sql, {id});
    if (!rows)
        return rows.failure();
    if (rows.value().isEmpty())
        return Failure::technical(missing.arg(id));
    return rows.value().first();
}

Result<PurchaseRecord> loadRecord(SqlDb& db, bool order, qint64 number, qint64 supplierId)
{
    PurchaseRecord record;
    auto shop = settings::load(db);
    if (!shop)
        return shop.failure();
    record.shop = shop.value();

    auto header = order ? firstRow(db, QStringLiteral("SELECT * FROM bonc2 WHERE bon_id = ?"), number,
                                   QStringLiteral("purchase order %1 not found"))
                        : firstRow(db, QStringLiteral("SELECT * FROM factb WHERE factb_id = ?"), number,
                                   QStringLiteral("purchase invoice %1 not found"));
    if (!header)
        return header.failure();
    record.header = header.value();

    if (!order) {
        // The explicit order keeps the lines in the same sequence on each print.
        auto lines = db.readData(QStringLiteral("SELECT * FROM buyprod WHERE factb_id = ? ORDER BY rowid"), {number});
        if (!lines)
            return lines.failure();
        record.lines = lines.value();
    }
    // An id of 0 leaves the supplier unset, which is no failure; an id whose row is gone is one.
    if (supplierId > 0) {
        auto supplier = firstRow(db, QStringLiteral("SELECT * FROM resc WHERE resc_num = ?"), supplierId,
                                 QStringLiteral("supplier %1 not found"));
        if (!supplier)
            return supplier.failure();
        record.supplier = supplier.value();
    }
    return record;
}

} // namespace

Result<PurchaseRecord> loadPurchaseRecord(SqlDb& db, int paymentType, qint64 number, qint64 supplierId)
{
    // Any type other than Order is looked up in `factb`, so an unknown type is treated as an
    // invoice.
    return loadRecord(db, paymentType == Order, number, supplierId);
}

Result<double> getdinbaada(SqlDb& db, qint64 supplierId, qint64 invoiceNumber)
{
    auto balance = suppliers::getdin(db, supplierId);
    if (!balance)
        return balance.failure();
    auto surplus = db.readData(
        QStringLiteral("SELECT amount FROM tasdidfactbfromfact WHERE factb_id = ? ORDER BY id LIMIT 1"), {invoiceNumber});
    if (!surplus)
        return surplus.failure();
    // The surplus raises the signed balance: with -50 read and a surplus of 20, the result is -30.
    // Only the row with the lowest id counts, and without one the balance stands as read.
    double after = balance.value();
    if (!surplus.value().isEmpty())
        after += real(surplus.value().first(), "amount");
    return after;
}

PrintTotals savedTotals(const SavedPurchase& saved, double balanceAfter)
{
    PrintTotals t;
    t.total = saved.total;
    t.madfoa = saved.paid;
    // The fields not yet set keep their 0, which is how the rest, the discount and both balances
    // print as 0.
    if (saved.fromConfirmKey)
        return t;
    t.rest = saved.rest;
    t.rimis = saved.discount;
    t.rasidkabla = saved.balanceBefore;
    t.rasidbaada = balanceAfter;
    return t;
}

Result<std::optional<double>> savedBalanceAfter(SqlDb& db, const SavedPurchase& saved)
{
    // An order's number is a `bon_id`; looked up as an invoice number it could match the surplus
    // of an unrelated invoice.
    if (saved.fromConfirmKey || saved.supplierId == 0 || saved.paymentType == Order)
        return std::optional<double>();
    auto after = getdinbaada(db, saved.supplierId, saved.number);
    if (!after)
        return after.failure();
    return std::optional(after.value());
}

Result<std::optional<PurchaseReprint>> loadPurchaseReprint(SqlDb& db, qint64 number)
{
    auto live = db.readData(QStringLiteral("SELECT moard_id FROM factb WHERE factb_id = ? AND state = ?"),
                            {number, suppliers::codes::live});
    if (!live)
        return live.failure();
    if (live.value().isEmpty())
        return std::optional<PurchaseReprint>();

    PurchaseReprint reprint;
    const qint64 supplierId = live.value().first().integer(QStringLiteral("moard_id"));
    // A supplier deleted since leaves the invoice printable, without its
    // block and without a balance.
    qint64 printedSupplier = 0;
    // The row is looked for first because both loadRecord and getdinbaada fail on a missing
    // supplier. Leaving `printedSupplier` at 0 steers past both, and the balance then stays 0.
    if (supplierId > 0) {
        auto supplier = db.readData(QStringLiteral("SELECT resc_name FROM resc WHERE resc_num = ?"), {supplierId});
        if (!supplier)
            return supplier.failure();
        if (!supplier.value().isEmpty()) {
            printedSupplier = supplierId;
            reprint.supplierName = supplier.value().first().text(QStringLiteral("resc_name"));
        }
    }
    // The stored supplier id must not be passed here in place of the proved one, or a deleted
    // supplier would stop the reprint.
    auto record = loadRecord(db, false, number, printedSupplier);
    if (!record)
        return record.failure();
    reprint.record = record.value();
    if (printedSupplier > 0) {
        // The balance after this invoice, with the surplus that paid this
        // invoice and not whichever invoice a screen shows.
        auto after = getdinbaada(db, printedSupplier, number);
        if (!after)
            return after.failure();
        reprint.balanceAfter = after.value();
    }
    return std::optional(reprint);
}

// `rasidkabla` stays 0, since the balance before the invoice is not stored with it. `tax` is not
// read either; writeHeader stores it as 0.
PrintTotals reprintTotals(const PurchaseReprint& reprint)
{
    const Row& h = reprint.record.header;
    PrintTotals t;
    t.total = real(h, "total");
    t.rest = real(h, "rest");
    t.madfoa = real(h, "paye");
    t.rimis = real(h, "rimis");
    t.rasidbaada = reprint.balanceAfter;
    return t;
}

// Unlike reprintTotals this takes the stored tax too, and it needs only the row, with no database
// read.
PrintTotals storedTotals(const Row& factb)
{
    PrintTotals t;
    t.total = real(factb, "total");
    t.rest = real(factb, "rest");
    t.tax = real(factb, "tax");
    t.madfoa = real(factb, "paye");
    t.rimis = real(factb, "rimis");
    return t;
}

} // namespace purchases
