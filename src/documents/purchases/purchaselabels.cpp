/*
 * Keeps the ticks of the label selection and turns purchase lines into one label batch. The
 * selection holds product ids rather than lines, and the lines to print are filtered by them.
 * Printing looks up the main barcode of each line in turn, then hands everything found to the
 * batch routine in a single call.
 */
#include "documents/purchases/purchaselabels.h"

#include "data/sqldb.h"

namespace purchasedocs {

// Only one entry goes per call. After select-all over two lines of product 7 the list is 7, 7, so
// the first toggle leaves 7 ticked and the second clears it. The select-all mark is not touched.
void LabelSelection::toggle(qint64 productId)
{
    if (!selected.removeOne(productId))
        selected.append(productId);
}

// The mark decides, not the list: ticks made by hand are dropped either way, and a set mark
// empties the list even if some rows were unticked since.
void LabelSelection::toggleAll(const QList<purchases::SavedPurchaseLine>& lines)
{
    selected.clear();
    if (!allMark) {
        for (const purchases::SavedPurchaseLine& line : lines)
            selected.append(line.productId);
    }
    allMark = !allMark;
}

QList<purchases::SavedPurchaseLine> LabelSelection::kept(const QList<purchases::SavedPurchaseLine>& lines) const
{
    QList<purchases::SavedPurchaseLine> out;
    for (const purchases::SavedPurchaseLine& line : lines) {
        if (ticked(line.productId))
            out.append(line);
    }
    return out;
}

labels::BatchOutcome printPurchaseLabels(SqlDb& db, const QList<purchases::SavedPurchaseLine>& lines, const LabelChoice& choice,
                                         const printjob::Sender& sender, const labels::Progress& progress)
{
    labels::BatchOutcome out;
    if (!labels::decimalInteger(choice.count)) {
        out.failure = Failure::ofKey(QStringLiteral("labelRepetitionsInvalid"), choice.count);
        return out;
    }

    labels::Batch batch;
    batch.kind = choice.kind;
    batch.repetitions = choice.count;
    batch.byQuantity = choice.byQuantity;
    batch.look.hideName = choice.hideName;
    batch.look.hidePrice = choice.hidePrice;
    batch.look.hideBarcode = choice.hideBarcode;
    batch.look.hideShopName = choice.hideShopName;
    batch.look.currency = choice.currency;
    batch.look.shopName = choice.shopName;
    batch.look.decimals = choice.decimals;

    // The main barcode of each line's product; a product gone since ends
    // the batch at its line.
    std::optional<Failure> missing;
    for (const purchases::SavedPurchaseLine& line : lines) {
        auto code = db.readData(QStringLiteral("SELECT product_brc FROM products2 WHERE product_id = ?"), {line.productId});
        if (!code) {
            missing = code.failure();
            break;
        }
        const QVariant brc = code.value().isEmpty() ? QVariant() : code.value().first().value(QStringLiteral("product_brc"));
        // One test catches a product without a row, a null barcode and a barcode that is not
        // stored as an integer, since the empty variant has neither type.
        if (brc.typeId() != QMetaType::LongLong && brc.typeId() != QMetaType::Int) {
            missing = Failure::ofKey(QStringLiteral("productNotFound"), QStringLiteral("product %1").arg(line.productId));
            break;
        }
        batch.products.append({brc.toLongLong(), line.productName, line.productPrice, line.quantity});
    }
    // Runs even after a failed lookup, so the lines collected before it still get their labels. A
    // failure of the batch itself is kept over the lookup's, as it belongs to an earlier line.
    out = labels::printBatch(batch, sender, progress);
    if (!out.failure && missing)
        out.failure = missing;
    return out;
}

} // namespace purchasedocs
