// The payments of a client's settle screen on a real data file: pay-all
// spread over the open credit invoices and pay-one on one invoice, each
// checked in the voucher, the invoices, their payment rows, the client's
// balance, the cash box and its journal; the methods and the switch; the
// refusals that write nothing; a failure halfway that leaves every table as
// it was; a rest changed by another workstation before the save; partial
// payments that close an invoice; and the dialogs' checks.
#include "base/money.h"
#include "data/sqldb.h"
#include "domain/clients/settlement.h"
#include "domain/clients/accountfixture.h"
#include "support/cashboxfile.h"
#include "support/child.h"
#include "support/clientfile.h"
#include "support/datafile.h"
#include "support/qtprinters.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using clients::OperationFormError;
using clients::SettlementMethod;

// Drives the two postings of the settle screen, clients::payAll and clients::payOne, and the form
// check that precedes them. A test lays down invoices with fresh(), builds a request with the
// fixture's payAll() or payOne(), posts it and reads the rows back through payments(), vouchers()
// and the support helpers. Client 1's invoices are numbered from 2, because invoice 1 is another
// client's. One test runs both postings from two child processes on the same file, so the parent
// closes its connections first and binds the file again before reading.
const QString day = QStringLiteral("2024-06-03");

using clienttest::Invoice;
// Rest 100, nothing paid, type 4 for credit, and a last field of 0 for an invoice neither returned
// nor cancelled. Only invoices like this, with a rest above 0, are open to these payments.
const Invoice credit100{100, 0, 4, 0};
const Invoice credit50{50, 0, 4, 0};

// The builders share their names with the functions under test, and inside the class a plain
// payAll or payOne finds the member. The postings therefore have to be called with clients:: in
// front.
class SettlementTest : public clienttest::ClientAccountTest {
protected:
    // The request carries no total owed, because the posting reads that itself. Without
    // excessToBalance, an amount above the open credit rests is refused.
    clients::PayAll payAll(double amount, bool excessToBalance = false,
                           SettlementMethod method = SettlementMethod::Cash, bool boxSwitch = true) const
    {
        clients::PayAll p;
        p.clientId = m_client;
        p.amount = amount;
        p.method = method;
        p.statement = QStringLiteral("تسديد");
        p.date = day;
        p.places = 2;
        p.boxSwitch = boxSwitch;
        p.excessToBalance = excessToBalance;
        return p;
    }

    // The statement differs from pay-all's, so a stored row shows which request wrote it.
    clients::PayOne payOne(qint64 invoice, double amount, SettlementMethod method = SettlementMethod::Cash,
                           bool boxSwitch = true) const
    {
        clients::PayOne p;
        p.clientId = m_client;
        p.invoiceId = invoice;
        p.amount = amount;
        p.method = method;
        p.statement = QStringLiteral("دفعة");
        p.date = day;
        p.places = 2;
        p.boxSwitch = boxSwitch;
        return p;
    }

    // Rows come in the order they were written, which for pay-all is the order of the spread.
    // Invoice and amount stand first so that a test can split them from the voucher, date, time
    // and statement, which are the same for all rows of one posting.
    static QStringList payments()
    {
        return support::rowLines(QStringLiteral("SELECT fact_id, amount, sandid, date, time, byn FROM tasdidfact "
                                                "ORDER BY id"));
    }
    // The whole table is read, without a filter on client or number, so a stray second voucher
    // would break the comparison.
    static QStringList vouchers()
    {
        return support::rowLines(QStringLiteral("SELECT sand_id, sand_type, type_daf, mlgh, amil_id, date, time, byn, "
                                                "fid FROM sandam ORDER BY sand_id"));
    }
};

TEST_F(SettlementTest, PayAllSpreadsOverTheOpenCreditInvoicesOldestFirst)
{
    // invoicesAfter holds rest/paid for each invoice in open. toBalance is the part of the amount
    // that the posting reports as put on the balance, while rasifAfter is the balance that
    // results.
    struct Case {
        const char* what;
        QList<Invoice> open; // client 1's invoices, numbered from 2
        double rasifBefore;
        double amount;
        bool excessToBalance;
        const char* invoicesAfter;
        QStringList paid; // invoice|amount
        double rasifAfter;
        double toBalance;
    };
    // With the tick, 200 pays 100 and 50 on the invoices; the 50 left over raise the balance from
    // -10 to 40. Paying exactly 150 leaves the balance at -10, as the invoices take it all. In the
    // case of skipped invoices only number 8 is an open credit invoice, so the 25 pass over six
    // others to reach it.
    const Case cases[] = {
        {"past the first rest, short of the second", {credit100, credit50}, 0, 120, false, "0.0/100.0 30.0/20.0",
         {"2|100.0", "3|20.0"}, 0, 0},
        {"exactly the first rest: the spread stops there", {credit100, credit50}, 0, 100, false,
         "0.0/100.0 50.0/0.0", {"2|100.0"}, 0, 0},
        {"exactly what is owed needs no tick", {credit100, credit50}, -10, 150, false, "0.0/100.0 0.0/50.0",
         {"2|100.0", "3|50.0"}, -10, 0},
        {"above what is owed with the tick: the excess raises the balance once", {credit100, credit50}, -10, 200, true,
         "0.0/100.0 0.0/50.0", {"2|100.0", "3|50.0"}, 40, 50},
        {"no open invoice: everything goes to the balance", {}, 5, 80, true, "", {}, 85, 80},
        {"short of the first rest: paid in part", {{30, 20, 4, 0}, credit50}, 0, 12.5, false, "17.5/32.5 50.0/0.0",
         {"2|12.5"}, 0, 0},
        {"cash, card, cheque, returned, cancelled and paid invoices are skipped",
         {{10, 0, 5, 0}, {10, 0, 3, 0}, {10, 0, 2, 0}, {10, 0, 4, 1}, {10, 0, 4, 2}, {0, 30, 4, 0}, {25, 5, 4, 0}},
         0,
         25,
         false,
         "10.0/0.0 10.0/0.0 10.0/0.0 10.0/0.0 10.0/0.0 0.0/30.0 0.0/30.0",
         {"8|25.0"},
         0,
         0},
        {"a rest worn by binary noise is paid off whole: no crumb stays owed", {{100 - 33.3 - 33.3, 66.6, 4, 0}}, 0,
         33.4, false, "0.0/100.0", {"2|33.4"}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh(c.open, c.rasifBefore);
        const auto posted = clients::payAll(m_db, payAll(c.amount, c.excessToBalance));
        ASSERT_TRUE(posted.ok()) << posted.failure().detail.toStdString();
        EXPECT_EQ(posted.value().voucher, 1);
        EXPECT_DOUBLE_EQ(posted.value().toBalance, c.toBalance);

        EXPECT_EQ(invoices(), QString::fromUtf8(c.invoicesAfter));
        QStringList paid;
        // Keeps the first two columns only, so "2|100.0|1|..." becomes "2|100.0"; the other
        // columns are compared in the loop below.
        for (const QString& p : payments())
            paid << p.section(QLatin1Char('|'), 0, 1);
        EXPECT_EQ(paid, c.paid);
        // Every payment row names the voucher, with the screen's date, time
        // and statement.
        for (const QString& p : payments())
            EXPECT_EQ(p.section(QLatin1Char('|'), 2), QStringLiteral("1|2024-06-03|10:05:09|تسديد"));
        // The voucher shows the full amount received, including what went to the balance: 200 in
        // the case where the payment rows add up to 150.
        EXPECT_EQ(vouchers(), QStringList{QStringLiteral("1|1|1|%1|1|2024-06-03|10:05:09|تسديد|1")
                                              .arg(money::decimalText(c.amount))});
        EXPECT_DOUBLE_EQ(rasif(), c.rasifAfter);
        // Cash with the switch on: the typed amount, once, in the box.
        EXPECT_DOUBLE_EQ(support::cashBalance(), 100 + c.amount);
        EXPECT_EQ(support::journalRows(),
                  QStringList{QStringLiteral("%1|2024-06-03|10:05:09|1|تسديد|sandam|1").arg(money::decimalText(c.amount))});
        // The other client's invoice is untouched.
        EXPECT_EQ(support::rowLines(QStringLiteral("SELECT rest, paye FROM fact WHERE fact_id = 1")),
                  QStringList{"40.0|0.0"});
    }
}

TEST_F(SettlementTest, PayOneTakesPartOrAllOfOneInvoiceAndNothingElse)
{
    struct Case {
        const char* what;
        double amount;
        const char* invoicesAfter;
        const char* paid; // invoice|amount
    };
    const Case cases[] = {
        {"all of its rest", 40, "0.0/40.0 50.0/0.0", "2|40.0"},
        {"part of it", 25.5, "14.5/25.5 50.0/0.0", "2|25.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second invoice and the balance of -5 are there to stay unchanged: a payment on one
        // invoice must spill into neither.
        fresh({{40, 0, 4, 0}, credit50}, -5);
        const auto posted = clients::payOne(m_db, payOne(2, c.amount));
        ASSERT_TRUE(posted.ok()) << posted.failure().detail.toStdString();
        EXPECT_EQ(invoices(), QString::fromUtf8(c.invoicesAfter));
        EXPECT_EQ(payments(), QStringList{QString::fromUtf8(c.paid) + QStringLiteral("|1|2024-06-03|10:05:09|دفعة")});
        EXPECT_EQ(vouchers(), QStringList{QStringLiteral("1|1|1|%1|1|2024-06-03|10:05:09|دفعة|1")
                                              .arg(money::decimalText(c.amount))});
        // The balance is never changed by a payment on one invoice.
        EXPECT_DOUBLE_EQ(rasif(), -5);
        EXPECT_DOUBLE_EQ(support::cashBalance(), 100 + c.amount);
        EXPECT_EQ(support::journalRows().size(), 1);
    }

    // Partial payments close the invoice: 33.30 twice, then 33.40 leaves a
    // rest of exactly 0 and the invoice is no longer open.
    fresh({credit100});
    // Each part is its own posting, so the rest is stored and read again between them. That is
    // where binary noise can build up: 100 less 33.3 twice need not be exactly 33.4.
    for (double part : {33.3, 33.3})
        ASSERT_TRUE(clients::payOne(m_db, payOne(2, part)).ok());
    const auto last = clients::payOne(m_db, payOne(2, 33.4));
    ASSERT_TRUE(last.ok()) << last.failure().detail.toStdString();
    EXPECT_TRUE(last.value().payments.value(0).settled);
    // Compared exactly, as a crumb left in the column would keep a paid invoice among the open
    // ones.
    EXPECT_EQ(support::scalarReal(QStringLiteral("SELECT rest FROM fact WHERE fact_id = 2")), 0.0);
    EXPECT_DOUBLE_EQ(clients::openCreditRest(m_db, m_client).value(), 0);
    // The refusal names the invoice and not the amount, although 0.01 is also above a rest of 0:
    // whether the invoice is open is decided before the amount is held against its rest.
    const auto again = clients::payOne(m_db, payOne(2, 0.01));
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.failure().key, "invoiceNotOpen");
}

TEST_F(SettlementTest, OnlyCashWithTheSwitchOnMovesTheBoxAndEachMethodKeepsItsCode)
{
    struct Case {
        SettlementMethod method;
        bool boxSwitch;
        int code;
        bool moves;
    };
    // The code goes on the voucher whatever the switch says, so cash keeps code 1 even when the
    // box is not moved.
    const Case cases[] = {
        {SettlementMethod::Cash, true, 1, true},    {SettlementMethod::Cash, false, 1, false},
        // Card 2 and cheque 3, as the counter's debt settlement stores them.
        {SettlementMethod::Card, true, 2, false}, {SettlementMethod::Cheque, true, 3, false},
    };
    for (const Case& c : cases) {
        for (bool all : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.code << " switch " << c.boxSwitch << (all ? " pay-all" : " pay-one"));
            fresh({credit100});
            const auto posted = all ? clients::payAll(m_db, payAll(30, false, c.method, c.boxSwitch))
                                    : clients::payOne(m_db, payOne(2, 30, c.method, c.boxSwitch));
            ASSERT_TRUE(posted.ok()) << posted.failure().detail.toStdString();
            EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT type_daf FROM sandam")), c.code);
            EXPECT_DOUBLE_EQ(support::cashBalance(), c.moves ? 130 : 100);
            EXPECT_EQ(support::journalRows().size(), c.moves ? 1 : 0);
            // The rule is also asked directly, so that movesCashBox() and what the postings really
            // do to the box cannot drift apart.
            EXPECT_EQ(clients::movesCashBox(c.boxSwitch, c.method), c.moves);
        }
    }
}

TEST_F(SettlementTest, RefusalsWriteNothing)
{
    // What is owed is 150, the two credit rests. The cash invoice's 30 must not count: if it did,
    // 180 would be owed and the pay-all of 150.01 would go through.
    fresh({credit100, credit50, {30, 0, 5, 0}}, 0);
    const qint64 cashInvoice = 4;
    struct Case {
        const char* what;
        bool all;
        qint64 invoice;
        double amount;
        bool excessToBalance;
        const char* key;
    };
    // The 1e15 case has the tick on, so that being above the debt cannot be the reason for its
    // refusal. Both limits are tried one cent over: 150.01 against 150 owed and 50.01 against
    // invoice 3's rest of 50.
    const Case cases[] = {
        {"pay-all of 0", true, 0, 0, false, "InvalidAmountEntered"},
        {"pay-all below 0", true, 0, -5, false, "InvalidAmountEntered"},
        {"pay-all of no number", true, 0, qQNaN(), false, "InvalidAmountEntered"},
        {"pay-all too large to keep its decimals", true, 0, 1e15, true, "amountTooLarge"},
        {"pay-all above what is owed without the tick", true, 0, 150.01, false, "clientPaymentAboveDebt"},
        {"pay-one of 0", false, 2, 0, false, "InvalidAmountEntered"},
        {"pay-one above the rest", false, 3, 50.01, false, "InvalidAmountEntered"},
        {"pay-one of another client's invoice", false, 1, 10, false, "invoiceNotOpen"},
        {"pay-one of a cash invoice", false, cashInvoice, 10, false, "invoiceNotOpen"},
        {"pay-one of an invoice that does not exist", false, 99, 10, false, "invoiceNotOpen"},
    };
    const QString before = support::clientAccountTables();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto refused = c.all ? clients::payAll(m_db, payAll(c.amount, c.excessToBalance))
                                   : clients::payOne(m_db, payOne(c.invoice, c.amount));
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.failure().key, QString::fromLatin1(c.key));
        // Checked after each case and not once at the end, so the trace names the refusal that
        // wrote something.
        EXPECT_EQ(support::clientAccountTables(), before);
    }

    // A client gone since the screen opened.
    support::query(QStringLiteral("DELETE FROM amil WHERE amil_num = ?"), {m_client});
    // Taken again because deleting the client has changed the data; from here on this is the state
    // to keep.
    const QString gone = support::clientAccountTables();
    // Invoice 2 still stands with its rest of 100, so 20 would be a valid amount in both postings
    // and only the absent client can stop them. Pay-one has to notice this too, although it never
    // changes the balance.
    for (bool all : {true, false}) {
        const auto refused = all ? clients::payAll(m_db, payAll(20)) : clients::payOne(m_db, payOne(2, 20));
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.failure().key, "clientNotFound");
        EXPECT_EQ(support::clientAccountTables(), gone);
    }
}

TEST_F(SettlementTest, AFailureHalfwayLeavesEveryTableAsItWas)
{
    fresh({credit100, credit50}, -10);
    struct Case {
        const char* what;
        bool all;
        const char* trigger; // the statement the data file refuses
    };
    // The triggers stop the posting at different depths. Those limited to invoice 3 let invoice 2
    // be paid first, so a half-finished spread has to be undone. The ones on amil and money strike
    // a pay-all that has an excess to credit and cash to book.
    const Case cases[] = {
        {"pay-all whose voucher cannot be written", true, "BEFORE INSERT ON sandam"},
        {"pay-all whose second invoice cannot be paid", true, "BEFORE UPDATE ON fact WHEN OLD.fact_id = 3"},
        {"pay-all whose payment row cannot be written", true, "BEFORE INSERT ON tasdidfact WHEN NEW.fact_id = 3"},
        {"pay-all whose excess cannot reach the balance", true, "BEFORE UPDATE ON amil"},
        {"pay-all whose cash cannot enter the box", true, "BEFORE UPDATE ON money"},
        {"pay-one whose invoice cannot be paid", false, "BEFORE UPDATE ON fact"},
        {"pay-one whose journal row cannot be written", false, "BEFORE INSERT ON editboxmoney"},
    };
    // The file is not rebuilt between cases: each one must hand the next the same tables, so a
    // single snapshot is enough.
    const QString before = support::clientAccountTables();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // ABORT cancels only the refused statement and keeps the transaction open; undoing the
        // earlier steps is up to the posting.
        support::query(QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'disk trouble'); END")
                           .arg(QString::fromLatin1(c.trigger)));
        // 200 against 150 owed, with the tick, makes pay-all go through all its steps: two
        // invoices, 50 to the balance, and the box.
        const auto failed = c.all ? clients::payAll(m_db, payAll(200, true)) : clients::payOne(m_db, payOne(2, 60));
        EXPECT_FALSE(failed.ok());
        // The trigger has to go before the next case, which creates another under the same name.
        support::query(QStringLiteral("DROP TRIGGER refuse"));
        EXPECT_EQ(support::clientAccountTables(), before);
    }
}

TEST_F(SettlementTest, WhatIsOwedIsReadInsideThePosting)
{
    // The screen showed a rest of 40 and a total of 90; another workstation
    // took 30 on the first invoice before the save.
    fresh({{40, 0, 4, 0}, credit50});
    // Rest and paid move together, as a real payment of 30 would leave them: invoice 2 now owes
    // 10, and the client 60 in all.
    support::query(QStringLiteral("UPDATE fact SET rest = rest - 30, paye = paye + 30 WHERE fact_id = 2"));

    // 40 matched the old rest but is above the 10 that remain; likewise 90 is above the 60 now
    // owed in all.
    const auto one = clients::payOne(m_db, payOne(2, 40));
    ASSERT_FALSE(one.ok());
    EXPECT_EQ(one.failure().key, "InvalidAmountEntered");
    const auto all = clients::payAll(m_db, payAll(90));
    ASSERT_FALSE(all.ok());
    EXPECT_EQ(all.failure().key, "clientPaymentAboveDebt");
    EXPECT_EQ(invoices(), "10.0/30.0 50.0/0.0");
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM sandam")), 0);

    // With the tick the spread takes what is owed now, and the rest goes to
    // the balance: nothing is paid twice.
    ASSERT_TRUE(clients::payAll(m_db, payAll(90, true)).ok());
    EXPECT_EQ(invoices(), "0.0/40.0 0.0/50.0");
    // 90 less the 60 still owed.
    EXPECT_DOUBLE_EQ(rasif(), 30);
}

TEST_F(SettlementTest, StoredDatesAndTimesHaveWesternDigits)
{
    // A single invoice of 100 has room for both payments, 30 and then 20, so each posting writes
    // its own rows.
    fresh({credit100});
    clients::PayAll all = payAll(30);
    all.date = QStringLiteral("٢٠٢٤-٠٦-٠٣");
    clients::PayOne one = payOne(2, 20);
    one.date = all.date;
    ASSERT_TRUE(clients::payAll(m_db, all).ok());
    ASSERT_TRUE(clients::payOne(m_db, one).ok());
    for (const char* table : {"sandam", "tasdidfact", "editboxmoney"}) {
        SCOPED_TRACE(table);
        // DISTINCT folds the rows of both postings into one line only if their dates and times are
        // identical, so one row with unconverted digits would add a second line.
        EXPECT_EQ(support::rowLines(QStringLiteral("SELECT DISTINCT date, time FROM %1").arg(QString::fromLatin1(table))),
                  QStringList{"2024-06-03|10:05:09"});
    }
}

// Payments of 2.5 from one workstation on client 1: pay-all, or pay-one on
// invoice 3; as many as the third argument says.
int postPayments(const QStringList& args)
{
    // The arguments are the data file, "all" or the single-invoice mode, and the number of
    // payments. A child process has no fixture, so it binds the file itself and uses fixed client
    // and invoice numbers.
    SqlDb::bindPath(args.value(0));
    SqlDb db;
    const int count = args.value(2).toInt();
    for (int i = 0; i < count; ++i) {
        // A placeholder that both branches replace; the failure key is never meant to be seen.
        Result<clients::PaymentPosted> posted = Failure::ofKey(QStringLiteral("none"));
        if (args.value(1) == QLatin1String("all")) {
            clients::PayAll p;
            p.clientId = 1;
            p.amount = 2.5;
            p.statement = args.value(1);
            // With the tick a pay-all is not refused for being above the debt at that moment.
            // Money that missed the invoices would show up in the balance, which the test expects
            // to stay 0.
            p.excessToBalance = true;
            posted = clients::payAll(db, p);
        } else {
            clients::PayOne p;
            p.clientId = 1;
            p.invoiceId = 3;
            p.amount = 2.5;
            p.statement = args.value(1);
            posted = clients::payOne(db, p);
        }
        // Stops at the first failed payment. The non-zero exit code fails the parent's wait()
        // check, and the text on stderr says why.
        if (!posted) {
            std::fprintf(stderr, "%s\n", qPrintable(posted.failure().detail));
            return 1;
        }
    }
    return 0;
}

// Runs while the program starts, before the tests do, and ties the function to the name that the
// test below gives to ChildProcess.
const bool paymentsRegistered = support::registerChild(QStringLiteral("client-settlements"), &postPayments);

TEST_F(SettlementTest, TwoWorkstationsPayingOneClientBothCount)
{
    ASSERT_TRUE(paymentsRegistered);
    // 150 owed on two invoices: one workstation pays 100 in all, which the
    // oldest invoice takes, while the other pays 50 on the second.
    fresh({credit100, credit50});
    // The path is read before the connections are closed and bound again once both children have
    // ended, so the parent holds no connection of its own while they write.
    const QString file = SqlDb::boundPath();
    SqlDb::closeAll();
    // 40 payments of 2.5 make the 100 of invoice 2, and 20 make the 50 of invoice 3. Both children
    // are started before either is waited for, so their postings can overlap.
    support::ChildProcess one(QStringLiteral("client-settlements"), {file, QStringLiteral("all"), QStringLiteral("40")});
    support::ChildProcess two(QStringLiteral("client-settlements"), {file, QStringLiteral("one"), QStringLiteral("20")});
    EXPECT_EQ(one.wait(), 0) << one.output().toStdString();
    EXPECT_EQ(two.wait(), 0) << two.output().toStdString();
    SqlDb::bindPath(file);

    // A lost update would leave a rest above 0 even though both children reported success. 2.5 is
    // exact in binary, so the sums carry no rounding error.
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT sum(rest) FROM fact WHERE amil_id = 1")), 0.0);
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT sum(amount) FROM tasdidfact")), 150.0);
    EXPECT_DOUBLE_EQ(rasif(), 0.0);
    // 40 and 20 payments, one voucher for each.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM sandam")), 60);
    // The children do not set the box switch, so the box keeps its opening 100.
    EXPECT_DOUBLE_EQ(support::cashBalance(), 100.0);
}

TEST_F(SettlementTest, TheDialogsRefuseTheAmountFirstThenTheStatement)
{
    struct Case {
        const char* amount;
        const char* statement;
        // Left empty for pay-all, where the form sets no upper limit on the amount.
        std::optional<double> rest; // pay-one: the invoice's rest
        OperationFormError error;
    };
    // "41" with no statement reports the amount, so the limit is checked before the statement;
    // "40" is within the rest and gets as far as the missing statement. A statement of spaces
    // counts as empty, and "12." is accepted as a number.
    const Case cases[] = {
        {"", "", {}, OperationFormError::Amount}, // the statement is not looked at
        {".", "cash", {}, OperationFormError::Amount},
        {"0.0", "", {}, OperationFormError::Amount},
        {"abc", "cash", {}, OperationFormError::Amount},
        {"12.5", "", {}, OperationFormError::Statement},
        {"12.5", "   ", {}, OperationFormError::Statement},
        {"12.", "cash", {}, OperationFormError::None},
        {"40", "", 40.0, OperationFormError::Statement},
        {"41", "", 40.0, OperationFormError::Amount},
        {"40.01", "cash", 40.0, OperationFormError::Amount},
        {"33.4", "cash", 100 - 33.3 - 33.3, OperationFormError::None}, // at the shop's decimals
        {"0", "cash", 40.0, OperationFormError::Amount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " / " + c.statement);
        // The 2 is the shop's number of decimals. Amount and rest are compared at that precision,
        // so 33.4 fits a rest that differs from it only by binary noise.
        EXPECT_EQ(clients::checkPaymentForm(QString::fromUtf8(c.amount), QString::fromUtf8(c.statement), c.rest, 2),
                  c.error);
    }
}

} // namespace
