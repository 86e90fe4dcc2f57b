#pragma once

#include "base/result.h"
#include "documents/common/numbertext.h"
#include "documents/engine/document.h"
#include "documents/sales/saledocument.h"
#include "domain/sales/cartline.h"
#include "domain/sales/reprint.h"
#include "domain/sales/saledocumentdata.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class SqlDb;

// The prints the counter makes right after a sale or a quote is saved: the
// layout the paper type chooses, the captions and footer of the print
// preferences, the configured number of copies, one job each.
namespace counterprint {

enum class Kind {
    Invoice,
    Quote,
    Reprint, // a saved invoice printed again from the counter
};

// The print preferences of the workstation, read when a print starts.
struct PrintChoices {
    int paperType = 1;  // `papertype`
    int paperCount = 1; // `papercount`
    std::optional<QString> footer;          // `textf1`, none when absent
    QList<std::optional<QString>> captions; // `text1` .. `text28` at index n - 1, none when absent
    bool lineDiscount = false; // `bool7`
    bool barcode = false;      // `bool8`
};
PrintChoices readChoices();

// What the counter knew of the sale when it was saved, beyond the data file.
struct CounterValues {
    double balanceBefore = 0;  // the client's balance before the sale (`raskabla`)
    double balanceAfter = 0;   // and after it (`rasbada`)
    double counterTotal = 0;   // the cart total (`cartTotal`)
    double headerDiscount = 0; // the discount typed for the whole sale; shown as a row only above 0
    QString note;              // a quote's note (an invoice prints the note it stored)
    QString shopName;          // the counter's shop name
};

// The captions of the ticket: every caption preference as stored, the text
// "null" for one never saved; the footer `textf1`, else the default of the
// kind; the invoice title "فاتورة مبيعات" and the caption of its payment
// type (`text23` cash .. `text26` cheque), or for a quote `text3` for both.
// A reprint takes its title from `text1` (empty when absent), and `text1`
// too as the caption of a payment type outside 2 to 5; its default footer
// is the quote's.
salesdocs::TicketCaptions ticketCaptions(const PrintChoices& choices, Kind kind, int paymentType);
// The title, payment caption and footer of the A4 and A5 invoice, the same
// texts as the ticket's.
salesdocs::InvoiceTexts invoiceTexts(const PrintChoices& choices, Kind kind, int paymentType);

// A posted invoice as the data file holds it: its amounts, lines, client
// and note as stored, the shop as the settings hold it now.
salesdocs::SaleDocument invoiceDocument(const sales::SaleRecord& invoice, const CounterValues& counter,
                                        const PrintChoices& choices);
// A saved quote with the counter's cart lines (their discounts and taxes,
// which the quote's own lines do not keep). The A4 and A5 quote show no
// balances; the ticket shows the counter's.
salesdocs::SaleDocument quoteDocument(const sales::SaleRecord& quote, const QList<CartLine>& lines,
                                      const CounterValues& counter, const PrintChoices& choices);

// Where a copy goes. The counter's copies go to the invoice printer of the
// workstation as it is when the copy starts.
using Output = std::function<Status(const doc::Document&)>;
Status toInvoicePrinter(const doc::Document& document);

struct PrintOutcome {
    int sent = 0;
    std::optional<Failure> failure; // why the first copy that failed did
};

// Builds the document once and sends `paperCount` copies of it to `output`,
// one job each; a copy that fails is written to the console and the next
// one goes all the same.
PrintOutcome printCopies(const salesdocs::SaleDocument& sale, const PrintChoices& choices, Kind kind,
                         const Output& output);

// Reads the invoice or the quote, then prints it as above. A read that
// fails prints nothing.
PrintOutcome printInvoice(SqlDb& db, qint64 factId, const CounterValues& counter, const Output& output);
PrintOutcome printQuote(SqlDb& db, qint64 quoteId, const QList<CartLine>& lines, const CounterValues& counter,
                        const Output& output);

// A saved invoice printed again from the counter, in the layout of the
// paper type: the invoice as stored (date, time, note, lines and their tax,
// amounts), the balances of its own client, the shop name the counter
// shows; one copy, whatever `papercount` says.
PrintOutcome printReprint(const sales::Reprint& reprint, const QString& shopName, const Output& output);
// The document of such a reprint: the balances of the reprint and the
// discount on the whole invoice (its stored discount beyond the line
// discounts).
salesdocs::SaleDocument reprintDocument(const sales::Reprint& reprint, const QString& shopName,
                                        const PrintChoices& choices);

} // namespace counterprint
