/*
 * Builds two sales reports: a table of products with a totals row, and a document with one section
 * per product that lists its sales by client. The first fills a ReportSpec on the shared report
 * frame. The second composes its pages directly from doc blocks, so its margins, head and tables
 * are set here and changes to the frame do not reach it. For both, one function builds the
 * document from the rows and a thin writer supplies the head, or the clock and the places, and
 * passes the result to writeReport.
 */
#include "documents/reports/productsalesdocs.h"

#include "base/bidi.h"
#include "base/exactdecimal.h"
#include "base/money.h"
#include "base/pos.h"
#include "documents/common/numbertext.h"
#include "documents/engine/imagedata.h"
#include "domain/reports/reportsql.h"

#include <QHash>

namespace shoppdf {
namespace {

using namespace reports;
using doc::Direction;

// The number is a relative share, not points, because the spec that takes these columns is sized
// by shares.
ReportColumn column(const QString& heading, double share, Direction direction)
{
    ReportColumn c{heading, share};
    c.direction = direction;
    return c;
}

TotalCell total(const QString& text, double share, bool grey, double size, Direction direction)
{
    TotalCell c;
    c.text = text;
    c.width = share;
    c.grey = grey;
    c.size = size;
    c.direction = direction;
    return c;
}

// The defaults suit the Arabic text; the Latin date and time line overrides direction and font.
doc::TextStyle style(double size, Direction direction = Direction::RightToLeft, doc::Font font = doc::Font::Arila)
{
    doc::TextStyle s;
    s.font = font;
    s.size = size;
    s.direction = direction;
    s.align = doc::HAlign::Center;
    return s;
}

// Text here is laid out right to left, so callers wrap dates and product numbers in bidi::ltr to
// keep their parts in order.
doc::Node cell(const QString& text, double size)
{
    doc::Box b;
    b.padding = QMarginsF(4, 4, 4, 4);
    return doc::box(doc::text(text, style(size)), b);
}

} // namespace

Result<doc::Document> productSalesDocument(const QList<reportdata::ProductSale>& rows, const DocumentHead& head)
{
    ReportSpec spec = reportFrame(head, QStringLiteral(" التقرير  : حركة بالمبيعات حسب الصنف "), Heading::Shop);
    spec.font = doc::Font::Arila;
    spec.numberHeadingFont = doc::Font::Arila;
    spec.variant.timeSize = 16.0;
    // Like the other overrides here, this must follow reportFrame, which returns the whole spec.
    spec.date = doctext::westernDigits(spec.date);
    // Shares of the width, so that the totals line up under the columns.
    spec.sizing = doc::ColumnSizing::Shares;
    spec.numbered = true;
    // With the columns below, the shares are 1 + 3 + 5 + 3 + 3 = 15, so the "#" takes a fifteenth
    // of the width.
    spec.numberWidth = 1.0;
    ReportColumn code = column(QStringLiteral("رقم المنتج"), 3, Direction::LeftToRight);
    code.shrink = true;
    spec.columns = {code, column(QStringLiteral("اسم المنتج"), 5, Direction::RightToLeft),
                    column(QStringLiteral("الكمية"), 3, Direction::LeftToRight),
                    column(QStringLiteral("الإجمالي"), 3, Direction::LeftToRight)};
    // Summed as decimals because doubles drift: 0.1 added ten times as a double does not give
    // exactly 1.
    ExactDecimal amount;
    ExactDecimal quantity;
    spec.rows.reserve(size_t(rows.size()));
    for (const reportdata::ProductSale& r : rows) {
        spec.rows.push_back({doctext::valueText(r.product_brc), r.product_name, doctext::amountText(r.total_quantity, money::quantityPlaces),
                             doctext::money(r.total_amount, spec.places)});
        amount += ExactDecimal::fromDouble(r.total_amount);
        quantity += ExactDecimal::fromDouble(r.total_quantity);
    }
    // The caption spans "#", number and name, 1 + 3 + 5 = 9, which leaves 3 and 3 for the sums
    // under their columns. Changing a column's share means changing these too. Without rows the
    // sums stay zero and the totals row is still set.
    spec.totals = {total(QStringLiteral("الإجمالي"), 9, false, 12, Direction::RightToLeft),
                   total(quantity.shortest(), 3, true, 16, Direction::LeftToRight),
                   total(amount.fixed(2), 3, true, 16, Direction::LeftToRight)};
    return reportA4(spec);
}

Result<QString> pdfshop2(const QList<reportdata::ProductSale>& rows, const QString& to, const QString& from,
                         const QString& date, const QString& time, const QString& logo, const QString& shopName,
                         int places)
{
    // headOf takes from before to, the reverse of this function's own parameters. All are strings,
    // so the compiler would not notice a swap.
    DocumentHead head = headOf(from, to, date, time, logo, shopName);
    // This form of headOf is given no places, so they are set before the document is built and its
    // money text is made.
    head.places = places;
    return writeReport(productSalesDocument(rows, head));
}

Result<doc::Document> productClientsDocument(const QList<reportdata::ClientProductSale>& rows, const QString& logo,
                                             const QDateTime& now, int places)
{
    doc::Document d;
    d.format = doc::PageFormat::a4();
    d.margins = QMarginsF(20, 20, 20, 20);
    d.flow = doc::Flow::Flowing;

    // The products in the order of their first row, each with its rows.
    QList<QString> order;
    // The hash has no dependable order, so `order` keeps the sequence: rows of A, B, A give
    // sections A, B, with two rows under A. The pointers refer into `rows`, which must stay
    // unchanged while they are used. Products that share a name share a section, and each row
    // still prints its own product number.
    QHash<QString, QList<const reportdata::ClientProductSale*>> byName;
    for (const reportdata::ClientProductSale& r : rows) {
        auto it = byName.find(r.sale.product_name);
        if (it == byName.end()) {
            order.append(r.sale.product_name);
            // insert returns the new entry's iterator, so the append below serves both a first and
            // a later row.
            it = byName.insert(r.sale.product_name, {});
        }
        it->append(&r);
    }

    // The first page's head: the logo in a box 60 points high, the date
    // at the left and the time at the right.
    if (auto image = doc::imagedata::imageFromBase64(logo))
        d.blocks.push_back(doc::column({doc::image(*image, doc::ImageFit::Height, 60.0)}));
    else
        d.blocks.push_back(doc::gap(1.0));
    d.blocks.push_back(doc::gap(20.0));
    const doc::TextStyle latin = style(18, Direction::LeftToRight, doc::Font::Default);
    d.blocks.push_back(doc::row({doc::text(QStringLiteral("Date: ") + now.date().toString(QStringLiteral("yyyy/MM/dd")), latin),
                                 doc::text(QStringLiteral("Time: ") + now.time().toString(QStringLiteral("HH:mm:ss")), latin)},
                                doc::Spread::SpaceBetween));
    d.blocks.push_back(doc::gap(20.0));

    // The cell order must match the widths and the data cells in `part`; nothing ties the three
    // together but position.
    const auto heading = [] {
        // Left to right: quantity, amount, client, product number, date of
        // the first sale, "#": a row sums the client's invoices of the
        // product, so it has no one invoice number to print.
        return doc::tableRow({cell(QStringLiteral("الكمية المباعة"), 18), cell(QStringLiteral("اجمالي المبلغ"), 18),
                              cell(QStringLiteral("العميل"), 18), cell(QStringLiteral("رقم المنتج"), 14),
                              cell(QStringLiteral("التاريخ"), 18), cell(QStringLiteral("#"), 18)});
    };
    const auto part = [&](const QString& name, const QList<const reportdata::ClientProductSale*>& sales) {
        d.blocks.push_back(doc::column({doc::text(QStringLiteral("تقرير حركة مبيعات صنف حسب العميل"), style(18))}));
        d.blocks.push_back(doc::column({doc::text(QStringLiteral("للصنف: ") + bidi::isolate(name), style(16))}));
        d.blocks.push_back(doc::gap(20.0));
        doc::Table t;
        // Six shares adding up to 15; the product number gets only 2, and its heading is set
        // smaller than the others.
        t.widths = {3, 3, 3, 2, 3, 1};
        t.border = 1.0;
        t.headerRows = 1;
        t.rows.reserve(size_t(sales.size()) + 1);
        t.rows.push_back(heading());
        // Counts within one product, so each section's rows start at 1.
        int number = 0;
        for (const reportdata::ClientProductSale* s : sales) {
            t.rows.push_back(doc::tableRow({cell(doctext::amountText(s->sale.total_quantity, money::quantityPlaces), 14),
                                            cell(doctext::money(s->sale.total_amount, places), 14),
                                            cell(s->amil_name ? bidi::isolate(*s->amil_name) : reportsql::unknownName, 14),
                                            cell(bidi::ltr(QString::number(s->sale.product_id)), 14),
                                            cell(bidi::ltr(s->sale.first_sale_date), 14),
                                            cell(QString::number(++number), 14)}));
        }
        d.blocks.push_back(doc::table(std::move(t)));
    };
    // Without sales, one section with an empty name still prints the titles and the table's
    // heading row.
    if (order.isEmpty())
        part(QString(), {});
    for (int i = 0; i < order.size(); ++i) {
        // Breaking before every section but the first leaves no blank page at the end.
        if (i > 0)
            d.blocks.push_back(doc::pageBreak());
        part(order[i], byName.value(order[i]));
    }
    return d;
}

Result<QString> generateProductSalesReport(const QList<reportdata::ClientProductSale>& rows, const QString& logo)
{
    // The clock is read once, so the printed date and time belong to the same moment even around
    // midnight.
    return writeReport(productClientsDocument(rows, logo, QDateTime::currentDateTime(), pos::decimalplaces));
}

} // namespace shoppdf
