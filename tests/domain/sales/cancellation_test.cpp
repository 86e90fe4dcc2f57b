// The cancellation of a sales invoice on a real data file: the class of each
// kind of invoice, every row a reversal changes for each kind of sale, the
// invoices it refuses, a failure at any step, and two workstations
// cancelling one invoice.
#include "domain/returns/returnfixture.h"

#include "domain/clients/clientbalance.h"
#include "domain/sales/cancellation.h"
#include "support/child.h"

#include <functional>

namespace {

using namespace returnstest;
using sales::CancelClass;

// One day after returnDate (2024-06-03) and well after the 2024-05-01 the sales carry in the
// journal, so a row stamped from the wrong clock shows up in the expected text.
const QString cancelDate = QStringLiteral("2024-06-04");
const QString cancelTime = QStringLiteral("11:20:00");

// Adds cancelling to the return fixture: a sale to Amina paid in cash, and a dump of the tables a
// cancellation touches. The base is constructed first, so m_cancelClock is set after m_clock and
// replaces the return's time for the whole case.
class SaleCancellationTest : public ReturnFileTest {
public:
    // The cancellations are posted on the day after the returns.
    moment::ClockOverride m_cancelClock{[] {
        return QDateTime(QDate::fromString(cancelDate, Qt::ISODate), QTime::fromString(cancelTime, QStringLiteral("HH:mm:ss")));
    }};

    // Static so that cancelFromWorkstation() can build the same input without a fixture object.
    static sales::Cancellation input(qint64 factId, bool cashBoxOn)
    {
        return {factId, cashBoxOn, 2};
    }

    // Bread worth `total` sold to Amina in cash, `paid` handed over.
    qint64 sellToAmina(double total, double paid)
    {
        // The quantity is worked out from the price of 2.5: a total of 100 gives 40 loaves, 14.25
        // gives 5.7. A total that 2.5 does not divide into a short decimal may post slightly off.
        sales::SaleInput in = cashSale({line(Bread, total / 2.5)}, paid);
        // The picked client decides where a surplus goes. With Amina picked, 130 paid for 100
        // leaves 30 on her side, for older invoices or her balance; the same sale without a client
        // hands the 30 back out of the box.
        in.pickedClientId = Amina;
        in.clientName = QStringLiteral("Amina");
        return sell(in);
    }

    // Runs one query per table, in list order, and puts the table's name before each row. An empty
    // table gives no line at all, so an expected text without "saledprod:" or
    // "tasdidfactfromfact:" requires those rows to be gone. Unlike returnTables(), it shows the
    // invoice's total, the cancelled lines and the links between invoices, and leaves out the
    // return tables.
    static QString cancelTables()
    {
        // Each query has a fixed order, because the results are compared as whole texts. Changing
        // a column or the order of the tables here means changing every expected text in the
        // reversal cases.
        static const QList<std::pair<const char*, const char*>> tables{
            {"fact", "SELECT fact_id, fact_type, state, total, paye, rest FROM fact ORDER BY fact_id"},
            {"saledprod", "SELECT fact_id, product_id FROM saledprod ORDER BY rowid"},
            {"stock", "SELECT product_id, product_quantity FROM products2 ORDER BY product_id"},
            {"canceldsla", "SELECT fact_id, product_id, product_name, product_price, product_tax, price_total, "
                           "product_quantity FROM canceldsla ORDER BY rowid"},
            {"amil", "SELECT amil_num, rasif FROM amil ORDER BY amil_num"},
            {"tasdidfact", "SELECT fact_id, amount, sandid FROM tasdidfact ORDER BY id"},
            {"tasdidfactfromfact", "SELECT fact_id, fromfact_id, amount FROM tasdidfactfromfact ORDER BY id"},
            {"money", "SELECT total FROM money ORDER BY total_id"},
            {"editboxmoney", "SELECT amount, date, time, type, couse, typename, tablee_id FROM editboxmoney "
                             "ORDER BY rapp_id"},
        };
        QStringList lines;
        for (const auto& [name, sql] : tables)
            for (const QString& row : rowsOf(QString::fromLatin1(sql)))
                lines << QString::fromLatin1(name) + QStringLiteral(": ") + row;
        return lines.join(QLatin1Char('\n'));
    }
};

TEST_F(SaleCancellationTest, EachKindOfInvoiceHasItsClass)
{
    // What addInvoice() stores, and the class fahsshop() must read from it. Type, paid amount and
    // state all count: type 4 is Credit at 0 paid and PaidCredit from 0.01 on, while a state of 1
    // or 2 gives None whatever the type.
    struct Case {
        int type;
        double paye;
        int state;
        CancelClass expected;
    };
    const Case cases[] = {
        {5, 100, 0, CancelClass::Paid},       {2, 100, 0, CancelClass::Paid},  {3, 100, 0, CancelClass::Paid},
        {4, 0, 0, CancelClass::Credit},       {4, 0.01, 0, CancelClass::PaidCredit},
        {4, -5, 0, CancelClass::None},        // a credit invoice paid below 0
        {1, 100, 0, CancelClass::None},       // no cancellable kind
        {5, 100, 1, CancelClass::None},       // returned as a whole
        {5, 100, 2, CancelClass::None},       // already cancelled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1 paid %2 state %3").arg(c.type).arg(c.paye).arg(c.state).toStdString());
        // The rest follows from the paid amount, so the row with -5 paid owes 105. The invoices
        // pile up in one file, and each is looked up by its own number.
        const qint64 id = addInvoice(c.type, 100, c.paye, 100 - c.paye, Amina, c.state);
        const auto found = sales::fahsshop(m_db, id);
        ASSERT_TRUE(found.ok());
        EXPECT_EQ(found.value().cancelClass, c.expected);
        // For None only the class is checked; the other fields are not relied on.
        if (c.expected != CancelClass::None) {
            EXPECT_EQ(found.value().factId, id);
            EXPECT_DOUBLE_EQ(found.value().paye, c.paye);
            EXPECT_DOUBLE_EQ(found.value().total, 100);
        }
    }
    // A number with no invoice is a successful lookup with class None, not a failure.
    EXPECT_EQ(sales::fahsshop(m_db, 999).value().cancelClass, CancelClass::None);
}

// One kind of sale, how it is cancelled, and the complete state expected afterwards.
struct ReversalCase {
    const char* name;
    // A function, because the sale must be posted after freshFile() has run for its case. It
    // receives the fixture so that it can add older invoices first.
    std::function<qint64(SaleCancellationTest&)> sale; // gives the invoice to cancel
    bool cashBoxOn;
    CancelClass cancelClass;
    // What leaves the box, which can differ from the invoice's paid amount: 130 handed over with
    // 30 given back refunds 100, and a sale that never reached the box refunds 0.
    double refunded;
    const char* rows; // cancelTables() afterwards
};

TEST_F(SaleCancellationTest, EveryTableHoldsExactlyWhatTheReversalChanged)
{
    // Most sales are 40 loaves at 2.5, which take bread from 50 to 10, so a correct reversal shows
    // 50.0 again. The cancelled invoice keeps its paid and rest and only its state becomes 2. The
    // taxed case adds up as 30 for the repair, 50 for half a milk and 9.5 for 19% tax on it, 89.5
    // in all.
    const QList<ReversalCase> cases{
        {"cash sale of 100 with its journal row, switch on: the box pays it back with a cancelfact row",
         [](SaleCancellationTest& t) { return t.sell(cashSale({line(Bread, 40)}, 100)); }, true, CancelClass::Paid, 100,
         "fact: 1|5|2|100.0|100.0|0.0\n"
         "stock: 1|10.0\nstock: 2|50.0\nstock: 3|0.0\n"
         "canceldsla: 1|2|Bread|2.5|0.0|100.0|40.0\n"
         "amil: 1|0.0\n"
         "money: 0.0\n"
         "editboxmoney: 100.0|2024-05-01|10:15:00|1|n|fact|1\n"
         "editboxmoney: 100.0|2024-06-04|11:20:00|2|الغاء الفاتورة رقم 1|cancelfact|1"},
        {"the same sale cancelled with the switch off: no money moves",
         [](SaleCancellationTest& t) { return t.sell(cashSale({line(Bread, 40)}, 100)); }, false, CancelClass::Paid, 0,
         "fact: 1|5|2|100.0|100.0|0.0\n"
         "stock: 1|10.0\nstock: 2|50.0\nstock: 3|0.0\n"
         "canceldsla: 1|2|Bread|2.5|0.0|100.0|40.0\n"
         "amil: 1|0.0\n"
         "money: 100.0\n"
         "editboxmoney: 100.0|2024-05-01|10:15:00|1|n|fact|1"},
        {"a sale that put nothing in the box (no fact row): no money moves although the switch is on",
         [](SaleCancellationTest& t) {
             sales::SaleInput in = cashSale({line(Bread, 40)}, 100);
             // The sale leaves no journal row and the box at 0. Paying back 100 on the strength of
             // the switch alone would take out money that never went in.
             in.cashBoxOn = false;
             return t.sell(in);
         },
         true, CancelClass::Paid, 0,
         "fact: 1|5|2|100.0|100.0|0.0\n"
         "stock: 1|10.0\nstock: 2|50.0\nstock: 3|0.0\n"
         "canceldsla: 1|2|Bread|2.5|0.0|100.0|40.0\n"
         "amil: 1|0.0\n"
         "money: 0.0"},
        {"credit 100 with 40 paid: its payment rows go, the box pays back 40, the balance stays",
         [](SaleCancellationTest& t) { return t.sellOnCredit(100, 40); }, true, CancelClass::PaidCredit, 40,
         "fact: 1|4|2|100.0|40.0|60.0\n"
         "stock: 1|10.0\nstock: 2|50.0\nstock: 3|0.0\n"
         "canceldsla: 1|2|Bread|2.5|0.0|100.0|40.0\n"
         "amil: 1|0.0\n"
         "money: 0.0\n"
         "editboxmoney: 40.0|2024-05-01|10:15:00|1|n|fact|1\n"
         "editboxmoney: 40.0|2024-06-04|11:20:00|2|الغاء الفاتورة رقم 1|cancelfact|1"},
        {"credit 100 with nothing paid: the goods come back, no money moves",
         [](SaleCancellationTest& t) { return t.sellOnCredit(100, 0); }, true, CancelClass::Credit, 0,
         "fact: 1|4|2|100.0|0.0|100.0\n"
         "stock: 1|10.0\nstock: 2|50.0\nstock: 3|0.0\n"
         "canceldsla: 1|2|Bread|2.5|0.0|100.0|40.0\n"
         "amil: 1|0.0\n"
         "money: 0.0"},
        {"overpaid by 30, 20 of it paying an older invoice: that invoice owes 20 again, the link goes, 10 leaves "
         "the balance, the box pays back 130",
         [](SaleCancellationTest& t) {
             // This older invoice takes number 1, so the sale becomes number 2. Of the surplus of
             // 30, 20 settles this invoice through a link and 10 goes onto the balance; the
             // cancellation has to undo both parts.
             t.addInvoice(4, 20, 0, 20, Amina);
             return t.sellToAmina(100, 130);
         },
         true, CancelClass::Paid, 130,
         "fact: 1|4|0|20.0|0.0|20.0\n"
         "fact: 2|5|2|100.0|130.0|-30.0\n"
         "stock: 1|10.0\nstock: 2|50.0\nstock: 3|0.0\n"
         "canceldsla: 2|2|Bread|2.5|0.0|100.0|40.0\n"
         "amil: 1|0.0\n"
         "money: 0.0\n"
         "editboxmoney: 130.0|2024-05-01|10:15:00|1|n|fact|2\n"
         "editboxmoney: 130.0|2024-06-04|11:20:00|2|الغاء الفاتورة رقم 2|cancelfact|2"},
        {"overpaid by 30 with the whole surplus on the balance (no links): the 30 leaves the balance as well",
         [](SaleCancellationTest& t) { return t.sellToAmina(100, 130); }, true, CancelClass::Paid, 130,
         "fact: 1|5|2|100.0|130.0|-30.0\n"
         "stock: 1|10.0\nstock: 2|50.0\nstock: 3|0.0\n"
         "canceldsla: 1|2|Bread|2.5|0.0|100.0|40.0\n"
         "amil: 1|0.0\n"
         "money: 0.0\n"
         "editboxmoney: 130.0|2024-05-01|10:15:00|1|n|fact|1\n"
         "editboxmoney: 130.0|2024-06-04|11:20:00|2|الغاء الفاتورة رقم 1|cancelfact|1"},
        {"130 handed over for 100 and 30 handed back: what stayed in the box goes back, the balance stays",
         [](SaleCancellationTest& t) { return t.sell(cashSale({line(Bread, 40)}, 130)); }, true, CancelClass::Paid, 100,
         "fact: 1|5|2|100.0|130.0|-30.0\n"
         "stock: 1|10.0\nstock: 2|50.0\nstock: 3|0.0\n"
         "canceldsla: 1|2|Bread|2.5|0.0|100.0|40.0\n"
         "amil: 1|0.0\n"
         "money: 0.0\n"
         "editboxmoney: 130.0|2024-05-01|10:15:00|1|n|fact|1\n"
         "editboxmoney: 30.0|2024-05-01|10:15:00|2|return fo amil|fact|1\n"
         "editboxmoney: 100.0|2024-06-04|11:20:00|2|الغاء الفاتورة رقم 1|cancelfact|1"},
        {"a service line keeps no stock but is kept among the cancelled lines; a taxed line keeps its tax",
         [](SaleCancellationTest& t) { return t.sell(cashSale({line(Repair, 1), line(Milk, 0.5)}, 89.5)); }, true,
         CancelClass::Paid, 89.5,
         "fact: 1|5|2|89.5|89.5|0.0\n"
         "stock: 1|10.0\nstock: 2|50.0\nstock: 3|0.0\n"
         "canceldsla: 1|3|Repair|30.0|0.0|30.0|1.0\n"
         "canceldsla: 1|1|Milk|100.0|19.0|50.0|0.5\n"
         "amil: 1|0.0\n"
         "money: 0.0\n"
         "editboxmoney: 89.5|2024-05-01|10:15:00|1|n|fact|1\n"
         "editboxmoney: 89.5|2024-06-04|11:20:00|2|الغاء الفاتورة رقم 1|cancelfact|1"},
    };
    for (const ReversalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Numbering starts again with each file, which is why the expected rows can name invoice 1
        // or 2 outright.
        freshFile();
        const qint64 id = c.sale(*this);
        // sell() gives 0 when the posting failed, and cancelling invoice 0 would only hide that
        // cause.
        ASSERT_GT(id, 0);
        const auto done = sales::cancelInvoice(m_db, input(id, c.cashBoxOn));
        ASSERT_TRUE(done.ok()) << done.failure().detail.toStdString();
        EXPECT_EQ(done.value().cancelClass, c.cancelClass);
        EXPECT_DOUBLE_EQ(done.value().refunded, c.refunded);
        // The whole text is compared, so an extra row or a change in an unrelated table fails the
        // case too.
        EXPECT_EQ(cancelTables().toStdString(), std::string(c.rows));
    }
}

// A cash sale of 14.25 for which the client handed over 15.25 (1.00 over,
// onto the account), cancelled after a credit invoice of 52.92 with 49.69
// paid: the surplus comes back from where it went. Sold before the credit
// invoice, it went onto the balance, which then paid 1.00 of that invoice:
// it leaves the balance, and the invoice keeps what the balance paid. Sold
// after it, it paid 1.00 of that invoice through a link: the invoice owes
// it again, the link goes, and the balance stays. Either way the client
// owes 3.23, what the documents left say.
TEST_F(SaleCancellationTest, AnOverpaidSalesSurplusComesBackFromWhereItWent)
{
    // Both orders must end with the client owing 3.23, split differently. Sale first: balance
    // -1.00 and rest 2.23. Credit invoice first: balance 0 and rest 3.23, which is 52.92 less
    // 49.69.
    const struct {
        const char* name;
        bool saleFirst;
        double rasif;      // the client's stored balance after the cancellation
        double creditPaye; // the credit invoice's paid after it
        double creditRest;
    } cases[] = {
        // The balance's 1.00 on the credit invoice is its payment row, not
        // its paid.
        {"the sale before the credit invoice", true, -1.0, 49.69, 2.23},
        {"the sale after the credit invoice", false, 0.0, 49.69, 3.23},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshFile();
        qint64 sale = 0;
        qint64 credit = 0;
        if (c.saleFirst) {
            sale = sellToAmina(14.25, 15.25);
            credit = sellOnCredit(52.92, 49.69);
        } else {
            credit = sellOnCredit(52.92, 49.69);
            sale = sellToAmina(14.25, 15.25);
        }
        ASSERT_GT(sale, 0);
        ASSERT_GT(credit, 0);
        // Before the cancellation the surplus of 1.00 counts for her in either order: -3.23 + 1.00
        // = -2.23. A tolerance is used because these sums are not exact in binary.
        EXPECT_NEAR(clients::clientBalance(m_db, Amina).value().balance, -3.23 + 1.0, 1e-9);

        const auto done = sales::cancelInvoice(m_db, input(sale, true));
        ASSERT_TRUE(done.ok()) << done.failure().detail.toStdString();
        // Tells the two paths apart: 1.00 is taken off the balance only when the surplus went
        // there; in the other order the link gives it back.
        EXPECT_EQ(done.value().fromBalance, c.saleFirst ? 1.0 : 0.0);
        EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT rasif FROM amil WHERE amil_num = ?"), {Amina}),
                         c.rasif);
        EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT paye FROM fact WHERE fact_id = ?"), {credit}),
                         c.creditPaye);
        EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT rest FROM fact WHERE fact_id = ?"), {credit}),
                         c.creditRest);
        // Holds in both orders: the first never made a link, the second must have deleted the one
        // it made.
        EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM tasdidfactfromfact")), 0);
        EXPECT_NEAR(clients::clientBalance(m_db, Amina).value().balance, -3.23, 1e-9);
    }
}

TEST_F(SaleCancellationTest, StockComesBackCutToThreeDecimals)
{
    // 0.1 + 0.2 is 0.30000000000000004 in doubles, so without the cut to three decimals the stock
    // would keep that tail.
    exec("UPDATE products2 SET product_quantity = 0.1 WHERE product_id = 2");
    const qint64 id = addInvoice(5, 0.5, 0.5, 0, 0);
    // addInvoice() writes no lines, so the 0.2 of bread that should come back is inserted by hand.
    exec("INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, product_price, price_total, "
         "product_quantity) VALUES (1, ?, 2, 'Bread', 2.5, 0.5, 0.2)",
         {id});
    ASSERT_TRUE(sales::cancelInvoice(m_db, input(id, true)).ok());
    // Compared as text, because EXPECT_DOUBLE_EQ would also accept the uncut sum.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT product_quantity FROM products2 WHERE product_id = 2")).join(QString()),
              QStringLiteral("0.3"));
    // An invoice without lines is cancelled all the same.
    const qint64 empty = addInvoice(4, 10, 0, 10, Amina);
    const auto done = sales::cancelInvoice(m_db, input(empty, true));
    ASSERT_TRUE(done.ok());
    // No lines means none moved to canceldsla, yet the invoice still has to reach state 2.
    EXPECT_EQ(done.value().lines, 0);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT state FROM fact WHERE fact_id = ?"), {empty}), 2);
}

TEST_F(SaleCancellationTest, AnInvoiceNoLongerLiveIsRefusedAndNothingChanges)
{
    // An overpaid sale, so that a second reversal would show in several places: 40 more loaves in
    // stock, another 130 out of the box and another 30 off the balance.
    const qint64 id = sellToAmina(100, 130);
    ASSERT_TRUE(sales::cancelInvoice(m_db, input(id, true)).ok());
    const QString after = cancelTables();
    // The first number is already cancelled, the second never existed; both get the same refusal
    // key.
    for (qint64 again : {id, qint64(999)}) {
        const auto refused = sales::cancelInvoice(m_db, input(again, true));
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.failure().key, QStringLiteral("Returnedfact"));
    }
    const qint64 returned = addInvoice(5, 50, 50, 0, 0, 1);
    EXPECT_FALSE(sales::cancelInvoice(m_db, input(returned, true)).ok());
    // This invoice was added after the snapshot was taken, so it has to go before the tables can
    // be compared with it.
    exec("DELETE FROM fact WHERE fact_id = ?", {returned});
    EXPECT_EQ(cancelTables(), after);
}

TEST_F(SaleCancellationTest, AFailureAtAnyStepLeavesEveryTableAsItWas)
{
    struct Step {
        const char* table;
        const char* when;
    };
    // Two points of failure: while the lines are being kept, and at the journal row of the refund.
    // The condition on typename limits the second to the cancellation's own row.
    for (const Step& s : {Step{"canceldsla", "1"}, Step{"editboxmoney", "NEW.typename = 'cancelfact'"}}) {
        SCOPED_TRACE(s.table);
        // Also gets rid of the previous step's trigger; both are named "injected", and a second
        // CREATE TRIGGER in the same file would fail.
        freshFile();
        // Gives the cancellation a link and a balance to undo as well, so a partial rollback has
        // more places to show.
        addInvoice(4, 20, 0, 20, Amina);
        const qint64 id = sellToAmina(100, 130);
        const QString before = cancelTables();
        // Set after the sale, so that only the cancellation meets it. SQLite's RAISE(ABORT) undoes
        // just the failing statement; the earlier changes go back only if cancelInvoice() rolls
        // back its whole transaction.
        failNextInsertInto(s.table, s.when);
        const auto failed = sales::cancelInvoice(m_db, input(id, true));
        EXPECT_FALSE(failed.ok());
        EXPECT_EQ(cancelTables(), before);
    }
}

// One workstation cancelling invoice 1: 0 when it did, 3 when it was
// refused as no longer live.
int cancelFromWorkstation(const QStringList& args)
{
    // The data file's path comes as the first argument and is bound before the connection is made.
    SqlDb::bindPath(args.value(0));
    SqlDb db;
    // The number is fixed, so the parent must have sold invoice 1 first. No fixture exists here,
    // hence no clock override either: the journal row's time is not predictable, and the test
    // below does not compare it.
    const auto done = sales::cancelInvoice(db, SaleCancellationTest::input(1, true));
    return support::postingExitCode(done.ok() ? nullptr : &done.failure(), QStringLiteral("Returnedfact"));
}

// Initialised before main() runs, so the name is already known when the test program is started
// again as a child.
const bool workstationRegistered = support::registerChild(QStringLiteral("cancel-invoice"), &cancelFromWorkstation);

TEST_F(SaleCancellationTest, TwoWorkstationsCancellingOneInvoiceCancelItOnce)
{
    ASSERT_TRUE(workstationRegistered);
    // The child cancels number 1 without being told, so any other number here would make both runs
    // meaningless.
    ASSERT_EQ(sell(cashSale({line(Bread, 40)}, 100)), 1);
    // Which run wins is not fixed, so the codes are checked as a pair. Two successes would give a
    // maximum of 0, and an error other than the refusal would give something else than 3.
    const support::TwoRuns runs = support::runOnTwoWorkstations(QStringLiteral("cancel-invoice"));
    // One takes it back, the other finds it no longer live.
    EXPECT_EQ(std::min(runs.first, runs.second), 0) << runs.output.toStdString();
    EXPECT_EQ(std::max(runs.first, runs.second), 3) << runs.output.toStdString();
    // The sale has one line, so a second reversal would leave two rows here, the box at -100 and
    // the bread at 90.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM canceldsla")), 1);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT total FROM money")).join(QString()), QStringLiteral("0.0"));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT product_quantity FROM products2 WHERE product_id = 2")).join(QString()),
              QStringLiteral("50.0"));
}

} // namespace
