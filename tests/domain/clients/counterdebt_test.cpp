// A client's debt paid at the counter, on a real data file: the voucher,
// the spread over the open credit invoices, the excess put on the balance
// first, the balance, the cash box and its journal, for each method and
// the switch; the balance the counter shows while it edits an invoice; the
// refusals and a failure halfway that write nothing.
#include "base/money.h"
#include "data/sqldb.h"
#include "domain/clients/accountfixture.h"
#include "domain/clients/counterdebt.h"
#include "support/cashboxfile.h"
#include "support/clientfile.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using parties::DebtMethod;

// Posts a client's payment through clients::tasdidamil on a data file and reads the tables back,
// so the stored rows are checked as well as the call's answer. payment() builds a plain cash
// payment and a test then changes the fields it is about. fresh() has to come first, because the
// expected invoice numbers, voucher number and balances count from the state it lays down. The
// refusal test instead compares a snapshot of the tables taken before with one taken after.
const QString day = QStringLiteral("2024-06-03");

using clienttest::Invoice;

class CounterDebtTest : public clienttest::ClientAccountTest {
protected:
    // Cash with the box switch on is the combination that moves the cash box, so the box and
    // journal checks have something to see. The amount is handed over uncut: bringing 200.019 down
    // to two places is the posting's work. The excess fields and skipInvoice keep the struct's
    // defaults unless a test sets them.
    clients::CounterDebtPayment payment(double amount, double total) const
    {
        clients::CounterDebtPayment p;
        p.clientId = m_client;
        p.amount = amount;
        p.method = DebtMethod::Cash;
        p.statement = QStringLiteral("تسديد");
        p.date = day;
        p.total = total;
        p.places = 2;
        p.boxSwitch = true;
        return p;
    }

};

TEST_F(CounterDebtTest, TheAmountPaysTheOpenCreditInvoicesOldestFirstAndTheRestGoesToTheBalance)
{
    // invoicesAfter lists rest/paid in the order of open. Invoice 1 belongs to another client, so
    // the first invoice in open is number 2 in paid. A negative rasif is money the client owes, a
    // positive one is credit.
    struct Case {
        const char* what;
        QList<Invoice> open;
        double rasifBefore;
        double amount;
        double total; // as the form showed it
        bool excess;
        const char* excessText;
        const char* invoicesAfter;
        QStringList paid; // invoice|amount
        double rasifAfter;
    };
    // In the third case 45 takes 10 on invoice 2 and 20 on invoice 3; the remaining 15 go on
    // invoice 4, whose rest falls from 30 to 15, and invoice 5 gets no row. In the case with a
    // balance of -20, 110 closes the invoice of 100 and the other 10 lift the balance to -10,
    // without the excess flag since 110 is below the total of 120.
    const Case cases[] = {
        {"equal to what is owed: every invoice closed, the balance untouched", {{100}, {50}}, 0, 150, 150, false, "",
         "0.0/100.0 0.0/50.0", {"2|100.0", "3|50.0"}, 0},
        {"below the first rest: that invoice alone, in part", {{100}, {50}}, 0, 30, 150, false, "",
         "70.0/30.0 50.0/0.0", {"2|30.0"}, 0},
        {"running out inside the third invoice", {{10}, {20}, {30}, {40}}, 0, 45, 100, false, "",
         "0.0/10.0 0.0/20.0 15.0/15.0 40.0/0.0", {"2|10.0", "3|20.0", "4|15.0"}, 0},
        {"no open invoice: the debt is on the balance only, the whole amount goes there", {}, -80, 50, 80, false, "",
         "", {}, -30},
        {"excess let through: the cut excess on the balance, every invoice closed", {{100}, {50}}, 0, 200.019, 150,
         true, "50.01", "0.0/100.0 0.0/50.0", {"2|100.0", "3|50.0"}, 50.01},
        {"a debt partly on the balance: what the invoices do not take goes to the balance", {{100}}, -20, 110, 120,
         false, "", "0.0/100.0", {"2|100.0"}, -10},
        {"cash and card invoices are not reached", {{10, 0, 5}, {10, 0, 3}, {25}}, 0, 25, 45, false, "",
         "10.0/0.0 10.0/0.0 0.0/25.0", {"4|25.0"}, 0},
        {"many decimals: rests of 0.1 and 0.2 paid by 0.3 leave no crumb owing", {{0.1}, {0.2}}, 0, 0.3, 0.3, false,
         "", "0.0/0.1 0.0/0.2", {"2|0.1", "3|0.2"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting over for each case keeps the numbers fixed: the voucher is 1 again and the
        // client's invoices begin at 2.
        fresh(c.open, c.rasifBefore);
        clients::CounterDebtPayment p = payment(c.amount, c.total);
        p.excessToBalance = c.excess;
        // For 200.019 the text is 50.01: the amount cut to 200.01, less the 150 owed.
        p.excessText = QString::fromLatin1(c.excessText);
        const auto posted = clients::tasdidamil(m_db, p);
        ASSERT_TRUE(posted.ok()) << posted.failure().detail.toStdString();
        EXPECT_EQ(posted.value().voucher, 1);
        EXPECT_EQ(invoices(), QString::fromUtf8(c.invoicesAfter));
        // Sorting by the row's own id shows the order in which the payments were written, so this
        // also proves that the oldest invoice was served first.
        EXPECT_EQ(support::rowLines(QStringLiteral("SELECT fact_id, amount FROM tasdidfact ORDER BY id")), c.paid);
        for (const QString& row : support::rowLines(QStringLiteral("SELECT sandid, date, time, byn FROM tasdidfact")))
            EXPECT_EQ(row, QStringLiteral("1|2024-06-03|10:05:09|تسديد"));
        EXPECT_DOUBLE_EQ(rasif(), c.rasifAfter);
        // The voucher and the box carry the whole amount, cut to the shop's
        // decimals as the balance and the invoices take it.
        const double taken = money::cutTowardZero(2, c.amount);
        EXPECT_DOUBLE_EQ(posted.value().amount, taken);
        // Comparing with a one-element list also proves that a single voucher covers the payment,
        // however many invoices it was spread over.
        EXPECT_EQ(support::rowLines(QStringLiteral("SELECT sand_type, type_daf, mlgh, amil_id, date, time, byn, fid "
                                                   "FROM sandam")),
                  QStringList{QStringLiteral("1|1|%1|1|2024-06-03|10:05:09|تسديد|1").arg(money::decimalText(taken))});
        EXPECT_DOUBLE_EQ(support::cashBalance(), 100 + taken);
        EXPECT_EQ(support::journalRows(),
                  QStringList{QStringLiteral("%1|2024-06-03|10:05:09|1|تسديد|sandam|1").arg(money::decimalText(taken))});
        // Invoice 1 is the other client's open invoice; a spread that forgot to filter by client
        // would reach it first.
        EXPECT_EQ(support::rowLines(QStringLiteral("SELECT rest, paye FROM fact WHERE fact_id = 1")),
                  QStringList{"40.0|0.0"});
    }
}

TEST_F(CounterDebtTest, OnlyCashWithTheSwitchOnMovesTheBox)
{
    struct Case {
        DebtMethod method;
        bool boxSwitch;
        int typeDaf;
        bool moves;
    };
    // The second case separates the two effects: with the switch off the voucher still carries the
    // cash code 1, but the box stays still. Card and cheque leave the box alone even with the
    // switch on.
    for (const Case& c : {Case{DebtMethod::Cash, true, 1, true}, Case{DebtMethod::Cash, false, 1, false},
                          Case{DebtMethod::Card, true, 2, false}, Case{DebtMethod::Cheque, true, 3, false}}) {
        SCOPED_TRACE(c.typeDaf);
        fresh({{100}});
        clients::CounterDebtPayment p = payment(60, 100);
        p.method = c.method;
        p.boxSwitch = c.boxSwitch;
        ASSERT_TRUE(clients::tasdidamil(m_db, p).ok());
        EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT type_daf FROM sandam")), c.typeDaf);
        // The invoice is paid alike for all the methods; only the box and its journal depend on
        // method and switch.
        EXPECT_EQ(invoices(), QStringLiteral("40.0/60.0"));
        EXPECT_DOUBLE_EQ(support::cashBalance(), c.moves ? 160.0 : 100.0);
        EXPECT_EQ(support::journalRows().size(), c.moves ? 1 : 0);
    }
}

TEST_F(CounterDebtTest, WhileEditingAnInvoiceOfTheClientItsRestIsLeftOut)
{
    fresh({{100}, {50}}, 0);
    // Editing the client's invoice 3: its rest is not part of the debt, and
    // the payment does not reach it.
    EXPECT_DOUBLE_EQ(clients::counterDebtBalance(m_db, m_client, 0), -150);
    EXPECT_DOUBLE_EQ(clients::counterDebtBalance(m_db, m_client, 3), -100);
    // Another client's invoice under edit changes nothing.
    EXPECT_DOUBLE_EQ(clients::counterDebtBalance(m_db, m_client, 1), -150);
    // leftOutInvoice answers 0, meaning nothing to skip, when the invoice under edit is not this
    // client's, and the invoice's own number when it is.
    EXPECT_EQ(clients::leftOutInvoice(m_db, m_client, 1), 0);
    EXPECT_EQ(clients::leftOutInvoice(m_db, m_client, 3), 3);

    // The older invoice is now the one under edit. Without the skip, 100 would close invoice 2 and
    // leave 50 owing on invoice 3; with it, the whole 100 lands on invoice 3 and nothing spills to
    // the balance.
    fresh({{50}, {100}}, 0);
    clients::CounterDebtPayment p = payment(100, 100);
    p.skipInvoice = clients::leftOutInvoice(m_db, m_client, 2);
    ASSERT_TRUE(clients::tasdidamil(m_db, p).ok());
    EXPECT_EQ(invoices(), QStringLiteral("50.0/0.0 0.0/100.0"));
    EXPECT_DOUBLE_EQ(rasif(), 0);
}

TEST_F(CounterDebtTest, RefusalsAndAFailureHalfwayWriteNothing)
{
    fresh({{100}, {50}});
    // One snapshot serves the refusals and the failure below, since none of them may change a row.
    const QString before = support::clientAccountTables();
    struct Refusal {
        double amount;
        qint64 client;
        const char* key;
    };
    for (const Refusal& r : {Refusal{0, 1, "InvalidAmountEntered"}, Refusal{-5, 1, "InvalidAmountEntered"},
                             Refusal{1e16, 1, "amountTooLarge"}, Refusal{10, 99, "clientNotFound"}}) {
        SCOPED_TRACE(r.key);
        clients::CounterDebtPayment p = payment(r.amount, 150);
        p.clientId = r.client;
        const auto refused = clients::tasdidamil(m_db, p);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.failure().key, QString::fromLatin1(r.key));
    }
    // The journal row is the last step: failing there undoes the voucher,
    // the invoices, their payment rows and the balance.
    ASSERT_TRUE(m_db.execute(QStringLiteral("CREATE TRIGGER injected BEFORE INSERT ON editboxmoney BEGIN "
                                            "SELECT RAISE(ABORT, 'injected'); END"))
                    .ok());
    // 200 against 150 owed leaves 50 for the balance, so both invoices and the balance have been
    // written by the time the journal refuses.
    clients::CounterDebtPayment p = payment(200, 150);
    p.excessToBalance = true;
    p.excessText = QStringLiteral("50.00");
    EXPECT_FALSE(clients::tasdidamil(m_db, p).ok());
    EXPECT_EQ(support::clientAccountTables(), before);
}

} // namespace
