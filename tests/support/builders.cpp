/*
 * Turns small description structs into rows of the bound data file and into posted sales. The row
 * builders insert what a struct describes and hand back the new number, which later calls use to
 * refer to that row. A sale runs from postSale through saleInput, which builds one cartLine per
 * item from the stored product and tax rates, and on to sales::postSale. The products, rates and
 * client that a sale names must therefore be in the file first.
 */
#include "support/builders.h"

#include "base/pos.h"
#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "domain/counter/pricing.h"
#include "domain/sales/postsale.h"
#include "domain/sales/saleamounts.h"
#include "support/datafile.h"

#include <gtest/gtest.h>

namespace support {
namespace {

// A default-constructed QString is null and becomes an empty QVariant, which is bound as NULL. An
// empty but non-null string is kept as empty text.
QVariant textOrNone(const QString& text)
{
    return text.isNull() ? QVariant() : QVariant(text);
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
// insert the test is marked failed but carries on with id 0.
qint64 insertRow(const QString& sql, const QVariantList& args)
{
    SqlDb db;
    auto id = db.insertData(sql, args);
    EXPECT_TRUE(id.ok()) << sql.toStdString() << ": " << (id.ok() ? "" : id.failure().detail.toStdString());
    return id.ok() ? id.value() : 0;
}

} // namespace

// The file is made before the startup steps run on it. A fatal failure here makes googletest skip
// the test body.
void CounterFileTest::SetUp()
{
    freshDataFile(m_dir);
    const auto failures = startup::runAll(m_db, QString());
    ASSERT_TRUE(failures.isEmpty()) << failures.first().failure.detail.toStdString();
}

// Runs before the fixture's members are destroyed, so the connections are closed by the time m_dir
// deletes its folder; on Windows an open file could not be removed.
void CounterFileTest::TearDown()
{
    SqlDb::closeAll();
}

// The barcode is stored twice, in `product_brc` and in `Barcode`. The product goes in first
// because the second row needs its id, and the default barcode 0 gets a `Barcode` row too.
qint64 newProduct(const Product& p)
{
    const qint64 id = insertRow(
        QStringLiteral("INSERT INTO products2 (product_name, product_price, product_price2, product_price3, "
                       "product_brc, price_cost, product_quantity, price_unit, price_unitval, price_superunit, "
                       "classname, TAX, product_qnlim, Date_lim, state, visibl, isfav) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {p.name, p.price, p.price2, p.price3, p.barcode, p.cost, p.stock, p.unit, p.unitval, p.superunit,
         p.classname, p.tax, p.stockLimit, p.expiry, p.state, p.visibl, p.isfav});
    insertRow(QStringLiteral("INSERT INTO Barcode (product_id, barcode) VALUES (?, ?)"), {id, p.barcode});
    return id;
}

// The name is built from the rate, so 19 gives "tax 19", while the short name is the same for each
// rate.
qint64 addTaxRate(double rate)
{
    return insertRow(QStringLiteral("INSERT INTO taxes (taxval, taxshort, taxname) VALUES (?, 'T', ?)"),
                     {rate, QStringLiteral("tax %1").arg(rate)});
}

void setLastPrice(qint64 clientId, qint64 productId, const QVariant& prix)
{
    // OR REPLACE lets a new price take the place of a row it clashes with on a unique key, where a
    // plain INSERT would fail.
    insertRow(QStringLiteral("INSERT OR REPLACE INTO latamilprix (amil_id, prd_id, date, time, prix) "
                             "VALUES (?, ?, '2024-01-01', '10:00:00', ?)"),
              {clientId, productId, prix});
}

void setShopSwitch(const QString& column, int value)
{
    SqlDb db;
    // The column name comes from the test's own table of switches.
    auto changed = db.updateData(QStringLiteral("UPDATE iadadat SET ") + column + QStringLiteral(" = ? WHERE mas_id = 1"),
                                 {value});
    // Exactly one row must change: a missing settings row updates none, and an unknown column
    // fails the statement. Either fails the test.
    EXPECT_TRUE(changed.ok() && changed.value() == 1) << column.toStdString();
}

qint64 newClient(const Client& c)
{
    query(QStringLiteral("INSERT INTO amil (amil_name, amil_number, amil_sqf, amil_days, prix, rasif, dmm) "
                         "VALUES (?, ?, ?, ?, ?, ?, 0)"),
          {c.name, textOrNone(c.phone), c.creditLimit, c.termDays, c.priceMode, c.balance});
    // The highest number is the new client's as long as numbers rise and nothing else inserts
    // between the two statements. newSupplier relies on the same.
    return scalarInt(QStringLiteral("SELECT max(amil_num) FROM amil"));
}

qint64 newSupplier(const Supplier& s)
{
    query(QStringLiteral("INSERT INTO resc (resc_name, resc_number, rasrec, resdmm) VALUES (?, ?, ?, 0)"),
          {s.name, textOrNone(s.phone), s.balance});
    return scalarInt(QStringLiteral("SELECT max(resc_num) FROM resc"));
}

namespace {

// Maps `tax_id` to its rate. A failed read fails the test and gives an empty map, so lookups then
// fall back to their default.
QMap<qint64, double> taxRates(SqlDb& db)
{
    QMap<qint64, double> rates;
    const auto rows = db.readData(QStringLiteral("SELECT tax_id, taxval FROM taxes"));
    EXPECT_TRUE(rows.ok());
    for (const Row& r : rows.valueOr({}))
        rates.insert(r.integer(QStringLiteral("tax_id")), r.real(QStringLiteral("taxval")));
    return rates;
}

} // namespace

CartLine cartLine(SqlDb& db, const SaleItem& line)
{
    CartLine l;
    const auto rows = db.readData(QStringLiteral("SELECT * FROM products2 WHERE product_id = ?"), {line.product});
    // EXPECT does not stop the function, so the check below returns a blank line before first() is
    // called on an empty list.
    EXPECT_TRUE(rows.ok() && !rows.value().isEmpty()) << "no product " << line.product;
    if (!rows.ok() || rows.value().isEmpty())
        return l;
    l.product = rows.value().first();
    // Only an absent price falls back to the stored one; an explicit 0 stays 0.
    l.ppp = line.price.value_or(l.product.real(QStringLiteral("product_price")));
    // The tax is worked out on the piece price before the line's discount. A tax id without a row
    // in `taxes` counts as rate 0.
    l.Tax = counter::taxPerPiece(pos::decimalplaces, l.ppp, taxRates(db).value(l.taxId(), 0.0));
    l.quantity = line.quantity;
    l.rimis = line.discount;
    return l;
}

sales::SaleInput saleInput(SqlDb& db, const CounterSale& sale)
{
    sales::SaleInput in;
    for (const SaleItem& line : sale.lines)
        in.lines.append(cartLine(db, line));
    in.taxRates = taxRates(db);
    in.places = pos::decimalplaces;
    in.payType = sale.type;
    in.headerDiscount = sale.headerDiscount;
    in.pickedClientId = sale.client;
    // The client field shows the picked client's name.
    if (sale.client != 0)
        in.clientName = query(QStringLiteral("SELECT amil_name FROM amil WHERE amil_num = ?"), {sale.client})
                            .value(0)
                            .text(QStringLiteral("amil_name"));
    in.cashBoxOn = sale.cashBoxOn;
    in.date = sale.date;
    in.time = sale.time;
    in.note = sale.note;
    in.userId = sale.userId;
    // This comes last because saleAmounts reads the lines, rates and decimals filled in above.
    // With a total of 200 and a header discount of 20, a cash sale without `paid` pays 180. An
    // explicit 0 is kept, since the test is whether a value was given.
    if (sale.paid)
        in.paid = *sale.paid;
    else if (sale.type != sales::PayType::Credit)
        in.paid = sales::saleAmounts(in).total - sale.headerDiscount;
    return in;
}

sales::SalePosted postSale(SqlDb& db, const CounterSale& sale)
{
    const auto posted = sales::postSale(db, saleInput(db, sale));
    EXPECT_TRUE(posted.ok()) << (posted.ok() ? std::string()
                                             : (posted.failure().key + QLatin1Char(' ') + posted.failure().text
                                                + QLatin1Char(' ') + posted.failure().detail)
                                                   .toStdString());
    return posted.valueOr({});
}

} // namespace support
