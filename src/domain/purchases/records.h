#pragma once

#include "base/result.h"
#include "domain/parties/openinvoicespread.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class SqlDb;

// The purchase records and their stored codes: the invoice `factb`, its lines
// `buyprod`, the purchase order `bonc2` with its lines `bonlist2`, the
// payments on purchase invoices `tasdidfactb` and the surpluses of one
// purchase applied to older ones `tasdidfactbfromfact`. Every writer and
// reader of purchases takes the codes from here. Stored files keep these
// values: never renumber one.
namespace purchases {

namespace codes {

// `factb.fact_type`, and the Pay dialog's choice. An order is never stored
// in `factb`: it lives in `bonc2`.
enum class PayType : int {
    Order = 1,
    Cheque = 2,
    Card = 3,
    Term = 4,
    Cash = 5,
};

// `factb.state`.
inline constexpr int live = 0;
inline constexpr int returned = 1;
inline constexpr int cancelled = 2;

// `tasdidfactb.byn` of the rows a posting writes itself, always with
// `sandid` 0: the amount paid on the purchase screen, and the part of the
// supplier's debt to the shop set against a term invoice (given back to the
// supplier's balance when the invoice is posted again).
inline const QString paidAtPosting = QStringLiteral("bs");
inline const QString debtSetAgainst = QStringLiteral("bsd");
// `sandid` and `byn` of the payment row by which an invoice posted again
// keeps what reached it without a row of its own (a basket return's share
// of a term invoice): no voucher has this number.
inline constexpr qint64 keptShareMark = parties::keptShareMark;
inline const QString keptShareNote = parties::keptShareNote;

// The cash journal's reason of the amount paid on a term invoice, followed
// by the invoice's number.
inline const QString termPaymentReason = QStringLiteral("تسديد فاتورة اجل رقم ");

} // namespace codes

// A saved line of a purchase invoice, with its product's unit as it is now.
struct StoredPurchaseLine {
    qint64 productId = 0;
    double quantity = 0;  // `product_quantity`; a value that is no number counts 0
    bool service = false; // the product keeps no stock (or no longer exists)
};

// A live purchase invoice as stored before it is posted again.
struct StoredPurchase {
    qint64 id = 0;
    int factType = 0;
    double total = 0;
    double rest = 0;
    qint64 supplierId = 0; // `moard_id`
    QList<StoredPurchaseLine> lines;
};

// Reads live purchase invoice `id` and its lines inside the caller's unit of
// work. One returned, cancelled or gone meanwhile fails with
// "invoiceNotLive": posting it again would take its stock a second time.
Result<StoredPurchase> loadLivePurchase(SqlDb& db, qint64 id);

// The lines of purchase order `orderId` (`bonlist2`), in table order.
struct OrderLine {
    qint64 productId = 0;
    double quantity = 0;
};
Result<QList<OrderLine>> orderLines(SqlDb& db, qint64 orderId);

} // namespace purchases
