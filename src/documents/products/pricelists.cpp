#include "documents/products/pricelists.h"

#include <optional>

namespace productdocs {
namespace {

using doc::Direction;

const QString number = QStringLiteral("رقم  المنتج");
const QString name = QStringLiteral("اسم المنتج");
const QString listTitle = QStringLiteral(" التقرير  : تقرير بالمنتجات  ");

Failure unknownKind(const char* document, int kind)
{
    return Failure::technical(QStringLiteral("%1 has no kind %2").arg(QLatin1String(document)).arg(kind));
}

Result<doc::Document> finished(reports::ReportSpec& spec, const Rows& rows)
{
    if (Status filled = reports::setRows(spec, rows); !filled)
        return filled.failure();
    return reports::reportA4(spec);
}

// The number and name columns every list begins with.
std::vector<reports::ReportColumn> productColumns(bool fixed)
{
    return {column(number, 80, plainValue(QStringLiteral("product_brc")), fixed),
            column(name, 80, &productLabel, fixed, Direction::RightToLeft)};
}

// Kinds of the list at one sale price.
struct SalePriceKind {
    int kind;
    const char* key;
    const char* heading;
    bool stock; // the stock and line-value columns, and their totals
};
const SalePriceKind salePriceKinds[] = {
    {1, "product_price", "سعر البيع", true},     {2, "product_price2", "سعر البيع 2", true},
    {3, "product_price3", " سعر البيع 3", true}, {4, "product_price", "سعر البيع", false},
    {5, "product_price2", "سعر البيع 2", false}, {6, "product_price3", " سعر البيع 3", false},
};

// Kinds of the stock list.
struct StockListKind {
    int kind;
    const char* title;
    const char* priceKey; // none: the expiry date instead of price and line value
    const char* priceHeading;
};
const StockListKind stockListKinds[] = {
    {1, "التقرير  : تقرير بالمنتجات مع تاريخ الانتهاء  ", nullptr, nullptr},
    {2, "التقرير  : تقرير بالمنتجات النافذة  ", "product_price", "سعر البيع "},
    {3, "التقرير  : تقرير بالمنتجات  النافذة سعر الشراء  ", "price_cost", "سعر الشراء"},
};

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
                                     const CellText& priceText, const Rows& rows, const DocumentHead& head,
                                     const ListTotals& totals)
{
    reports::ReportSpec spec = productFrame(title, head, SecondLine::None);
    spec.columns = productColumns(true);
    spec.columns.push_back(column(priceHeading, 40, priceText, true));
    spec.columns.push_back(column(QStringLiteral(" الكمية"), 40, plainValue(QStringLiteral("product_quantity")), true));
    spec.columns.push_back(column(QStringLiteral(" الإجمالي"), 60, lineValue(price, head.places), true));
    spec.totals = {totalLabel(170), totalFigure(amountFigure(totals.prices, head.places), 40),
                   totalFigure(quantityFigure(totals.quantity), 40),
                   totalFigure(amountFigure(totals.value, head.places), 60)};
    return finished(spec, rows);
}

} // namespace

Result<doc::Document> atSalePrice(int kind, const Rows& rows, const DocumentHead& head, const ListTotals& totals)
{
    const SalePriceKind* k = kindOf(salePriceKinds, kind);
    if (!k)
        return unknownKind("the sale-price list", kind);
    const QString key = QLatin1String(k->key);
    reports::ReportSpec spec = productFrame(listTitle, head, SecondLine::None);
    spec.columns = productColumns(false);
    spec.columns.push_back(column(QString::fromUtf8(k->heading), 40, money(key, head.places), false));
    spec.totals = {totalLabel(170), totalFigure(amountFigure(totals.prices, head.places), 40)};
    if (k->stock) {
        spec.columns.push_back(column(QStringLiteral("الكمية"), 40, plainValue(QStringLiteral("product_quantity")), false));
        spec.columns.push_back(column(QStringLiteral("الإجمالي "), 80, lineValue(numberAt(key), head.places), false));
        spec.totals.push_back(totalFigure(quantityFigure(totals.quantity), 40));
        spec.totals.push_back(totalFigure(amountFigure(totals.value, head.places), 80));
    }
    return finished(spec, rows);
}

Result<doc::Document> salePrices(int kind, const Rows& rows, const DocumentHead& head)
{
    if (kind != 10 && kind != 11)
        return unknownKind("the sale-prices list", kind);
    reports::ReportSpec spec = productFrame(listTitle, head, SecondLine::None);
    spec.columns = productColumns(false);
    spec.columns.push_back(column(QStringLiteral("سعر البيع 1"), 40, money(QStringLiteral("product_price"), head.places), false));
    spec.columns.push_back(column(QStringLiteral(" سعر البيع 2"), 40, money(QStringLiteral("product_price2"), head.places), false));
    spec.columns.push_back(column(QStringLiteral(" سعر البيع 3"), 40, money(QStringLiteral("product_price3"), head.places), false));
    if (kind == 11)
        spec.columns.push_back(column(QStringLiteral(" سعر الشراء"), 40, money(QStringLiteral("price_cost"), head.places), false));
    return finished(spec, rows);
}

Result<doc::Document> withTax(const Rows& rows, const DocumentHead& head, const ListTotals& totals)
{
    const PriceOf price = [](const Row& r) -> std::optional<double> {
        const auto p = numberAt(QStringLiteral("product_price"))(r);
        if (!p)
            return std::nullopt;
        return *p + numberAt(QStringLiteral("tax"))(r).value_or(0.0);
    };
    return priceWithStock(QStringLiteral("التقرير  : تقرير بالمنتجات سعر البيع -شامل الضريبة  "),
                          QStringLiteral("سعر البيع "), price, moneyOf(price, head.places), rows, head, totals);
}

Result<doc::Document> atCost(const Rows& rows, const DocumentHead& head, const ListTotals& totals)
{
    return priceWithStock(QStringLiteral("التقرير  : تقرير بالمنتجات سعر الشراء  "), QStringLiteral("التكلفة "),
                          numberAt(QStringLiteral("price_cost")), money(QStringLiteral("price_cost"), head.places),
                          rows, head, totals);
}

Result<doc::Document> stockList(int kind, const Rows& rows, const DocumentHead& head, double total)
{
    const StockListKind* k = kindOf(stockListKinds, kind);
    if (!k)
        return unknownKind("the stock list", kind);
    reports::ReportSpec spec = productFrame(QString::fromUtf8(k->title), head, SecondLine::None);
    spec.columns = productColumns(true);
    const CellText quantity = plainValue(QStringLiteral("product_quantity"));
    if (k->priceKey) {
        const QString key = QLatin1String(k->priceKey);
        spec.columns.push_back(column(QString::fromUtf8(k->priceHeading), 40, money(key, head.places), true));
        spec.columns.push_back(column(QStringLiteral(" الكمية"), 40, quantity, true));
        spec.columns.push_back(column(QStringLiteral(" الإجمالي"), 60, lineValue(numberAt(key), head.places), true));
    } else {
        spec.columns.push_back(column(QStringLiteral(" الكمية"), 40, quantity, true));
        spec.columns.push_back(column(QStringLiteral("تاريخ الإنتهاء"), 80, plainValue(QStringLiteral("Date_lim")), true));
    }
    // Two cells that do not line up with the columns above.
    spec.totals = {totalLabel(170), totalFigure(quantityFigure(total), 40)};
    return finished(spec, rows);
}

Result<doc::Document> lastPurchases(const QList<Rows>& groups, const DocumentHead& head)
{
    reports::ReportSpec spec = productFrame(QStringLiteral("التقرير  : اخر 10 اسعار شراء للمنتج  "), head, SecondLine::None);
    spec.columns = {column(QStringLiteral("التاريخ"), 60, plainValue(QStringLiteral("date")), false),
                    column(QStringLiteral("رقم الفاتورة"), 60, plainValue(QStringLiteral("fact")), false),
                    column(QStringLiteral("المورد"), 60, plainValue(QStringLiteral("moard")), false, Direction::RightToLeft),
                    column(QStringLiteral("السعر"), 60, money(QStringLiteral("prix"), head.places), false),
                    column(QStringLiteral("الكمية"), 40, plainValue(QStringLiteral("qunt")), false)};
    // Each product on pages of its own: the head, its line, its table.
    spec.head = {reports::HeadBlock::Logo, reports::HeadBlock::Header, reports::HeadBlock::Title,
                 reports::HeadBlock::Lines, reports::HeadBlock::Spacer};

    // Each product a page set of its own, its rows numbered from 1.
    spec.pageSets.emplace();
    for (const Rows& group : groups) {
        const QString product = group.isEmpty() ? QString() : group.first().text(QStringLiteral("pname"));
        auto cells = reports::cellsOf(spec, group);
        if (!cells)
            return cells.failure();
        reports::PageSet set;
        set.extraLines = {reports::reportLine(QStringLiteral("المنتج  :") + product + QStringLiteral("  "), doc::Font::Ht, 18.0)};
        set.rows = std::move(cells.value());
        spec.pageSets->sets.push_back(std::move(set));
    }
    return reports::reportA4(spec);
}

} // namespace productdocs
