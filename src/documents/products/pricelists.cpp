/*
 * Lays out the product lists as A4 reports. A list that comes in several kinds checks its kind
 * first, so an unknown one fails before anything is built. Each list then opens a frame, gathers
 * its columns, sets its totals where it has them, and hands the spec on to be filled with lines
 * and turned into a document. A column holds a function from a line to its text, so a price is
 * needed twice: as text for its own cell and as a number for the line value. The last-purchases
 * list differs, giving each product a page set.
 */
#include "documents/products/pricelists.h"

#include <optional>

namespace productdocs {
namespace {

using doc::Direction;

const QString number = QStringLiteral("رقم  المنتج");
const QString name = QStringLiteral("اسم المنتج");
// Shared by atSalePrice and salePrices; the other lists bring their own titles.
const QString listTitle = QStringLiteral(" التقرير  : تقرير بالمنتجات  ");

// For kind 7 of the stock list the text reads "the stock list has no kind 7".
Failure unknownKind(const char* document, int kind)
{
    return Failure::technical(QStringLiteral("%1 has no kind %2").arg(QLatin1String(document)).arg(kind));
}

using catalogue::ProductLine;
using catalogue::ProductLines;
using Columns = std::vector<ProductColumn>;

// The last step of a list: it changes the spec in place and lays it out as it stands, so the
// totals must be set before the call.
doc::Document finished(reports::ReportSpec& spec, const Columns& columns, const ProductLines& rows)
{
    setLines(spec, columns, rows);
    return reports::reportA4(spec);
}

// The number and name columns every list begins with.
Columns productColumns(bool fixed)
{
    // The name cell takes its text from productLabel, not straight from a field. The callers give
    // the same fixed value here and to valueColumn, so that the columns of one list agree.
    return {lineColumn<ProductLine>(number, 80, plainValue(&ProductLine::barcode), fixed),
            lineColumn<ProductLine>(name, 80, &productLabel, fixed, Direction::RightToLeft)};
}

// The column of a line's price or stock.
ProductColumn valueColumn(const QString& heading, double width, ProductText text, bool fixed)
{
    return lineColumn<ProductLine>(heading, width, std::move(text), fixed);
}

// Kinds of the list at one sale price.
struct SalePriceKind {
    int kind;
    // A pointer to the field, so one path through atSalePrice serves all three prices.
    QVariant ProductLine::*price;
    // UTF-8 text, turned into a QString only when the list is built.
    const char* heading;
    bool stock; // the stock and line-value columns, and their totals
};
// Kinds 2 and 5 both print price2, but only 2 adds the stock columns and their totals. A further
// kind of this sort needs just a row here.
const SalePriceKind salePriceKinds[] = {
    {1, &ProductLine::price, "سعر البيع", true},     {2, &ProductLine::price2, "سعر البيع 2", true},
    {3, &ProductLine::price3, " سعر البيع 3", true}, {4, &ProductLine::price, "سعر البيع", false},
    {5, &ProductLine::price2, "سعر البيع 2", false}, {6, &ProductLine::price3, " سعر البيع 3", false},
};

// Kinds of the stock list.
struct StockListKind {
    int kind;
    const char* title;
    QVariant ProductLine::*price; // none: the expiry date instead of price and line value
    // Null together with the price, and read only when the price is set.
    const char* priceHeading;
};
// The missing price of kind 1 is what sends stockList to its expiry-date branch.
const StockListKind stockListKinds[] = {
    {1, "التقرير  : تقرير بالمنتجات مع تاريخ الانتهاء  ", nullptr, nullptr},
    {2, "التقرير  : تقرير بالمنتجات النافذة  ", &ProductLine::price, "سعر البيع "},
    {3, "التقرير  : تقرير بالمنتجات  النافذة سعر الشراء  ", &ProductLine::cost, "سعر الشراء"},
};

// Taking the array by reference lets the compiler supply its length. The result points into the
// table itself, and is null for an unknown kind, which the caller must test before using it.
template <typename Kind, size_t N>
const Kind* kindOf(const Kind (&kinds)[N], int kind)
{
    for (const Kind& k : kinds) {
        if (k.kind == kind)
            return &k;
    }
    return nullptr;
}

// The list of one price with stock and line value, and its totals row.
Result<doc::Document> priceWithStock(const QString& title, const QString& priceHeading, const PriceOf& price,
                                     const ProductText& priceText, const ProductLines& rows, const DocumentHead& head,
                                     const ListTotals& totals)
{
    reports::ReportSpec spec = productFrame(title, head, SecondLine::None);
    Columns columns = productColumns(true);
    // priceText fills this cell while price feeds the line value below, so the caller must make
    // both from the same source or the row will contradict itself.
    columns.push_back(valueColumn(priceHeading, 40, priceText, true));
    columns.push_back(valueColumn(QStringLiteral(" الكمية"), 40, plainValue(&ProductLine::quantity), true));
    columns.push_back(valueColumn(QStringLiteral(" الإجمالي"), 60, lineValue(price, head.places), true));
    // The figures repeat the widths 40, 40 and 60 of the three columns above, in the same order. A
    // column changed there must be changed here too.
    spec.totals = {totalLabel(170), totalFigure(amountFigure(totals.prices, head.places), 40),
                   totalFigure(quantityFigure(totals.quantity), 40),
                   totalFigure(amountFigure(totals.value, head.places), 60)};
    return finished(spec, columns, rows);
}

} // namespace

Result<doc::Document> atSalePrice(int kind, const ProductLines& rows, const DocumentHead& head, const ListTotals& totals)
{
    const SalePriceKind* k = kindOf(salePriceKinds, kind);
    if (!k)
        return unknownKind("the sale-price list", kind);
    reports::ReportSpec spec = productFrame(listTitle, head, SecondLine::None);
    Columns columns = productColumns(false);
    columns.push_back(valueColumn(QString::fromUtf8(k->heading), 40, money(k->price, head.places), false));
    // The price total is there for every kind; the other two are added below, in step with their
    // columns.
    spec.totals = {totalLabel(170), totalFigure(amountFigure(totals.prices, head.places), 40)};
    // Columns and totals grow together, so kinds 4 to 6 end with one price column and one figure.
    if (k->stock) {
        columns.push_back(valueColumn(QStringLiteral("الكمية"), 40, plainValue(&ProductLine::quantity), false));
        columns.push_back(valueColumn(QStringLiteral("الإجمالي "), 80, lineValue(numberAt(k->price), head.places), false));
        spec.totals.push_back(totalFigure(quantityFigure(totals.quantity), 40));
        spec.totals.push_back(totalFigure(amountFigure(totals.value, head.places), 80));
    }
    return finished(spec, columns, rows);
}

Result<doc::Document> salePrices(int kind, const ProductLines& rows, const DocumentHead& head)
{
    // The two kinds are tested directly, as they differ by a single column. This list sets no
    // totals.
    if (kind != 10 && kind != 11)
        return unknownKind("the sale-prices list", kind);
    reports::ReportSpec spec = productFrame(listTitle, head, SecondLine::None);
    Columns columns = productColumns(false);
    columns.push_back(valueColumn(QStringLiteral("سعر البيع 1"), 40, money(&ProductLine::price, head.places), false));
    columns.push_back(valueColumn(QStringLiteral(" سعر البيع 2"), 40, money(&ProductLine::price2, head.places), false));
    columns.push_back(valueColumn(QStringLiteral(" سعر البيع 3"), 40, money(&ProductLine::price3, head.places), false));
    // Only kind 11 shows the purchase price, as a fourth column after the sale prices.
    if (kind == 11)
        columns.push_back(valueColumn(QStringLiteral(" سعر الشراء"), 40, money(&ProductLine::cost, head.places), false));
    return finished(spec, columns, rows);
}

Result<doc::Document> withTax(const ProductLines& rows, const DocumentHead& head, const ListTotals& totals)
{
    // The tax is an amount added to the price, not a rate: a price of 100 with a tax of 15 gives
    // 115. A missing tax counts as 0 and leaves 100, but a missing price gives no number at all,
    // so that a tax is not printed as if it were a price.
    const PriceOf price = [](const ProductLine& l) -> std::optional<double> {
        const auto p = numberIn(l.price);
        if (!p)
            return std::nullopt;
        return *p + numberIn(l.tax).value_or(0.0);
    };
    // The same function is passed as the number and, through moneyOf, as the text, so the line
    // value rests on the price shown with its tax.
    return priceWithStock(QStringLiteral("التقرير  : تقرير بالمنتجات سعر البيع -شامل الضريبة  "),
                          QStringLiteral("سعر البيع "), price, moneyOf(price, head.places), rows, head, totals);
}

Result<doc::Document> atCost(const ProductLines& rows, const DocumentHead& head, const ListTotals& totals)
{
    // Both arguments read the cost field, once as a number and once as money text.
    return priceWithStock(QStringLiteral("التقرير  : تقرير بالمنتجات سعر الشراء  "), QStringLiteral("التكلفة "),
                          numberAt(&ProductLine::cost), money(&ProductLine::cost, head.places), rows, head, totals);
}

Result<doc::Document> stockList(int kind, const ProductLines& rows, const DocumentHead& head, double total)
{
    const StockListKind* k = kindOf(stockListKinds, kind);
    if (!k)
        return unknownKind("the stock list", kind);
    reports::ReportSpec spec = productFrame(QString::fromUtf8(k->title), head, SecondLine::None);
    Columns columns = productColumns(true);
    // Made once because both branches show the stock, though in different places: after the price,
    // or before the expiry date.
    const ProductText quantity = plainValue(&ProductLine::quantity);
    // The pointer decides the layout, not the kind number, so a new row in the table falls into
    // the right branch by itself.
    if (k->price) {
        columns.push_back(valueColumn(QString::fromUtf8(k->priceHeading), 40, money(k->price, head.places), true));
        columns.push_back(valueColumn(QStringLiteral(" الكمية"), 40, quantity, true));
        columns.push_back(valueColumn(QStringLiteral(" الإجمالي"), 60, lineValue(numberAt(k->price), head.places), true));
    } else {
        columns.push_back(valueColumn(QStringLiteral(" الكمية"), 40, quantity, true));
        columns.push_back(valueColumn(QStringLiteral("تاريخ الإنتهاء"), 80, plainValue(&ProductLine::expiry), true));
    }
    // Two cells that do not line up with the columns above.
    spec.totals = {totalLabel(170), totalFigure(quantityFigure(total), 40)};
    return finished(spec, columns, rows);
}

Result<doc::Document> lastPurchases(const QList<catalogue::PurchasePrices>& groups, const DocumentHead& head)
{
    using catalogue::PurchasePrice;
    reports::ReportSpec spec = productFrame(QStringLiteral("التقرير  : اخر 10 اسعار شراء للمنتج  "), head, SecondLine::None);
    // Copied out of the head so that the price column's function can hold it by value.
    const int places = head.places;
    // Five columns over PurchasePrice, not ProductLine, which is why this list cannot use
    // productColumns or finished.
    const std::vector<LineColumn<PurchasePrice>> columns = {
        lineColumn<PurchasePrice>(QStringLiteral("التاريخ"), 60, [](const PurchasePrice& l) { return l.date; }, false),
        lineColumn<PurchasePrice>(QStringLiteral("رقم الفاتورة"), 60, [](const PurchasePrice& l) { return plainText(l.fact); },
                                  false),
        lineColumn<PurchasePrice>(QStringLiteral("المورد"), 60, [](const PurchasePrice& l) { return l.moard; }, false,
                                  Direction::RightToLeft),
        lineColumn<PurchasePrice>(QStringLiteral("السعر"), 60,
                                  [places](const PurchasePrice& l) { return moneyText(l.prix, places); }, false),
        lineColumn<PurchasePrice>(QStringLiteral("الكمية"), 40, [](const PurchasePrice& l) { return plainText(l.qunt); },
                                  false)};
    // Each product on pages of its own: the head, its line, its table.
    spec.head = {reports::HeadBlock::Logo, reports::HeadBlock::Header, reports::HeadBlock::Title,
                 reports::HeadBlock::Lines, reports::HeadBlock::Spacer};

    // Each product a page set of its own, its rows numbered from 1.
    setLines(spec, columns, catalogue::PurchasePrices());
    // The page sets must exist before the loop adds to them. With no groups the spec still has its
    // columns from the call above, and no sets.
    spec.pageSets.emplace();
    for (const catalogue::PurchasePrices& group : groups) {
        // An empty group has no first row to take the name from, so its heading goes without one.
        // In other groups the first row speaks for all.
        const QString product = group.isEmpty() ? QString() : group.first().pname;
        // The spec serves as a workbench: setLines fills its rows for this group, and they are
        // then moved into the group's own set.
        setLines(spec, columns, group);
        reports::PageSet set;
        set.extraLines = {reports::reportLine(QStringLiteral("المنتج  :") + product + QStringLiteral("  "), doc::Font::Ht, 18.0)};
        set.rows = std::move(spec.rows);
        // A moved-from container holds nothing that can be relied on. Clearing it makes sure that
        // no rows stay in the spec itself beside those in the page sets.
        spec.rows.clear();
        spec.pageSets->sets.push_back(std::move(set));
    }
    return reports::reportA4(spec);
}

} // namespace productdocs
