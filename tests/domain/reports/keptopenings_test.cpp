// A client's statement read through kept openings gives, figure for
// figure, the statement summed from every movement: over a history of
// several years, whatever a posting, a change or a delete did afterwards to
// the movements an opening sums (back-dated postings, returns and their
// undoing, cancellations, payments of old invoices, deleted vouchers, edited
// dates and discounts), and for periods at the start, in the middle and at
// the end of the history.
#include "domain/parties/accountsfixture.h"
#include "data/clientopenings.h"
#include "data/clientpayments.h"
#include "domain/reports/statements.h"
#include "support/builders.h"

#include <QElapsedTimer>

#include <sqlite3.h>

#include <functional>

namespace {

using namespace accountstest;
using clients::VoucherType;

const QStringList yearEnds{QStringLiteral("2022-12-31"), QStringLiteral("2023-12-31"), QStringLiteral("2024-12-31")};

const QList<reportdata::Period> periods{
    {QStringLiteral("2022-01-01"), QStringLiteral("2022-12-31")}, // the start of the history
    {QStringLiteral("2023-04-15"), QStringLiteral("2023-09-30")}, // the middle, from inside a year
    {QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31")}, // a whole year
    {QStringLiteral("2025-01-01"), QStringLiteral("2025-12-31")}, // the end
    {QStringLiteral("2025-03-02"), QStringLiteral("2025-12-31")}, // the end, from inside its year
};

class KeptOpeningsTest : public AccountsFileTest {
public:
    qint64 lastSale() const { return support::scalarReal(QStringLiteral("SELECT MAX(fact_id) FROM fact")); }
    // The first year's credit invoice.
    static qint64 firstOpen()
    {
        return qint64(support::scalarReal(
            QStringLiteral("SELECT MIN(fact_id) FROM fact WHERE state = 0 AND fact_type = 4 AND date LIKE '2022%'")));
    }
    static qint64 keptCount() { return support::scalarInt(QStringLiteral("SELECT count(*) FROM client_openings")); }

    // Runs `postings` as the fixture posts them, on its day, then moves
    // what they wrote onto `date`, as a posting of that date would have
    // written it.
    void postedOn(const QString& date, const std::function<void(KeptOpeningsTest&)>& postings)
    {
        postings(*this);
        for (const char* table : {"fact", "tasdidfact", "tasdidfactfromfact", "sandam", "freturn", "fbreturn"}) {
            ASSERT_TRUE(m_db.execute(QStringLiteral("UPDATE %1 SET date = ? WHERE date = ?").arg(QString::fromLatin1(table)),
                                     {date, day})
                            .ok());
        }
    }

    // A credit sale dated `date`, paid `paid`, with a discounted line.
    void creditSale(const QString& date, double paid)
    {
        CartLine bread = line(Bread, 4);
        bread.rimis = 0.25;
        sales::SaleInput in = sale(sales::PayType::Credit, {bread, line(Tea, 3)}, paid);
        in.date = date;
        ASSERT_TRUE(sell(in).ok());
    }

    // Four years of a client's movements of every kind.
    void history()
    {
        postedOn(QStringLiteral("2022-03-05"), [](KeptOpeningsTest& t) {
            t.creditSale(day, 3);
            ASSERT_TRUE(t.balanceOperation(VoucherType::Receipt, 4).ok());
        });
        postedOn(QStringLiteral("2022-11-20"), [](KeptOpeningsTest& t) {
            ASSERT_TRUE(t.sell(sale(sales::PayType::Cash, {line(Tea, 7)}, 10)).ok());
        });
        postedOn(QStringLiteral("2023-02-11"), [](KeptOpeningsTest& t) {
            t.creditSale(day, 0);
            ASSERT_TRUE(t.payOne(t.lastSale(), 2.5).ok());
        });
        postedOn(QStringLiteral("2023-08-01"), [](KeptOpeningsTest& t) {
            t.creditSale(day, 1);
            ASSERT_TRUE(t.returnSale(t.lastSale(), false).ok());
            ASSERT_TRUE(t.balanceOperation(VoucherType::Payment, 6).ok());
        });
        postedOn(QStringLiteral("2024-05-09"), [](KeptOpeningsTest& t) {
            t.creditSale(day, 2);
            ASSERT_TRUE(t.returnBasket({line(Bread, 1)}, false).ok());
            ASSERT_TRUE(t.payAll(5).ok());
        });
        postedOn(QStringLiteral("2025-04-02"), [](KeptOpeningsTest& t) {
            t.creditSale(day, 0);
            ASSERT_TRUE(t.payAtCounter(3, 20).ok());
        });
    }

    // Every figure of a client's statements of the periods.
    std::string figures(qint64 clientId = Amina)
    {
        QStringList out;
        for (const reportdata::Period& p : periods) {
            auto s = reportdata::clientStatement(m_db, clientId, p, places);
            EXPECT_TRUE(s.ok());
            if (!s.ok())
                return {};
            const reportdata::ClientStatement& st = s.value();
            out << p.from + QStringLiteral("..") + p.to;
            for (const reportdata::StatementSums& sums : {st.opening, st.period, st.whole})
                out << QStringLiteral("  sums %1 %2 %3")
                           .arg(money::shortestText(sums.tlaho), money::shortestText(sums.talih),
                                money::shortestText(sums.totbakif));
            for (const reportdata::StatementRow& r : st.records)
                out << QStringLiteral("  %1 %2 %3 %4 %5 %6 %7 %8")
                           .arg(r.date, r.time, r.type, money::shortestText(r.money), money::shortestText(r.laho),
                                money::shortestText(r.alih), money::shortestText(r.rasdid), r.byn);
        }
        return out.join(QLatin1Char('\n')).toStdString();
    }

    void keepEveryYear()
    {
        for (const QString& end : yearEnds)
            ASSERT_TRUE(reportdata::keepClientOpening(m_db, Amina, end).ok());
    }
};

TEST_F(KeptOpeningsTest, AStatementOnKeptOpeningsHasTheFiguresOfTheFullSumWhateverChangedSince)
{
    struct Case {
        const char* name;
        std::function<void(KeptOpeningsTest&)> change;
        bool moves;       // the change moves the figures
        qint64 keptAfter; // the kept openings the change leaves, -1 for any
    };
    const Case cases[] = {
        {"nothing", [](KeptOpeningsTest&) {}, false, 3},
        {"a credit sale of the last year", [](KeptOpeningsTest& t) { t.creditSale(QStringLiteral("2025-06-01"), 1); },
         true, 3},
        {"a credit sale back-dated into the first year",
         [](KeptOpeningsTest& t) { t.creditSale(QStringLiteral("2022-06-30"), 1); }, true, 0},
        {"a receipt back-dated into the middle year",
         [](KeptOpeningsTest& t) {
             t.postedOn(QStringLiteral("2023-10-10"), [](KeptOpeningsTest& u) {
                 ASSERT_TRUE(u.balanceOperation(VoucherType::Receipt, 1.5).ok());
             });
         },
         true, 1},
        {"an invoice of the first year returned today",
         [](KeptOpeningsTest& t) {
             ASSERT_TRUE(t.returnSale(t.firstOpen(), false).ok());
         },
         true, 0},
        {"a return of the middle year undone",
         [](KeptOpeningsTest& t) {
             const qint64 returned = qint64(support::scalarReal(QStringLiteral("SELECT MAX(f_id) FROM freturn WHERE f_id <> 0")));
             ASSERT_TRUE(t.undoReturn(returned).ok());
         },
         true, 1},
        {"an invoice of the middle year cancelled",
         [](KeptOpeningsTest& t) {
             const qint64 open = qint64(support::scalarReal(
                 QStringLiteral("SELECT MIN(fact_id) FROM fact WHERE state = 0 AND date LIKE '2023%'")));
             ASSERT_TRUE(t.cancelSale(open).ok());
         },
         true, 1},
        {"the oldest invoice with a debt left paid today",
         [](KeptOpeningsTest& t) {
             const qint64 owing = qint64(support::scalarReal(
                 QStringLiteral("SELECT MIN(fact_id) FROM fact WHERE state = 0 AND fact_type = 4 AND rest > 0")));
             ASSERT_TRUE(t.payOne(owing, 0.5).ok());
         },
         true, -1},
        {"a receipt of the first year deleted",
         [](KeptOpeningsTest& t) {
             t.exec("DELETE FROM sandam WHERE sand_id = (SELECT MIN(sand_id) FROM sandam WHERE date LIKE '2022%')");
         },
         true, 0},
        {"the voucher of a payment of the middle year deleted, its payment left",
         [](KeptOpeningsTest& t) {
             t.exec("DELETE FROM sandam WHERE sand_id = (SELECT MIN(sandid) FROM tasdidfact WHERE sandid <> 0 "
                    "AND date LIKE '2023%')");
         },
         true, 1},
        // A movement that reads another row, dated before that row: the
        // row's change reaches it all the same.
        {"a voucher dated after its payment, deleted",
         [](KeptOpeningsTest& t) {
             t.exec("UPDATE sandam SET date = '2025-05-05' WHERE sand_id = (SELECT MIN(sandid) FROM tasdidfact "
                    "WHERE sandid <> 0 AND date LIKE '2023%')");
             t.keepEveryYear();
             t.exec("DELETE FROM sandam WHERE date = '2025-05-05'");
         },
         true, 1},
        {"an invoice dated after its payments, cancelled",
         [](KeptOpeningsTest& t) {
             t.exec("UPDATE fact SET date = '2025-02-01' WHERE fact_id = (SELECT MIN(fact_id) FROM fact "
                    "WHERE date LIKE '2023%' AND state = 0)");
             t.keepEveryYear();
             const qint64 moved = qint64(support::scalarReal(QStringLiteral("SELECT fact_id FROM fact WHERE date = '2025-02-01'")));
             ASSERT_TRUE(t.cancelSale(moved).ok());
         },
         true, 1},
        {"an invoice dated after its payments, its state changed by hand",
         [](KeptOpeningsTest& t) {
             t.exec("UPDATE fact SET date = '2025-02-01' WHERE fact_id = (SELECT MIN(fact_id) FROM fact "
                    "WHERE date LIKE '2023%' AND state = 0)");
             t.keepEveryYear();
             t.exec("UPDATE fact SET state = 2 WHERE date = '2025-02-01'");
         },
         true, 1},
        {"an invoice's date moved from the middle year to the last",
         [](KeptOpeningsTest& t) {
             t.exec("UPDATE fact SET date = '2025-02-01' WHERE fact_id = (SELECT MIN(fact_id) FROM fact "
                    "WHERE date LIKE '2023%' AND state = 0)");
         },
         true, 1},
        {"a discount of a line of the first year changed",
         [](KeptOpeningsTest& t) {
             t.exec("UPDATE saledprod SET rimis = 0.5 WHERE rimis <> 0 AND fact_id = (SELECT MIN(fact_id) FROM fact)");
         },
         true, 0},
        {"a line of no discount added to an invoice of the middle year",
         [](KeptOpeningsTest& t) {
             t.exec("INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, product_price, price_total, "
                    "product_quantity, rimis) SELECT 0, MIN(fact_id), 1, 'Bread', 2.5, 2.5, 1, 0 FROM fact "
                    "WHERE date LIKE '2023%'");
         },
         false, 3},
        {"a carry-over of the first year and an old return of the middle year",
         [](KeptOpeningsTest& t) {
             t.exec("INSERT INTO cfyiftitah (date, time, amount, amil_id, type_cfy) "
                    "VALUES ('2022-01-01', '00:00:00', 12.75, 1, 'amil')");
             t.exec("INSERT INTO fbreturn (f_id, fact_type, total, retrnmoney, state, momid, momname, date, time) "
                    "VALUES (1, 0, 3, 1.25, 0, 1, 'Amina', '2023-05-05', '09:00:00')");
         },
         true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshFile();
        history();
        if (HasFatalFailure())
            return;
        keepEveryYear();
        ASSERT_EQ(keptCount(), 3);
        const std::string before = figures();

        c.change(*this);
        if (HasFatalFailure())
            return;
        if (c.keptAfter >= 0) {
            EXPECT_EQ(keptCount(), c.keptAfter);
        }
        // On what the change left kept, then kept again from there.
        const std::string left = figures();
        keepEveryYear();
        const std::string keptAgain = figures();
        // Every movement summed.
        exec("DELETE FROM client_openings");
        const std::string summed = figures();

        EXPECT_EQ(left, summed);
        EXPECT_EQ(keptAgain, summed);
        if (c.moves)
            EXPECT_NE(summed, before);
        else
            EXPECT_EQ(summed, before);
    }
}

// A kept opening is read only while every trigger that keeps it true is in
// the file: a file that lost one (a table made again) sums every movement,
// and its next start empties the kept openings before it makes the
// triggers again.
TEST_F(KeptOpeningsTest, AFileThatLostAWatchingTriggerSumsEveryMovementUntilItsStartMendsIt)
{
    history();
    ASSERT_FALSE(HasFatalFailure());
    const std::string summed = figures();
    keepEveryYear();
    // A kept opening that no longer matches its movements shows...
    exec("UPDATE client_openings SET laho = '1000'");
    EXPECT_NE(figures(), summed);
    // ...until the file is found unwatched.
    exec("DROP TRIGGER client_openings_sandam_delete");
    auto watched = startup::clientOpeningsWatched(m_db);
    ASSERT_TRUE(watched.ok());
    EXPECT_FALSE(watched.value());
    EXPECT_EQ(figures(), summed);
    keepEveryYear();
    EXPECT_EQ(keptCount(), 3); // nothing kept on an unwatched file

    ASSERT_TRUE(startup::runAll(m_db, QStringLiteral("bG9nbw==")).isEmpty());
    EXPECT_EQ(keptCount(), 0);
    watched = startup::clientOpeningsWatched(m_db);
    ASSERT_TRUE(watched.ok());
    EXPECT_TRUE(watched.value());
    keepEveryYear();
    EXPECT_EQ(keptCount(), 3);
    EXPECT_EQ(figures(), summed);
}

// A statement finds a client's payments among those filed under the client
// on their day: whatever moved a payment or its invoice afterwards (by the
// program or by hand: to another day, another invoice, another client,
// another number, gone, or posted before its invoice), each client's
// statements have the figures read under the client's invoices themselves,
// and those of a file whose filing was made again from its payments.
TEST_F(KeptOpeningsTest, PaymentsFiledUnderTheirClientGiveTheFiguresOfTheClientsInvoices)
{
    constexpr qint64 Bilal = 2;
    // The first payment of a year whose voucher is gone.
    static const auto laterPayment = [](const char* year) {
        return qint64(support::scalarReal(QStringLiteral("SELECT MIN(id) FROM tasdidfact p WHERE p.sandid <> 0 AND NOT EXISTS "
                                                         "(SELECT 1 FROM sandam s WHERE s.sand_id = p.sandid) "
                                                         "AND p.date LIKE '%1%'")
                                              .arg(QString::fromLatin1(year))));
    };
    // The invoice of the first payment taken at a sale of a year.
    static const auto paidAtSale = [](const char* year) {
        return qint64(support::scalarReal(QStringLiteral("SELECT fact_id FROM tasdidfact WHERE id = (SELECT MIN(id) "
                                                         "FROM tasdidfact WHERE byn = 'ss' AND date LIKE '%1%')")
                                              .arg(QString::fromLatin1(year))));
    };
    static const auto invoiceOf = [](qint64 payment) {
        return qint64(support::scalarReal(QStringLiteral("SELECT fact_id FROM tasdidfact WHERE id = %1").arg(payment)));
    };
    // The invoice `from` copied as invoice `to` of `client`.
    static const auto copyInvoice = [](KeptOpeningsTest& t, qint64 from, qint64 to, qint64 client) {
        t.exec("DROP TABLE IF EXISTS temp.copied");
        t.exec("CREATE TEMP TABLE copied AS SELECT * FROM fact WHERE fact_id = ?", {from});
        t.exec("UPDATE temp.copied SET fact_id = ?, amil_id = ?", {to, client});
        t.exec("INSERT INTO fact SELECT * FROM temp.copied");
    };
    struct Case {
        const char* name;
        std::function<void(KeptOpeningsTest&)> change;
        bool moves = true; // the change moves a figure
    };
    const Case cases[] = {
        {"nothing", [](KeptOpeningsTest&) {}, false},
        {"an old invoice paid today",
         [](KeptOpeningsTest& t) {
             const qint64 owing = qint64(support::scalarReal(
                 QStringLiteral("SELECT MIN(fact_id) FROM fact WHERE state = 0 AND fact_type = 4 AND rest > 0")));
             ASSERT_TRUE(t.payOne(owing, 0.5).ok());
         }},
        {"an invoice given to another client",
         [](KeptOpeningsTest& t) { t.exec("UPDATE fact SET amil_id = 2 WHERE fact_id = ?", {invoiceOf(laterPayment("2023"))}); }},
        {"a payment moved to another client's invoice",
         [](KeptOpeningsTest& t) {
             const qint64 theirs = paidAtSale("2024");
             t.exec("UPDATE fact SET amil_id = 2 WHERE fact_id = ?", {theirs});
             t.exec("UPDATE tasdidfact SET fact_id = ? WHERE id = ?", {theirs, laterPayment("2023")});
         }},
        {"a payment moved to another year",
         [](KeptOpeningsTest& t) { t.exec("UPDATE tasdidfact SET date = '2024-07-07' WHERE id = ?", {laterPayment("2023")}); }},
        {"a payment deleted",
         [](KeptOpeningsTest& t) { t.exec("DELETE FROM tasdidfact WHERE id = ?", {laterPayment("2023")}); }},
        {"a payment given another number",
         [](KeptOpeningsTest& t) { t.exec("UPDATE tasdidfact SET id = 9003 WHERE id = ?", {laterPayment("2023")}); },
         false},
        {"an invoice deleted and its number made again for another client",
         [](KeptOpeningsTest& t) {
             const qint64 paid = invoiceOf(laterPayment("2023"));
             copyInvoice(t, paid, 9000, Amina);
             t.exec("DELETE FROM fact WHERE fact_id = ?", {paid});
             copyInvoice(t, 9000, paid, 2);
             t.exec("DELETE FROM fact WHERE fact_id = 9000");
         }},
        {"a payment posted before its invoice",
         [](KeptOpeningsTest& t) {
             t.exec("INSERT INTO tasdidfact (fact_id, date, time, amount, sandid, byn) "
                    "VALUES (9001, '2024-06-06', '10:00:00', 1.5, 0, 'later')");
             copyInvoice(t, invoiceOf(laterPayment("2023")), 9001, Amina);
         }},
        {"an invoice given another number, its payments following it",
         [](KeptOpeningsTest& t) {
             const qint64 paid = invoiceOf(laterPayment("2023"));
             t.exec("UPDATE fact SET fact_id = 9002 WHERE fact_id = ?", {paid});
             t.exec("UPDATE tasdidfact SET fact_id = 9002 WHERE fact_id = ?", {paid});
         }},
        {"an invoice given another number, its payments left on the old one",
         [](KeptOpeningsTest& t) {
             t.exec("UPDATE fact SET fact_id = 9002 WHERE fact_id = ?", {invoiceOf(laterPayment("2023"))});
         }},
        {"the other client's invoice given back, then its number taken by a new one of theirs",
         [](KeptOpeningsTest& t) {
             const qint64 paid = invoiceOf(laterPayment("2023"));
             t.exec("UPDATE fact SET amil_id = 2 WHERE fact_id = ?", {paid});
             t.exec("UPDATE fact SET amil_id = 1 WHERE fact_id = ?", {paid});
             t.exec("UPDATE fact SET fact_id = 9004 WHERE fact_id = ?", {paid});
             copyInvoice(t, 9004, paid, 2);
         }},
    };
    std::string unchanged;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshFile();
        support::newClient({.name = QStringLiteral("Bilal")});
        history();
        // Two later payments left of no voucher (their vouchers deleted):
        // they show as payments of their invoice.
        exec("DELETE FROM sandam WHERE sand_id IN (SELECT MIN(sandid) FROM tasdidfact WHERE sandid <> 0 "
             "GROUP BY substr(date, 1, 4) HAVING substr(date, 1, 4) IN ('2023', '2025'))");
        ASSERT_GT(laterPayment("2023"), 0);
        ASSERT_GT(laterPayment("2025"), 0);
        ASSERT_GT(paidAtSale("2024"), 0);
        c.change(*this);
        if (HasFatalFailure())
            return;
        const auto both = [this] {
            exec("DELETE FROM client_openings");
            return figures(Amina) + "\n--\n" + figures(Bilal);
        };
        auto watched = startup::clientPaymentsWatched(m_db);
        ASSERT_TRUE(watched.ok());
        ASSERT_TRUE(watched.value());
        const std::string filed = both();
        // Read under the invoices: a file that lost one of the filing's
        // triggers does not read the filing.
        exec("DROP TRIGGER client_payments_fact_insert");
        watched = startup::clientPaymentsWatched(m_db);
        ASSERT_TRUE(watched.ok());
        ASSERT_FALSE(watched.value());
        const std::string underInvoices = both();
        EXPECT_EQ(filed, underInvoices);
        // Filed again from the payments, as the next start does.
        ASSERT_TRUE(startup::createClientPayments(m_db).ok());
        watched = startup::clientPaymentsWatched(m_db);
        ASSERT_TRUE(watched.ok());
        ASSERT_TRUE(watched.value());
        EXPECT_EQ(both(), underInvoices);
        if (unchanged.empty())
            unchanged = underInvoices;
        else if (c.moves)
            EXPECT_NE(underInvoices, unchanged) << "the change moved no figure";
        else
            EXPECT_EQ(underInvoices, unchanged);
    }
}

// A statement whose opening sums many movements keeps it; its next
// statement of that year reads it, with the same figures.
TEST_F(KeptOpeningsTest, AStatementOfManyEarlierMovementsKeepsItsOpening)
{
    for (int i = 0; i < 300; ++i)
        exec("INSERT INTO sandam (sand_type, type_daf, mlgh, date, fid, byn, time, amil_id) "
             "VALUES (1, 1, 0.1, '2023-06-01', 0, 'r', '10:00:00', 1)");
    const reportdata::Period year{QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31")};
    auto first = reportdata::clientStatement(m_db, Amina, year, places);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(keptCount(), 1);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM client_openings WHERE lastday = '2023-12-31'")), 1);
    auto second = reportdata::clientStatement(m_db, Amina, year, places);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.value().opening.tlaho, first.value().opening.tlaho);
    EXPECT_EQ(second.value().opening.tlaho, 30);
    EXPECT_EQ(second.value().balance(), first.value().balance());
}

// While another workstation holds the write lock, a statement does not
// wait for it to keep its opening: it comes at once with its figures, and
// a later statement keeps the opening once the lock is free.
TEST_F(KeptOpeningsTest, AStatementDoesNotWaitForAnotherWorkstationsLockToKeepItsOpening)
{
    for (int i = 0; i < 300; ++i)
        exec("INSERT INTO sandam (sand_type, type_daf, mlgh, date, fid, byn, time, amil_id) "
             "VALUES (1, 1, 0.1, '2023-06-01', 0, 'r', '10:00:00', 1)");
    const reportdata::Period year{QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31")};
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(SqlDb::boundPath().toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    QElapsedTimer clock;
    clock.start();
    auto held = reportdata::clientStatement(m_db, Amina, year, places);
    const qint64 took = clock.elapsed();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(held.ok());
    EXPECT_LT(took, 5000) << "the lock-wait bound is 20 s";
    EXPECT_EQ(held.value().opening.tlaho, 30);
    EXPECT_EQ(keptCount(), 0);

    auto freed = reportdata::clientStatement(m_db, Amina, year, places);
    ASSERT_TRUE(freed.ok());
    EXPECT_EQ(keptCount(), 1);
    EXPECT_EQ(freed.value().balance(), held.value().balance());
}

} // namespace
