/*
 * Takes a saved invoice from the data file to a PDF or a printer. For A4 and A5, load() reads the
 * record and fromRecord() turns it into the layout's input; the result is then built and either
 * written or sent. The 80 mm ticket goes another way, from the same record through the counter's
 * own conversion. Each step returns its failure at once, so nothing is written or sent after a
 * failed read or build.
 */
#include "documents/sales/storedinvoiceprint.h"

#include "base/money.h"
#include "base/pos.h"
#include "documents/engine/output.h"
#include "documents/sales/counterprint.h"
#include "documents/sales/invoiceblocks.h"
#include "documents/sales/saleticket.h"
#include "platform/printing/printprefs.h"

namespace storedinvoices {
namespace {

using salesdocs::StoredInvoice;

// Reads an amount column through money::safeDouble() with 0 as the fallback.
double amount(const Row& r, const char* column)
{
    return money::safeDouble(r.value(QString::fromLatin1(column)), 0);
}

// The one reading path of the file and both page prints, so they show the same data; the barcode
// follows print switch 8.
Result<StoredInvoice> load(SqlDb& db, qint64 factId, const QString& typeName)
{
    auto record = sales::loadSaleDocument(db, factId);
    if (!record)
        return record.failure();
    return fromRecord(record.value(), summaryOf(record.value().header, typeName), printprefs::switchOn(8));
}

enum class Page { A4, A5 };

Status print(SqlDb& db, qint64 factId, const QString& typeName, const std::optional<PrinterRecord>& printer,
             const printjob::Sender& sender, Page page)
{
    // Checked before the read, so a missing printer is reported without touching the data file.
    if (!printer)
        return printjob::noPrinter();
    auto invoice = load(db, factId, typeName);
    if (!invoice)
        return invoice.failure();
    // The prints write quantities as plain text; the A5 builder sets that itself and takes no
    // argument for it.
    auto document = page == Page::A4
        ? salesdocs::storedInvoiceA4(invoice.value(), salesdocs::QuantityText::Plain, arabicwords::amountInWords)
        : salesdocs::storedInvoiceA5(invoice.value(), arabicwords::amountInWords);
    if (!document)
        return document.failure();
    return printjob::send(document.value(), printer, sender);
}

} // namespace

// The balances and the footer text keep their defaults, so invoices summarised here print no
// balance rows.
salesdocs::InvoiceSummary summaryOf(const Row& fact, const QString& typeName)
{
    salesdocs::InvoiceSummary s;
    s.type = typeName;
    s.total = amount(fact, "total");
    s.rimis = amount(fact, "rimis");
    s.madfoa = amount(fact, "paye");
    s.rest = amount(fact, "rest");
    // NULL must stay "none": storedInvoice() then works the tax out from the lines, whereas a 0
    // put here would pass for a stored tax and hide the row.
    if (!fact.isNull(QStringLiteral("tax")))
        s.tax = amount(fact, "tax");
    return s;
}

// Does no reading from the data file; all rows come with the record. The summary is taken over
// unchanged, so a caller can fill in balances or another footer before passing it.
StoredInvoice fromRecord(const sales::SaleRecord& record, const salesdocs::InvoiceSummary& summary, bool showBarcode)
{
    const Row& h = record.header;
    StoredInvoice inv;
    inv.paymentType = int(h.integer(QStringLiteral("fact_type")));
    inv.number = h.integer(QStringLiteral("fact_id"));
    inv.date = h.text(QStringLiteral("date"));
    inv.time = h.text(QStringLiteral("time"));
    inv.note = h.text(QStringLiteral("byn"));
    inv.seller = pos::nameuser;
    inv.shop = salesdocs::shopBlock(record.shop, record.shop.Storename.value_or(QString()));
    inv.clientId = h.integer(QStringLiteral("amil_id"));
    // A missing client row leaves `client` unset even when the id is not 0. The A4 and A5 pages
    // then print an empty client block, while the ticket's printedAmounts() refuses a sale in that
    // state.
    if (record.client)
        inv.client = salesdocs::clientBlock(*record.client);
    inv.summary = summary;
    // Only a posted payment type hands change back.
    if (inv.paymentType > 1 && inv.paymentType < 6)
        inv.returned = amount(h, "returner");
    // The line total is read from its own column beside the sale line, so the pages can print it
    // as stored.
    for (const Row& line : record.lines)
        inv.lines.append({salesdocs::saleLine(line), amount(line, "price_total")});
    inv.showBarcode = showBarcode;
    inv.decimals = record.shop.numpart;
    return inv;
}

// Differs from the prints in its short quantities, where a whole number has no ".0". The file name
// is fixed, so every invoice is written under the same name.
Result<QString> factshow(SqlDb& db, qint64 factId, const QString& typeName)
{
    auto invoice = load(db, factId, typeName);
    if (!invoice)
        return invoice.failure();
    auto document = salesdocs::storedInvoiceA4(invoice.value(), salesdocs::QuantityText::Short, arabicwords::amountInWords);
    if (!document)
        return document.failure();
    return doc::output::writeToDocuments(document.value(), QStringLiteral("1.pdf"));
}

Status factshowp(SqlDb& db, qint64 factId, const QString& typeName, const std::optional<PrinterRecord>& printer,
                 const printjob::Sender& sender)
{
    return print(db, factId, typeName, printer, sender, Page::A4);
}

Status factshowpA5(SqlDb& db, qint64 factId, const QString& typeName, const std::optional<PrinterRecord>& printer,
                   const printjob::Sender& sender)
{
    return print(db, factId, typeName, printer, sender, Page::A5);
}

// The page prints check the printer themselves; the ticket branch has to do it here, again before
// the read.
Status printForPaper(SqlDb& db, qint64 factId, const QString& typeName, int paperType,
                     const std::optional<PrinterRecord>& printer, const printjob::Sender& sender)
{
    if (paperType == 1)
        return factshowp(db, factId, typeName, printer, sender);
    if (paperType == 4)
        return factshowpA5(db, factId, typeName, printer, sender);
    if (!printer)
        return printjob::noPrinter();
    auto record = sales::loadSaleDocument(db, factId);
    if (!record)
        return record.failure();
    // The ticket follows the print choices as they are at this moment, not those in force when the
    // sale was made.
    const counterprint::PrintChoices choices = counterprint::readChoices();
    // Only the shop name is set; the other counter values keep their defaults.
    counterprint::CounterValues counter;
    counter.shopName = record.value().shop.Storename.value_or(QString());
    const salesdocs::SaleDocument sale = counterprint::invoiceDocument(record.value(), counter, choices);
    // The captions depend on the payment type of the converted sale, so the conversion has to come
    // first.
    auto ticket = salesdocs::saleTicket80mm(
        sale, counterprint::ticketCaptions(choices, counterprint::Kind::Invoice, sale.paymentType));
    if (!ticket)
        return ticket.failure();
    return printjob::send(ticket.value(), printer, sender);
}

} // namespace storedinvoices
