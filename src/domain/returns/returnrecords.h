#pragma once

#include "base/result.h"
#include "data/row.h"

#include <QString>

#include <optional>

class SqlDb;

// The records of a sales return: one `freturn` header per return, a whole
// invoice (`f_id` its `fact_id`) or a basket brought back without one
// (`f_id` 0), and its lines in `retprod2`. Header and lines are written
// together by one posting and deleted together when the return is undone;
// nothing updates them in between. `fact_type`, `state` and `retprod2.type`
// are always 0; `total` is the amount the return gave back, the one value
// every reader takes as the return's worth.
namespace returns {

// How a return gave its money back (`freturn.refundmode`). Returns written
// before the column existed hold none; their way is read from the records
// they left (refundOfRecords).
enum class RefundMode : int {
    None = 0,          // nothing moved: handed back in cash while the cash box is not kept
    CashBox = 1,       // out of the cash box, with a "refact" journal row
    ClientAccount = 2, // onto the client's account
};

// How a return gives its money back: onto the client's account unless it
// leaves the cashier; out of the cashier it moves the cash box only while
// the switch `isOn` keeps the box.
RefundMode refundModeOf(bool outOfCashier, bool cashBoxOn);

// The condition, over the `freturn` row named `alias`, that its money went
// onto the client's account: what a client's statement credits. A return
// written before the mode was stored counts as credited, as it always did.
//   SELECT TOTAL(r.total) FROM freturn r WHERE r.momid = ? AND <creditedToClientSql("r")>
QString creditedToClientSql(const QString& alias);

// `byn` of the payment voucher a refund to the client's account writes.
inline const QString refundVoucherNote = QStringLiteral("rf");

// What the shop kept of a paid invoice and gives back when it is returned:
// what was paid, less what went back as change or paid other invoices (a
// remainder below 0).
double refundOf(double paye, double rest);

// The invoice summary of the return dialog (`Shop.fahss`).
struct InvoiceSummary {
    qint64 factId = 0;
    double rest = 0;
    double total = 0;
    double paye = 0;
    qint64 amilid = 0;  // 0 = walk-in customer
    QString amilname;   // empty for a walk-in customer, or a client row that is gone
    int type = 0;       // `fact_type`

    double refund() const { return refundOf(paye, rest); }
};

// The live invoice `factId` (`state` 0); none when there is no such invoice,
// or it was returned or cancelled.
Result<std::optional<InvoiceSummary>> fahss(SqlDb& db, qint64 factId);

// The number the next return will carry: the largest `fr_id` + 1, 1 when
// there is no return.
Result<qint64> getreturnid(SqlDb& db);

// The header of a return, as a posting writes it.
struct ReturnHeader {
    qint64 fId = 0;      // the returned invoice, 0 for a basket
    double total = 0;    // the amount given back
    qint64 momid = 0;    // the client, 0 for none
    QString momname;     // the client's name as it stood, empty for none
    QString date;        // "yyyy-MM-dd"
    QString time;        // "HH:mm:ss"
    RefundMode mode = RefundMode::None;
    double creditBack = 0; // what of the client's balance the invoice had used, given back onto it
};
// Inserts the header; gives the `fr_id` the insert made.
Result<qint64> insertHeader(SqlDb& db, const ReturnHeader& header);

// One returned line. The quantity is stored cut toward zero to 3 decimals.
struct ReturnLine {
    qint64 productId = 0;
    QString productName;
    double unitPrice = 0;  // `product_cost`
    double lineTotal = 0;  // `cost_total`
    double quantity = 0;
};
Status insertLine(SqlDb& db, qint64 frId, const ReturnLine& line);

// Pays return `frId`'s amount out of the cash box: the balance goes down and
// a "refact" journal row names the return, both or neither. `places`: the
// shop's decimals.
Status payOutOfCashBox(SqlDb& db, qint64 frId, double amount, const QString& date, const QString& time,
                       const QString& note, int places);

// The client's name as the return records it, empty for client 0 or a client
// row that is gone.
Result<QString> clientName(SqlDb& db, qint64 clientId);

} // namespace returns
