/*
 * Works out the texts and amounts of a sale invoice or a price quote and hands them to the shared
 * page layout. One function serves both papers: the entry points at the end pass it the metrics
 * and the label of the returned amount. The amounts to print are settled first, because a failure
 * there ends the work before a page exists. The sums of the lines come next, then the page is
 * filled from top to bottom, and the finished document gets its name last.
 */
#include "documents/sales/saleinvoice.h"

#include "base/bidi.h"
#include "base/money.h"
#include "documents/common/reporttemplate.h"
#include "documents/sales/invoiceblocks.h"
#include "documents/sales/invoicepage.h"
#include "documents/sales/saletotals.h"

#include <cmath>

namespace salesdocs {

using namespace doc;

namespace {

// The discount goes on a second line of the name cell and is the one on a single unit, not
// multiplied by the quantity. A line without a discount stays on one line even when the preference
// is on.
QString productText(const SaleLine& line, bool showDiscount, int places)
{
    QString s = productWithUnit(line);
    if (showDiscount && line.rimis > 0)
        s += QStringLiteral("\n خصم") + doctext::amount(doctext::cut(line.rimis, places), places);
    return s;
}

Result<Document> saleInvoice(const SaleDocument& sale, const InvoiceTexts& texts, const arabicwords::AmountWords& words,
                             const InvoiceMetrics& m, const QString& returnedLabel)
{
    auto amounts = printedAmounts(sale);
    if (!amounts)
        return amounts.failure();
    const PrintedAmounts& a = amounts.value();
    const LineSums sums = lineSums(sale.lines, sale.decimals);
    // The stored discount holds the line discounts, already inside the line
    // prices; a quote's counter discount is the typed one alone.
    const double invoiceDiscount = a.fromStoredRow ? a.discount - sums.lineDiscounts : a.discount;
    const auto cash = [&](double v) { return doctext::money(v, sale.decimals); };
    const QColor grey = reports::headingGrey();

    InvoicePage page;
    page.shop = sale.shop;
    if (sale.clientId != 0 && sale.client)
        page.party = *sale.client;
    page.partyCaption = QStringLiteral("العميل :");
    // A quote ignores the caller's title. The title also goes into the document's name below, so a
    // change here changes both.
    page.title = sale.paymentType == Quote ? QStringLiteral("عرض سعر") : QStringLiteral(" ") + texts.title + QStringLiteral(" ");
    // The row keeps five items: without a seller the first is an empty text. Number, date and time
    // are marked left to right so that the Arabic labels do not reorder their parts.
    page.info = {sale.seller.isEmpty() ? QString() : QStringLiteral("البائع:   ") + bidi::isolate(sale.seller),
        QStringLiteral("الوقت: ") + bidi::ltr(doctext::westernDigits(sale.time)) + QStringLiteral("   "),
        QStringLiteral("التاريخ:   ") + bidi::ltr(doctext::westernDigits(sale.date)),
        QStringLiteral("نوعها :") + texts.paymentCaption,
        QStringLiteral("رقم الفاتورة :") + bidi::ltr(QString::number(sale.number))};
    page.note = sale.note;
    for (const SaleLine& line : sale.lines) {
        // The line discount is taken off the unit price before multiplying: 100 less 10 for 3
        // pieces prints 90 and 270.
        const double price = line.ppp - line.rimis;
        page.lines.append({productText(line, sale.showLineDiscount, sale.decimals), doctext::quantity(line.quantity),
            cash(price), cash(price * line.quantity)});
    }
    page.total = cash(a.total);
    page.pieces = doctext::amountText(sums.pieces, money::quantityPlaces);
    // In words at hundredths, whatever the shop's places.
    page.words = words ? words(a.total, 2, {sale.shop.currencyUnit}, {sale.shop.fractionUnit}) : QString();

    // One balance other than 0 is enough to show both rows, so a client whose debt was just
    // settled still sees the 0. The two rows enclose the other amounts.
    const bool balances = sale.previousBalance != 0.0 || sale.currentBalance != 0.0;
    if (balances) {
        // The sign is carried by the label, not the figure: -200 prints 200 with "عليكم", while 0
        // and above take "لكم".
        page.amounts.push_back({cash(std::fabs(sale.previousBalance)), blue, paleYellow,
            sale.previousBalance >= 0 ? QStringLiteral("الرصيد السابق (لكم)") : QStringLiteral("الرصيد السابق (عليكم)"), {}});
    }
    // The typed discount decides whether the row appears, but the amount printed is the one worked
    // out above. The net amount below takes that discount off even when this row is absent.
    if (sale.counterDiscount > 0)
        page.amounts.push_back({cash(invoiceDiscount), Qt::black, grey, QStringLiteral(" (-)الخصم"), {}});
    if (a.tax > 0)
        page.amounts.push_back({cash(a.tax), Qt::black, grey, QStringLiteral("الضريبة (+)"), {}});
    // With a total of 1000 and a stored discount of 50, of which 30 sits in the lines, the invoice
    // discount is 20 and the net is 980.
    page.amounts.push_back({cash(a.total - invoiceDiscount), red, grey, QStringLiteral("صافي الفاتورة"),
        QStringLiteral(" عدد المنتجات : ") + QString::number(sums.count)});
    page.amounts.push_back({cash(a.paid), Qt::black, grey, QStringLiteral("المدفوع"),
        QStringLiteral("   عدد القطع : ") + doctext::amountText(sums.pieces, money::quantityPlaces)});
    // The remainder and the returned amount print without a sign, so -50 and 50 look the same.
    page.amounts.push_back({cash(std::fabs(a.rest)), Qt::black, grey, QStringLiteral("الباقي"), {}});
    page.amounts.push_back({cash(std::fabs(a.returned)), Qt::black, grey, returnedLabel, {}});
    if (balances) {
        page.amounts.push_back({cash(std::fabs(sale.currentBalance)), blue, paleYellow,
            sale.currentBalance >= 0 ? QStringLiteral(" الرصيد الحالي (لكم) ") : QStringLiteral("الرصيد الحالي (عليكم)"), {}});
    }
    page.footer = texts.footer;
    if (sale.showBarcode)
        page.barcode = barcodeText(sale.number);
    page.stamp = true;
    Document d = invoicePage(page, m);
    d.name = nameOf(page.title, sale.number);
    return d;
}

} // namespace

Result<Document> saleInvoiceA4(const SaleDocument& sale, const InvoiceTexts& texts, const arabicwords::AmountWords& words)
{
    return saleInvoice(sale, texts, words, a4Metrics(), QStringLiteral("المرجع للعميل "));
}

Result<Document> saleInvoiceA5(const SaleDocument& sale, const InvoiceTexts& texts, const arabicwords::AmountWords& words)
{
    return saleInvoice(sale, texts, words, a5Metrics(), QStringLiteral("المرجع للعميل"));
}

} // namespace salesdocs
