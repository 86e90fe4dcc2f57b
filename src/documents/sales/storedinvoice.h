#pragma once

#include "base/arabicwords.h"
#include "base/result.h"
#include "documents/common/numbertext.h"
#include "documents/engine/document.h"
#include "documents/sales/saledocument.h"

#include <QList>
#include <QString>

#include <optional>

// A sales invoice saved earlier, read back from the data file and laid out
// again on an A4 or an A5 page: shown as a file, or reprinted.
namespace salesdocs {

// What the caller says of the invoice beside its rows: the name of its
// payment type and the amounts of its `fact` row as it holds them.
struct InvoiceSummary {
    QString type;          // printed after "نوعها :"
    double total = 0.0;    // `total`
    double rimis = 0.0;    // `rimis`: the header discount and the line discounts
    double madfoa = 0.0;   // `paye`
    double rest = 0.0;     // `rest`, below 0 when overpaid
    // `tax`: the tax the invoice stored, printed as it is; none (NULL) has
    // the tax worked out from the lines.
    std::optional<double> tax;
    double rasidkabla = 0.0; // the client's balance before the invoice
    double rasidbaada = 0.0; // and after it
    QString t7t = QStringLiteral(".."); // the footer text
};

// One stored line: its sale line and the line total `price_total`.
struct StoredLine {
    SaleLine sale;
    double total = 0.0;
};

struct StoredInvoice {
    int paymentType = Cash; // `fact_type`
    qint64 number = 0;      // `fact_id`
    QString date;
    QString time;
    QString note;           // `byn`, empty for none
    QString seller;         // the user logged in when the document is made
    ShopBlock shop;
    qint64 clientId = 0;
    std::optional<ClientBlock> client; // none when the client row is gone
    InvoiceSummary summary;
    double returned = 0.0;  // `returner` for payment types 2 to 5, else 0
    QList<StoredLine> lines;
    bool showBarcode = false; // preference `bool8`
    int decimals = 2;
};

// How the quantity of a line is written: at most three decimals with a
// zero fraction left out (the file), or the number's plain text, which
// keeps ".0" for a whole quantity (the prints).
enum class QuantityText { Short, Plain };

// `words` puts the total into Arabic words: its whole units with the shop's
// currency unit and its fraction digits at the shop's decimals with the
// fraction unit.
Result<doc::Document> storedInvoiceA4(const StoredInvoice& invoice, QuantityText quantities,
                                      const arabicwords::AmountWords& words);
// The A5 page: smaller type and columns, plain quantities, and the shop's
// stamp after the footer.
Result<doc::Document> storedInvoiceA5(const StoredInvoice& invoice, const arabicwords::AmountWords& words);

} // namespace salesdocs
