#include "documents/sales/saleinvoice.h"

#include "base/bidi.h"
#include "documents/common/reporttemplate.h"
#include "documents/engine/imagedata.h"
#include "documents/sales/saletotals.h"

#include <cmath>

namespace salesdocs {

using namespace doc;

namespace {

// The sizes in which the A4 and the A5 invoice differ.
struct Metrics {
    PageFormat format;
    double margin;
    double clientSize;
    double logoWidth;
    double shopSize;
    double rcSize;
    double titleSize;
    double infoSize;
    double noteSize;
    double noteWidth, noteLabelWidth, notePadding;
    double gapBeforeLines;
    double headerSize;
    std::vector<double> lineColumns;
    double lineSize;
    double productPadding;
    double numberSize;
    std::vector<double> totalsColumns;
    double totalsSize, wordsSize;
    std::vector<double> rowColumns;
    double rowSize;
    QString returnedLabel;
    double footHeight, footSize;
    double barcodeWidth, barcodeHeight;
    double stampWidth;
};

const Metrics& a4()
{
    static const Metrics m{PageFormat::a4(), 20, 10, 60, 12, 10, 12, 12, 12, 147, 21, 5, 10, 12,
        {80, 40, 60, 150, 20}, 12, 5, 12, {80, 40, 230}, 12, 12, {80, 80, 190}, 12,
        QStringLiteral("المرجع للعميل "), 20, 12, 80, 40, 60};
    return m;
}

const Metrics& a5()
{
    static const Metrics m{PageFormat::a5(), 15, 8, 40, 10, 10, 10, 8, 8, 103.6, 14.8, 3, 5, 8,
        {60, 30, 45, 110, 15}, 8, 3, 8, {60, 30, 170}, 8, 7, {60, 60, 140}, 8,
        QStringLiteral("المرجع للعميل"), 15, 8, 60, 30, 40};
    return m;
}

const QColor blue(0x21, 0x96, 0xF3);
const QColor red(0xF4, 0x43, 0x36);
const QColor paleYellow(0xFF, 0xF9, 0xC4);

TextStyle arabic(double size, HAlign align = HAlign::Right)
{
    TextStyle s;
    s.font = Font::Arila;
    s.size = size;
    s.direction = Direction::RightToLeft;
    s.align = align;
    return s;
}

TextStyle figures(double size)
{
    TextStyle s = arabic(size, HAlign::Center);
    s.direction = Direction::LeftToRight;
    return s;
}

Node cell(Node content, HAlign halign = HAlign::Center, std::optional<QColor> background = {}, double rightPadding = 0.0)
{
    Box b;
    b.padding = QMarginsF(1, 1, 1 + rightPadding, 1);
    b.background = background;
    b.halign = halign;
    return box(std::move(content), b);
}

Node headerBand(const SaleDocument& sale, const Metrics& m)
{
    Nodes client;
    if (sale.clientId != 0 && sale.client) {
        const ClientBlock& c = *sale.client;
        const TextStyle s = arabic(m.clientSize, HAlign::Left);
        client.push_back(text(QStringLiteral("العميل :") + bidi::isolate(c.name), s));
        client.push_back(text(bidi::isolate(orEmpty(c.address)), s));
        client.push_back(valueText(orEmpty(c.phone), s));
        const std::pair<QString, QString> ids[] = {
            {QStringLiteral("NIF:"), c.nif}, {QStringLiteral("NIS:"), c.nis}, {QStringLiteral("AI:"), c.ai}, {QStringLiteral("RC:"), c.rc}};
        for (const auto& [label, value] : ids) {
            if (!isBlank(value))
                client.push_back(valueText(label + value, s));
        }
    }

    Box logoBox;
    logoBox.width = m.logoWidth;
    Node logo = box(logoBox);
    if (auto bytes = imagedata::fromBase64(sale.shop.logoBase64))
        logo = box(image(*bytes, ImageFit::Width, m.logoWidth), logoBox);
    else
        logo = sizedBox(m.logoWidth, 1.0);

    const ShopBlock& shop = sale.shop;
    const TextStyle s = arabic(m.shopSize, HAlign::Right);
    const auto id = [](const QString& label, const QString& value) {
        return isBlank(value) ? QString() : bidi::ltr(label + value);
    };
    Nodes shopLines{text(bidi::isolate(shop.name), s), text(bidi::isolate(orEmpty(shop.address)), s),
        valueText(orEmpty(shop.phone), s),
        text(id(QStringLiteral("NIF:"), shop.nif), s), text(id(QStringLiteral("NIS:"), shop.nis), s),
        text(id(QStringLiteral("AI:"), shop.ai), s), text(id(QStringLiteral("RC:"), shop.rc), arabic(m.rcSize, HAlign::Right))};

    return row({expanded(column(std::move(client), HAlign::Left)), std::move(logo),
                   expanded(column(std::move(shopLines), HAlign::Right))},
        Spread::Start, VAlign::Center);
}

Node infoRow(const SaleDocument& sale, const InvoiceTexts& texts, const Metrics& m)
{
    const TextStyle s = arabic(m.infoSize, HAlign::Center);
    return row({text(sale.seller.isEmpty() ? QString() : QStringLiteral("البائع:   ") + bidi::isolate(sale.seller), s),
                   text(QStringLiteral("الوقت: ") + bidi::ltr(doctext::westernDigits(sale.time)) + QStringLiteral("   "), s),
                   text(QStringLiteral("التاريخ:   ") + bidi::ltr(doctext::westernDigits(sale.date)), s),
                   text(QStringLiteral("نوعها :") + texts.paymentCaption, s),
                   text(QStringLiteral("رقم الفاتورة :") + bidi::ltr(QString::number(sale.number)), s)},
        Spread::SpaceEvenly);
}

Node noteTable(const QString& note, const Metrics& m)
{
    Table t;
    t.widths = {m.noteWidth, m.noteLabelWidth};
    t.rows.push_back(tableRow({cell(text(note, arabic(m.noteSize)), HAlign::Right, {}, m.notePadding),
        cell(text(QStringLiteral("الملاحظة"), arabic(m.noteSize)), HAlign::Right)}));
    return table(std::move(t));
}

QString productText(const SaleLine& line, bool showDiscount)
{
    QString unit;
    if (line.priceUnit && !line.priceUnit->isEmpty() && *line.priceUnit != QLatin1String(" "))
        unit = QStringLiteral("[") + *line.priceUnit + QStringLiteral("]");
    else if (line.priceUnit)
        unit = *line.priceUnit;
    QString s = bidi::isolate(line.productName) + QStringLiteral(" ") + unit;
    if (showDiscount && line.rimis > 0)
        s += QStringLiteral("\n خصم") + doctext::plainNumber(line.rimis);
    return s;
}

Node linesTable(const SaleDocument& sale, const Metrics& m)
{
    const QColor grey = reports::headingGrey();
    TextStyle number;
    number.size = m.numberSize;
    number.align = HAlign::Center;
    number.shrinkToFit = true;
    TextStyle hash = number;
    hash.size = m.headerSize;
    hash.shrinkToFit = false;

    Table t;
    t.widths = m.lineColumns;
    t.headerRows = 1;
    t.repeatHeader = true;
    const TextStyle h = arabic(m.headerSize, HAlign::Center);
    t.rows.push_back(tableRow({cell(text(QStringLiteral("الإجمالي"), h), HAlign::Center, grey),
        cell(text(QStringLiteral("الكمية"), h), HAlign::Center, grey), cell(text(QStringLiteral("السعر"), h), HAlign::Center, grey),
        cell(text(QStringLiteral("المنتج"), h), HAlign::Center, grey), cell(text(QStringLiteral("#"), hash), HAlign::Center, grey)}));

    int count = 0;
    for (const SaleLine& line : sale.lines) {
        ++count;
        const double price = line.ppp - line.rimis;
        t.rows.push_back(tableRow({cell(text(doctext::money(price * line.quantity, sale.decimals), figures(m.lineSize))),
            cell(text(doctext::quantity(line.quantity), figures(m.lineSize))),
            cell(text(doctext::money(price, sale.decimals), figures(m.lineSize))),
            cell(text(productText(line, sale.showLineDiscount), arabic(m.lineSize)), HAlign::Right, {}, m.productPadding),
            cell(text(QString::number(count), number))}));
    }
    return table(std::move(t));
}

Node totalsTable(const SaleDocument& sale, const PrintedAmounts& a, const LineSums& sums, const doctext::AmountWords& words, const Metrics& m)
{
    const QColor grey = reports::headingGrey();
    const doctext::Hundredths parts = doctext::splitHundredths(a.total);
    const QString inWords = words ? words(parts.whole, sale.shop.currencyUnit, parts.hundredths, sale.shop.fractionUnit) : QString();
    Table t;
    t.widths = m.totalsColumns;
    t.rows.push_back(tableRow({cell(text(doctext::money(a.total, sale.decimals), figures(m.totalsSize)), HAlign::Center, grey),
        cell(text(doctext::plainNumber(sums.pieces), figures(m.totalsSize)), HAlign::Center, grey),
        cell(text(inWords, arabic(m.wordsSize, HAlign::Center)))}));
    return table(std::move(t));
}

// One line of the totals under the table: a framed amount on its ground,
// its label, and a third cell that some lines use for the counts.
Node totalsRow(const QString& amount, QColor color, QColor ground, const QString& label, const QString& third, const Metrics& m)
{
    TextStyle amountStyle = figures(m.rowSize);
    amountStyle.color = color;
    Box framed;
    framed.background = ground;
    framed.border = 0.5;
    framed.padding = QMarginsF(1, 1, 1, 1);
    Box plain;
    plain.padding = QMarginsF(2, 1, 2, 1);
    plain.halign = HAlign::Left;
    Table t;
    t.border = 0.0;
    t.widths = m.rowColumns;
    t.rows.push_back(tableRow({box(text(amount, amountStyle), framed), box(text(label, arabic(m.rowSize, HAlign::Left)), plain),
        box(text(third, arabic(m.rowSize, HAlign::Left)), plain)}));
    return table(std::move(t));
}

Result<Document> saleInvoice(const SaleDocument& sale, const InvoiceTexts& texts, const doctext::AmountWords& words, const Metrics& m)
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

    Document d;
    d.format = m.format;
    d.margins = QMarginsF(m.margin, m.margin, m.margin, m.margin);
    d.flow = Flow::Flowing;
    d.blocks.push_back(headerBand(sale, m));
    const QString title = sale.paymentType == Quote ? QStringLiteral("عرض سعر") : QStringLiteral(" ") + texts.title + QStringLiteral(" ");
    d.blocks.push_back(column({text(title, arabic(m.titleSize, HAlign::Center))}));
    d.blocks.push_back(infoRow(sale, texts, m));
    if (!sale.note.isEmpty())
        d.blocks.push_back(noteTable(sale.note, m));
    d.blocks.push_back(gap(m.gapBeforeLines));
    d.blocks.push_back(linesTable(sale, m));
    d.blocks.push_back(totalsTable(sale, a, sums, words, m));

    const bool balances = sale.previousBalance != 0.0 || sale.currentBalance != 0.0;
    if (balances) {
        d.blocks.push_back(totalsRow(cash(std::fabs(sale.previousBalance)), blue, paleYellow,
            sale.previousBalance >= 0 ? QStringLiteral("الرصيد السابق (لكم)") : QStringLiteral("الرصيد السابق (عليكم)"), {}, m));
    }
    if (sale.counterDiscount > 0)
        d.blocks.push_back(totalsRow(cash(invoiceDiscount), Qt::black, grey, QStringLiteral(" (-)الخصم"), {}, m));
    if (a.tax > 0)
        d.blocks.push_back(totalsRow(cash(a.tax), Qt::black, grey, QStringLiteral("الضريبة (+)"), {}, m));
    d.blocks.push_back(totalsRow(cash(a.total - invoiceDiscount), red, grey, QStringLiteral("صافي الفاتورة"),
        QStringLiteral(" عدد المنتجات : ") + QString::number(sums.count), m));
    d.blocks.push_back(totalsRow(cash(a.paid), Qt::black, grey, QStringLiteral("المدفوع"),
        QStringLiteral("   عدد القطع : ") + doctext::plainNumber(sums.pieces), m));
    d.blocks.push_back(totalsRow(cash(std::fabs(a.rest)), Qt::black, grey, QStringLiteral("الباقي"), {}, m));
    d.blocks.push_back(totalsRow(cash(std::fabs(a.returned)), Qt::black, grey, m.returnedLabel, {}, m));
    if (balances) {
        d.blocks.push_back(totalsRow(cash(std::fabs(sale.currentBalance)), blue, paleYellow,
            sale.currentBalance >= 0 ? QStringLiteral(" الرصيد الحالي (لكم) ") : QStringLiteral("الرصيد الحالي (عليكم)"), {}, m));
    }

    Box footBox;
    footBox.height = m.footHeight;
    Nodes foot{box(text(texts.footer, arabic(m.footSize, HAlign::Center)), footBox)};
    if (sale.showBarcode)
        foot.push_back(barcode(barcodeText(sale.number), m.barcodeWidth, m.barcodeHeight));
    d.blocks.push_back(column(std::move(foot)));

    if (auto stamp = imagedata::fromBase64(sale.shop.stampBase64)) {
        Box stampBox;
        stampBox.width = m.stampWidth;
        d.blocks.push_back(box(image(*stamp, ImageFit::Width, m.stampWidth), stampBox));
    }
    return d;
}

} // namespace

Result<Document> saleInvoiceA4(const SaleDocument& sale, const InvoiceTexts& texts, const doctext::AmountWords& words)
{
    return saleInvoice(sale, texts, words, a4());
}

Result<Document> saleInvoiceA5(const SaleDocument& sale, const InvoiceTexts& texts, const doctext::AmountWords& words)
{
    return saleInvoice(sale, texts, words, a5());
}

} // namespace salesdocs
