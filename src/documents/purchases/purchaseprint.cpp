/*
 * Gathers the data of a purchase document and sends it to the printer or to a file for viewing.
 * Each entry point fills a PrintRequest from its own source: a saved purchase, a reprint record or
 * the stored rows. The request then goes through purchaseDocument, which adds the stored amounts,
 * the supplier and the shop's settings, and on to one of the layouts. Prints and views are written
 * under the same file name, so they share one file.
 */
#include "documents/purchases/purchaseprint.h"

#include "base/money.h"
#include "base/pos.h"
#include "data/sqldb.h"
#include "documents/engine/output.h"
#include "documents/sales/invoiceblocks.h"
#include "platform/printing/printerapp.h"
#include "platform/printing/printprefs.h"

namespace purchasedocs {
namespace {

double real(const Row& row, const char* column)
{
    return money::safeDouble(row.value(QString::fromLatin1(column)), 0);
}

// The supplier's row as the documents print it; the NIS line shows
// `resc_nmrc` and the RC line `resc_nmnis`, as the supplier forms store them.
salesdocs::ClientBlock supplierBlock(const Row& r)
{
    return {r.text(QStringLiteral("resc_name")),  r.text(QStringLiteral("resc_address")),
            r.text(QStringLiteral("resc_number")), r.text(QStringLiteral("resc_nmmf")),
            r.text(QStringLiteral("resc_nmrc")),   r.text(QStringLiteral("resc_nmai")),
            r.text(QStringLiteral("resc_nmnis"))};
}

// Each line gets a stored total here, which the A4 view prints; the printed layouts still multiply
// cost by quantity.
QList<PurchaseLine> storedLines(const Rows& buyprod)
{
    QList<PurchaseLine> lines;
    for (const Row& r : buyprod) {
        lines.append({r.text(QStringLiteral("product_name")), real(r, "product_cost"), real(r, "product_quantity"),
            real(r, "cost_total")});
    }
    return lines;
}

Result<QString> written(const doc::Document& document)
{
    return doc::output::writeToDocuments(document, QStringLiteral("1.pdf"));
}

} // namespace

// Amounts, supplier and shop settings are read from the data file, while lines, date, time, note
// and print totals are taken from the request unchanged. The two halves describe the same document
// only if the caller's number is right.
Result<PurchaseDocument> purchaseDocument(SqlDb& db, const PrintRequest& request)
{
    // Everything that is not an order is loaded under the cash type, whatever its real payment
    // type. An invoice row of the order type is thus read as an invoice, yet keeps its type for
    // the title below.
    const bool order = request.paymentType == purchases::Order && !request.invoiceRow;
    auto loaded = purchases::loadPurchaseRecord(db, order ? purchases::Order : purchases::Cash, request.number,
                                                request.supplierId);
    if (!loaded)
        return loaded.failure();
    const purchases::PurchaseRecord& record = loaded.value();
    const Row& h = record.header;

    PurchaseDocument d;
    d.paymentType = request.paymentType;
    d.number = request.number;
    d.date = request.date;
    d.time = request.time;
    d.note = request.note;
    d.employee = pos::nameuser;
    d.shop = salesdocs::shopBlock(record.shop, request.shopName);
    // Set after shopBlock so that the request's picture is the one that counts.
    d.shop.logoBase64 = request.logo;
    d.supplierId = request.supplierId;
    if (record.supplier)
        d.supplier = supplierBlock(*record.supplier);
    d.supplierName = request.supplierName;
    d.storedTotal = real(h, "total");
    // For an order paid, rest and discount stay at the 0 they start with.
    if (!order) {
        d.storedPaid = real(h, "paye");
        d.storedRest = real(h, "rest");
        d.storedDiscount = real(h, "rimis");
    }
    d.totals = request.totals;
    d.lines = request.lines;
    // Preference and logged-in user are read at the moment of building, so a reprint shows the
    // current ones, not those at the time of the purchase.
    d.showBarcode = printprefs::switchOn(8);
    d.decimals = record.shop.numpart;
    d.footer = request.footer;
    return d;
}

Status fbactprint(SqlDb& db, const PrintRequest& request, const std::optional<PrinterRecord>& printer,
                  const printjob::Sender& sender)
{
    if (!printer)
        return printjob::noPrinter();
    auto d = purchaseDocument(db, request);
    if (!d)
        return d.failure();
    return printjob::writeThenPrint(purchaseInvoiceA4(d.value(), A4Use::Printed, arabicwords::amountInWords),
                                    QStringLiteral("1.pdf"), printer, sender);
}

Status fbinvoise(SqlDb& db, const PrintRequest& request, const std::optional<PrinterRecord>& printer,
                 const printjob::Sender& sender)
{
    if (!printer)
        return printjob::noPrinter();
    auto d = purchaseDocument(db, request);
    if (!d)
        return d.failure();
    // A copy, so that the request's address and phone can replace those of the settings row. The
    // A4 page does not do this and shows the settings row's.
    PurchaseDocument ticket = d.value();
    ticket.shop.address = request.shopAddress;
    ticket.shop.phone = request.shopPhone;
    return printjob::writeThenPrint(purchaseTicket80mm(ticket), QStringLiteral("1.pdf"), printer, sender);
}

Status printForPaper(SqlDb& db, int paperType, const PrintRequest& request, const std::optional<PrinterRecord>& printer,
                     const printjob::Sender& sender)
{
    return paperType == 1 ? fbactprint(db, request, printer, sender) : fbinvoise(db, request, printer, sender);
}

Result<QString> fbactshow(SqlDb& db, qint64 invoiceId, const QString& logo, const QString& shopName)
{
    auto header = db.readData(QStringLiteral("SELECT * FROM factb WHERE factb_id = ?"), {invoiceId});
    if (!header)
        return header.failure();
    // A query that finds no row still succeeds, so the empty result needs its own failure before
    // the first row is taken.
    if (header.value().isEmpty())
        return Failure::technical(QStringLiteral("purchase invoice %1 not found").arg(invoiceId));
    const Row& h = header.value().first();

    PrintRequest request;
    request.note = h.text(QStringLiteral("byn"));
    request.paymentType = int(h.integer(QStringLiteral("fact_type")));
    // Needed because a stored invoice can have the order type; without it purchaseDocument would
    // look the number up among the orders.
    request.invoiceRow = true;
    request.number = invoiceId;
    request.supplierId = h.integer(QStringLiteral("moard_id"));
    // The view layout prints these totals rather than the amounts purchaseDocument reads, so they
    // have to come from the same invoice row.
    request.totals = purchases::storedTotals(h);
    request.logo = logo;
    request.shopName = shopName;
    request.date = h.text(QStringLiteral("date"));
    request.time = h.text(QStringLiteral("time"));
    auto lines = db.readData(QStringLiteral("SELECT * FROM buyprod WHERE factb_id = ? ORDER BY rowid"), {invoiceId});
    if (!lines)
        return lines.failure();
    request.lines = storedLines(lines.value());

    auto d = purchaseDocument(db, request);
    if (!d)
        return d.failure();
    return written(purchaseInvoiceA4(d.value(), A4Use::View, arabicwords::amountInWords));
}

Result<std::optional<double>> printSaved(SqlDb& db, const purchases::SavedPurchase& saved, const printjob::Sender& sender)
{
    // The print functions test the printer too, but only after the balance would have been
    // computed; this ends the job before any read.
    if (!printerapp::invoicePrinter)
        return printjob::noPrinter();
    auto after = purchases::savedBalanceAfter(db, saved);
    if (!after)
        return after.failure();

    PrintRequest request;
    request.footer = saved.footer;
    request.note = saved.note;
    request.paymentType = saved.paymentType;
    // The invoiceRow flag stays false, so the payment type decides where the number is looked up:
    // as an order for the order type, as an invoice for the others.
    request.number = saved.number;
    request.supplierId = saved.supplierId;
    // A missing balance counts as 0 in the totals, while the return value at the end still says
    // that there was none.
    request.totals = purchases::savedTotals(saved, after.value().value_or(0.0));
    // The lines carry no stored total; both printed layouts compute it anyway.
    for (const purchases::SavedPurchaseLine& line : saved.lines)
        request.lines.append({line.productName, line.priceCost, line.quantity, std::nullopt});
    request.logo = saved.shopPicture;
    request.shopName = saved.shopName;
    request.date = saved.date;
    request.time = saved.time;
    request.shopAddress = saved.shopAddress;
    request.shopPhone = saved.shopPhone;
    request.supplierName = saved.supplierName;
    Status printed = printForPaper(db, saved.paperType, request, printerapp::invoicePrinter, sender);
    if (!printed)
        return printed.failure();
    return after.value();
}

Status printReprint(SqlDb& db, const purchases::PurchaseReprint& reprint, int paperType, const QString& logo,
                    const QString& shopName, const printjob::Sender& sender)
{
    const Row& h = reprint.record.header;
    PrintRequest request;
    request.footer = printprefs::textf1().value_or(QStringLiteral("نشكركم على زيارتكم"));
    request.note = h.text(QStringLiteral("byn"));
    request.paymentType = int(h.integer(QStringLiteral("fact_type")));
    request.number = h.integer(QStringLiteral("factb_id"));
    request.invoiceRow = true;
    // The id is passed on only if the record holds the supplier's row. With 0 both layouts leave
    // the supplier out, even when the invoice row still names one.
    request.supplierId = reprint.record.supplier ? h.integer(QStringLiteral("moard_id")) : 0;
    request.totals = purchases::reprintTotals(reprint);
    request.lines = storedLines(reprint.record.lines);
    request.logo = logo;
    request.shopName = shopName;
    request.date = h.text(QStringLiteral("date"));
    request.time = h.text(QStringLiteral("time"));
    request.shopAddress = reprint.record.shop.address.value_or(QStringLiteral("null"));
    request.shopPhone = reprint.record.shop.phone.value_or(QStringLiteral("null"));
    request.supplierName = reprint.supplierName;
    // No printer test is needed here, since either print function refuses a missing printer before
    // it reads anything.
    return printForPaper(db, paperType, request, printerapp::invoicePrinter, sender);
}

} // namespace purchasedocs
