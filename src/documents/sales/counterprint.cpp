/*
 * Prints sale invoices, quotes and reprints on the counter's printer. The print calls load the
 * record, read the print preferences into PrintChoices, turn both into one SaleDocument and pass
 * it to printCopies, which lays it out for the paper type and sends the copies through `output`.
 * The Kind travels along to choose title, footer and payment caption. A record that cannot be
 * loaded ends the call with nothing sent; later failures come back in the PrintOutcome beside the
 * count sent.
 */
#include "documents/sales/counterprint.h"

#include "base/arabicwords.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/prefs.h"
#include "documents/common/printjob.h"
#include "documents/engine/output.h"
#include "documents/sales/invoiceblocks.h"
#include "documents/sales/saleprint.h"
#include "documents/sales/saletotals.h"
#include "domain/sales/quotedocumentdata.h"
#include "platform/printing/printerapp.h"
#include "platform/printing/printprefs.h"

#include <algorithm>

namespace counterprint {
namespace {

using salesdocs::SaleDocument;

const QString invoiceTitle = QStringLiteral("فاتورة مبيعات");
const QString invoiceFooter = QStringLiteral("نشكركم على زيارتكم");
const QString quoteFooter = QStringLiteral("نسعد بخدمتكم belvoqpos_sec");

// Caption preference n as stored, or the text "null" for one never saved.
QString storedCaption(const PrintChoices& choices, int n)
{
    // Captions are numbered from 1 and the list from 0. The word "null" marks a caption never
    // saved; one saved as empty text stays empty.
    const int i = n - 1;
    if (i < 0 || i >= choices.captions.size() || !choices.captions.at(i))
        return QStringLiteral("null");
    return *choices.captions.at(i);
}

// Caption preference n, or the empty text.
QString caption(const PrintChoices& choices, int n)
{
    const int i = n - 1;
    if (i < 0 || i >= choices.captions.size())
        return {};
    return choices.captions.at(i).value_or(QString());
}

// The caption of the payment type: `text3` quote, `text26` cheque, `text25`
// card, `text24` credit, `text23` cash; on a reprint any other type
// `text1`.
QString typeCaption(const PrintChoices& choices, Kind kind, int paymentType)
{
    // Tested before the payment type, so a quote gets its caption whatever type is passed in.
    if (kind == Kind::Quote)
        return caption(choices, 3);
    switch (paymentType) {
    case salesdocs::Cheque:
        return caption(choices, 26);
    case salesdocs::Card:
        return caption(choices, 25);
    case salesdocs::Credit:
        return caption(choices, 24);
    case salesdocs::Cash:
        return caption(choices, 23);
    default:
        return kind == Kind::Reprint ? caption(choices, 1) : QString();
    }
}

// A saved footer wins, even an empty one. Without one, an invoice has its own default, and quotes
// and reprints share the other.
QString footerOf(const PrintChoices& choices, Kind kind)
{
    return choices.footer.value_or(kind == Kind::Invoice ? invoiceFooter : quoteFooter);
}

// An invoice's title is fixed, while quotes and reprints take theirs from the captions. For a
// quote this is caption 3, the same text typeCaption gives.
QString titleOf(const PrintChoices& choices, Kind kind)
{
    switch (kind) {
    case Kind::Invoice:
        return invoiceTitle;
    case Kind::Quote:
        return caption(choices, 3);
    case Kind::Reprint:
        return caption(choices, 1);
    }
    return {};
}

// What every counter print shares: the shop, the client (none when its row
// is gone), the switches of the print preferences and the seller.
SaleDocument commonPart(const sales::SaleRecord& record, const CounterValues& counter, const PrintChoices& choices)
{
    SaleDocument d;
    d.shop = salesdocs::shopBlock(record.shop, counter.shopName);
    // The id and the client's block are set together or not at all, so a document without a client
    // row keeps the defaults in both.
    if (record.client) {
        d.clientId = record.header.integer(QStringLiteral("amil_id"));
        d.client = salesdocs::clientBlock(*record.client);
    }
    // Taken from the running program at print time, not from the record, on a reprint too.
    d.seller = pos::nameuser;
    d.counterTotal = counter.counterTotal;
    d.counterDiscount = counter.headerDiscount;
    d.showLineDiscount = choices.lineDiscount;
    d.showBarcode = choices.barcode;
    d.decimals = record.shop.numpart;
    return d;
}

// Sends one copy and remembers only the first failure, so a later one does not hide the original
// cause. The status still goes back to the copy loop.
Status printedOrFirstFailure(const Output& output, const doc::Document& document, PrintOutcome& outcome)
{
    Status sent = output(document);
    if (!sent && !outcome.failure)
        outcome.failure = sent.failure();
    return sent;
}

} // namespace

PrintChoices readChoices()
{
    PrintChoices c;
    c.paperType = printprefs::papertype();
    c.paperCount = printprefs::papercount();
    c.footer = printprefs::textf1();
    // Every number is appended, saved or not, so that text n always sits at index n - 1. Skipping
    // the missing ones would shift all later captions.
    for (int n = 1; n <= 28; ++n)
        c.captions.append(prefs::text(QStringLiteral("text%1").arg(n)));
    c.lineDiscount = printprefs::switchOn(7);
    c.barcode = printprefs::switchOn(8);
    return c;
}

// The ticket's labels go through storedCaption and show "null" when unsaved. Footer, title and
// payment text use the helpers shared with invoiceTexts, so that both forms agree.
salesdocs::TicketCaptions ticketCaptions(const PrintChoices& choices, Kind kind, int paymentType)
{
    salesdocs::TicketCaptions c;
    c.number = storedCaption(choices, 5);
    c.paymentKind = storedCaption(choices, 4);
    c.lineTotal = storedCaption(choices, 14);
    c.total = storedCaption(choices, 15);
    c.remainder = storedCaption(choices, 20);
    c.discount = storedCaption(choices, 17);
    c.paid = storedCaption(choices, 19);
    c.price = storedCaption(choices, 13);
    c.quantity = storedCaption(choices, 12);
    c.product = storedCaption(choices, 11);
    c.clientName = storedCaption(choices, 8);
    c.clientPhone = storedCaption(choices, 9);
    c.clientAddress = storedCaption(choices, 10);
    c.footer = footerOf(choices, kind);
    c.title = titleOf(choices, kind);
    c.paymentText = typeCaption(choices, kind, paymentType);
    return c;
}

salesdocs::InvoiceTexts invoiceTexts(const PrintChoices& choices, Kind kind, int paymentType)
{
    return {titleOf(choices, kind), typeCaption(choices, kind, paymentType), footerOf(choices, kind)};
}

// Used for new invoices and for reprints. Balances come from the caller, while the amounts in
// `stored` come from the invoice's header.
SaleDocument invoiceDocument(const sales::SaleRecord& invoice, const CounterValues& counter,
                             const PrintChoices& choices)
{
    const Row& h = invoice.header;
    SaleDocument d = commonPart(invoice, counter, choices);
    d.paymentType = int(h.integer(QStringLiteral("fact_type")));
    d.number = h.integer(QStringLiteral("fact_id"));
    d.date = h.text(QStringLiteral("date"));
    d.time = h.text(QStringLiteral("time"));
    d.note = h.text(QStringLiteral("byn"));
    d.previousBalance = counter.balanceBefore;
    d.currentBalance = counter.balanceAfter;
    // Filled by position, and the fields take numbers alike, so a changed order would compile and
    // print wrong amounts. A null tax stays absent, which keeps it apart from a stored tax of 0.
    d.stored = salesdocs::StoredAmounts{
        money::safeDouble(h.value(QStringLiteral("total")), 0), money::safeDouble(h.value(QStringLiteral("paye")), 0),
        money::safeDouble(h.value(QStringLiteral("rest")), 0), money::safeDouble(h.value(QStringLiteral("rimis")), 0),
        money::safeDouble(h.value(QStringLiteral("returner")), 0),
        h.isNull(QStringLiteral("tax")) ? std::nullopt
                                        : std::optional(money::safeDouble(h.value(QStringLiteral("tax")), 0))};
    for (const Row& line : invoice.lines)
        d.lines.append(salesdocs::saleLine(line));
    return d;
}

// The lines come from the caller's cart, not from the loaded record, and `stored` is left unset.
SaleDocument quoteDocument(const sales::SaleRecord& quote, const QList<CartLine>& lines, const CounterValues& counter,
                           const PrintChoices& choices)
{
    // `bonc` keeps the date in `time` and the time in `date`.
    SaleDocument d = commonPart(quote, counter, choices);
    d.paymentType = salesdocs::Quote;
    d.number = quote.header.integer(QStringLiteral("bon_id"));
    d.date = quote.header.text(QStringLiteral("time"));
    d.time = quote.header.text(QStringLiteral("date"));
    d.note = counter.note;
    // Paper types 1 and 4 get zero balances; every other type, such as 2, carries the client's
    // balances.
    const bool roll = choices.paperType != 1 && choices.paperType != 4;
    d.previousBalance = roll ? counter.balanceBefore : 0.0;
    d.currentBalance = roll ? counter.balanceAfter : 0.0;
    // A null unit is passed on as absent, not as empty text. The values are given by position, as
    // in the stored amounts.
    for (const CartLine& line : lines) {
        const QString unit = line.unit();
        d.lines.append({line.productName(),
                        line.product.isNull(QStringLiteral("price_unit")) ? std::nullopt : std::optional(unit),
                        line.quantity, line.ppp, line.rimis, line.Tax});
    }
    return d;
}

// Has the shape the print calls take as `output`, so it can be passed to them directly.
Status toInvoicePrinter(const doc::Document& document)
{
    return printjob::send(document, printerapp::invoicePrinter);
}

PrintOutcome printCopies(const SaleDocument& sale, const PrintChoices& choices, Kind kind, const Output& output)
{
    PrintOutcome outcome;
    // Laid out once, before the copy loop; each copy is then given the same result, failed or not.
    const Result<doc::Document> document =
        salesdocs::saleDocumentForPaper(choices.paperType, sale, invoiceTexts(choices, kind, sale.paymentType),
                                        ticketCaptions(choices, kind, sale.paymentType), arabicwords::amountInWords);
    outcome.sent = doc::output::printCopies(
        choices.paperCount, [&]() { return document; },
        [&](const doc::Document& d) { return printedOrFirstFailure(output, d, outcome); });
    // `output` needs a document, so a failed layout cannot be recorded there. It is added here,
    // unless a failure is already held.
    if (!document && !outcome.failure)
        outcome.failure = document.failure();
    return outcome;
}

PrintOutcome printInvoice(SqlDb& db, qint64 factId, const CounterValues& counter, const Output& output)
{
    auto invoice = sales::loadSaleDocument(db, factId);
    if (!invoice)
        return {0, invoice.failure()};
    const PrintChoices choices = readChoices();
    return printCopies(invoiceDocument(invoice.value(), counter, choices), choices, Kind::Invoice, output);
}

PrintOutcome printQuote(SqlDb& db, qint64 quoteId, const QList<CartLine>& lines, const CounterValues& counter,
                        const Output& output)
{
    auto quote = sales::loadQuoteDocument(db, quoteId);
    if (!quote)
        return {0, quote.failure()};
    const PrintChoices choices = readChoices();
    return printCopies(quoteDocument(quote.value(), lines, counter, choices), choices, Kind::Quote, output);
}

// Prints a stored invoice again through invoiceDocument, with counter values rebuilt from the
// record in place of those of a live sale.
PrintOutcome printReprint(const sales::Reprint& reprint, const QString& shopName, const Output& output)
{
    PrintChoices choices = readChoices();
    // One copy, whatever number the preferences hold.
    choices.paperCount = 1;
    const Row& h = reprint.record.header;
    CounterValues values;
    values.balanceBefore = reprint.balanceBefore;
    values.balanceAfter = reprint.balanceAfter;
    values.counterTotal = money::safeDouble(h.value(QStringLiteral("total")), 0);
    values.shopName = shopName;
    SaleDocument sale = invoiceDocument(reprint.record, values, choices);
    // The discount on the whole invoice is what its stored discount holds
    // beyond the line discounts; the A4 and A5 pages show it as a row.
    const double lineDiscounts = salesdocs::lineSums(sale.lines, sale.decimals).lineDiscounts;
    // Needs the finished lines, so it is set after invoiceDocument. With a stored discount of 15
    // and line discounts of 12 it gives 3; with 10 and 12 the difference is -2 and the result 0.
    // Rounding to the shop's places removes the tiny remainders of floating point subtraction.
    sale.counterDiscount = std::max(
        0.0, money::roundHalfAwayFromZero(sale.decimals,
                                          money::safeDouble(h.value(QStringLiteral("rimis")), 0) - lineDiscounts));
    return printCopies(sale, choices, Kind::Reprint, output);
}

} // namespace counterprint
