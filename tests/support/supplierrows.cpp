/*
 * Writes supplier, purchase, voucher and return rows for tests, and dumps the supplier account
 * tables as text. The purchase, voucher and return helpers go through insert, which fails the test
 * on a database error, while addSupplier leaves its row to newSupplier. A test can take
 * supplierAccountTables before and after an action and compare the two strings.
 */
#include "support/supplierrows.h"

#include "data/sqldb.h"
#include "support/builders.h"
#include "support/cashboxfile.h"
#include "support/datafile.h"

#include <gtest/gtest.h>

namespace support {
namespace {

qint64 insert(const QString& sql, const QVariantList& args)
{
    SqlDb db;
    auto id = db.insertData(sql, args);
    // A failed insert marks the test as failed but lets it go on, with 0 as the number.
    EXPECT_TRUE(id.ok()) << sql.toStdString() << ": " << (id.ok() ? "" : id.failure().detail.toStdString());
    return id.valueOr(0);
}

} // namespace

qint64 addSupplier(const QString& name, double rasrec, const QString& phone)
{
    return newSupplier({.name = name, .balance = rasrec, .phone = phone});
}

qint64 addPurchase(qint64 supplier, double total, double rest, int type, int state)
{
    // The paid part is derived: a total of 100 with 30 left stores 70 in paye.
    return insert(QStringLiteral("INSERT INTO factb (fact_type, total, paye, rest, rimis, state, tax, byn, moard_id, "
                                 "date, time) VALUES (?, ?, ?, ?, 0, ?, 0, '', ?, '2024-03-01', '09:00:00')"),
                  {type, total, total - rest, rest, state, supplier});
}

qint64 addSupplierVoucher(qint64 supplier, int kind, double amount, const QString& statement, qint64 fid,
                          const QString& date, const QString& time)
{
    // The values follow the column list, not the parameter order: date comes before statement, and
    // supplier goes last.
    return insert(QStringLiteral("INSERT INTO sandmo (sand_type, type_daf, mlgh, date, byn, fid, time, resc_num) "
                                 "VALUES (?, 1, ?, ?, ?, ?, ?, ?)"),
                  {kind, amount, date, statement, fid, time, supplier});
}

qint64 addPurchaseReturn(qint64 supplier)
{
    // The return points at f_id 1 whichever purchase was added, with a fixed total of 10.
    return insert(QStringLiteral("INSERT INTO fbreturn (f_id, fact_type, total, retrnmoney, state, momid, momname, "
                                 "date, time) VALUES (1, 5, 10, 0, 0, ?, 'x', '2024-03-02', '09:00:00')"),
                  {supplier});
}

QString supplierAccountTables()
{
    // Each query sorts by its key, so equal tables give equal text.
    static const QList<std::pair<const char*, const char*>> tables{
        {"resc", "SELECT * FROM resc ORDER BY resc_num"},
        {"factb", "SELECT * FROM factb ORDER BY factb_id"},
        {"tasdidfactb", "SELECT * FROM tasdidfactb ORDER BY id"},
        {"sandmo", "SELECT * FROM sandmo ORDER BY sand_id"},
    };
    return tablesText(tables) + QLatin1Char('\n') + cashBoxTables();
}

} // namespace support
