// The client balance operations on a real data file: receipts spread over
// the open credit invoices and payments against the balance, each checked in
// the voucher, the invoices, their payment rows, the client, the cash box and
// its journal; the method and the dialog's box switch; a failure halfway
// that leaves every table as it was; two workstations posting for one
// client; the dialog's refusals, the list, and a saved voucher found again.
#include "base/moment.h"
#include "base/money.h"
#include "data/sqldb.h"
#include "domain/clients/balanceoperation.h"
#include "domain/parties/voucherreprint.h"
#include "support/cashboxfile.h"
#include "support/child.h"
#include "support/clientfile.h"
#include "support/datafile.h"
#include "support/qtprinters.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using clients::BalanceMethod;
using clients::MenuAction;
using clients::OperationFormError;
using clients::VoucherType;

// Posts receipts and payments through clients::saveOperation and reads the tables back to see what
// was written. A test fills a request with operation(), posts it through m_db, then compares the
// rows with literal strings, so client, invoice and voucher values must come out the same on each
// run. That rests on fresh(), which gives a new data file with known numbering, and on the fixed
// clock, whose date and time must agree with these two constants. Tests that loop over cases with
// changing data call fresh() again for each one, while the failure test keeps one file on purpose.
const QString day = QStringLiteral("2024-06-03");
const QString hour = QStringLiteral("10:05:09");

class BalanceOperationTest : public ::testing::Test {
protected:
    // Every voucher is stamped `day` at `hour`.
    moment::ClockOverride m_clock{[] { return QDateTime(QDate(2024, 6, 3), QTime(10, 5, 9)); }};

    void SetUp() override { fresh(); }
    // Runs before the members are destroyed, so the connections are closed by the time
    // QTemporaryDir deletes the directory with the file in it.
    void TearDown() override { SqlDb::closeAll(); }

    // A new data file with a cash box of 100 and client 1; the second client
    // has an open credit invoice that no posting here may touch.
    void fresh()
    {
        // The assignment also deletes the previous directory. m_db is not rebuilt along with it,
        // so the tests rely on it working on the file set up last.
        m_dir = std::make_unique<QTemporaryDir>();
        support::freshDataFile(*m_dir);
        support::setCashBalance(100.0);
        // The order of these calls fixes the numbers that the expected strings spell out. The
        // client added first is 1 and the other one is 2; postReceipts even has client number 1
        // written in.
        m_client = support::addClient(QStringLiteral("أحمد"), 0);
        m_other = support::addClient(QStringLiteral("سعيد"), 0);
        // Takes invoice number 1, so the invoices that a test adds for client 1 are numbered from
        // 2. An expected payment row "2|30.0" therefore means the first invoice of client 1.
        m_otherInvoice = support::addInvoice(m_other, 40.0);
    }

    // The defaults describe a cash operation with the box switch on. The statement text set here
    // appears again as a literal in the voucher, payment and journal checks, so it has to be
    // changed in all of them together. With places at 2, an amount of 12.3456 is posted as 12.34.
    clients::BalanceOperation operation(VoucherType op, double amount, BalanceMethod method = BalanceMethod::Cash,
                                        bool boxSwitch = true) const
    {
        clients::BalanceOperation o;
        o.clientId = m_client;
        o.operation = op;
        o.method = method;
        o.boxSwitch = boxSwitch;
        o.amount = amount;
        o.statement = QStringLiteral("رصيد افتتاحي");
        o.date = day;
        o.places = 2;
        return o;
    }

    // "rest/paye" of each invoice of client 1, oldest first.
    QString invoices() const
    {
        // rowLines separates columns with a bar. Two rows "30.0|0.0" and "50.0|0.0" become
        // "30.0/0.0 50.0/0.0", and a client without invoices gives an empty string.
        return support::rowLines(QStringLiteral("SELECT rest, paye FROM fact WHERE amil_id = ? ORDER BY fact_id"),
                                 {m_client})
            .join(QLatin1Char(' '))
            .replace(QLatin1Char('|'), QLatin1Char('/'));
    }
    double rasif() const
    {
        return support::scalarReal(QStringLiteral("SELECT rasif FROM amil WHERE amil_num = ?"), {m_client});
    }

    // A pointer, so that fresh() can change the directory in the middle of a test. It is declared
    // before m_db, which is therefore destroyed first.
    std::unique_ptr<QTemporaryDir> m_dir;
    SqlDb m_db;
    qint64 m_client = 0;
    qint64 m_other = 0;
    qint64 m_otherInvoice = 0;
};

// Runs one posting per case and checks each table it may write. The amount goes to open credit
// invoices by number, each taking at most its rest, and what is left over is added to the balance;
// a payment only lowers the balance.
TEST_F(BalanceOperationTest, ReceiptsSettleOpenCreditInvoicesOldestFirstAndPaymentsLowerTheBalance)
{
    // One row of fact before the posting. Type 4 is a credit invoice and state 0 a live one; state
    // 1 is returned and state 2 cancelled. An invoice is open for a receipt only with type 4,
    // state 0 and a rest above 0.
    struct Invoice {
        double rest;
        double paye;
        int type;
        int state;
    };
    const Invoice credit30{30, 0, 4, 0};
    const Invoice credit50{50, 0, 4, 0};
    struct Case {
        const char* what;
        double rasifBefore;
        QList<Invoice> open;
        VoucherType op;
        double amount;
        // In the format of invoices(), with an empty string for no invoices.
        const char* invoicesAfter;
        QStringList paid; // tasdidfact: invoice number|amount
        double rasifAfter;
    };
    // In the second case 100 pays 30 and 50, and the remaining 20 lifts the balance from -20 to 0.
    // In the case of skipped invoices only the eighth one, number 9, is open: it takes 25 of the
    // 60 and 35 goes to the balance. In the noise case the subtraction does not give exactly 33.4
    // in binary, yet the rest must be stored as 0.0 and nothing may reach the balance.
    const Case cases[] = {
        {"a payment touches no invoice and may take the balance below 0", 20, {credit30, credit50},
         VoucherType::Payment, 50, "30.0/0.0 50.0/0.0", {}, -30},
        {"a receipt past every rest pays them all, the rest goes to the balance", -20, {credit30, credit50},
         VoucherType::Receipt, 100, "0.0/30.0 0.0/50.0", {"2|30.0", "3|50.0"}, 0},
        {"a receipt of exactly the first rest stops there", -20, {credit30, credit50}, VoucherType::Receipt, 30,
         "0.0/30.0 50.0/0.0", {"2|30.0"}, -20},
        {"a receipt short of the first rest pays it in part", -20, {credit30, credit50}, VoucherType::Receipt, 20,
         "10.0/20.0 50.0/0.0", {"2|20.0"}, -20},
        {"a receipt for a client without open invoices goes to the balance", 5, {}, VoucherType::Receipt, 40, "",
         {}, 45},
        {"cash, card, cheque, returned, cancelled, paid and overpaid invoices are skipped",
         0,
         {{10, 0, 5, 0}, {10, 0, 3, 0}, {10, 0, 2, 0}, {10, 0, 4, 1}, {10, 0, 4, 2}, {0, 30, 4, 0},
          {-5, 35, 4, 0}, {25, 5, 4, 0}},
         VoucherType::Receipt,
         60,
         "10.0/0.0 10.0/0.0 10.0/0.0 10.0/0.0 10.0/0.0 0.0/30.0 -5.0/35.0 0.0/30.0",
         {"9|25.0"},
         35},
        {"a rest worn by binary noise is paid off whole: no crumb stays owed", 0, {{100 - 33.3 - 33.3, 66.6, 4, 0}},
         VoucherType::Receipt, 33.4, "0.0/100.0", {"2|33.4"}, 0},
        {"the typed amount is cut to the shop's decimals: 12.34 of it, 2.34 on the balance", 0, {{10, 0, 4, 0}},
         VoucherType::Receipt, 12.3456, "0.0/10.0", {"2|10.0"}, 2.34},
        {"a typed amount with more decimals than the shop's pays in part at the shop's decimals", 0, {{20, 0, 4, 0}},
         VoucherType::Receipt, 12.3456, "7.66/12.34", {"2|12.34"}, 0},
        {"cut, never rounded up", 0, {{20, 0, 4, 0}}, VoucherType::Receipt, 10.995, "9.01/10.99", {"2|10.99"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed for each case: invoice numbers must start from 2 again, and the whole-table
        // checks below expect the rows of a single posting.
        fresh();
        support::query(QStringLiteral("UPDATE amil SET rasif = ? WHERE amil_num = ?"), {c.rasifBefore, m_client});
        for (const Invoice& i : c.open)
            support::addInvoice(m_client, i.rest, i.paye, i.type, i.state);

        const Result<clients::OperationPosted> voucher = clients::saveOperation(m_db, operation(c.op, c.amount));
        // Stops the test on a failure, because value() is read from here on.
        ASSERT_TRUE(voucher.ok()) << voucher.failure().detail.toStdString();
        // Everything is written with the amount at the shop's decimals.
        const double posted = money::cutTowardZero(2, c.amount);
        EXPECT_DOUBLE_EQ(voucher.value().amount, posted);

        EXPECT_EQ(invoices(), QString::fromUtf8(c.invoicesAfter));
        // Sorted by the row's own id, so the list also shows the order in which the invoices were
        // paid. An invoice that receives nothing has no row, which is why a payment expects an
        // empty list.
        EXPECT_EQ(support::rowLines(QStringLiteral("SELECT fact_id, amount FROM tasdidfact ORDER BY id")), c.paid);
        // Every payment row is the voucher's, with its texts.
        EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM tasdidfact WHERE sandid = ? AND "
                                                    "byn = 'رصيد افتتاحي' AND date = ? AND time = ?"),
                                     {voucher.value().voucher, day, hour}),
                  c.paid.size());
        EXPECT_DOUBLE_EQ(rasif(), c.rasifAfter);
        // There is no WHERE, so a second voucher would fail the check. The literal 3 is the
        // type_daf that BalanceMethod::Cash is stored as, and fid 0 marks a balance operation.
        // Other writers store cash as 1, so type_daf can only be read together with fid.
        EXPECT_EQ(support::rowLines(QStringLiteral("SELECT sand_id, sand_type, type_daf, mlgh, date, fid, byn, time, "
                                                   "amil_id FROM sandam")),
                  QStringList{QStringLiteral("%1|%2|3|%3|2024-06-03|0|رصيد افتتاحي|10:05:09|%4")
                                  .arg(voucher.value().voucher)
                                  .arg(int(c.op))
                                  .arg(money::decimalText(posted))
                                  .arg(m_client)});
        // Cash with the box switch on: the box moves by the whole amount.
        const bool in = c.op == VoucherType::Receipt;
        // The box takes the full posted amount, not just the part that reached the balance: the
        // receipt of 100 that pays 80 of invoices still brings the box from 100 to 200.
        EXPECT_DOUBLE_EQ(support::cashBalance(), in ? 100 + posted : 100 - posted);
        // The journal stores the amount without a sign and tells the direction by a code, 1 for
        // money in and 2 for money out. The table name and voucher number tie the row to its
        // voucher.
        EXPECT_EQ(support::journalRows(), QStringList{QStringLiteral("%1|2024-06-03|10:05:09|%2|رصيد افتتاحي|sandam|%3")
                                                          .arg(money::decimalText(posted))
                                                          .arg(in ? 1 : 2)
                                                          .arg(voucher.value().voucher)});
        // Another client's open invoice and balance are never reached.
        EXPECT_EQ(support::rowLines(QStringLiteral("SELECT rest, paye FROM fact WHERE fact_id = ?"), {m_otherInvoice}),
                  QStringList{"40.0|0.0"});
        EXPECT_EQ(support::scalarReal(QStringLiteral("SELECT rasif FROM amil WHERE amil_num = ?"), {m_other}), 0);
    }
}

// Goes through the twelve combinations of operation, method and switch. A cash receipt of 25 with
// the switch on gives a box of 125 and one journal row; a payment by cheque leaves the box at 100
// without a row, while the balance still falls to -25.
TEST_F(BalanceOperationTest, OnlyCashWithTheBoxSwitchOnMovesTheCashBox)
{
    const BalanceMethod methods[] = {BalanceMethod::Cash, BalanceMethod::Card, BalanceMethod::Cheque};
    for (VoucherType op : {VoucherType::Receipt, VoucherType::Payment}) {
        for (BalanceMethod method : methods) {
            for (bool boxSwitch : {true, false}) {
                SCOPED_TRACE(QStringLiteral("operation %1, method %2, switch %3")
                                 .arg(int(op))
                                 .arg(int(method))
                                 .arg(boxSwitch)
                                 .toStdString());
                // The box and the journal are compared with fixed values, so they must not carry
                // over from the previous combination.
                fresh();
                const Result<clients::OperationPosted> voucher = clients::saveOperation(m_db, operation(op, 25, method, boxSwitch));
                ASSERT_TRUE(voucher.ok());
                const bool moves = method == BalanceMethod::Cash && boxSwitch;
                const int sign = op == VoucherType::Receipt ? 1 : -1;
                EXPECT_DOUBLE_EQ(support::cashBalance(), moves ? 100 + sign * 25 : 100);
                EXPECT_EQ(support::journalRows().size(), moves ? 1 : 0);
                EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT type_daf FROM sandam WHERE sand_id = ?"),
                                             {voucher.value().voucher}),
                          int(method));
                // The balance moves whatever the method.
                EXPECT_DOUBLE_EQ(rasif(), sign * 25.0);
            }
        }
    }
}

// Makes one statement of the posting fail at a time and compares a snapshot of the tables, then
// does the same for requests refused up front.
TEST_F(BalanceOperationTest, AFailureAnywhereLeavesEveryTableAsItWas)
{
    support::query(QStringLiteral("UPDATE amil SET rasif = -10 WHERE amil_num = ?"), {m_client});
    // The open invoice of 30 makes a receipt of 50 write both kinds of row: 30 goes to tasdidfact
    // and 20 to the balance. Without it the trigger on tasdidfact would never fire and that case
    // would prove nothing.
    support::addInvoice(m_client, 30.0);
    struct Case {
        const char* what;
        VoucherType op;
        double amount;
        // The timing, event and table of a CREATE TRIGGER statement; the test adds the body.
        const char* trigger; // the statement the data file refuses
    };
    const Case cases[] = {
        {"a receipt whose invoice payment cannot be written", VoucherType::Receipt, 50,
         "BEFORE INSERT ON tasdidfact"},
        {"a receipt whose remainder cannot reach the balance", VoucherType::Receipt, 50, "BEFORE UPDATE ON amil"},
        {"a receipt whose journal row cannot be written", VoucherType::Receipt, 50, "BEFORE INSERT ON editboxmoney"},
        {"a payment whose voucher cannot be written", VoucherType::Payment, 50, "BEFORE INSERT ON sandam"},
        {"a payment whose cash cannot leave the box", VoucherType::Payment, 50, "BEFORE UPDATE ON money"},
    };
    // Taken once, after the setup. Each case is compared with this same snapshot, so a trace left
    // by an earlier case would also show up.
    const QString before = support::clientAccountTables();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In SQLite, RAISE(ABORT) undoes only the statement that fired the trigger and leaves the
        // transaction open. The rows written before it disappear only if saveOperation rolls back,
        // and that is what the comparison checks.
        support::query(QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'disk trouble'); END")
                           .arg(QString::fromLatin1(c.trigger)));
        EXPECT_FALSE(clients::saveOperation(m_db, operation(c.op, c.amount)).ok());
        // Dropped before the next case, which creates a trigger of the same name.
        support::query(QStringLiteral("DROP TRIGGER refuse"));
        EXPECT_EQ(support::clientAccountTables(), before);
    }

    // Refused before anything is written: amounts not above 0, a client gone.
    for (double amount : {0.0, -5.0, qQNaN()}) {
        SCOPED_TRACE(amount);
        const auto refused = clients::saveOperation(m_db, operation(VoucherType::Receipt, amount));
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.failure().key, "InvalidAmountEntered");
    }
    const auto huge = clients::saveOperation(m_db, operation(VoucherType::Receipt, 1e15));
    ASSERT_FALSE(huge.ok());
    EXPECT_EQ(huge.failure().key, "amountTooLarge");
    clients::BalanceOperation gone = operation(VoucherType::Receipt, 20);
    // fresh() creates only clients 1 and 2, so 99 has no row.
    gone.clientId = 99;
    const auto refused = clients::saveOperation(m_db, gone);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.failure().key, "clientNotFound");
    EXPECT_EQ(support::clientAccountTables(), before);
}

TEST_F(BalanceOperationTest, StoredDatesAndTimesHaveWesternDigits)
{
    // 45 against a rest of 30 writes exactly one row in each of the three tables read below: a
    // voucher, an invoice payment and a journal entry.
    clients::BalanceOperation o = operation(VoucherType::Receipt, 45);
    // The same day as the constant, in Arabic-Indic digits. Only the date comes from the request;
    // the time is stamped from the clock.
    o.date = QStringLiteral("٢٠٢٤-٠٦-٠٣");
    support::addInvoice(m_client, 30.0);
    ASSERT_TRUE(clients::saveOperation(m_db, o).ok());
    for (const char* table : {"sandam", "tasdidfact", "editboxmoney"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(support::rowLines(QStringLiteral("SELECT date, time FROM %1").arg(QString::fromLatin1(table))),
                  QStringList{"2024-06-03|10:05:09"});
    }
}

// Receipts of 2.5 from one workstation, for client 1.
constexpr int receiptsPerWorkstation = 40;

// The body of the child process: args are the data file and the statement, and the result becomes
// the exit code. The fixture does not exist here, so the clock is not overridden and the client
// number is written out. The first posting that fails ends the loop, and its detail goes to stderr
// for the parent to show.
int postReceipts(const QStringList& args)
{
    // The path must be bound before the database object is used, since this process starts without
    // the parent's binding.
    SqlDb::bindPath(args.value(0));
    SqlDb db;
    clients::BalanceOperation o;
    o.clientId = 1;
    o.operation = VoucherType::Receipt;
    o.amount = 2.5;
    o.statement = args.value(1);
    o.date = day;
    for (int i = 0; i < receiptsPerWorkstation; ++i) {
        const auto saved = clients::saveOperation(db, o);
        if (!saved) {
            std::fprintf(stderr, "%s\n", qPrintable(saved.failure().detail));
            return 1;
        }
    }
    return 0;
}

// Registered during static initialisation, so the name is known before main runs.
const bool receiptsRegistered = support::registerChild(QStringLiteral("client-receipts"), &postReceipts);

// Two processes post 40 receipts of 2.5 each, 200 in all. The first 48 to be posted cover the
// invoices (12 for the 30 and 18 for each 45), and the other 32 bring the balance to 80. The
// totals do not depend on how the two interleave, so a lost update would show as a smaller sum.
// 2.5 is exact in binary, so no rounding blurs them.
TEST_F(BalanceOperationTest, TwoWorkstationsPostingForOneClientBothCount)
{
    ASSERT_TRUE(receiptsRegistered);
    // Open invoices of 120 in all: the 200 received pays them and leaves 80.
    for (double rest : {30.0, 45.0, 45.0})
        support::addInvoice(m_client, rest);
    const QString file = SqlDb::boundPath();
    // The parent lets go of the file before the children open it. The path is read first and bound
    // again once both have ended.
    SqlDb::closeAll();
    support::ChildProcess one(QStringLiteral("client-receipts"), {file, QStringLiteral("one")});
    // Started before the first wait, so that the two run at the same time.
    support::ChildProcess two(QStringLiteral("client-receipts"), {file, QStringLiteral("two")});
    EXPECT_EQ(one.wait(), 0) << one.output().toStdString();
    EXPECT_EQ(two.wait(), 0) << two.output().toStdString();
    SqlDb::bindPath(file);

    EXPECT_EQ(invoices(), "0.0/30.0 0.0/45.0 0.0/45.0");
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT sum(amount) FROM tasdidfact")), 120.0);
    EXPECT_DOUBLE_EQ(rasif(), 80.0);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM sandam")), 2 * receiptsPerWorkstation);
    EXPECT_DOUBLE_EQ(support::cashBalance(), 100.0 + 200.0);
}

TEST_F(BalanceOperationTest, TheDialogRefusesTheAmountFirstThenTheStatement)
{
    struct Case {
        const char* amount;
        const char* statement;
        int places;
        OperationFormError error;
    };
    // The order of the checks shows in the cases where two things are wrong. A typed zero or an
    // unreadable amount gives Amount, a value that is cut to 0 gives AmountBelowPlaces, and only
    // then does an empty or blank statement count. So "0.00" is Amount, "0.004" at 2 places is
    // AmountBelowPlaces even without a statement, and "0.001" passes at 3 places.
    const Case cases[] = {
        {"", "", 2, OperationFormError::Amount}, // the statement is not looked at
        {".", "opening", 2, OperationFormError::Amount},
        {"0", "opening", 2, OperationFormError::Amount},
        {"0.00", "opening", 2, OperationFormError::Amount},
        {"0.0", "", 2, OperationFormError::Amount},
        {"12.5", "", 2, OperationFormError::Statement},
        {"12.5", "  ", 2, OperationFormError::Statement},
        {"12.", "opening", 2, OperationFormError::None},
        // Taken at the shop's decimals before anything else is looked at.
        {"0.004", "", 2, OperationFormError::AmountBelowPlaces},
        {"0.001", "opening", 2, OperationFormError::AmountBelowPlaces},
        {"0.001", "opening", 3, OperationFormError::None},
        {"0.4", "opening", 0, OperationFormError::AmountBelowPlaces},
        {"0.01", "opening", 2, OperationFormError::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " / " + c.statement + " / " + std::to_string(c.places));
        EXPECT_EQ(clients::checkOperationForm(QString::fromUtf8(c.amount), QString::fromUtf8(c.statement), c.places),
                  c.error);
    }
}

// The filter values carry menu names, but here they choose by the sign of the balance: logout
// lists clients whatever their balance, settings those above 0 and about those below 0.
TEST_F(BalanceOperationTest, TheListFollowsTheSearchAndTheSignOfTheBalance)
{
    support::query(QStringLiteral("UPDATE amil SET rasif = -75 WHERE amil_num = ?"), {m_client});
    support::addClient(QStringLiteral("Ali"), 20);
    // Would show as 0.00 at two decimals, yet it must be listed as positive: the sign is taken
    // from the stored value.
    support::addClient(QStringLiteral("Alia"), 0.004);
    struct Case {
        const char* search;
        MenuAction filter;
        QStringList listed;
    };
    // The search and the filter must both hold: "أح" matches client 1, but the balance of -75
    // keeps it out of settings. "%" and "_" are ordinary characters, not wildcards, and no name
    // contains them, so the list is empty.
    const Case cases[] = {
        {"", MenuAction::logout, {"1|أحمد|-75.0", "2|سعيد|0.0", "3|Ali|20.0", "4|Alia|0.004"}},
        {"", MenuAction::settings, {"3|Ali|20.0", "4|Alia|0.004"}},
        {"", MenuAction::about, {"1|أحمد|-75.0"}},
        {"li", MenuAction::logout, {"3|Ali|20.0", "4|Alia|0.004"}},
        {"أح", MenuAction::settings, {}},
        {"%", MenuAction::about, {}},
        {"_", MenuAction::logout, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        const auto rows = clients::balanceRows(m_db, QString::fromUtf8(c.search), c.filter);
        ASSERT_TRUE(rows.ok());
        QStringList listed;
        for (const Row& r : rows.value())
            listed << QStringLiteral("%1|%2|%3")
                          .arg(r.integer("amil_num"))
                          .arg(r.text("amil_name"), money::decimalText(r.real("rasif")));
        EXPECT_EQ(listed, c.listed);
    }
}

TEST_F(BalanceOperationTest, ASavedVoucherIsFoundAgainWithTheDebtOfTheFileNow)
{
    using voucherreprint::Kind;
    using voucherreprint::Party;
    support::addInvoice(m_client, 100.0);
    // Leaves the balance at -30 and the invoice of 100 untouched, the two figures behind the debt
    // expected below.
    const auto payment = clients::saveOperation(m_db, operation(VoucherType::Payment, 30));
    ASSERT_TRUE(payment.ok());
    // Another path's voucher, with a time written without its leading zeros.
    support::query(QStringLiteral("INSERT INTO sandam (sand_type, type_daf, mlgh, date, fid, byn, time, amil_id) "
                                  "VALUES (1, 1, 12.5, '2024-01-05', 1, 'تسديد', '9:5:7', ?)"),
                   {m_client});
    // The row just inserted has the highest number.
    const qint64 receipt = support::scalarInt(QStringLiteral("SELECT max(sand_id) FROM sandam"));

    auto found = voucherreprint::find(m_db, Party::Client, Kind::Payment, payment.value().voucher);
    ASSERT_TRUE(found.ok());
    // Two levels: the Result tells whether the lookup worked, the optional inside it whether such
    // a voucher exists.
    ASSERT_TRUE(found.value().has_value());
    // Refers into found, which is assigned again for the receipt below, so v must not be read
    // after that.
    const voucherreprint::StoredVoucher& v = *found.value();
    EXPECT_EQ(v.number, payment.value().voucher);
    EXPECT_EQ(v.date, day);
    EXPECT_EQ(v.time, hour);
    EXPECT_EQ(v.name, "أحمد");
    EXPECT_DOUBLE_EQ(v.amount, 30);
    EXPECT_EQ(v.statement, "رصيد افتتاحي");
    // Open credit invoices of 100 less a balance of -30.
    EXPECT_DOUBLE_EQ(v.balance, 130);

    found = voucherreprint::find(m_db, Party::Client, Kind::Receipt, receipt);
    ASSERT_TRUE(found.ok() && found.value());
    // The stored "9:5:7" is padded to two digits a part when it is read.
    EXPECT_EQ(found.value()->time, "09:05:07");
}

} // namespace
