#include "domain/catalogue/productreports.h"

#include "base/helpers.h"
#include "data/sqldb.h"
#include "domain/catalogue/productrecord.h"

#include <cmath>

namespace catalogue {
namespace {

// A number a value holds; 0 for none or a text.
double numberIn(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        return v.toDouble();
    default:
        return 0.0;
    }
}

// The condition of a selection on `products2` (as `p`). The expired
// products are those whose expiry date, read as the screens read it, is
// not after the day bound to the statement.
QString conditionOf(ProductSelection selection)
{
    switch (selection) {
    case ProductSelection::All:
        break;
    case ProductSelection::OutOfStock:
        return QStringLiteral("p.product_quantity <= 0");
    case ProductSelection::Available:
        return QStringLiteral("p.product_quantity > 0");
    case ProductSelection::Frozen:
        return QStringLiteral("p.state = 1");
    case ProductSelection::Expired:
        return QStringLiteral("p.Date_lim != 'null' AND stored_date(p.Date_lim) <= ?");
    }
    return QStringLiteral("1");
}

// The columns of a line, in the order read.
const QString lineColumns = QStringLiteral(
    "p.product_brc, p.product_name, p.price_unit, p.product_price, p.product_price2, p.product_price3, "
    "p.price_cost, p.product_quantity, p.Date_lim");

// The tax of a product's first sale price, not rounded; 0 without a tax or
// when its rate is gone.
const QString taxSql = QStringLiteral(
    "CASE WHEN p.TAX = 0 OR t.taxval IS NULL THEN 0.0 ELSE p.product_price * t.taxval / 100 END");

// The last text of a column whose texts repeat from row to row (a unit, an
// expiry date): the same bytes again give the same text, shared, instead
// of a text made again. The same value as Cells::value().
struct RepeatedText {
    QByteArray utf8;
    QVariant text;
    bool set = false;

    QVariant take(const sqliteraw::Cells& c, int i)
    {
        if (!c.isText(i))
            return c.value(i);
        const QByteArrayView now = c.utf8(i);
        if (!set || now != utf8) {
            utf8 = now.toByteArray();
            text = QVariant(QString::fromUtf8(now));
            set = true;
        }
        return text;
    }
};

// Appends the current row as a line, made in place.
void appendLine(ProductLines& lines, const sqliteraw::Cells& c, bool taxed, RepeatedText& unit, RepeatedText& expiry)
{
    lines.emplaceBack(c.value(0), c.value(1), unit.take(c, 2), c.value(3), c.value(4), c.value(5), c.value(6),
                      c.value(7), expiry.take(c, 8), taxed ? c.value(9) : QVariant());
}

// Reads the lines of a selection into `lines`, calling `added` with each
// line once it is in.
template <typename Added>
Status readLines(SqlDb& db, ProductSelection selection, bool taxed, const QDate& today, ProductLines& lines,
                 Added&& added)
{
    QString sql = QStringLiteral("SELECT ") + lineColumns;
    if (taxed)
        sql += QStringLiteral(", ") + taxSql;
    sql += QStringLiteral(" FROM products2 p ");
    if (taxed)
        sql += QStringLiteral("LEFT JOIN taxes t ON t.tax_id = p.TAX ");
    sql += QStringLiteral("WHERE ") + conditionOf(selection) + QStringLiteral(" ORDER BY p.product_id");
    QVariantList args;
    if (selection == ProductSelection::Expired)
        args << today.toString(QStringLiteral("yyyy-MM-dd"));
    RepeatedText unit;
    RepeatedText expiry;
    return db.streamData(sql, args, [&](const sqliteraw::Cells& c) {
        appendLine(lines, c, taxed, unit, expiry);
        added(lines.last());
        return true;
    });
}

// Room for every product of the file at once, for a selection that holds
// most of them: a long report then fills its list in place instead of
// moving it to a larger block again and again as it grows, which cost more
// than reading the rows. A short selection (out of stock, frozen, expired)
// neither counts the products, which reads a whole index before each
// report, nor takes room for all of them: its list grows as it reads, and
// room left over is given back once the rows are read.
void makeRoom(SqlDb& db, ProductSelection selection, ProductLines& lines)
{
    if (selection != ProductSelection::All && selection != ProductSelection::Available)
        return;
    qsizetype count = 0;
    (void)db.streamData(QStringLiteral("SELECT COUNT(*) FROM products2"), {}, [&](const sqliteraw::Cells& c) {
        count = qsizetype(c.integer(0));
        return false;
    });
    if (count > 0)
        lines.reserve(count);
}

void giveBackRoom(ProductLines& lines)
{
    if (lines.capacity() > 2 * lines.size() + 64)
        lines.squeeze();
}

// A sum of many reals with the error of each addition carried along
// (Neumaier), as SQLite's own TOTAL() adds.
struct Sum {
    double sum = 0.0;
    double carried = 0.0;
    void add(double x)
    {
        const double t = sum + x;
        if (std::abs(sum) >= std::abs(x))
            carried += (sum - t) + x;
        else
            carried += (x - t) + sum;
        sum = t;
    }
    double value() const { return sum + carried; }
};

} // namespace

bool expiredOn(const QString& dateLim, const QDate& today)
{
    const QString text = pos::arabicToEnglishNumbers(dateLim.trimmed());
    if (text == noExpiry || text.split(QLatin1Char('-')).size() != 3)
        return false;
    const QDate date = QDate::fromString(pos::padDate(text), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() && date <= today;
}

Result<ProductLines> productRows(SqlDb& db, ProductSelection selection, const QDate& today)
{
    return db.readSnapshot([&]() -> Result<ProductLines> {
        ProductLines out;
        makeRoom(db, selection, out);
        Status read = readLines(db, selection, false, today, out, [](const ProductLine&) {});
        if (!read)
            return read.failure();
        giveBackRoom(out);
        return out;
    });
}

Result<Rows> lowStockRows(SqlDb& db)
{
    return db.readData(QStringLiteral("SELECT product_brc AS id, product_name AS name, product_quantity AS Qun, "
                                      "product_qnlim AS Qlim FROM products2 WHERE ")
                       + where::lowStock + QStringLiteral(" ORDER BY product_id"));
}

const QVariant& priceOf(const ProductLine& line, PriceColumn price)
{
    switch (price) {
    case PriceColumn::Price2:
        return line.price2;
    case PriceColumn::Price3:
        return line.price3;
    case PriceColumn::Cost:
        return line.cost;
    case PriceColumn::Price1:
    case PriceColumn::Price1WithTax:
        break;
    }
    return line.price;
}

void addTo(ProductTotals& totals, const ProductLine& line, PriceColumn price)
{
    const double quantity = numberIn(line.quantity);
    double unitPrice = numberIn(priceOf(line, price));
    if (price == PriceColumn::Price1WithTax)
        unitPrice += numberIn(line.tax);
    totals.quantity += quantity;
    totals.price += unitPrice;
    totals.value += unitPrice * quantity;
}

ProductTotals totalsOf(const ProductLines& lines, PriceColumn price)
{
    Sum quantity, prices, value;
    for (const ProductLine& l : lines) {
        ProductTotals one;
        addTo(one, l, price);
        quantity.add(one.quantity);
        prices.add(one.price);
        value.add(one.value);
    }
    return {quantity.value(), prices.value(), value.value()};
}

Result<ProductReport> productReport(SqlDb& db, ProductSelection selection, PriceColumn price, const QDate& today)
{
    // The count that sizes the list and the lines read one state of the file.
    return db.readSnapshot([&]() -> Result<ProductReport> {
        ProductReport out;
        makeRoom(db, selection, out.rows);
        Sum quantity, prices, value;
        Status read = readLines(db, selection, price == PriceColumn::Price1WithTax, today, out.rows,
                                [&](const ProductLine& l) {
                                    ProductTotals one;
                                    addTo(one, l, price);
                                    quantity.add(one.quantity);
                                    prices.add(one.price);
                                    value.add(one.value);
                                });
        if (!read)
            return read.failure();
        giveBackRoom(out.rows);
        out.totals = {quantity.value(), prices.value(), value.value()};
        return out;
    });
}

} // namespace catalogue
