/*
 * Lays out four A4 tables: products low in stock, expired or frozen products, products in store
 * with their value, and clients late in paying. Each starts from productFrame, sets its columns
 * and ends in reports::reportA4. Two take generic rows, read by key through the column's cell
 * function, and filling them can fail; the other two take product lines, which setLines writes
 * straight into texts. The totals of available come from the caller, while latePayers adds up its
 * own as its cells are written.
 */
#include "documents/products/stockstate.h"

namespace productdocs {
namespace {

using doc::Direction;

// For generic rows: the columns must already be in the spec, since setRows fills the cells through
// them. A failure there is returned before any layout starts.
Result<doc::Document> finished(reports::ReportSpec& spec, const Rows& rows)
{
    if (Status filled = reports::setRows(spec, rows); !filled)
        return filled.failure();
    return reports::reportA4(spec);
}

using catalogue::ProductLine;

// For product lines: setLines replaces the spec's columns and rows and has no failure to report,
// so this overload returns a plain document that the callers' Result wraps.
doc::Document finished(reports::ReportSpec& spec, const std::vector<ProductColumn>& columns,
                       const catalogue::ProductLines& rows)
{
    setLines(spec, columns, rows);
    return reports::reportA4(spec);
}

// Headings shared by the two product line tables; lowStock and latePayers spell out their own.
const QString number = QStringLiteral("رقم  المنتج");
const QString name = QStringLiteral("اسم المنتج");

} // namespace

Result<doc::Document> lowStock(const Rows& rows, const DocumentHead& head)
{
    reports::ReportSpec spec =
        productFrame(QStringLiteral("التقرير  :منتجات على وشك النفاذ   "), head, SecondLine::StoreName);
    // Replaces the 0 set by productFrame, so the running number column gets a width of its own.
    spec.numberWidth = 15;
    // The stock and the limit have data cells twice as wide as their headings.
    spec.columns = {column(QStringLiteral("رقم المنتج"), 60, plainValue(QStringLiteral("id")), true),
                    column(QStringLiteral("إسم النتج"), 80, plainValue(QStringLiteral("name")), true, Direction::RightToLeft),
                    column(QStringLiteral("الكمية"), 80, plainValue(QStringLiteral("Qun")), true),
                    column(QStringLiteral("حد الطلب"), 80, plainValue(QStringLiteral("Qlim")), true)};
    return finished(spec, rows);
}

Result<doc::Document> expiredOrFrozen(int kind, const catalogue::ProductLines& rows, const DocumentHead& head)
{
    // The kind changes the title only. Choosing the rows that match it is up to the caller, as
    // nothing is filtered here.
    reports::ReportSpec spec = productFrame(kind == 0 ? QStringLiteral("التقرير  :المنتجات منتهية الصلاحية  ")
                                                      : QStringLiteral("التقرير  :المنتجات المجمدة  "),
                                            head, SecondLine::Empty);
    const std::vector<ProductColumn> columns = {
        lineColumn<ProductLine>(number, 80, plainValue(&ProductLine::barcode), true),
        lineColumn<ProductLine>(name, 80, &productLabel, true, Direction::RightToLeft),
        // A date is not broken over two lines: its cell takes the column's width.
        lineColumn<ProductLine>(QStringLiteral(" تاريخ الانتهاء"), 60, plainValue(&ProductLine::expiry), false),
        lineColumn<ProductLine>(QStringLiteral("الكمية"), 40, plainValue(&ProductLine::quantity), true)};
    return finished(spec, columns, rows);
}

Result<doc::Document> available(const catalogue::ProductLines& rows, const DocumentHead& head,
                                const AvailableTotals& totals)
{
    reports::ReportSpec spec =
        productFrame(QStringLiteral("التقرير  :المنتجات المتوفرة في المخزن  "), head, SecondLine::Empty);
    // The price prints as stored, while the line value is worked out here and printed at the
    // shop's places: price 2.5 and quantity 4 give a value of 10. A line lacking either number has
    // an empty value cell.
    const std::vector<ProductColumn> columns = {
        lineColumn<ProductLine>(number, 80, plainValue(&ProductLine::barcode), true),
        lineColumn<ProductLine>(name, 80, &productLabel, true, Direction::RightToLeft),
        lineColumn<ProductLine>(QStringLiteral("سعر البيع"), 60, plainValue(&ProductLine::price), true),
        lineColumn<ProductLine>(QStringLiteral("الكمية"), 40, plainValue(&ProductLine::quantity), true),
        lineColumn<ProductLine>(QStringLiteral("الإجمالي"), 60, lineValue(numberAt(&ProductLine::price), head.places),
                                true)};
    // The figures follow the order of the last three columns and repeat their widths, 60, 40 and
    // 60, so each stands under its own column. Change both together.
    spec.totals = {totalLabel(168), totalFigure(amountFigure(totals.prices, head.places), 60),
                   totalFigure(quantityFigure(totals.quantity), 40),
                   totalFigure(amountFigure(totals.value, head.places), 60)};
    return finished(spec, columns, rows);
}

Result<doc::Document> latePayers(const Rows& rows, const DocumentHead& head)
{
    reports::ReportSpec spec =
        productFrame(QStringLiteral("التقرير  : العملاء المتأخرين في السداد  "), head, SecondLine::StoreName);
    spec.numberWidth = 15;
    double total = 0;
    double paye = 0;
    double rest = 0;
    // Makes a cell function that also adds its number to `sum`, so writing the cells is what fills
    // the totals. `sum` refers to a local of latePayers, so these cells must not run after it
    // returns. A missing or text value counts as 0 and prints as a zero amount, not as an empty
    // cell.
    auto money = [&head](const QString& key, double& sum) {
        return [&head, &sum, key](const Row& r) {
            const double x = numberIn(r.value(key)).value_or(0);
            sum += x;
            return moneyText(x, head.places);
        };
    };
    spec.columns = {column(QStringLiteral("العميل"), 60, plainValue(QStringLiteral("name")), true, Direction::RightToLeft),
                    column(QStringLiteral("الإجمالي"), 80, money(QStringLiteral("total"), total), true),
                    column(QStringLiteral("المدفوع"), 80, money(QStringLiteral("paye"), paye), true),
                    column(QStringLiteral("الباقي"), 80, money(QStringLiteral("rest"), rest), true)};
    // Called directly instead of through finished, because the totals row below needs the sums,
    // which stay 0 until the cells have been written.
    if (Status filled = reports::setRows(spec, rows); !filled)
        return filled.failure();
    // The sums on a light red ground, the caption under the first two columns.
    const QColor lightRed(0xFF, 0xCD, 0xD2);
    // Builds its own cells since totalFigure would give the grey ground and red text of the
    // product lists.
    auto sum = [&](const QString& text, double width, Direction direction) {
        reports::TotalCell c;
        c.text = text;
        c.width = width;
        c.fill = lightRed;
        c.size = 12.0;
        c.shrink = true;
        c.direction = direction;
        return c;
    };
    // The caption's 75 is the number column's 15 plus the client column's 60; the three sums keep
    // the 80 of their columns.
    spec.totals = {sum(QStringLiteral("المجموع"), 75, Direction::RightToLeft),
                   sum(moneyText(total, head.places), 80, Direction::LeftToRight),
                   sum(moneyText(paye, head.places) + QStringLiteral(" "), 80, Direction::LeftToRight),
                   sum(moneyText(rest, head.places), 80, Direction::LeftToRight)};
    return reports::reportA4(spec);
}

} // namespace productdocs
