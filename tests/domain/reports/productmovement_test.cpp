// One product's movements of a period on a real data file: sales and
// purchases by invoice with their parties, the stock journal's three
// kinds, returns of baskets and of whole invoices on both sides with the
// invoice put back on its own date, the order on one date, the two ends
// of the period; and the lookups found on their indexes.
#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "domain/reports/productmovement.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const reportdata::Period march{QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31")};

class ProductMovementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        ASSERT_TRUE(startup::runAll(m_db, QStringLiteral("null")).isEmpty());
    }

    SqlDb m_db;
    QTemporaryDir m_dir;
};

TEST_F(ProductMovementTest, EverySourceInDateOrderWithWholeReturnsPutBackOnTheirInvoicesDate)
{
    const qint64 p = 7;
    const qint64 other = 8;
    ASSERT_EQ(support::newClient({.name = QStringLiteral("زبون")}), 1);
    ASSERT_EQ(support::newSupplier({.name = QStringLiteral("مورد")}), 1);
    // Sales: 10 with a client (two lines), 11 without, 12 returned as a
    // whole on the 20th, 13 of February returned as a whole on the 10th.
    support::query(QStringLiteral("INSERT INTO fact (fact_id, fact_type, total, state, amil_id, date, time) VALUES "
                                  "(10, 4, 1, 0, 1, '2024-03-05', '10:00:00'), (11, 5, 1, 0, 0, '2024-03-06', '10:00:00'), "
                                  "(12, 5, 1, 1, 0, '2024-03-07', '10:00:00'), (13, 5, 1, 1, 0, '2024-02-20', '10:00:00'), "
                                  "(14, 5, 1, 0, 5, '2024-04-01', '10:00:00')"));
    support::query(QStringLiteral("INSERT INTO saledprod (tab_id, fact_id, product_id, product_quantity) VALUES "
                                  "(0, 10, ?1, 2), (0, 10, ?1, 1), (0, 11, ?1, 1), (0, 10, ?2, 9), (0, 14, ?1, 5)"),
                   {p, other});
    support::query(QStringLiteral("INSERT INTO freturn (fr_id, f_id, fact_type, total, state, date, time) VALUES "
                                  "(1, 12, 0, 1, 0, '2024-03-20', '10:00:00'), (2, 13, 0, 1, 0, '2024-03-10', '10:00:00'), "
                                  "(3, 0, 0, 1, 0, '2024-03-08', '10:00:00')"));
    support::query(QStringLiteral("INSERT INTO retprod2 (fr_id, type, product_id, product_quantity) VALUES "
                                  "(1, 0, ?1, 3), (2, 0, ?1, 2), (3, 0, ?1, 1), (3, 0, ?2, 4)"),
                   {p, other});
    // Purchases: 100 from a supplier, 101 returned as a whole on the 21st,
    // and a basket sent back on the 22nd.
    support::query(QStringLiteral("INSERT INTO factb (factb_id, fact_type, total, state, moard_id, date, time) VALUES "
                                  "(100, 5, 1, 0, 1, '2024-03-05', '10:00:00'), (101, 5, 1, 1, 0, '2024-03-09', '10:00:00')"));
    support::query(QStringLiteral("INSERT INTO buyprod (bey_id, factb_id, product_id, product_quantity) VALUES "
                                  "(0, 100, ?1, 4), (0, 100, ?2, 4)"),
                   {p, other});
    support::query(QStringLiteral("INSERT INTO fbreturn (fbr_id, f_id, fact_type, total, state, date, time) VALUES "
                                  "(1, 101, 1, 1, 0, '2024-03-21', '10:00:00'), (2, 0, 1, 1, 0, '2024-03-22', '10:00:00')"));
    support::query(QStringLiteral("INSERT INTO retprod (fbr_id, type, product_id, product_quantity) VALUES "
                                  "(101, 1, ?1, 4), (2, 1, ?1, 1)"),
                   {p});
    // The stock journal: an opening quantity, a write-off, a manual
    // decrease on the last day and an increase after it.
    support::query(QStringLiteral("INSERT INTO addtomagaza (product_id, product_quantity, Date, state) VALUES "
                                  "(?1, 10, '2024-03-01', 1), (?1, -2, '2024-03-05', -1), (?1, -3, '2024-03-31', 0), "
                                  "(?1, 5, '2024-04-01', 0), (?2, 1, '2024-03-05', 0)"),
                   {p, other});

    const auto got = reportdata::getProductMovements(m_db, p, march);
    ASSERT_TRUE(got.ok()) << got.failure().detail.toStdString();
    QStringList lines;
    for (const auto& m : got.value())
        lines << QStringLiteral("%1 %2 %3 +%4 -%5 %6 %7")
                     .arg(m.date, m.type)
                     .arg(m.fact)
                     .arg(m.add)
                     .arg(m.n9s)
                     .arg(m.client_name ? QStringLiteral("[") + *m.client_name + QStringLiteral("]") : QStringLiteral("-"),
                          m.src);
    EXPECT_EQ(lines, (QStringList{
                         QStringLiteral("2024-03-01 add product 0 +10 -0 - additionsResults"),
                         QStringLiteral("2024-03-05 fact 10 +0 -3 [زبون] salesResults"),
                         QStringLiteral("2024-03-05 factb 100 +4 -0 [مورد] purchasesResults"),
                         QStringLiteral("2024-03-05 itlaf 0 +0 -2 - additionsResults"),
                         QStringLiteral("2024-03-06 fact 11 +0 -1 [] salesResults"),
                         QStringLiteral("2024-03-07 fact 12 +0 -3 - linkedReturns1"),
                         QStringLiteral("2024-03-08 return fact 3 +1 -0 - salesReturnsResults"),
                         QStringLiteral("2024-03-09 factb 101 +4 -0 - linkedReturns1"),
                         QStringLiteral("2024-03-10 return fact 2 +2 -0 - salesReturnsResults"),
                         QStringLiteral("2024-03-20 return fact 1 +3 -0 - salesReturnsResults"),
                         QStringLiteral("2024-03-21 return factb 1 +0 -4 - purchaseReturnsResults"),
                         QStringLiteral("2024-03-22 return factb 2 +0 -1 - purchaseReturnsResults"),
                         QStringLiteral("2024-03-31 add from magaza 0 +0 -3 - additionsResults"),
                     }));

    // None in a period that holds nothing, or runs backwards.
    EXPECT_TRUE(reportdata::getProductMovements(m_db, p, {QStringLiteral("2025-01-01"), QStringLiteral("2025-01-31")})
                    .value()
                    .isEmpty());
    EXPECT_TRUE(reportdata::getProductMovements(m_db, p, {march.to, march.from}).value().isEmpty());
}

// Invoice 42 returned as a whole (return 5) and a basket return of number
// 42: each return, and the invoice put back, with its own lines alone.
TEST_F(ProductMovementTest, AnInvoiceAndABasketReturnOfOneNumberKeepTheirLinesApart)
{
    const qint64 p = 7;
    support::query(QStringLiteral("INSERT INTO factb (factb_id, fact_type, total, state, moard_id, date, time) VALUES "
                                  "(42, 5, 1, 1, 0, '2024-03-02', '10:00:00')"));
    support::query(QStringLiteral("INSERT INTO fbreturn (fbr_id, f_id, fact_type, total, state, date, time) VALUES "
                                  "(5, 42, 1, 1, 0, '2024-03-03', '10:00:00'), (42, 0, 1, 1, 0, '2024-03-04', '10:00:00')"));
    support::query(QStringLiteral("INSERT INTO retprod (fbr_id, type, product_id, product_quantity, linekind) VALUES "
                                  "(42, 1, ?1, 6, 1), (42, 1, ?1, 2, 2)"),
                   {p});
    const auto got = reportdata::getProductMovements(m_db, p, march);
    ASSERT_TRUE(got.ok()) << got.failure().detail.toStdString();
    QStringList lines;
    for (const auto& m : got.value())
        lines << QStringLiteral("%1 %2 %3 +%4 -%5").arg(m.date, m.type).arg(m.fact).arg(m.add).arg(m.n9s);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("2024-03-02 factb 42 +6 -0"), QStringLiteral("2024-03-03 return factb 5 +0 -6"),
                                  QStringLiteral("2024-03-04 return factb 42 +0 -2")}));
}

TEST_F(ProductMovementTest, TheProductsLinesAreFoundOnTheirIndexes)
{
    auto plan = m_db.readData(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM addtomagaza WHERE product_id = ?1 "
                                             "AND Date BETWEEN ?2 AND ?3"),
                              {7, march.from, march.to});
    ASSERT_TRUE(plan.ok());
    QStringList details;
    for (const Row& r : plan.value())
        details << r.text(QStringLiteral("detail"));
    EXPECT_TRUE(details.join(QLatin1Char('\n')).contains(QStringLiteral("addtomagaza_product")))
        << details.join(QLatin1Char('\n')).toStdString();
}

} // namespace
