#pragma once

#include "base/result.h"
#include "domain/sales/linewriter.h"

#include <QList>
#include <QString>

#include <optional>

class SqlDb;

// The header row of a sales invoice (`fact`): written new, or rewritten in
// place when a saved invoice is posted again under its own number.
namespace sales {

struct HeaderValues {
    double total = 0;     // the cart total
    double paid = 0;      // `paye`
    double rest = 0;      // still owed; below 0 when overpaid
    int factType = 5;     // payment type
    qint64 clientId = 0;  // `amil_id`, 0 = none
    QString date;
    QString time;
    double discount = 0;  // `rimis`: header discount plus line discounts
    double tax = 0;       // the tax charged
    QString note;         // `byn`
    qint64 userId = 0;    // the seller; kept as it is when the invoice is posted again
    double change = 0;    // `returner`: change handed back, 0 when none
};

// A live invoice as stored before it is posted again.
struct StoredInvoice {
    qint64 factId = 0;
    double total = 0;
    int factType = 0;
    double rest = 0;
    QList<StoredLine> lines; // its saved lines, in the order written
};

// Reads live invoice `factId` and its lines inside the caller's unit of
// work. An invoice cancelled, returned or gone meanwhile fails with
// `invoiceNotLive`: posting it again would take its stock a second time.
Result<StoredInvoice> loadLiveInvoice(SqlDb& db, qint64 factId);

// Inserts a new header; gives the invoice number the insert made.
Result<qint64> insertHeader(SqlDb& db, const HeaderValues& header);

// Deletes the payment rows of the invoice (`tasdidfact`), before it is
// posted again; what the client's balance paid of it when it was posted on
// credit goes back onto that balance first. One unit of work, joining the
// caller's.
Status deletePaymentRows(SqlDb& db, qint64 factId);

// Deletes the invoice's own cash journal rows ("fact") and moves the cash box
// back by their net (money in less money out).
Status undoFactJournal(SqlDb& db, qint64 factId);

// Whether the re-post still has to delete the old payment rows; a credit
// sale deletes them itself before it uses the client's credit.
enum class PaymentRows {
    Delete,
    AlreadyDeleted,
};

// Posts `old` again with `header`, in one unit of work joining the caller's:
// deletes its payment rows, undoes its cash journal, takes back the rest of
// its money effects (checkfacts), rewrites the header (the seller stays),
// logs the edit in `editedfact` and deletes its old lines.
Status repostHeader(SqlDb& db, const StoredInvoice& old, const HeaderValues& header, int places,
                    PaymentRows paymentRows = PaymentRows::Delete);

// The header of a posting: a new invoice, or `edited` posted again. Gives
// the invoice number.
Result<qint64> writeHeader(SqlDb& db, const std::optional<StoredInvoice>& edited, const HeaderValues& header,
                           int places, PaymentRows paymentRows = PaymentRows::Delete);

} // namespace sales
