#include "documents/sales/saleticket.h"

#include "base/bidi.h"
#include "documents/common/numbertext.h"
#include "documents/engine/imagedata.h"
#include "documents/sales/saletotals.h"

#include <cmath>

namespace salesdocs {

using namespace doc;

namespace {

TextStyle ht(double size)
{
    TextStyle s;
    s.font = Font::Ht;
    s.size = size;
    s.direction = Direction::RightToLeft;
    s.align = HAlign::Center;
    return s;
}

Node centred(Node content)
{
    Box b;
    b.padding = QMarginsF(1, 1, 1, 1);
    return box(std::move(content), b);
}

Node endsRow(const QString& left, const QString& right)
{
    return row({text(left, ht(10)), text(right, ht(10))}, Spread::SpaceBetween);
}

Node linesTable(const SaleDocument& sale, const TicketCaptions& c)
{
    TextStyle number;
    number.size = 8;
    number.align = HAlign::Center;

    Table t;
    t.widths = {40, 35, 20, 75, 15};
    t.border = 0.1;
    t.headerRows = 1;
    t.rows.push_back(tableRow({centred(text(c.lineTotal, ht(10))), centred(text(c.price, ht(10))),
        centred(text(c.quantity, ht(8))), centred(text(QStringLiteral(" ") + c.product, ht(10))),
        centred(text(QStringLiteral("#"), ht(10)))}));
    int count = 0;
    for (const SaleLine& line : sale.lines) {
        ++count;
        const double price = line.ppp - line.rimis;
        QString product = bidi::isolate(line.productName);
        if (sale.showLineDiscount && line.rimis > 0)
            product += QStringLiteral("\n خصم : ") + doctext::plainNumber(doctext::cut(line.rimis, sale.decimals));
        t.rows.push_back(tableRow({centred(text(doctext::money(price * line.quantity, sale.decimals), ht(10))),
            centred(text(doctext::money(price, sale.decimals), ht(10))), centred(text(doctext::quantity(line.quantity), ht(10))),
            centred(text(product, ht(10))), centred(text(QString::number(count), number))}));
    }
    return table(std::move(t));
}

// An amount centred in 60 points on the left, its caption centred in 90
// points on the right.
Node totalLine(const QString& amount, const QString& caption)
{
    Box amountBox;
    amountBox.width = 60;
    Box captionBox;
    captionBox.width = 90;
    return row({box(text(amount, ht(10)), amountBox), box(text(caption, ht(10)), captionBox)}, Spread::SpaceEvenly);
}

Node totalsBlock(const SaleDocument& sale, const PrintedAmounts& a, const LineSums& sums, const TicketCaptions& c)
{
    const auto cash = [&](double v) { return doctext::money(v, sale.decimals); };
    const bool quote = sale.paymentType == Quote;
    Nodes rows{totalLine(cash(a.total), c.total)};
    if (a.tax != 0.0)
        rows.push_back(totalLine(cash(a.tax), QStringLiteral("الضريبة(+)")));
    if (!quote) {
        if (a.discount != 0.0)
            rows.push_back(totalLine(cash(a.discount - sums.lineDiscounts), c.discount));
        rows.push_back(totalLine(cash(a.paid), c.paid));
        rows.push_back(totalLine(cash(std::fabs(a.rest)),
            a.rest > 0 ? QStringLiteral("  ") + c.remainder + QStringLiteral(" (عليكم)") : c.remainder + QStringLiteral(" (لكم)")));
        rows.push_back(totalLine(cash(std::fabs(a.returned)), QStringLiteral("المرجع للعميل ")));
        if (sale.previousBalance != 0.0 || sale.currentBalance != 0.0) {
            rows.push_back(totalLine(cash(std::fabs(sale.previousBalance)),
                sale.previousBalance > 0 ? QStringLiteral(" الرصيد السابق (لكم)") : QStringLiteral(" الرصيد السابق (عليكم)")));
            rows.push_back(totalLine(cash(std::fabs(sale.currentBalance)),
                sale.currentBalance > 0 ? QStringLiteral("الرصيد الحالي (لكم) ") : QStringLiteral("الرصيد الحالي (عليكم) ")));
        }
    }
    return column(std::move(rows));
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

    Nodes content;
    if (auto logo = imagedata::fromBase64(sale.shop.logoBase64))
        content.push_back(image(*logo, ImageFit::NaturalUpTo, 60));
    else
        content.push_back(gap(1));
    content.push_back(gap(5));
    content.push_back(text(bidi::isolate(sale.shop.name), ht(12)));
    content.push_back(text(bidi::isolate(orEmpty(sale.shop.address)), ht(12)));
    content.push_back(valueText(orEmpty(sale.shop.phone), ht(12)));
    content.push_back(text(c.title, ht(12)));
    content.push_back(endsRow(QStringLiteral(" ") + c.paymentKind + QStringLiteral(":   ") + c.paymentText + QStringLiteral(" "),
        c.number + QStringLiteral(" :  ") + bidi::ltr(QString::number(sale.number)) + QStringLiteral(" ")));
    content.push_back(endsRow(QStringLiteral("الوقت:   ") + bidi::ltr(doctext::westernDigits(sale.time)),
        QStringLiteral("التاريخ:   ") + bidi::ltr(doctext::westernDigits(sale.date)) + QStringLiteral(" ")));
    if (!sale.seller.isEmpty())
        content.push_back(text(QStringLiteral("البائع:   ") + bidi::isolate(sale.seller), ht(10)));
    if (sale.clientId != 0 && sale.client) {
        content.push_back(
            text(c.clientName + QStringLiteral(":") + bidi::isolate(sale.client->name) + QStringLiteral(" "), ht(10)));
        content.push_back(
            text(c.clientPhone + QStringLiteral(":") + bidi::ltr(orEmpty(sale.client->phone)) + QStringLiteral(" "), ht(10)));
        content.push_back(text(c.clientAddress + QStringLiteral(":") + bidi::isolate(orEmpty(sale.client->address))
                                   + QStringLiteral(" "),
                               ht(10)));
    }
    content.push_back(linesTable(sale, c));
    content.push_back(row({text(QStringLiteral("عدد القطع:") + doctext::plainNumber(sums.pieces), ht(10)),
                              text(QStringLiteral("عدد المنتجات :") + QString::number(sums.count), ht(10))},
        Spread::SpaceAround));
    content.push_back(rule());
    content.push_back(totalsBlock(sale, a, sums, c));
    content.push_back(rule());
    Box footBox;
    footBox.height = 20;
    content.push_back(box(text(c.footer, ht(12)), footBox));
    if (sale.showBarcode)
        content.push_back(barcode(barcodeText(sale.number), 80, 40));

    Document d;
    d.format = PageFormat::roll80();
    d.margins = QMarginsF(0, 0, 30, 5);
    d.flow = Flow::Roll;
    d.blocks.push_back(column(std::move(content), HAlign::Center));
    return d;
}

} // namespace salesdocs
