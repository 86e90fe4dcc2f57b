/*
 * Lays out a purchase invoice or purchase order as an A4 page or as an 80 mm ticket. Each layout
 * turns the amounts of a PurchaseDocument into text at the shop's decimals, fills a page
 * description and hands it to the layout shared with the sales documents, then names the result.
 * Two sets of amounts run side by side: those of the stored row and the caller's print totals.
 * Which set a figure comes from depends on the layout, on the A4 use and on whether the document
 * is an order, so check each figure before changing its source.
 */
#include "documents/purchases/purchaseinvoice.h"

#include "base/bidi.h"
#include "base/money.h"
#include "documents/common/reporttemplate.h"
#include "documents/sales/invoiceblocks.h"
#include "documents/sales/invoicepage.h"
#include "documents/sales/saletotals.h"
#include "documents/sales/ticketpage.h"

#include <cmath>

namespace purchasedocs {

using namespace doc;
using salesdocs::orEmpty;

namespace {

// The trailing space is part of the text and ends up in the A4 title of an order. The ticket and
// the fallback of typeText use the same words without it.
const QString orderText = QStringLiteral("طلب شراء ");

// Products counts lines, so a product on two lines counts twice. Pieces sums the quantities and
// may be fractional: lines of 2 and 1.5 give 2 products and 3.5 pieces.
struct Counts {
    int products = 0;
    double pieces = 0;
};

Counts countsOf(const QList<PurchaseLine>& lines)
{
    Counts c;
    for (const PurchaseLine& line : lines) {
        ++c.products;
        c.pieces += line.quantity;
    }
    return c;
}

// The stored total is taken only when the caller asks for it and the line has one; a stored 0
// counts as present. Otherwise cost times quantity is used, so 2.5 at quantity 3 gives 7.5.
QString lineTotal(const PurchaseLine& line, bool stored, int decimals)
{
    return doctext::money(stored && line.storedTotal ? *line.storedTotal : line.cost * line.quantity, decimals);
}

// Built on the first call and kept for the whole run. The sales A4 metrics are copied and only the
// margins replaced, 10 at the sides and 20 at top and bottom, so the sales invoices keep their
// own.
const salesdocs::InvoiceMetrics& metrics()
{
    static const salesdocs::InvoiceMetrics m = [] {
        salesdocs::InvoiceMetrics a4 = salesdocs::a4Metrics();
        a4.margins = QMarginsF(10, 20, 10, 20);
        return a4;
    }();
    return m;
}

} // namespace

// The four payment words begin with a space because the A4 info line appends them directly to a
// caption that ends in a colon.
QString typeText(int paymentType)
{
    switch (paymentType) {
    case purchases::Order:
        return orderText;
    case purchases::Cheque:
        return QStringLiteral(" شيك");
    case purchases::Card:
        return QStringLiteral(" بطاقة");
    case purchases::Term:
        return QStringLiteral(" اجل");
    case purchases::Cash:
        return QStringLiteral(" نقدا");
    default:
        return QStringLiteral("طلب شراء");
    }
}

Document purchaseInvoiceA4(const PurchaseDocument& d, A4Use use, const arabicwords::AmountWords& words)
{
    const bool view = use == A4Use::View;
    // A view is never handled as an order, so a stored invoice of the order type still shows its
    // paid and rest rows there. The title and the type text go by the payment type alone and do
    // name it an order.
    const bool order = !view && d.paymentType == purchases::Order;
    const purchases::PrintTotals& map = d.totals;
    const auto cash = [&](double v) { return doctext::money(v, d.decimals); };
    const QColor grey = reports::headingGrey();

    // The gross total, the discount the net takes off, paid and rest.
    double gross = d.storedTotal;
    double discount = d.storedDiscount;
    double paid = d.storedPaid;
    double rest = d.storedRest;
    double net = gross - discount;
    // A view replaces all four amounts and works out the net again from them; a total of 100 with
    // a discount of 10 gives 90. Leaving out the last step would keep the net of the stored row.
    if (view) {
        gross = map.total;
        discount = map.rimis;
        paid = map.madfoa;
        rest = map.rest;
        net = gross - discount;
    } else if (order) {
        // Only the net is replaced, and no discount comes off it. The gross stays the stored total
        // because the words below are spelled from it.
        net = map.total;
    }
    // An order prints the caller's total; its words spell the stored one.
    const double shownTotal = order ? map.total : gross;
    const Counts counts = countsOf(d.lines);

    salesdocs::InvoicePage page;
    page.shop = d.shop;
    page.dropBlankShopIdentifiers = true;
    // Both the id and the supplier's row are needed; without either the party block keeps its
    // defaults.
    if (d.supplierId != 0 && d.supplier)
        page.party = *d.supplier;
    page.partyCaption = QStringLiteral("المورد :");
    const QString type = typeText(d.paymentType);
    page.title = d.paymentType == purchases::Order ? type : QStringLiteral(" فاتورة مشتريات ");
    if (!d.employee.isEmpty())
        page.info.append(QStringLiteral("الموظف:   ") + bidi::isolate(d.employee));
    // Date, time and number are marked left to right so that their digits and separators keep
    // their order within the Arabic line.
    page.info.append(QStringLiteral("  التاريخ: ") + bidi::ltr(doctext::westernDigits(d.date)) + QStringLiteral("   "));
    page.info.append(QStringLiteral("الوقت:   ") + bidi::ltr(doctext::westernDigits(d.time)));
    page.info.append(QStringLiteral("نوعها :") + type);
    page.info.append(QStringLiteral("رقم الفاتورة :") + bidi::ltr(QString::number(d.number)));
    page.note = d.note;
    for (const PurchaseLine& line : d.lines) {
        // Only a view asks for the stored line total; a printed page multiplies cost by quantity
        // even when a stored one is there.
        page.lines.append({bidi::isolate(line.name), doctext::quantity(line.quantity), cash(line.cost),
            lineTotal(line, view, d.decimals)});
    }
    page.total = cash(shownTotal);
    page.pieces = doctext::amountText(counts.pieces, money::quantityPlaces);
    // In words at hundredths, whatever the shop's places.
    page.words = words ? words(gross, 2, {d.shop.currencyUnit}, {d.shop.fractionUnit}) : QString();

    // The two balances appear together or not at all, and one that is not zero is enough: 0 before
    // and 50 after print both rows. An order has neither.
    const bool balances = !order && (map.rasidkabla != 0.0 || map.rasidbaada != 0.0);
    if (balances) {
        // The figure loses its sign and the caption carries it instead: -50 prints as 50 under
        // "(لكم)", 50 as 50 under "(عليكم)". Zero goes with the negative side.
        page.amounts.push_back({cash(std::fabs(map.rasidkabla)), salesdocs::blue, salesdocs::paleYellow,
            map.rasidkabla <= 0 ? QStringLiteral("الرصيد السابق (لكم)") : QStringLiteral("الرصيد السابق (عليكم)"), {}});
    }
    if (!order && map.rimis > 0)
        page.amounts.push_back({cash(discount), Qt::black, grey, QStringLiteral(" (-)الخصم"), {}});
    // The net is the one amount row that every document gets. It also carries the product count as
    // its side text, and the paid row below carries the pieces, so an order gives its pieces
    // through page.pieces alone.
    page.amounts.push_back({cash(net), salesdocs::red, grey, QStringLiteral("صافي الفاتورة"),
        QStringLiteral(" عدد المنتجات : ") + QString::number(counts.products)});
    if (!order) {
        page.amounts.push_back({cash(paid), Qt::black, grey, QStringLiteral("المدفوع"),
            QStringLiteral("   عدد القطع : ") + doctext::amountText(counts.pieces, money::quantityPlaces)});
        page.amounts.push_back({cash(rest), Qt::black, grey, QStringLiteral("الباقي"), {}});
    }
    // Added last so that the previous balance comes before the invoice amounts and the current one
    // after them.
    if (balances) {
        page.amounts.push_back({cash(std::fabs(map.rasidbaada)), salesdocs::blue, salesdocs::paleYellow,
            map.rasidbaada <= 0 ? QStringLiteral(" الرصيد الحالي (لكم) ") : QStringLiteral("الرصيد الحالي (عليكم)"), {}});
    }
    page.footer = view ? QString() : d.footer;
    if (d.showBarcode)
        page.barcode = salesdocs::barcodeText(d.number);
    Document out = salesdocs::invoicePage(page, metrics());
    out.name = nameOf(page.title, d.number);
    return out;
}

Document purchaseTicket80mm(const PurchaseDocument& d)
{
    // The ticket has no view use, so the payment type alone decides whether it is an order.
    const bool order = d.paymentType == purchases::Order;
    const purchases::PrintTotals& map = d.totals;
    const auto cash = [&](double v) { return doctext::money(v, d.decimals); };
    const Counts counts = countsOf(d.lines);

    salesdocs::TicketPage page;
    page.logoBase64 = d.shop.logoBase64;
    page.logoPlaceholder = false;
    page.shopName = bidi::isolate(d.shop.name);
    page.shopAddress = bidi::isolate(orEmpty(d.shop.address));
    page.shopPhone = bidi::ltr(orEmpty(d.shop.phone));
    page.title = order ? QStringLiteral("طلب شراء") : QStringLiteral("فاتورة مشتريات");
    const QString caption = order ? QStringLiteral("طلب شراء") : typeText(d.paymentType);
    page.typeText = QStringLiteral(" النوع:   ") + caption + QStringLiteral(" ");
    page.numberText = QStringLiteral("الرقم :  ") + bidi::ltr(QString::number(d.number)) + QStringLiteral(" ");
    page.timeText = QStringLiteral("الوقت:   ") + bidi::ltr(doctext::westernDigits(d.time));
    page.dateText = QStringLiteral("التاريخ:   ") + bidi::ltr(doctext::westernDigits(d.date)) + QStringLiteral(" ");
    if (!d.employee.isEmpty())
        page.sellerLine = QStringLiteral("الموظف:   ") + bidi::isolate(d.employee);
    // The supplier id decides whether these lines appear, not the supplier's row. The name comes
    // from the request's own text, phone and address from the row; without a row the captions stay
    // with nothing behind them.
    if (d.supplierId != 0) {
        const QString phone = d.supplier ? orEmpty(d.supplier->phone) : QString();
        const QString address = d.supplier ? orEmpty(d.supplier->address) : QString();
        page.partyLines = {QStringLiteral("المورد:") + bidi::isolate(d.supplierName) + QStringLiteral(" "),
            QStringLiteral("رقم الهاتف:") + bidi::ltr(phone) + QStringLiteral(" "),
            QStringLiteral("العنوان:") + bidi::isolate(address) + QStringLiteral(" ")};
    }
    page.lineTotalHead = QStringLiteral("الإجمالي");
    page.priceHead = QStringLiteral("التكلفة");
    page.quantityHead = QStringLiteral("الكمية");
    page.productHead = QStringLiteral("المنتج");
    // The stored line total is passed over here, so the ticket and the printed A4 page show the
    // same line amounts.
    for (const PurchaseLine& line : d.lines)
        page.lines.append({bidi::isolate(line.name), doctext::quantity(line.quantity), cash(line.cost), lineTotal(line, false, d.decimals)});
    page.piecesText = QStringLiteral("عدد القطع:") + doctext::amountText(counts.pieces, money::quantityPlaces);
    page.countText = QStringLiteral("عدد المنتجات :") + QString::number(counts.products);

    // An order stops after this one total, which is the stored one; the A4 page of an order prints
    // the total of the print totals instead.
    page.totals.emplace_back(cash(d.storedTotal), QStringLiteral("اجمالي "));
    if (!order) {
        if (map.rimis != 0.0)
            page.totals.emplace_back(cash(map.rimis), QStringLiteral("الخصم (-)"));
        // Both sides come from the stored row: 100 less a discount of 10 gives 90, whatever the
        // print totals hold.
        page.totals.emplace_back(cash(d.storedTotal - d.storedDiscount), QStringLiteral("صافي الفاتورة"));
        page.totals.emplace_back(cash(d.storedPaid), QStringLiteral("المدفوع"));
        // As with the balances, the sign chooses the caption and the figure is printed without it:
        // a rest of -20 prints as 20 under "(عليكم)". Zero takes the first caption.
        page.totals.emplace_back(cash(std::fabs(d.storedRest)),
            d.storedRest >= 0 ? QStringLiteral("الباقي (لكم)") : QStringLiteral("  الباقي (عليكم)"));
        if (map.rasidkabla != 0.0 || map.rasidbaada != 0.0) {
            page.totals.emplace_back(cash(std::fabs(map.rasidkabla)),
                map.rasidkabla >= 0 ? QStringLiteral(" الرصيد السابق (عليكم)") : QStringLiteral(" الرصيد السابق (لكم)"));
            page.totals.emplace_back(cash(std::fabs(map.rasidbaada)),
                map.rasidbaada >= 0 ? QStringLiteral("الرصيد الحالي (عليكم) ") : QStringLiteral("الرصيد الحالي (لكم) "));
        }
    }
    page.ruleAfterTotals = false;
    page.footer = d.footer;
    if (d.showBarcode)
        page.barcode = salesdocs::barcodeText(d.number);
    page.bottomMargin = 10;
    Document out = salesdocs::ticketPage(page);
    out.name = nameOf(page.title, d.number);
    return out;
}

} // namespace purchasedocs
