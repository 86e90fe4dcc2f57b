#pragma once

// A data file with the start-time seeds, three products (one a service),
// two suppliers, and saved purchases written as the purchase posting leaves
// them; readers render every table a purchase return, a cancellation or a
// supplier payment touches as text.
#include "base/moment.h"
#include "base/pos.h"
#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "domain/purchases/basketline.h"
#include "domain/sales/salefixture.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace purchasestest {

using salestest::rowsOf;

enum : qint64 {
    Milk = 1,   // 10 in stock
    Bread = 2,  // 50 in stock
    Repair = 3, // a service
    Karim = 1,  // supplier, balance 0
    Nadia = 2,  // supplier, balance 0
};

inline const QString returnDate = QStringLiteral("2024-06-03");
inline const QString returnTime = QStringLiteral("16:40:00");

// The clock of the postings while a case runs: the return's day and time.
inline QDateTime atReturn()
{
    return QDateTime(QDate::fromString(returnDate, Qt::ISODate), QTime::fromString(returnTime, QStringLiteral("HH:mm:ss")));
}

// One line of a saved purchase.
struct BoughtLine {
    qint64 productId;
    const char* name;
    double cost;
    double quantity;
};

// Every table these postings touch, as "table: row" lines.
inline QString purchaseTables()
{
    static const QList<std::pair<const char*, const char*>> tables{
        {"factb", "SELECT factb_id, fact_type, total, paye, rest, state, moard_id FROM factb ORDER BY factb_id"},
        {"buyprod", "SELECT factb_id, product_id, product_name, product_cost, cost_total, product_quantity "
                    "FROM buyprod ORDER BY rowid"},
        {"stock", "SELECT product_id, product_quantity FROM products2 ORDER BY product_id"},
        {"fbreturn", "SELECT fbr_id, f_id, fact_type, total, retrnmoney, state, momid, momname, date, time "
                     "FROM fbreturn ORDER BY fbr_id"},
        {"retprod", "SELECT fbr_id, type, product_id, product_name, product_cost, cost_total, product_quantity "
                    "FROM retprod ORDER BY rowid"},
        {"canceldbey", "SELECT factb_id, product_id, product_name, product_cost, product_tax, cost_total, "
                       "product_quantity FROM canceldbey ORDER BY rowid"},
        {"resc", "SELECT resc_num, rasrec FROM resc ORDER BY resc_num"},
        {"sandmo", "SELECT sand_id, sand_type, type_daf, mlgh, date, byn, fid, time, resc_num FROM sandmo "
                   "ORDER BY sand_id"},
        {"tasdidfactb", "SELECT factb_id, date, time, amount, sandid, byn FROM tasdidfactb ORDER BY id"},
        {"tasdidfactbfromfact", "SELECT factb_id, fromfactb_id, amount FROM tasdidfactbfromfact ORDER BY id"},
        {"money", "SELECT total FROM money ORDER BY total_id"},
        {"editboxmoney", "SELECT amount, date, time, type, couse, typename, tablee_id FROM editboxmoney "
                         "ORDER BY rapp_id"},
    };
    QStringList lines;
    for (const auto& [name, sql] : tables) {
        for (const QString& row : rowsOf(QString::fromLatin1(sql)))
            lines << QString::fromLatin1(name) + QStringLiteral(": ") + row;
    }
    return lines.join(QLatin1Char('\n'));
}

// The rows of the named tables of purchaseTables(), in its order.
inline QString tablesOf(std::initializer_list<const char*> names)
{
    QStringList out;
    for (const QString& line : purchaseTables().split(QLatin1Char('\n'))) {
        for (const char* name : names) {
            if (line.startsWith(QString::fromLatin1(name) + QStringLiteral(": ")))
                out << line;
        }
    }
    return out.join(QLatin1Char('\n'));
}

class PurchaseFileTest : public ::testing::Test {
public:
    moment::ClockOverride m_clock{&atReturn};

    void SetUp() override { freshFile(); }
    void TearDown() override
    {
        pos::decimalplaces = 2;
        SqlDb::closeAll();
    }

    void freshFile()
    {
        pos::decimalplaces = 2;
        support::freshDataFile(m_dir, QStringLiteral("shop%1.BELVOQ").arg(++m_files));
        ASSERT_TRUE(startup::runAll(m_db, QStringLiteral("bG9nbw==")).isEmpty());
        addProduct("Milk", 10, QStringLiteral(" "));
        addProduct("Bread", 50, QStringLiteral(" "));
        addProduct("Repair", 0, QStringLiteral("خدمة"));
        support::newSupplier({.name = QStringLiteral("Karim")});
        support::newSupplier({.name = QStringLiteral("Nadia")});
    }

    void exec(const char* sql, const QVariantList& args = {})
    {
        const Status done = m_db.execute(QString::fromUtf8(sql), args);
        ASSERT_TRUE(done.ok()) << sql << ": " << done.failure().detail.toStdString();
    }

    void addProduct(const char* name, double stock, const QString& unit)
    {
        support::newProduct({.name = QString::fromUtf8(name),
                             .barcode = 1000 + support::scalarInt(QStringLiteral("SELECT count(*) FROM products2")),
                             .price = 5,
                             .price2 = QVariant(),
                             .price3 = QVariant(),
                             .cost = 2,
                             .stock = stock,
                             .unit = unit});
    }

    // A saved purchase as the posting leaves it: the header, its lines, and
    // with `boxOut` above 0 the "factb" journal row of the cash that left
    // the box (already taken off the balance). Gives its number.
    qint64 addPurchase(qint64 supplier, int type, double total, double paye, double rest,
                       const QList<BoughtLine>& lines, double boxOut = 0)
    {
        auto id = m_db.insertData(QStringLiteral("INSERT INTO factb (fact_type, total, paye, rest, rimis, state, tax, "
                                                 "byn, moard_id, date, time) VALUES (?, ?, ?, ?, 0, 0, 0, '', ?, "
                                                 "'2024-05-01', '09:00:00')"),
                                  {type, total, paye, rest, supplier});
        EXPECT_TRUE(id.ok());
        for (const BoughtLine& l : lines) {
            exec("INSERT INTO buyprod (bey_id, factb_id, product_id, product_name, product_cost, cost_total, "
                 "product_quantity) VALUES (?, ?, ?, ?, ?, ?, ?)",
                 {id.valueOr(0), id.valueOr(0), l.productId, QString::fromUtf8(l.name), l.cost, l.cost * l.quantity,
                  l.quantity});
        }
        if (boxOut > 0) {
            exec("INSERT INTO editboxmoney (amount, date, time, couse, typename, tablee_id, type) "
                 "VALUES (?, '2024-05-01', '09:00:00', 'p', 'factb', ?, 2)",
                 {boxOut, id.valueOr(0)});
            exec("UPDATE money SET total = total - ? WHERE total_id = 1", {boxOut});
        }
        return id.valueOr(0);
    }

    // A basket line of product `productId` as the purchase screen makes it,
    // with its quantity and cost.
    static purchases::BasketLine basketLine(qint64 productId, double quantity, double cost)
    {
        const Rows rows = support::query(QStringLiteral("SELECT * FROM products2 WHERE product_id = ?"), {productId});
        purchases::BasketLine l = purchases::BasketLine::fromProduct(rows.value(0));
        l.setQuantity(quantity);
        l.setCost(cost);
        return l;
    }

    // A statement that makes the next write to `table` fail.
    void failNextWriteTo(const char* table, const char* op = "INSERT")
    {
        exec(QStringLiteral("CREATE TRIGGER injected BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'injected'); END")
                 .arg(QString::fromLatin1(op), QString::fromLatin1(table))
                 .toUtf8()
                 .constData());
    }

    void dropInjected() { exec("DROP TRIGGER IF EXISTS injected"); }

    QTemporaryDir m_dir;
    SqlDb m_db;
    int m_files = 0;
};

} // namespace purchasestest
