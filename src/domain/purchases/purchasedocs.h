#pragma once

#include "base/result.h"
#include "data/row.h"
#include "domain/settings/shopsettings.h"

#include <QList>
#include <QString>

#include <optional>

class SqlDb;

// What the documents of a saved purchase invoice or purchase order read:
// the stored rows, the supplier's balance after the invoice, the print
// totals every caller of the A4 document builds, and the purchase as the
// dialog after its save holds it.
namespace purchases {

// `fact_type` of a purchase document; 1 is a purchase order (`bonc2`).
enum PaymentType : int {
    Order = 1,
    Cheque = 2,
    Card = 3,
    Term = 4,
    Cash = 5,
};

// The print totals of the A4 document (`total`, `rest`, `tax`, `madfoa`,
// `rimis`, `rasidkabla`, `rasidbaada`). The balances are signed the
// supplier way: 0 or below the shop owes the supplier, above 0 the supplier
// owes the shop.
struct PrintTotals {
    double total = 0;
    double rest = 0;
    double tax = 0;
    double madfoa = 0;
    double rimis = 0;
    double rasidkabla = 0;
    double rasidbaada = 0;
};

// The stored rows a purchase document prints: the `factb` row (or the
// `bonc2` row of an order), its lines (`buyprod`, or `bonlist2` of an
// order), the supplier's `resc` row when it has one, and the settings row.
struct PurchaseRecord {
    Row header;
    Rows lines;
    std::optional<Row> supplier;
    settings::ShopSettings shop;
};

// Reads the rows of document `number` of `paymentType` with supplier
// `supplierId` (0 for none). A missing invoice, order, supplier or settings
// row fails: nothing may be printed then.
Result<PurchaseRecord> loadPurchaseRecord(SqlDb& db, int paymentType, qint64 number, qint64 supplierId);

// `_NewBuyScreenState.getdinbaada`: the supplier's balance after a purchase
// invoice: minus the rest of the supplier's live invoices still owed (any
// payment type), minus `rasrec`, plus the first surplus of another invoice
// that paid invoice `invoiceNumber` (`tasdidfactbfromfact`). A supplier
// without its row fails.
Result<double> getdinbaada(SqlDb& db, qint64 supplierId, qint64 invoiceNumber);

// One line of a saved purchase, as the basket held it when it was saved.
struct SavedPurchaseLine {
    qint64 productId = 0;
    QString productName;
    double quantity = 0;
    double priceCost = 0;    // cost of one piece
    double productPrice = 0; // first sale price, printed on the labels
};

// A purchase just saved, as its dialog prints it: the saved rows' number
// and type, and the values of the screen at the save, so that a print after
// the screen was reset still prints this purchase.
struct SavedPurchase {
    qint64 number = 0;          // `factb_id`, or `bon_id` of an order
    int paymentType = Cash;     // 5 cash, 4 term, 3 card, 2 cheque, 1 order
    QList<SavedPurchaseLine> lines;
    qint64 supplierId = 0;      // `idmom`, 0 for none
    QString supplierName;       // the supplier-name field (F2: the screen's supplier)
    double total = 0;           // what the save wrote to `total`
    double discount = 0;        // and to `rimis`
    double rest = 0;            // `rest` as the save left it
    double paid = 0;            // the paid field read as a number
    double balanceBefore = 0;   // `raskabla`
    QString note;
    QString date;               // "yyyy-MM-dd"
    QString time;               // `hour`
    QString footer;             // `textf1`, or its default
    QString shopName;           // `Storename`, also on the 50 x 40 labels
    QString shopPicture;        // Base64 text
    QString currency;           // `omla`, after the labels' price
    QString shopAddress;
    QString shopPhone;
    int paperType = 1;          // the screen's `papertype`
    bool fromConfirmKey = false; // saved by F2: no balances, no discount
};

// The totals an after-save print builds, with `balanceAfter` the balance
// after the purchase (0 for none): F2 puts 0 under the rest, the discount
// and both balances.
PrintTotals savedTotals(const SavedPurchase& saved, double balanceAfter);

// The balance after a saved purchase: none without a supplier or after F2.
Result<std::optional<double>> savedBalanceAfter(SqlDb& db, const SavedPurchase& saved);

// A live purchase invoice printed again by its number: its stored rows, the
// supplier's name, and the balance after computed for that invoice.
struct PurchaseReprint {
    PurchaseRecord record;
    QString supplierName;    // empty without a supplier or when its row is gone
    double balanceAfter = 0; // 0 without a supplier
};

// None when no live invoice (`state` 0) has the number.
Result<std::optional<PurchaseReprint>> loadPurchaseReprint(SqlDb& db, qint64 number);

// The totals of a reprint: the stored amounts and discount, no balance
// before, the balance after of the reprint.
PrintTotals reprintTotals(const PurchaseReprint& reprint);

// The totals a viewing caller builds from a stored invoice: no balances.
PrintTotals storedTotals(const Row& factb);

} // namespace purchases
