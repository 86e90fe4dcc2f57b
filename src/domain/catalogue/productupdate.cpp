/*
 * Saves an edited product in one transaction, keeping its row, its main barcode and the stock
 * journal in step. The stock is not simply overwritten with the form's figure: the change made in
 * the form is added to the stock read inside the transaction, so movements posted while the form
 * was open are kept. That same change is what goes into the journal.
 */
#include "domain/catalogue/productupdate.h"

#include "base/money.h"
#include "data/sqldb.h"
#include "domain/catalogue/stockchange.h"

namespace catalogue {

Status updateProduct(SqlDb& db, qint64 productId, const ProductChange& change)
{
    const NewProduct& p = change.values;
    return db.transaction([&](Tx& tx) -> Status {
        SqlDb& d = tx.db();
        const Rows stored =
            d.readData(QStringLiteral("SELECT product_quantity FROM products2 WHERE product_id = ?"), {productId})
                .value();
        if (stored.isEmpty())
            return d.notFoundIn({QStringLiteral("products2")},
                Failure::ofKey(QStringLiteral("productNotFound"), QStringLiteral("product %1").arg(productId)));
        // The product's own rows are left out, or saving with an unchanged barcode would be
        // refused.
        if (barcodeInUse(d, p.product_brc, productId).value())
            return Failure::ofKey(barcodeInUseKey);

        const double storedStock = stored.first().real(QStringLiteral("product_quantity"));
        double stock = storedStock;
        double journalled = 0;
        // Turning a product with stock 4 into a service stores 0 and journals -4.
        if (isService(p.price_unit)) {
            stock = 0;
            journalled = money::cutTowardZero(3, -storedStock);
        } else {
            // The difference of two quantities at 3 decimals, at 3 decimals
            // itself: 0.1 - 0.3 is -0.2, not its binary noise.
            journalled =
                money::cutTowardZero(3, money::cutTowardZero(3, p.product_quantity) - change.openingQuantity);
            // Opened at 10, edited to 12, with 7 now stored: 2 is journalled and the stock becomes
            // 9. With no change, the stored figure is written back uncut.
            if (journalled != 0)
                stock = money::cutTowardZero(3, storedStock + journalled);
        }

        // `visibl` and `state` are not named and keep their values. An unset `wsf` still replaces
        // the stored one.
        d.updateData(QStringLiteral("UPDATE products2 SET product_brc = ?, product_name = ?, product_price = ?, "
                                    "price_cost = ?, product_quantity = ?, product_price2 = ?, product_price3 = ?, "
                                    "price_unit = ?, price_unitval = ?, price_superunit = ?, classname = ?, "
                                    "product_qnlim = ?, TAX = ?, Date_lim = ?, wsf = ? WHERE product_id = ?"),
                     {p.product_brc, p.product_name, p.product_price, p.price_cost, stock, p.product_price2,
                      p.product_price3, p.price_unit, p.price_unitval, p.price_superunit, p.classname,
                      p.product_qnlim, p.TAX, p.Date_lim, p.wsf.value_or(QString()), productId})
            .value();

        // Saving again adds no second row, and the row of a former barcode stays, so the old code
        // still finds the product.
        d.insertData(QStringLiteral("INSERT INTO Barcode (product_id, barcode) SELECT ?, ? WHERE NOT EXISTS "
                                    "(SELECT 1 FROM Barcode WHERE product_id = ? AND barcode = ?)"),
                     {productId, p.product_brc, productId, p.product_brc})
            .value();

        if (journalled != 0)
            journalStockChange(d, productId, journalled, StockChange::Manual, change.journalDay).value();
        return {};
    });
}

} // namespace catalogue
