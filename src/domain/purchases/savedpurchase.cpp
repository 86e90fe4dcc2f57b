/*
 * Puts a live purchase invoice back into the purchase screen's state so that it can be posted
 * again. toedit is the way in: it takes the next number first, and loadFactData then replaces that
 * number with the invoice's own. getdate refreshes the date alone. Both loaders ask for live
 * invoices only, and write to the state only after their reads have succeeded.
 */
#include "domain/purchases/savedpurchase.h"

#include "data/sqldb.h"
#include "domain/parties/suppliercodes.h"
#include "domain/purchases/basket.h"
#include "domain/purchases/state.h"

#include <QDebug>

namespace purchases {

Result<bool> loadFactData(SqlDb& db, NewBuyScreenState& state, qint64 factbId)
{
    // The LEFT JOIN keeps an invoice whose supplier row is gone; an inner join would report it as
    // not found.
    auto header = db.readData(QStringLiteral("SELECT factb.date, factb.moard_id, resc.resc_name, resc.resc_num "
                                             "FROM factb LEFT JOIN resc ON resc.resc_num = factb.moard_id "
                                             "WHERE factb.factb_id = ? AND factb.state = ?"),
                              {factbId, suppliers::codes::live});
    if (!header) {
        qWarning().noquote() << "خطأ في تحميل بيانات الفاتورة: " + header.failure().detail;
        return header.failure();
    }
    if (header.value().isEmpty())
        return false;
    // A line whose product is gone is still loaded, with the product columns null. The stock gets
    // its own alias so that it is not mistaken for the line's quantity, and `rowid` gives the
    // order the lines were saved in.
    auto saved = db.readData(QStringLiteral("SELECT buyprod.*, products2.product_quantity AS p2_product_quantity, "
                                            "products2.product_price, products2.product_price2, "
                                            "products2.product_price3, products2.price_unit "
                                            "FROM buyprod LEFT JOIN products2 ON products2.product_id = buyprod.product_id "
                                            "WHERE buyprod.factb_id = ? ORDER BY buyprod.rowid"),
                             {factbId});
    if (!saved) {
        qWarning().noquote() << "خطأ في تحميل منتجات الفاتورة: " + saved.failure().detail;
        return saved.failure();
    }

    // Everything is read before the state changes, so that a failed load
    // never leaves the screen on this invoice's number.
    const Row& h = header.value().first();
    if (h.integer(QStringLiteral("moard_id")) == 0) {
        state.supplierName.clear();
        state.idmom = 0;
    } else {
        // The id comes from the joined supplier row and not from `moard_id`, so a supplier that is
        // gone does not leave its old number in the state.
        state.supplierName = h.text(QStringLiteral("resc_name"));
        state.idmom = h.integer(QStringLiteral("resc_num"));
    }
    state.dateStr = h.text(QStringLiteral("date"));
    state.purchaseDate = state.dateStr;
    state.invoiceNumber = factbId;
    state.basket.clear();
    state.basketProductIds.clear();
    for (const Row& row : saved.value()) {
        const BasketLine line = BasketLine::fromSavedLine(row);
        state.basket.append(line);
        // Saved lines of products 5, 6, 7 stay in that order in the basket, but with
        // `newLinePerAdd` their ids become 7, 6, 5. A product on two lines has its id in the list
        // twice.
        if (state.newLinePerAdd)
            state.basketProductIds.prepend(line.productId());
        else
            state.basketProductIds.append(line.productId());
    }
    state.editMode = true;
    return true;
}

Status getdate(SqlDb& db, NewBuyScreenState& state, qint64 factbId)
{
    if (factbId == 0)
        return {};
    auto rows = db.readData(QStringLiteral("SELECT date FROM factb WHERE factb_id = ? AND state = ?"),
                            {factbId, suppliers::codes::live});
    if (!rows)
        return rows.failure();
    // An invoice that is not live leaves both dates as they were and still counts as success.
    if (!rows.value().isEmpty()) {
        state.dateStr = rows.value().first().text(QStringLiteral("date"));
        state.purchaseDate = state.dateStr;
    }
    return {};
}

Result<bool> toedit(SqlDb& db, NewBuyScreenState& state, qint64 invoiceToEdit)
{
    // Comes before the load, so an invoice that cannot be opened leaves the screen on the next
    // number.
    if (auto number = getLastFactId(db, state); !number)
        return number.failure();
    if (invoiceToEdit == 0) {
        state.editMode = false;
        return true;
    }
    return loadFactData(db, state, invoiceToEdit);
}

} // namespace purchases
