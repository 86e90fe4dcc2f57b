#pragma once

#include "base/result.h"
#include "documents/common/printjob.h"
#include "documents/labels/labelbatch.h"
#include "domain/purchases/purchasedocs.h"

#include <QList>
#include <QString>

class SqlDb;

// The barcode labels of the lines of a saved purchase: each line's product
// under its main barcode (`product_brc`, also for a line scanned by another
// of its barcodes), the line's name and sale price, through the one label
// batch on the label printer, one job per label.
namespace purchasedocs {

// The products ticked in the selection dialog: ids in the order they were
// ticked, one entry per tick, so that a product on two lines shows one tick
// on both rows; the select-all box lists every line's id.
struct LabelSelection {
    QList<qint64> selected;
    bool allMark = false;

    bool ticked(qint64 productId) const { return selected.contains(productId); }
    // A row's box: takes out the first entry of the product, else adds it.
    void toggle(qint64 productId);
    // The select-all box: empties the list when the mark is set, else
    // lists the id of every line; it flips the mark.
    void toggleAll(const QList<purchases::SavedPurchaseLine>& lines);
    // The lines whose product is ticked, in their order.
    QList<purchases::SavedPurchaseLine> kept(const QList<purchases::SavedPurchaseLine>& lines) const;
};

struct LabelChoice {
    labels::LabelKind kind = labels::LabelKind::Label40x20; // 50x40 or 40x20
    QString count = QStringLiteral("0"); // "تكرار الباركود"
    bool byQuantity = false;             // "رصيد المنتج": the line's quantity cut to a whole number
    bool hideName = false;
    bool hidePrice = false;
    bool hideBarcode = false;
    bool hideShopName = false;           // 50x40 only
    QString currency;                    // `omla`
    QString shopName;                    // `Storename`, 50x40 only
    int decimals = 2;
};

// Prints the labels of `lines` in order. A count that is not a whole
// number fails with `labelRepetitionsInvalid` before anything, also when
// the counts come from the quantities; so does no label printer. A line
// whose product is gone stops the labels there with `productNotFound`, the
// labels of the lines before it printed; a label that fails stops the batch
// as the batch routine does.
labels::BatchOutcome printPurchaseLabels(SqlDb& db, const QList<purchases::SavedPurchaseLine>& lines, const LabelChoice& choice,
                                         const printjob::Sender& sender = printjob::printService,
                                         const labels::Progress& progress = {});

} // namespace purchasedocs
