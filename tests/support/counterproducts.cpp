/*
 * Fills a test's data file with what a counter test needs: products with their barcode, tax rates,
 * a client's last price and the shop's switches. The fixture's SetUp comes first, since it makes
 * the file and runs the startup steps the rows rest on. A failed write is reported as an
 * expectation, so the test goes on after it.
 */
#include "support/counterproducts.h"

#include "data/startup/startsequence.h"
#include "support/datafile.h"

namespace support {
namespace {

// Gives 0 when the insert fails, and a caller that passes the id on then writes 0 as well.
qint64 insert(const QString& sql, const QVariantList& args)
{
    SqlDb db;
    auto id = db.insertData(sql, args);
    EXPECT_TRUE(id.ok()) << sql.toStdString() << ": " << (id.ok() ? "" : id.failure().detail.toStdString());
    return id.ok() ? id.value() : 0;
}

} // namespace

void CounterFileTest::SetUp()
{
    freshDataFile(m_dir);
    const auto failures = startup::runAll(m_db, QString());
    ASSERT_TRUE(failures.isEmpty()) << failures.first().failure.detail.toStdString();
}

void CounterFileTest::TearDown()
{
    SqlDb::closeAll();
}

qint64 addCounterProduct(const CounterProduct& p)
{
    const qint64 id = insert(
        QStringLiteral("INSERT INTO products2 (product_name, product_price, product_price2, product_price3, "
                       "product_brc, price_cost, product_quantity, price_unit, price_unitval, price_superunit, "
                       "classname, TAX, product_qnlim, Date_lim, state, visibl, isfav) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 'null', ?, ?, ?)"),
        {p.name, p.price, p.price2, p.price3, p.barcode, p.cost, p.stock, p.unit, p.unitval, p.superunit,
         p.classname, p.tax, p.state, p.visibl, p.isfav});
    // The barcode is stored twice, in the product's own row and here under the id just made, so
    // the order of the two inserts matters.
    insert(QStringLiteral("INSERT INTO Barcode (product_id, barcode) VALUES (?, ?)"), {id, p.barcode});
    return id;
}

qint64 addTaxRate(double rate)
{
    return insert(QStringLiteral("INSERT INTO taxes (taxval, taxshort, taxname) VALUES (?, 'T', ?)"),
                  {rate, QStringLiteral("tax %1").arg(rate)});
}

void setLastPrice(qint64 clientId, qint64 productId, const QVariant& prix)
{
    insert(QStringLiteral("INSERT OR REPLACE INTO latamilprix (amil_id, prd_id, date, time, prix) "
                          "VALUES (?, ?, '2024-01-01', '10:00:00', ?)"),
           {clientId, productId, prix});
}

void setShopSwitch(const QString& column, int value)
{
    SqlDb db;
    // The column name comes from the test's own table of switches.
    auto changed = db.updateData(QStringLiteral("UPDATE iadadat SET ") + column + QStringLiteral(" = ? WHERE mas_id = 1"),
                                 {value});
    // An update that matches no row still succeeds, so the count of changed rows is checked too.
    EXPECT_TRUE(changed.ok() && changed.value() == 1) << column.toStdString();
}

} // namespace support
