#include "documents/sales/saleinvoice.h"

#include "base/bidi.h"
#include "documents/common/reporttemplate.h"
#include "documents/engine/imagedata.h"
#include "documents/sales/invoiceblocks.h"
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

Node headerBand(const SaleDocument& sale, const Metrics& m)
{
    Nodes client;
    if (sale.clientId != 0 && sale.client)
        client = clientLines(*sale.client, arabic(m.clientSize, HAlign::Left), arabic(m.clientSize, HAlign::Left));

    Nodes shop = shopLines(sale.shop, arabic(m.shopSize, HAlign::Right), arabic(m.rcSize, HAlign::Right), false);

    return row({expanded(column(std::move(client), HAlign::Left)), logoBox(sale.shop.logoBase64, m.logoWidth),
                   expanded(column(std::move(shop), HAlign::Right))},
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
    QString s = productWithUnit(line);
    if (showDiscount && line.rimis > 0)
        s += QStringLiteral("\n خصم") + doctext::plainNumber(line.rimis);
    return s;
}

Node linesTable(const SaleDocument& sale, const Metrics& m)
{
    const TextStyle number = lineNumberStyle(m.numberSize);
    Table t;
    t.widths = m.lineColumns;
    t.headerRows = 1;
    t.repeatHeader = true;
    t.rows.push_back(linesHeading(m.headerSize));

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

Node totalsRow(const QString& amount, QColor color, QColor ground, const QString& label, const QString& third, const Metrics& m)
{
    return summaryRow(amount, color, ground, label, third, m.rowColumns, m.rowSize);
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
