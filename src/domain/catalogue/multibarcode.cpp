/*
 * Keeps the barcodes of a product, from typed entry to deletion. Typed codes gather in a pending
 * list in memory, and saving writes those the table does not hold yet and hands back the rest.
 * Deleting leaves a product at least one code and keeps `product_brc` in `products2` from naming a
 * code that was removed.
 */
#include "domain/catalogue/multibarcode.h"

#include "data/sqldb.h"
#include "domain/catalogue/productrecord.h"

namespace catalogue {

QString barcodesHeading(const Row& product)
{
    const QString unit = product.text(QStringLiteral("price_unit"));
    const QString suffix = unit == noUnit ? QString() : QLatin1Char('[') + unit + QLatin1Char(']');
    return product.text(QStringLiteral("product_name")) + suffix;
}

PendingEntry addPending(QList<qint64>& pending, const QString& digits)
{
    if (digits.isEmpty())
        return PendingEntry::Empty;
    // The text becomes a number, so leading zeros are lost: 0012 and 12 are the same code. Text
    // that does not fit in 64 bits fails here.
    bool ok = false;
    const qint64 code = digits.toLongLong(&ok);
    if (!ok)
        return PendingEntry::TooLong;
    // Looks at the pending list alone; codes already in the table are found when saving.
    if (pending.contains(code))
        return PendingEntry::AlreadyPending;
    pending.append(code);
    return PendingEntry::Added;
}

Result<Rows> productBarcodes(SqlDb& db, qint64 productId)
{
    return db.readData(QStringLiteral("SELECT rowid AS row_id, product_id, barcode FROM Barcode WHERE product_id = ? "
                                      "ORDER BY rowid"),
                       {productId});
}

Result<QList<qint64>> saveBarcodes(SqlDb& db, qint64 productId, const QList<qint64>& pending)
{
    return db.transaction([&](Tx& tx) {
        QList<qint64> refused;
        for (qint64 code : pending) {
            // The test reads the table as it is inside the unit of work: the
            // codes other workstations saved meanwhile count too.
            const bool known = !tx.db()
                                    .readData(QStringLiteral("SELECT 1 FROM Barcode WHERE barcode = ? LIMIT 1"), {code})
                                    .value()
                                    .isEmpty();
            // The test has no product in it, so a code held by another product is refused too. A
            // refusal does not stop the rest: pending 11, 22, 11 saves 11 and 22 and refuses the
            // second 11.
            if (known) {
                refused.append(code);
                continue;
            }
            tx.db()
                .insertData(QStringLiteral("INSERT INTO Barcode (product_id, barcode) VALUES (?, ?)"), {productId, code})
                .value();
        }
        return refused;
    });
}

Result<BarcodeDeleted> deleteBarcode(SqlDb& db, qint64 productId, qint64 code)
{
    return db.transaction([&](Tx& tx) -> Result<BarcodeDeleted> {
        SqlDb& d = tx.db();
        const Rows codes = productBarcodes(d, productId).value();
        qsizetype others = 0;
        bool found = false;
        // Counts rows with a different code, not rows in all: a code stored twice goes in one
        // delete, so its second row would not be left over.
        for (const Row& r : codes) {
            if (r.integer(QStringLiteral("barcode")) == code)
                found = true;
            else
                ++others;
        }
        // Comes before the last-code test, because a product without codes also has 0 others.
        if (!found)
            return BarcodeDeleted::Gone;
        if (others == 0)
            return BarcodeDeleted::LastCode;
        d.deleteData(QStringLiteral("DELETE FROM Barcode WHERE product_id = ? AND barcode = ?"), {productId, code})
            .value();
        // At least one other code exists at this point, so first() has a row to read.
        const qint64 remaining = d.readData(QStringLiteral("SELECT barcode FROM Barcode WHERE product_id = ? "
                                                           "ORDER BY rowid LIMIT 1"),
                                            {productId})
                                     .value()
                                     .first()
                                     .integer(QStringLiteral("barcode"));
        // The condition on the old code limits this to the case where the deleted code was in
        // `product_brc`. With codes 5, 7, 9 and 5 there, deleting 5 puts 7 in its place; deleting
        // 9 updates no row, which is no failure.
        d.updateData(QStringLiteral("UPDATE products2 SET product_brc = ? WHERE product_id = ? AND product_brc = ?"),
                     {remaining, productId, code})
            .value();
        return BarcodeDeleted::Deleted;
    });
}

} // namespace catalogue
