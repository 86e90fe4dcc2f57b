#pragma once

// A data file as its first start leaves it, with two goods, a service and
// the cash box at 1000, and readers that render every table a purchase
// posting touches as text, so that a test compares all of them at once.
#include "base/money.h"
#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "domain/purchases/basketline.h"
#include "domain/purchases/purchaseinput.h"
#include "support/builders.h"
#include "support/cashboxfile.h"
#include "support/datafile.h"
#include "support/supplierrows.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace purchasetest {

enum : qint64 {
    Milk = 1,   // cost 10, stock 10
    Bread = 2,  // cost 2, stock 50
    Repair = 3, // a service
};

inline const QString buyDate = QStringLiteral("2024-06-01");
inline const QString buyTime = QStringLiteral("11:20:00");
inline const QString today = QStringLiteral("2024-06-02");

// Every table a purchase may touch, as "table: row" lines in a fixed order.
inline QString snapshot()
{
    return support::tablesText({
        {"factb", "SELECT factb_id, fact_type, total, paye, rest, rimis, tax, byn, moard_id, state, date, time "
                  "FROM factb ORDER BY factb_id"},
        {"buyprod", "SELECT bey_id, factb_id, product_id, product_name, product_cost, cost_total, product_quantity, "
                    "product_tax FROM buyprod ORDER BY rowid"},
        {"products2", "SELECT product_id, product_name, product_quantity, price_cost, product_price, product_price2, "
                      "product_price3 FROM products2 ORDER BY product_id"},
        {"tasdidfactb", "SELECT factb_id, amount, sandid, byn, date, time FROM tasdidfactb ORDER BY id"},
        {"tasdidfactbfromfact", "SELECT factb_id, fromfactb_id, amount, date, time FROM tasdidfactbfromfact ORDER BY id"},
        {"resc", "SELECT resc_num, resc_name, rasrec, resdmm FROM resc ORDER BY resc_num"},
        {"sandmo", "SELECT sand_id, mlgh, fid, resc_num FROM sandmo ORDER BY sand_id"},
        {"money", "SELECT total FROM money ORDER BY total_id"},
        {"editboxmoney", "SELECT amount, type, couse, typename, tablee_id FROM editboxmoney ORDER BY rapp_id"},
        {"bonc2", "SELECT bon_id, total, time, date, amil_id FROM bonc2 ORDER BY bon_id"},
        {"bonlist2", "SELECT bey_id, bon_id, product_id, product_name, product_cost, cost_total, product_quantity "
                     "FROM bonlist2 ORDER BY rowid"},
    });
}

class PurchaseFileTest : public ::testing::Test {
public:
    void SetUp() override { freshFile(); }
    void TearDown() override { SqlDb::closeAll(); }

    // A new file with the fixture's rows (tables of cases start each case afresh).
    void freshFile()
    {
        support::freshDataFile(m_dir, QStringLiteral("buy%1.BELVOQ").arg(++m_files));
        ASSERT_TRUE(startup::runAll(m_db, QStringLiteral("bG9nbw==")).isEmpty());
        addProduct("Milk", 10.0, 10, QStringLiteral(" "));
        addProduct("Bread", 2.0, 50, QStringLiteral(" "));
        addProduct("Repair", 30.0, 0, QStringLiteral("خدمة"));
        support::setCashBalance(1000);
    }

    void exec(const char* sql, const QVariantList& args = {})
    {
        const Status done = m_db.execute(QString::fromUtf8(sql), args);
        ASSERT_TRUE(done.ok()) << sql << ": " << done.failure().detail.toStdString();
    }

    void addProduct(const char* name, double cost, double stock, const QString& unit)
    {
        support::newProduct({.name = QString::fromUtf8(name),
                             .barcode = 2000 + support::scalarInt(QStringLiteral("SELECT count(*) FROM products2")),
                             .price = 20,
                             .price2 = 21,
                             .price3 = 22,
                             .cost = cost,
                             .stock = stock,
                             .unit = unit});
    }

    // A basket line as the screen makes it: the product's row, then the
    // quantity and cost the user typed.
    static purchases::BasketLine line(qint64 productId, double quantity, double cost = -1)
    {
        const Rows rows = support::query(QStringLiteral("SELECT * FROM products2 WHERE product_id = ?"), {productId});
        purchases::BasketLine l = rows.isEmpty() ? purchases::BasketLine() : purchases::BasketLine::fromProduct(rows.first());
        l.setQuantity(quantity);
        if (cost >= 0)
            l.setCost(cost);
        return l;
    }

    // A purchase of `lines` of type `type` paid `paid`, the cash box on.
    static purchases::PurchaseInput purchase(QList<purchases::BasketLine> lines, purchases::codes::PayType type,
                                             double paid)
    {
        purchases::PurchaseInput in;
        in.lines = std::move(lines);
        in.payType = type;
        in.paid = paid;
        in.note = QStringLiteral("n");
        in.cashBoxOn = true;
        in.mayAddSupplier = true;
        in.date = buyDate;
        in.time = buyTime;
        in.orderDate = today;
        return in;
    }

    static purchases::PurchaseInput forSupplier(purchases::PurchaseInput in, qint64 supplier, const QString& name)
    {
        in.pickedSupplierId = supplier;
        in.supplierName = name;
        return in;
    }

    static double real(const char* sql, const QVariantList& args = {})
    {
        return support::scalarReal(QString::fromUtf8(sql), args);
    }
    static qint64 integer(const char* sql, const QVariantList& args = {})
    {
        return support::scalarInt(QString::fromUtf8(sql), args);
    }

    QTemporaryDir m_dir;
    SqlDb m_db;
    int m_files = 0;
};

} // namespace purchasetest
