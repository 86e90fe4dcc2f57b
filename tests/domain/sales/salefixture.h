#pragma once

// A data file with the start-time seeds and repairs, three products, one
// client and one tax rate, and readers that render whole tables as text so
// that a test compares every row a posting touched.
#include "base/money.h"
#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "domain/sales/cartline.h"
#include "domain/sales/saleinput.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace salestest {

// The fixture's products and client.
enum : qint64 {
    Milk = 1,   // 100.0, 10 in stock, taxed 19 %
    Bread = 2,  // 2.5, 50 in stock, untaxed
    Repair = 3, // 30.0, a service
    Amina = 1,  // client, balance 0
};

inline const QString saleDate = QStringLiteral("2024-05-01");
inline const QString saleTime = QStringLiteral("10:15:00");

// One value as the table texts show it: numbers through their decimal text,
// none as "null".
inline QString cell(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("null");
    if (v.typeId() == QMetaType::Double)
        return money::decimalText(v.toDouble());
    return v.toString();
}

// The rows of one statement, one "a|b|c" line each.
inline QStringList rowsOf(const QString& sql)
{
    QStringList out;
    for (const Row& r : support::query(sql)) {
        QStringList cells;
        for (const QVariant& v : r.values())
            cells << cell(v);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Every table a sale may touch, as "table: row" lines in a fixed order.
inline QString snapshot()
{
    static const QList<std::pair<const char*, const char*>> tables{
        {"fact", "SELECT fact_id, fact_type, total, paye, rest, rimis, returner, tax, amil_id, byn, userid, state, date, "
                 "time FROM fact ORDER BY fact_id"},
        {"saledprod", "SELECT tab_id, fact_id, product_id, product_name, product_price, price_total, product_quantity, "
                      "product_tax, rimis FROM saledprod ORDER BY rowid"},
        {"stock", "SELECT product_id, product_quantity FROM products2 ORDER BY product_id"},
        {"latamilprix", "SELECT amil_id, prd_id, date, time, prix FROM latamilprix ORDER BY amil_id, prd_id"},
        {"tasdidfact", "SELECT fact_id, amount, date, time, sandid, byn FROM tasdidfact ORDER BY id"},
        {"tasdidfactfromfact", "SELECT fact_id, fromfact_id, amount FROM tasdidfactfromfact ORDER BY id"},
        {"amil", "SELECT amil_num, amil_name, rasif, lastprix, dmm FROM amil ORDER BY amil_num"},
        {"sandam", "SELECT sand_id, fid, mlgh FROM sandam ORDER BY sand_id"},
        {"money", "SELECT total FROM money ORDER BY total_id"},
        {"editboxmoney", "SELECT amount, type, couse, typename, tablee_id FROM editboxmoney ORDER BY rapp_id"},
        {"editedfact", "SELECT factid, timeedit, dayedit, totalafter, totalbefor, typeafter, typebefor FROM editedfact"},
    };
    QStringList lines;
    for (const auto& [name, sql] : tables) {
        for (const QString& row : rowsOf(QString::fromLatin1(sql)))
            lines << QString::fromLatin1(name) + QStringLiteral(": ") + row;
    }
    return lines.join(QLatin1Char('\n'));
}

class SaleFileTest : public ::testing::Test {
public:
    void SetUp() override { freshFile(); }
    void TearDown() override { SqlDb::closeAll(); }

    // A new file with the fixture's rows, bound in place of the one before
    // (tests of a table of cases start each case afresh).
    void freshFile()
    {
        support::freshDataFile(m_dir, QStringLiteral("shop%1.BELVOQ").arg(++m_files));
        ASSERT_TRUE(startup::runAll(m_db, QStringLiteral("bG9nbw==")).isEmpty());
        exec("INSERT INTO taxes (tax_id, taxval, taxshort, taxname) VALUES (1, 19, 'T', 'TVA')");
        addProduct("Milk", 100.0, 10, QStringLiteral(" "), 1);
        addProduct("Bread", 2.5, 50, QStringLiteral(" "), 0);
        addProduct("Repair", 30.0, 0, QStringLiteral("خدمة"), 0);
        support::newClient({.name = QStringLiteral("Amina")});
    }

    void exec(const char* sql, const QVariantList& args = {})
    {
        const Status done = m_db.execute(QString::fromUtf8(sql), args);
        ASSERT_TRUE(done.ok()) << sql << ": " << done.failure().detail.toStdString();
    }

    void addProduct(const char* name, double price, double stock, const QString& unit, qint64 tax)
    {
        support::newProduct({.name = QString::fromUtf8(name),
                             .barcode = 1000 + support::scalarInt(QStringLiteral("SELECT count(*) FROM products2")),
                             .price = price,
                             .price2 = QVariant(),
                             .price3 = QVariant(),
                             .cost = 0,
                             .stock = stock,
                             .unit = unit,
                             .tax = tax});
    }

    // A live invoice already in the file (an older sale of the client).
    qint64 addInvoice(int type, double total, double paid, double rest, qint64 client, int state = 0)
    {
        auto id = m_db.insertData(QStringLiteral("INSERT INTO fact (fact_type, total, paye, rest, rimis, tax, amil_id, "
                                                 "byn, date, time, state) VALUES (?, ?, ?, ?, 0, 0, ?, '', "
                                                 "'2024-01-02', '09:00:00', ?)"),
                                  {type, total, paid, rest, client, state});
        EXPECT_TRUE(id.ok());
        return id.valueOr(0);
    }

    // A cart line as the counter makes it: the product's row, its price and
    // the tax of one piece.
    static CartLine line(qint64 productId, double quantity, double rimis = 0)
    {
        const Rows rows = support::query(QStringLiteral("SELECT * FROM products2 WHERE product_id = ?"), {productId});
        CartLine l;
        if (rows.isEmpty())
            return l;
        l.product = rows.first();
        l.ppp = l.product.real(QStringLiteral("product_price"));
        const double rate = l.product.integer(QStringLiteral("TAX")) == 1 ? 19.0 : 0.0;
        l.Tax = money::cutTowardZero(2, money::cutTowardZero(2, l.ppp) * rate / 100.0);
        l.quantity = quantity;
        l.rimis = rimis;
        return l;
    }

    // A cash sale of `lines` paid `paid`, with the cash box switch on.
    static sales::SaleInput cashSale(QList<CartLine> lines, double paid)
    {
        sales::SaleInput in;
        in.lines = std::move(lines);
        in.taxRates = {{1, 19.0}};
        in.paid = paid;
        in.note = QStringLiteral("n");
        in.cashBoxOn = true;
        in.mayAddClient = true;
        in.date = saleDate;
        in.time = saleTime;
        in.userId = 7;
        return in;
    }

    QTemporaryDir m_dir;
    SqlDb m_db;
    int m_files = 0;
};

} // namespace salestest
