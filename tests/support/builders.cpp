#include "support/builders.h"

#include "base/pos.h"
#include "data/sqldb.h"
#include "domain/counter/pricing.h"
#include "domain/sales/postsale.h"
#include "domain/sales/saleamounts.h"
#include "support/datafile.h"

#include <gtest/gtest.h>

namespace support {
namespace {

QVariant textOrNone(const QString& text)
{
    return text.isNull() ? QVariant() : QVariant(text);
}

} // namespace

qint64 newProduct(const Product& p)
{
    const qint64 id = scalarInt(QStringLiteral("SELECT coalesce(max(product_id), 0) + 1 FROM products2"));
    const qint64 barcode = p.barcode != 0 ? p.barcode : 6100000 + id;
    query(QStringLiteral("INSERT INTO products2 (product_id, product_name, product_price, product_price2, product_price3, "
                         "product_brc, price_cost, product_quantity, price_unit, classname, TAX, state, product_qnlim, "
                         "Date_lim) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          {id, p.name, p.price, p.price2, p.price3, barcode, p.cost, p.stock, p.unit, p.category, p.tax, p.state,
           p.stockLimit, p.expiry});
    query(QStringLiteral("INSERT INTO Barcode (product_id, barcode) VALUES (?, ?)"), {id, barcode});
    return id;
}

qint64 newClient(const Client& c)
{
    query(QStringLiteral("INSERT INTO amil (amil_name, amil_number, amil_sqf, amil_days, prix, rasif, dmm) "
                         "VALUES (?, ?, ?, ?, ?, ?, 0)"),
          {c.name, textOrNone(c.phone), c.creditLimit, c.termDays, c.priceMode, c.balance});
    return scalarInt(QStringLiteral("SELECT max(amil_num) FROM amil"));
}

qint64 newSupplier(const Supplier& s)
{
    query(QStringLiteral("INSERT INTO resc (resc_name, resc_number, rasrec, resdmm) VALUES (?, ?, ?, 0)"),
          {s.name, textOrNone(s.phone), s.balance});
    return scalarInt(QStringLiteral("SELECT max(resc_num) FROM resc"));
}

namespace {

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
    EXPECT_TRUE(rows.ok() && !rows.value().isEmpty()) << "no product " << line.product;
    if (!rows.ok() || rows.value().isEmpty())
        return l;
    l.product = rows.value().first();
    l.ppp = line.price.value_or(l.product.real(QStringLiteral("product_price")));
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
