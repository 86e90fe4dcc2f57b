/*
 * Builds the product workbook's sheet in memory from one query, and the name of the file it goes
 * into. A failed read is handed back as a failure, with no partial sheet.
 */
#include "domain/stock/productexport.h"

#include "data/sqldb.h"

namespace stock {

Result<spreadsheet::Sheet> productSheet(SqlDb& db)
{
    auto rows = db.readData(QStringLiteral(
        "SELECT product_brc, product_name, product_price, price_cost, product_quantity FROM products2 "
        "ORDER BY product_id"));
    if (!rows)
        return rows.failure();
    spreadsheet::Sheet sheet;
    sheet.name = QStringLiteral("Sheet1");
    sheet.rows.reserve(rows.value().size() + 1);
    sheet.rows.append({QStringLiteral("product_id"), QStringLiteral("product_name"), QStringLiteral("product_price"),
                       QStringLiteral("price_cost"), QStringLiteral("product_quantity")});
    // Values are copied by position, so the SELECT's column order must stay that of the headings.
    for (const Row& r : rows.value())
        sheet.rows.append(r.values());
    return sheet;
}

QString openedTimeText(const QTime& time)
{
    // Midnight gives "000". The time must be valid, as QTime answers -1 for the parts of an
    // invalid one.
    return QString::number(time.hour()) + QString::number(time.minute()) + QString::number(time.second());
}

QString exportFileName(const QString& openedDate, const QString& openedTime)
{
    return QStringLiteral("Myproducts") + openedDate + openedTime + QStringLiteral(".xlsx");
}

} // namespace stock
