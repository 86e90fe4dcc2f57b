/*
 * Takes a damaged quantity of one product out of stock and serves the screen around that step.
 * readQuantity sorts the typed text into empty, zero or a quantity, writeOffDamaged posts it and
 * gives the stock left, and writeOffDoneText words the alert. The quantity and the product number
 * are tested before the transaction opens, so a request refused there writes nothing.
 */
#include "domain/stock/writeoff.h"

#include "base/helpers.h"
#include "base/money.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/catalogue/stockchange.h"
#include "domain/posting/postingguard.h"

namespace stock {

Result<double> writeOffDamaged(SqlDb& db, const WriteOff& w)
{
    if (Status q = posting::checkQuantity(w.quantity, QStringLiteral("write-off quantity")); !q)
        return q.failure();
    // Written as a negated test so that NaN, which compares false with everything, is refused here
    // along with 0 and negative quantities.
    if (!(w.quantity > 0))
        return Failure::ofKey(QStringLiteral("fillfield"), QStringLiteral("write-off quantity not above 0"));
    if (w.productId <= 0)
        return Failure::ofKey(QStringLiteral("fillfield"), QStringLiteral("no product picked"));

    const QString date = pos::arabicToEnglishNumbers(w.at.toString(QStringLiteral("yyyy-MM-dd")));
    const QString time = pos::arabicToEnglishNumbers(w.at.toString(QStringLiteral("HH:mm:ss")));
    return db.transaction([&](Tx& tx) -> Result<double> {
        // The product number comes from the SELECT, so a product that is gone adds no row here;
        // the failure is then raised by changeStock.
        tx.db()
            .insertData(QStringLiteral("INSERT INTO expproducts (product_id, product_quantity, date, time, sabab) "
                                       "SELECT product_id, ?, ?, ?, ? FROM products2 WHERE product_id = ?"),
                        {w.quantity, date, time, w.reason, w.productId})
            .value();
        // The stock change reads the stock inside this unit and refuses a
        // product deleted meanwhile, which also undoes the row above.
        return catalogue::changeStock(tx.db(), w.productId, -w.quantity, catalogue::StockChange::WriteOff,
                                      w.at.date());
    });
}

QuantityInput readQuantity(const QString& text)
{
    const std::optional<double> typed = pos::typedNumber(text);
    if (!typed)
        return {};
    if (*typed == 0)
        return {QuantityInput::Kind::Zero, 0};
    return {QuantityInput::Kind::Quantity, *typed};
}

QString writeOffDoneText(double quantity, const QString& productText)
{
    return S::stock_writtenOff().arg(money::decimalText(quantity), productText);
}

} // namespace stock
