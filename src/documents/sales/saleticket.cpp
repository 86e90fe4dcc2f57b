/*
 * Turns one sale into the page model of the 80 mm roll and has ticketPage() lay it out. The
 * amounts come first, from printedAmounts(), and a failure there ends the build before any page
 * exists. lineSums() then supplies the counts and the line discounts that the totals block takes
 * out of the discount. Texts are wrapped for mixed Arabic and left-to-right content while the page
 * is filled, so the layout gets finished strings.
 */
#include "documents/sales/saleticket.h"

#include "base/bidi.h"
#include "base/money.h"
#include "documents/common/numbertext.h"
#include "documents/sales/saletotals.h"
#include "documents/sales/ticketpage.h"

#include <cmath>

namespace salesdocs {

using namespace doc;

namespace {

// Each pair is the amount first and its caption second, in print order. A quote stops after the
// total and the tax, since nothing has been paid on it.
std::vector<std::pair<QString, QString>> totalsBlock(const SaleDocument& sale, const PrintedAmounts& a, const LineSums& sums,
                                                     const TicketCaptions& c)
{
    const auto cash = [&](double v) { return doctext::money(v, sale.decimals); };
    const bool quote = sale.paymentType == Quote;
    std::vector<std::pair<QString, QString>> rows{{cash(a.total), c.total}};
    if (a.tax != 0.0)
        rows.emplace_back(cash(a.tax), QStringLiteral("الضريبة(+)"));
    if (!quote) {
        // The prices on the ticket are already net of the line discounts, so only the header part
        // is shown here. A stored discount of 30 with line discounts of 2 x 5 prints 20.
        if (a.discount != 0.0)
            rows.emplace_back(cash(a.discount - sums.lineDiscounts), c.discount);
        rows.emplace_back(cash(a.paid), c.paid);
        // The sign moves from the figure into the caption: a rest of 30 prints 30 with "(عليكم)",
        // a rest of -30 prints 30 with "(لكم)", and 0 takes the second form too.
        rows.emplace_back(cash(std::fabs(a.rest)),
            a.rest > 0 ? QStringLiteral("  ") + c.remainder + QStringLiteral(" (عليكم)") : c.remainder + QStringLiteral(" (لكم)"));
        rows.emplace_back(cash(std::fabs(a.returned)), QStringLiteral("المرجع للعميل "));
        // One balance other than 0 is enough to print both. The sign reads the other way round
        // from the rest: above 0 is "(لكم)".
        if (sale.previousBalance != 0.0 || sale.currentBalance != 0.0) {
            rows.emplace_back(cash(std::fabs(sale.previousBalance)),
                sale.previousBalance > 0 ? QStringLiteral(" الرصيد السابق (لكم)") : QStringLiteral(" الرصيد السابق (عليكم)"));
            rows.emplace_back(cash(std::fabs(sale.currentBalance)),
                sale.currentBalance > 0 ? QStringLiteral("الرصيد الحالي (لكم) ") : QStringLiteral("الرصيد الحالي (عليكم) "));
        }
    }
    return rows;
}

} // namespace

Result<Document> saleTicket80mm(const SaleDocument& sale, const TicketCaptions& c)
{
    auto amounts = printedAmounts(sale);
    if (!amounts)
        return amounts.failure();
    const PrintedAmounts& a = amounts.value();
    // The sums come from the lines before anything is laid out, so the
    // counts and totals printed under the table cover every line.
    const LineSums sums = lineSums(sale.lines, sale.decimals);

    TicketPage page;
    page.logoBase64 = sale.shop.logoBase64;
    page.shopName = bidi::isolate(sale.shop.name);
    page.shopAddress = bidi::isolate(orEmpty(sale.shop.address));
    page.shopPhone = bidi::ltr(orEmpty(sale.shop.phone));
    page.title = c.title;
    page.typeText = QStringLiteral(" ") + c.paymentKind + QStringLiteral(":   ") + c.paymentText + QStringLiteral(" ");
    page.numberText = c.number + QStringLiteral(" :  ") + bidi::ltr(QString::number(sale.number)) + QStringLiteral(" ");
    page.timeText = QStringLiteral("الوقت:   ") + bidi::ltr(doctext::westernDigits(sale.time));
    page.dateText = QStringLiteral("التاريخ:   ") + bidi::ltr(doctext::westernDigits(sale.date)) + QStringLiteral(" ");
    if (!sale.seller.isEmpty())
        page.sellerLine = QStringLiteral("البائع:   ") + bidi::isolate(sale.seller);
    // A client id of 0 means a sale without a client, which leaves the party lines empty.
    if (sale.clientId != 0 && sale.client) {
        page.partyLines = {c.clientName + QStringLiteral(":") + bidi::isolate(sale.client->name) + QStringLiteral(" "),
            c.clientPhone + QStringLiteral(":") + bidi::ltr(orEmpty(sale.client->phone)) + QStringLiteral(" "),
            c.clientAddress + QStringLiteral(":") + bidi::isolate(orEmpty(sale.client->address)) + QStringLiteral(" ")};
    }
    page.lineTotalHead = c.lineTotal;
    page.priceHead = c.price;
    page.quantityHead = c.quantity;
    page.productHead = c.product;
    for (const SaleLine& line : sale.lines) {
        // The unit price after its discount, used for both money columns: 100 with a discount of
        // 10 and a quantity of 3 prints 90 and 270.
        const double price = line.ppp - line.rimis;
        QString product = bidi::isolate(line.productName);
        // The discount is cut to the shop's decimals before it is formatted, and goes on a second
        // line inside the product cell.
        if (sale.showLineDiscount && line.rimis > 0)
            product += QStringLiteral("\n خصم : ") + doctext::amount(doctext::cut(line.rimis, sale.decimals), sale.decimals);
        page.lines.append({product, doctext::quantity(line.quantity), doctext::money(price, sale.decimals),
            doctext::money(price * line.quantity, sale.decimals)});
    }
    page.piecesText = QStringLiteral("عدد القطع:") + doctext::amountText(sums.pieces, money::quantityPlaces);
    page.countText = QStringLiteral("عدد المنتجات :") + QString::number(sums.count);
    page.totals = totalsBlock(sale, a, sums, c);
    page.footer = c.footer;
    if (sale.showBarcode)
        page.barcode = barcodeText(sale.number);
    page.bottomMargin = 5;
    // The page must be complete by now, as the layout is built from it in this call; the name is
    // set on the finished document.
    Document d = ticketPage(page);
    d.name = nameOf(page.title, sale.number);
    return d;
}

} // namespace salesdocs
