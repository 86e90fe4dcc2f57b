#include "domain/catalogue/productreports.h"

#include "base/helpers.h"
#include "data/sqldb.h"
#include "domain/catalogue/productrecord.h"

namespace catalogue {
namespace {

// A number a row holds; 0 for none or a text.
double numberIn(const Row& row, const QString& key)
{
    const QVariant v = row.value(key);
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        return v.toDouble();
    default:
        return 0.0;
    }
}

// The condition of a selection on `products2`; the expired products are
// those with a date, told apart afterwards (the padded date is no column).
QString conditionOf(ProductSelection selection)
{
    switch (selection) {
    case ProductSelection::All:
        break;
    case ProductSelection::OutOfStock:
        return QStringLiteral("product_quantity <= 0");
    case ProductSelection::Available:
        return QStringLiteral("product_quantity > 0");
    case ProductSelection::Frozen:
        return where::frozen;
    case ProductSelection::Expired:
        return where::withExpiry;
    }
    return QStringLiteral("1");
}

// A stored number, 0 for none or a text, as totalsOf counts it.
QString numberSql(const QString& column)
{
    return QStringLiteral("(CASE WHEN typeof(%1) IN ('integer', 'real') THEN %1 ELSE 0 END)").arg(column);
}

// The tax of a product's first sale price, not rounded; 0 without a tax or
// when its rate is gone.
const QString taxSql = QStringLiteral(
    "CASE WHEN p.TAX = 0 OR t.taxval IS NULL THEN 0.0 ELSE p.product_price * t.taxval / 100 END");

Rows expiredAmong(const Rows& rows, const QDate& today)
{
    Rows out;
    for (const Row& r : rows) {
        if (expiredOn(r.text(QStringLiteral("Date_lim")), today))
            out.append(r);
    }
    return out;
}

} // namespace

bool expiredOn(const QString& dateLim, const QDate& today)
{
    const QString text = pos::arabicToEnglishNumbers(dateLim.trimmed());
    if (text == noExpiry || text.split(QLatin1Char('-')).size() != 3)
        return false;
    const QDate date = QDate::fromString(pos::padDate(text), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() && date <= today;
}

Result<Rows> productRows(SqlDb& db, ProductSelection selection, const QDate& today)
{
    auto rows = db.readData(QStringLiteral("SELECT * FROM products2 WHERE ") + conditionOf(selection)
                            + QStringLiteral(" ORDER BY product_id"));
    if (!rows || selection != ProductSelection::Expired)
        return rows;
    return expiredAmong(rows.value(), today);
}

Result<Rows> lowStockRows(SqlDb& db)
{
    return db.readData(QStringLiteral("SELECT product_brc AS id, product_name AS name, product_quantity AS Qun, "
                                      "product_qnlim AS Qlim FROM products2 WHERE ")
                       + where::lowStock + QStringLiteral(" ORDER BY product_id"));
}

Result<Rows> rowsWithTax(SqlDb& db)
{
    return db.readData(QStringLiteral("SELECT p.*, ") + taxSql
                       + QStringLiteral(" AS tax FROM products2 p LEFT JOIN taxes t ON t.tax_id = p.TAX "
                                        "ORDER BY p.product_id"));
}

ProductTotals totalsOf(const Rows& rows, const QString& priceKey, const QString& addedKey)
{
    ProductTotals t;
    for (const Row& r : rows) {
        const double quantity = numberIn(r, QStringLiteral("product_quantity"));
        double price = numberIn(r, priceKey);
        if (!addedKey.isEmpty())
            price += numberIn(r, addedKey);
        t.quantity += quantity;
        t.price += price;
        t.value += price * quantity;
    }
    return t;
}

QString priceKey(PriceColumn price)
{
    switch (price) {
    case PriceColumn::Price2:
        return QStringLiteral("product_price2");
    case PriceColumn::Price3:
        return QStringLiteral("product_price3");
    case PriceColumn::Cost:
        return QStringLiteral("price_cost");
    case PriceColumn::Price1:
    case PriceColumn::Price1WithTax:
        break;
    }
    return QStringLiteral("product_price");
}

Result<ProductReport> productReport(SqlDb& db, ProductSelection selection, PriceColumn price, const QDate& today)
{
    const bool taxed = price == PriceColumn::Price1WithTax;
    if (selection == ProductSelection::Expired) {
        auto rows = taxed ? rowsWithTax(db) : productRows(db, selection, today);
        if (!rows)
            return rows.failure();
        Rows kept = taxed ? expiredAmong(rows.value(), today) : rows.value();
        const ProductTotals t = totalsOf(kept, priceKey(price), taxed ? QStringLiteral("tax") : QString());
        return ProductReport{std::move(kept), t};
    }

    const QString quantity = numberSql(QStringLiteral("p.product_quantity"));
    QString unitPrice = numberSql(QStringLiteral("p.") + priceKey(price));
    if (taxed)
        unitPrice = QStringLiteral("(%1 + (%2))").arg(unitPrice, taxSql);
    // The sums of the whole result stand on every row; the first row's are
    // taken and the rows keep them as extra columns no document reads.
    QString sql = QStringLiteral("SELECT p.*, ");
    if (taxed)
        sql += taxSql + QStringLiteral(" AS tax, ");
    sql += QStringLiteral("TOTAL(%1) OVER () AS sum_quantity, TOTAL(%2) OVER () AS sum_price, "
                          "TOTAL(%2 * %1) OVER () AS sum_value FROM products2 p ")
               .arg(quantity, unitPrice);
    if (taxed)
        sql += QStringLiteral("LEFT JOIN taxes t ON t.tax_id = p.TAX ");
    sql += QStringLiteral("WHERE ") + conditionOf(selection)
           + QStringLiteral(" ORDER BY p.product_id");
    auto rows = db.readData(sql);
    if (!rows)
        return rows.failure();
    ProductReport out{rows.value(), {}};
    if (!out.rows.isEmpty()) {
        const Row& first = out.rows.first();
        out.totals = {first.real(QStringLiteral("sum_quantity")), first.real(QStringLiteral("sum_price")),
                      first.real(QStringLiteral("sum_value"))};
    }
    return out;
}

} // namespace catalogue
