#pragma once

#include "base/result.h"
#include "documents/common/printjob.h"
#include "documents/purchases/purchaseinvoice.h"
#include "domain/purchases/purchasedocs.h"

#include <QList>
#include <QString>

#include <optional>

class SqlDb;

// The purchase documents as the purchase screen and the supplier screens
// print and show them: read from the data file, built, written as "1.pdf"
// in the documents folder and, for a print, sent as one job to the invoice
// printer (one copy, whatever `papercount` says).
namespace purchasedocs {

// What a print of a purchase document is given by its caller.
struct PrintRequest {
    QString footer;      // `textf1`, or "نشكركم على زيارتكم" when absent
    QString note;
    int paymentType = purchases::Cash;
    qint64 number = 0;
    // The number is a `factb_id` whatever the type (a stored invoice);
    // otherwise type 1 reads the order's `bonc2` row.
    bool invoiceRow = false;
    qint64 supplierId = 0;
    purchases::PrintTotals totals;
    QList<PurchaseLine> lines;
    QString logo;        // Base64 text of the shop's picture
    QString shopName;
    QString date;
    QString time;
    // The ticket's: the shop's address and phone, the supplier's name.
    QString shopAddress;
    QString shopPhone;
    QString supplierName;
};

// The document of a request from the rows of the data file: the stored
// amounts, the supplier's row, the settings row (currency names, the shop's
// identifiers, the decimals), the logged-in user and `bool8`. A missing
// invoice, order or supplier fails.
Result<PurchaseDocument> purchaseDocument(SqlDb& db, const PrintRequest& request);

// `magazapdfs.fbactprint`, `magazapdfs.fbinvoise`: builds the A4 page or the
// ticket, writes "1.pdf", then prints it on `printer`. No printer chosen
// fails first with `printerNotChosen`, before anything is read or written.
Status fbactprint(SqlDb& db, const PrintRequest& request, const std::optional<PrinterRecord>& printer,
                  const printjob::Sender& sender = printjob::printService);
Status fbinvoise(SqlDb& db, const PrintRequest& request, const std::optional<PrinterRecord>& printer,
                 const printjob::Sender& sender = printjob::printService);
// The layout of the paper type: 1 the A4 page, anything else the ticket.
Status printForPaper(SqlDb& db, int paperType, const PrintRequest& request,
                     const std::optional<PrinterRecord>& printer,
                     const printjob::Sender& sender = printjob::printService);

// `magazapdfs.fbactshow` of stored invoice `invoiceId`: its date, time,
// note, type, supplier, amounts and lines as stored, no balances; written
// as "1.pdf", giving its path.
Result<QString> fbactshow(SqlDb& db, qint64 invoiceId, const QString& logo, const QString& shopName);

// The print action of the dialog after a save: the saved purchase with the
// balance after it computed now, on the invoice printer, in the layout of
// the screen's paper type. Gives the balance after that was printed (none
// when none was computed).
Result<std::optional<double>> printSaved(SqlDb& db, const purchases::SavedPurchase& saved,
                                         const printjob::Sender& sender = printjob::printService);

// A reprint by number: the invoice as stored (date, time, note, discount,
// supplier's name), the balance after it, one copy in the layout of
// `paperType` on the invoice printer.
Status printReprint(SqlDb& db, const purchases::PurchaseReprint& reprint, int paperType, const QString& logo,
                    const QString& shopName, const printjob::Sender& sender = printjob::printService);

} // namespace purchasedocs
