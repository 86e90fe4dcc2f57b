#include "domain/reports/productsales.h"

#include "data/likepattern.h"
#include "data/sqldb.h"
#include "domain/sales/salecodes.h"

namespace reportdata {
namespace {

// The columns of a product row from column `at` on.
ProductSale saleAt(const sqliteraw::Cells& c, int at)
{
    ProductSale s;
    s.product_id = c.integer(at);
    s.product_name = c.text(at + 1);
    s.product_brc = c.value(at + 2);
    s.sales_count = c.integer(at + 3);
    s.total_quantity = c.real(at + 4);
    s.total_amount = c.real(at + 5);
    s.avg_price = c.real(at + 6);
    s.first_sale_date = c.text(at + 7);
    s.last_sale_date = c.text(at + 8);
    return s;
}

// The grouped read of both queries; `client` adds the client's columns in
// front and the client to the grouping. The lines of the period's invoices
// are summed first, found through the invoices of the period; only then
// is each group's product (and client) looked up, once per group instead
// of once per line. A product's code follows from its number, so grouping
// by number and stored name gives the same groups as grouping by the code
// too; the groups keep the order of their first line among equal amounts.
QString salesSql(bool client, bool search)
{
    return QStringLiteral("SELECT %1g.product_id, g.product_name, pr.product_brc, g.n, g.quantity, g.amount, g.average, "
                          "g.first_day, g.last_day "
                          "FROM (SELECT %2l.product_id, l.product_name, COUNT(*) AS n, "
                          "TOTAL(l.product_quantity) AS quantity, TOTAL(l.product_price * l.product_quantity) AS amount, "
                          "AVG(l.product_price) AS average, MIN(f.date) AS first_day, MAX(f.date) AS last_day, "
                          "MIN(l.rowid) AS first_line "
                          "FROM fact f JOIN saledprod l ON l.fact_id = f.fact_id "
                          "WHERE f.date BETWEEN ?1 AND ?2 AND %3%4 "
                          "GROUP BY l.product_id, l.product_name%5) g "
                          "LEFT JOIN products2 pr ON pr.product_id = g.product_id %6"
                          "ORDER BY g.amount DESC, g.first_line")
        .arg(client ? QStringLiteral("a.amil_name, g.amil_id, ") : QString(),
             client ? QStringLiteral("f.amil_id, ") : QString(),
             sales::codes::liveInvoice(QStringLiteral("f")),
             search ? QStringLiteral(" AND ") + likepattern::contains(QStringLiteral("l.product_name"), QStringLiteral("?3"))
                    : QString(),
             client ? QStringLiteral(", f.amil_id") : QString(),
             client ? QStringLiteral("LEFT JOIN amil a ON a.amil_num = g.amil_id ") : QString());
}

QVariantList argsOf(const Period& period, const QString& search)
{
    QVariantList args{period.from, period.to};
    if (!search.isEmpty())
        args << likepattern::anywhere(search);
    return args;
}

} // namespace

Result<QList<ProductSale>> getSalesProducts(SqlDb& db, const Period& period, const QString& search)
{
    return db.readInto<ProductSale>(salesSql(false, !search.isEmpty()), argsOf(period, search),
                                    [](const sqliteraw::Cells& c) { return saleAt(c, 0); });
}

Result<QList<ClientProductSale>> getallbyamil(SqlDb& db, const Period& period, const QString& search)
{
    return db.readInto<ClientProductSale>(salesSql(true, !search.isEmpty()), argsOf(period, search),
                                          [](const sqliteraw::Cells& c) {
                                              ClientProductSale s;
                                              if (!c.isNull(0))
                                                  s.amil_name = c.text(0);
                                              s.amil_id = c.integer(1);
                                              s.sale = saleAt(c, 2);
                                              return s;
                                          });
}

} // namespace reportdata
