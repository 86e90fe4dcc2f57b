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
    switch (selection) {
    case ProductSelection::All:
        return db.readData(QStringLiteral("SELECT * FROM products2 ORDER BY product_id"));
    case ProductSelection::OutOfStock:
        return db.readData(QStringLiteral("SELECT * FROM products2 WHERE product_quantity <= 0 ORDER BY product_id"));
    case ProductSelection::Available:
        return db.readData(QStringLiteral("SELECT * FROM products2 WHERE product_quantity > 0 ORDER BY product_id"));
    case ProductSelection::Frozen:
        return db.readData(QStringLiteral("SELECT * FROM products2 WHERE ") + where::frozen
                           + QStringLiteral(" ORDER BY product_id"));
    case ProductSelection::Expired: {
        // The padded date is not a column: the rows with a date are read
        // and told apart here.
        auto rows = db.readData(QStringLiteral("SELECT * FROM products2 WHERE ") + where::withExpiry
                                + QStringLiteral(" ORDER BY product_id"));
        if (!rows)
            return rows;
        Rows out;
        for (const Row& r : rows.value()) {
            if (expiredOn(r.text(QStringLiteral("Date_lim")), today))
                out.append(r);
        }
        return out;
    }
    }
    return Rows();
}

Result<Rows> lowStockRows(SqlDb& db)
{
    return db.readData(QStringLiteral("SELECT product_brc AS id, product_name AS name, product_quantity AS Qun, "
                                      "product_qnlim AS Qlim FROM products2 WHERE ")
                       + where::lowStock + QStringLiteral(" ORDER BY product_id"));
}

Result<Rows> rowsWithTax(SqlDb& db)
{
    return db.readData(QStringLiteral(
        "SELECT p.*, CASE WHEN p.TAX = 0 OR t.taxval IS NULL THEN 0.0 "
        "ELSE p.product_price * t.taxval / 100 END AS tax "
        "FROM products2 p LEFT JOIN taxes t ON t.tax_id = p.TAX ORDER BY p.product_id"));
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

} // namespace catalogue
