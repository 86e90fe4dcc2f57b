// The return of a whole sales invoice on a real data file: every row of every
// table it touches, for each way the money goes back, and the returns it
// refuses.
#include "returnfixture.h"

#include "domain/returns/invoicereturn.h"
#include "domain/returns/returnrecords.h"
#include "support/child.h"

#include <functional>

namespace {

using namespace returnstest;
using returns::RefundMode;

// Adds the input of a whole-invoice return to the shared return fixture.
class InvoiceReturnTest : public ReturnFileTest {
public:
    // Static and public because the workstation function near the end calls it without a fixture.
    // The values follow the field order of InvoiceReturnInput, ending with the date and the note
    // that show in the expected rows.
    static returns::InvoiceReturnInput input(qint64 factId, bool deduct, bool cashBoxOn)
    {
        return {factId, deduct, cashBoxOn, returnDate, QStringLiteral("back")};
    }
};

// One sale and one way of giving the money back, with the whole content of the tables expected
// afterwards.
struct ReturnCase {
    const char* name;
    std::function<qint64(InvoiceReturnTest&)> sale; // the invoice to return
    // True asks for the money out of the cash box, false for it to go to the client's account; a
    // sale without a client never goes to an account.
    bool deduct;
    bool cashBoxOn;
    // The money given back, which is what the shop kept of the invoice and not its total: 40 for a
    // sale of 100 with 40 paid.
    double amount;
    RefundMode mode;
    const char* rows; // returnTables() afterwards
};

// The return marks the invoice as state 1 and keeps its paid and owed amounts. Selling 40 breads
// takes the stock from 50 to 10 and the return brings it back to 50. In the overpaid case the box
// sees 150 in, 50 change out and 100 refunded, which ends at 0.
TEST_F(InvoiceReturnTest, EveryTableHoldsExactlyWhatTheReturnWrote)
{
    const QList<ReturnCase> cases{
        {"walk-in cash sale, box on: the paid amount leaves the box with a refact row of the return's date",
         [](InvoiceReturnTest& t) { return t.sell(cashSale({line(Bread, 40)}, 100)); }, true, true, 100,
         RefundMode::CashBox,
         "fact: 1|1|100.0|0.0\n"
         "stock: 1|10.0\nstock: 2|50.0\nstock: 3|0.0\n"
         "freturn: 1|1|0|100.0|null|0|0||2024-06-03|16:40:00|1\n"
         "retprod2: 1|0|2|Bread|2.5|100.0|40.0\n"
         "amil: 1|Amina|0.0|0.0\n"
         "money: 0.0\n"
         "editboxmoney: 100.0|2024-05-01|10:15:00|1|n|fact|1\n"
         "editboxmoney: 100.0|2024-06-03|16:40:00|0|back|refact|1"},
        {"walk-in sale returned with the box off: records and stock, no money row; a walk-in always deducts",
         [](InvoiceReturnTest& t) { return t.sell(cashSale({line(Bread, 40)}, 100)); }, false, false, 100,
         RefundMode::None,
         "fact: 1|1|100.0|0.0\n"
         "stock: 1|10.0\nstock: 2|50.0\nstock: 3|0.0\n"
         "freturn: 1|1|0|100.0|null|0|0||2024-06-03|16:40:00|0\n"
         "retprod2: 1|0|2|Bread|2.5|100.0|40.0\n"
         "amil: 1|Amina|0.0|0.0\n"
         "money: 100.0\n"
         "editboxmoney: 100.0|2024-05-01|10:15:00|1|n|fact|1"},
        {"credit 100 with 40 paid, refunded to the client: 40 onto the balance with an rf voucher of no client",
         [](InvoiceReturnTest& t) { return t.sellOnCredit(100, 40); }, false, true, 40, RefundMode::ClientAccount,
         "fact: 1|1|40.0|60.0\n"
         "stock: 1|10.0\nstock: 2|50.0\nstock: 3|0.0\n"
         "freturn: 1|1|0|40.0|null|0|1|Amina|2024-06-03|16:40:00|2\n"
         "retprod2: 1|0|2|Bread|2.5|100.0|40.0\n"
         "amil: 1|Amina|40.0|0.0\n"
         "sandam: 2|3|40.0|0|2024-06-03|16:40:00|rf|1\n"
         "tasdidfact: 1|40.0|ss\n"
         "money: 40.0\n"
         "editboxmoney: 40.0|2024-05-01|10:15:00|1|n|fact|1"},
        {"client invoice refunded in cash: the box pays, the balance stays, the return keeps the client",
         [](InvoiceReturnTest& t) { return t.sellOnCredit(100, 40); }, true, true, 40, RefundMode::CashBox,
         "fact: 1|1|40.0|60.0\n"
         "stock: 1|10.0\nstock: 2|50.0\nstock: 3|0.0\n"
         "freturn: 1|1|0|40.0|null|0|1|Amina|2024-06-03|16:40:00|1\n"
         "retprod2: 1|0|2|Bread|2.5|100.0|40.0\n"
         "amil: 1|Amina|0.0|0.0\n"
         "tasdidfact: 1|40.0|ss\n"
         "money: 0.0\n"
         "editboxmoney: 40.0|2024-05-01|10:15:00|1|n|fact|1\n"
         "editboxmoney: 40.0|2024-06-03|16:40:00|0|back|refact|1"},
        {"credit with nothing paid: a return of 0 and a voucher of 0, the debt goes with the invoice",
         [](InvoiceReturnTest& t) { return t.sellOnCredit(100, 0); }, false, true, 0, RefundMode::ClientAccount,
         "fact: 1|1|0.0|100.0\n"
         "stock: 1|10.0\nstock: 2|50.0\nstock: 3|0.0\n"
         "freturn: 1|1|0|0.0|null|0|1|Amina|2024-06-03|16:40:00|2\n"
         "retprod2: 1|0|2|Bread|2.5|100.0|40.0\n"
         "amil: 1|Amina|0.0|0.0\n"
         "sandam: 2|3|0.0|0|2024-06-03|16:40:00|rf|1\n"
         "money: 0.0"},
        {"overpaid walk-in sale (150 for 100, 50 change): only the 100 kept goes back",
         [](InvoiceReturnTest& t) { return t.sell(cashSale({line(Bread, 40)}, 150)); }, true, true, 100,
         RefundMode::CashBox,
         "fact: 1|1|150.0|-50.0\n"
         "stock: 1|10.0\nstock: 2|50.0\nstock: 3|0.0\n"
         "freturn: 1|1|0|100.0|null|0|0||2024-06-03|16:40:00|1\n"
         "retprod2: 1|0|2|Bread|2.5|100.0|40.0\n"
         "amil: 1|Amina|0.0|0.0\n"
         "money: 0.0\n"
         "editboxmoney: 150.0|2024-05-01|10:15:00|1|n|fact|1\n"
         "editboxmoney: 50.0|2024-05-01|10:15:00|2|return fo amil|fact|1\n"
         "editboxmoney: 100.0|2024-06-03|16:40:00|0|back|refact|1"},
        {"a service line is recorded and keeps no stock; a long quantity goes back cut to 3 decimals",
         [](InvoiceReturnTest& t) {
             // Written straight into the tables to get a quantity with five decimals. No stock was
             // taken and no money booked for it, so the return lifts the bread from 50 to 51.234
             // and the box stays at 0.
             t.exec("INSERT INTO fact (fact_id, fact_type, total, paye, rest, amil_id, date, time, state) "
                    "VALUES (7, 5, 33.09, 33.09, 0, 0, '2024-05-01', '10:15:00', 0)");
             // The line total of 3.09 goes to the return line as stored, although its quantity is
             // cut to 1.234; it is not worked out again from price and quantity.
             t.exec("INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, product_price, price_total, "
                    "product_quantity, product_tax, rimis) VALUES "
                    "(7, 7, 3, 'Repair', 30, 30, 1, 0, 0), (7, 7, 2, 'Bread', 2.5, 3.09, 1.23456, 0, 0)");
             return qint64(7);
         },
         true, false, 33.09, RefundMode::None,
         "fact: 7|1|33.09|0.0\n"
         "stock: 1|10.0\nstock: 2|51.234\nstock: 3|0.0\n"
         "freturn: 1|7|0|33.09|null|0|0||2024-06-03|16:40:00|0\n"
         "retprod2: 1|0|3|Repair|30.0|30.0|1.0\n"
         "retprod2: 1|0|2|Bread|2.5|3.09|1.234\n"
         "amil: 1|Amina|0.0|0.0\n"
         "money: 0.0"},
    };
    for (const ReturnCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case expects return number 1, and most of them invoice number 1, so each starts on
        // a new file and makes its sale there.
        freshFile();
        const qint64 factId = c.sale(*this);
        const auto done = returns::returnInvoice(m_db, input(factId, c.deduct, c.cashBoxOn));
        ASSERT_TRUE(done.ok()) << done.failure().detail.toStdString();
        EXPECT_EQ(done.value().frId, 1);
        EXPECT_DOUBLE_EQ(done.value().amount, c.amount);
        EXPECT_EQ(done.value().mode, c.mode);
        // Compares all tables as one text, so a row too many in any of them fails the case as well
        // as a wrong value.
        EXPECT_EQ(returnTables().toStdString(), std::string(c.rows));
    }
}

// Covers the three ways an invoice can fail to be live: already returned, cancelled (state 2) and
// not in the file at all. All three give the same key.
TEST_F(InvoiceReturnTest, AnInvoiceThatIsNotLiveIsRefusedAndNothingChanges)
{
    const qint64 sold = sell(cashSale({line(Bread, 4)}, 10));
    const qint64 cancelled = addInvoice(5, 20, 20, 0, 0, 2);
    // The first return must succeed, because it is what makes this invoice a returned one for the
    // loop.
    ASSERT_TRUE(returns::returnInvoice(m_db, input(sold, true, true)).ok());
    // Read after that first return, so a second refund, stock movement or return row would show as
    // a difference.
    const QString before = returnTables();
    for (const qint64 id : {sold, cancelled, qint64(99)}) {
        SCOPED_TRACE(id);
        const auto again = returns::returnInvoice(m_db, input(id, true, true));
        ASSERT_FALSE(again.ok());
        EXPECT_EQ(again.failure().key.toStdString(), "Returnedfact");
        EXPECT_EQ(returnTables().toStdString(), before.toStdString());
    }
}

TEST_F(InvoiceReturnTest, AFailureAtAnyStepLeavesEveryTableAsItWas)
{
    // The table whose insert fails, the trigger's condition, and the way of refund that makes the
    // return write to that table.
    struct Step {
        const char* table;
        const char* when;
        bool deduct;
    };
    // The cash box row is reached only when deducting, the voucher in sandam only when the client
    // is credited. The condition on typename aims the failure at the return's own money row.
    for (const Step& s : {Step{"retprod2", "1", true}, Step{"editboxmoney", "new.typename = 'refact'", true},
                          Step{"sandam", "1", false}}) {
        SCOPED_TRACE(s.table);
        freshFile();
        const qint64 id = sellOnCredit(100, 40);
        // Set after the sale, so that only the return can run into it. No DROP is needed here, as
        // the next round starts on a new file.
        failNextInsertInto(s.table, s.when);
        const QString before = returnTables();
        const auto done = returns::returnInvoice(m_db, input(id, s.deduct, true));
        EXPECT_FALSE(done.ok());
        EXPECT_EQ(returnTables().toStdString(), before.toStdString());
    }
}

// A walk-in starts with the switch on whatever the box says, since there is no account to credit.
// A client's invoice starts with it on only if the sale put money into the box and the box is on
// now.
TEST_F(InvoiceReturnTest, TheDeductSwitchStartsByTheClientTheSaleJournalAndTheBoxSwitch)
{
    const qint64 walkIn = sell(cashSale({line(Bread, 4)}, 10));
    const qint64 clientCash = sellOnCredit(100, 40);
    // With nothing paid the sale leaves no cash box row, which is what sets this invoice apart
    // from the one above.
    const qint64 clientNothingPaid = sellOnCredit(50, 0);
    struct Case {
        qint64 factId;
        qint64 clientId;
        bool cashBoxOn;
        bool deduct;
    };
    for (const Case& c : {Case{walkIn, 0, true, true}, Case{walkIn, 0, false, true},
                          Case{clientCash, Amina, true, true}, Case{clientCash, Amina, false, false},
                          Case{clientNothingPaid, Amina, true, false}}) {
        SCOPED_TRACE(QStringLiteral("invoice %1, box %2").arg(c.factId).arg(c.cashBoxOn).toStdString());
        // A failed read falls back to the opposite of the expected value, so it fails the check
        // instead of passing by chance.
        EXPECT_EQ(returns::deductByDefault(m_db, c.factId, c.clientId, c.cashBoxOn).valueOr(!c.deduct), c.deduct);
    }
}

TEST_F(InvoiceReturnTest, TheSummaryFindsOnlyLiveInvoices)
{
    const qint64 live = sellOnCredit(100, 40);
    // The last argument is the state, 1 for returned and 2 for cancelled; the call for client 42
    // leaves it out and gets a live invoice.
    const qint64 returned = addInvoice(5, 20, 20, 0, 0, 1);
    const qint64 cancelled = addInvoice(5, 20, 20, 0, 0, 2);
    const qint64 clientGone = addInvoice(5, 30, 30, 0, 42);

    // Two layers: the outer value() is the read itself, the optional inside tells if a live
    // invoice was found. Not finding one is therefore no failure.
    const auto summary = returns::fahss(m_db, live).value();
    ASSERT_TRUE(summary.has_value());
    EXPECT_EQ(summary->amilid, Amina);
    EXPECT_EQ(summary->amilname.toStdString(), "Amina");
    EXPECT_DOUBLE_EQ(summary->paye, 40);
    EXPECT_DOUBLE_EQ(summary->rest, 60);
    EXPECT_DOUBLE_EQ(summary->total, 100);
    EXPECT_EQ(summary->type, int(sales::PayType::Credit));
    // 0 and 77 are numbers that no invoice in the file has.
    for (const qint64 id : {returned, cancelled, qint64(0), qint64(77)}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(returns::fahss(m_db, id).value().has_value());
    }
    // The invoice of a client whose row is gone shows without a name.
    const auto orphan = returns::fahss(m_db, clientGone).value();
    // A missing client must not hide the invoice, or it could no longer be found for a return.
    ASSERT_TRUE(orphan.has_value());
    EXPECT_TRUE(orphan->amilname.isEmpty());
}

// The paid amounts 10, 20, 40 and 80 add up to a different sum for every choice of returns, so the
// total of 120 can only be the 40 and the 80.
TEST_F(InvoiceReturnTest, AStatementCreditsOnlyTheReturnsThatWentOntoTheAccount)
{
    // One return of each way, and one written before the way was stored.
    for (const qint64 id : {sellOnCredit(100, 10), sellOnCredit(100, 20), sellOnCredit(100, 40), sellOnCredit(100, 80)})
        ASSERT_TRUE(returns::returnInvoice(m_db, input(id, id != 3, id != 2)).ok());
    // Empties the stored way of invoice 4, which makes it the older kind of row; such a return
    // counts as credited to the client.
    exec("UPDATE freturn SET refundmode = NULL WHERE f_id = 4");
    // The condition is built for the table alias it is given, here r. TOTAL gives 0 and not null
    // when no row matches, so a condition that finds nothing fails as a plain wrong number.
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT TOTAL(r.total) FROM freturn r WHERE r.momid = 1 AND ")
                                         + returns::creditedToClientSql(QStringLiteral("r"))),
                     40 + 80);
}

// An amount still owed does not change the refund, so 40 paid with 60 owed gives 40. A negative
// rest is change already handed out and comes off: 150 - 50 = 100. The result stops at 0, as the
// pair 0 and -5 shows.
TEST(RefundOfTest, WhatTheShopKeptOfAnInvoice)
{
    struct Case {
        double paye;
        double rest;
        double refund;
    };
    for (const Case& c : {Case{180, 0, 180}, Case{40, 60, 40}, Case{0, 100, 0}, Case{150, -50, 100},
                          Case{0, -5, 0}}) {
        SCOPED_TRACE(QStringLiteral("%1 paid, %2 owed").arg(c.paye).arg(c.rest).toStdString());
        EXPECT_DOUBLE_EQ(returns::refundOf(c.paye, c.rest), c.refund);
    }
}

// One workstation returning invoice 1 in cash: 0 when it did, 3 when it was
// refused as already returned.
int returnFromWorkstation(const QStringList& args)
{
    // The path must be set before the SqlDb is made, so that this process works on the test's
    // file.
    SqlDb::bindPath(args.value(0));
    SqlDb db;
    // Fixes the time at 16:40:00 in this process too; otherwise the return row checked by the
    // parent would carry the real time. It has to stay alive until the return is done.
    const moment::ClockOverride clock(&atReturn);
    // The id is fixed at 1, which the test makes sure of when it sells.
    const auto done = returns::returnInvoice(db, InvoiceReturnTest::input(1, true, true));
    return support::postingExitCode(done.ok() ? nullptr : &done.failure(), QStringLiteral("Returnedfact"));
}

// Runs while the program's globals are set up, so a process started as a workstation knows the
// name before any test code runs. The variable is there to make the call happen and to let the
// test check it.
const bool workstationRegistered = support::registerChild(QStringLiteral("return-invoice"), &returnFromWorkstation);

// Two processes try the same return on one file. Checking that the invoice is live and marking it
// returned must act as one step, or both would find it live.
TEST_F(InvoiceReturnTest, TwoWorkstationsReturningOneInvoiceMakeOneReturn)
{
    ASSERT_TRUE(workstationRegistered);
    ASSERT_EQ(sell(cashSale({line(Bread, 40)}, 100)), 1);
    const support::TwoRuns runs = support::runOnTwoWorkstations(QStringLiteral("return-invoice"));
    // One takes it back, the other finds it no longer live.
    EXPECT_EQ(std::min(runs.first, runs.second), 0) << runs.output.toStdString();
    // Which of the two comes first is open, so the smaller and the larger exit code are checked
    // instead of each run's own.
    EXPECT_EQ(std::max(runs.first, runs.second), 3) << runs.output.toStdString();
    // A second return would show in each of these tables: another row here, the box at -100
    // instead of 0, and 90 breads in stock instead of 50.
    EXPECT_EQ(tableRows("freturn").toStdString(), "1|1|0|100.0|null|0|0||2024-06-03|16:40:00|1");
    EXPECT_EQ(tableRows("money").toStdString(), "0.0");
    EXPECT_EQ(tableRows("stock").toStdString(), "1|10.0\n2|50.0\n3|0.0");
}

} // namespace
