// The supplier balance operations on a real data file: "له" raising the
// balance, "عليه" paying the open credit invoices first, each checked in the
// voucher, the invoices, their payment rows, the balance, the cash box and
// its journal; a failure halfway that leaves every table as it was; two
// workstations posting for one supplier; the refusals and the list.
#include "base/money.h"
#include "data/sqldb.h"
#include "domain/suppliers/supplieroperation.h"
#include "support/cashboxfile.h"
#include "support/child.h"
#include "support/datafile.h"
#include "support/supplierrows.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using suppliers::OperationKind;
using suppliers::codes::Method;

// Fixed day and time, so that the expected rows of the tables can be spelled out in full.
const QString day = QStringLiteral("2024-06-03");
const QString hour = QStringLiteral("10:05:09");

// The directory is held by pointer because fresh() may run several times in one test, each time
// replacing the data file, while m_db stays the same object. The helpers read the tables directly,
// so a posting is checked against what was stored and not against what it returned.
class SupplierOperationTest : public ::testing::Test {
protected:
    void SetUp() override { fresh(0); }
    void TearDown() override { SqlDb::closeAll(); }

    // A new data file with a cash box of 100, supplier 1 with `rasrec`, and
    // supplier 2 with an open credit invoice no posting here may touch.
    void fresh(double rasrec)
    {
        // Assigning the new directory destroys the previous QTemporaryDir, which removes the files
        // of the case before.
        m_dir = std::make_unique<QTemporaryDir>();
        support::freshDataFile(*m_dir);
        support::setCashBalance(100.0);
        m_supplier = support::addSupplier(QStringLiteral("مؤسسة النور"), rasrec);
        const qint64 other = support::addSupplier(QStringLiteral("Other"), 7);
        // This invoice takes number 1, so the invoices a test adds for supplier 1 start at number
        // 2. The expected payment rows count on it.
        support::addPurchase(other, 40, 40);
    }

    // Fills in a posting for supplier 1. The statement is expected again in the voucher, in the
    // payment rows and in the journal; places = 2 is the number of decimals the amount is cut to.
    suppliers::SupplierOperation operation(OperationKind kind, double amount, Method method = Method::Cash,
                                           bool boxSwitch = true) const
    {
        suppliers::SupplierOperation o;
        o.supplierId = m_supplier;
        o.kind = kind;
        o.method = method;
        o.boxSwitch = boxSwitch;
        o.amount = amount;
        o.statement = QStringLiteral("رصيد افتتاحي");
        o.date = day;
        o.time = hour;
        o.places = 2;
        return o;
    }

    // "rest/paye" of supplier 1's invoices, oldest first.
    QString invoices() const
    {
        // Each row arrives as "60.0|40.0". Joining first and replacing the bar afterwards gives
        // "60.0/40.0 70.0/0.0", and a supplier without invoices gives an empty text.
        return support::rowLines(QStringLiteral("SELECT rest, paye FROM factb WHERE moard_id = ? ORDER BY factb_id"),
                                    {m_supplier})
            .join(QLatin1Char(' '))
            .replace(QLatin1Char('|'), QLatin1Char('/'));
    }
    double rasrec(qint64 supplier) const
    {
        return support::scalarReal(QStringLiteral("SELECT rasrec FROM resc WHERE resc_num = ?"), {supplier});
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    SqlDb m_db;
    qint64 m_supplier = 0;
};

TEST_F(SupplierOperationTest, EachKindMethodAndSwitchWritesItsVoucherInvoicesBalanceAndBox)
{
    // The defaults describe a live credit invoice: type 4 is credit and 5 is cash, state 1 is
    // returned and 2 is cancelled.
    struct Purchase {
        double total;
        double rest;
        int type = 4;
        int state = 0;
    };
    // Rests of 60 and 70, so 130 is owed in all. The first invoice already has 40 paid, which is
    // why its paid figure starts at 40 in the expected texts.
    const QList<Purchase> open{{100, 60}, {70, 70}};
    struct Case {
        const char* what;
        double rasrecBefore;
        QList<Purchase> purchases;
        OperationKind kind;
        Method method;
        bool boxSwitch;
        double amount;
        // In this voucher type_daf is 3 for cash, 2 for card and 1 for cheque. The settlement
        // payments number cash and cheque the other way round.
        const char* voucher; // sand_type|type_daf|mlgh|date|byn|fid|time|resc_num
        const char* invoicesAfter;
        QStringList paid;    // tasdidfactb: factb_id|amount
        double rasrecAfter;
        QStringList journal; // amount|type|typename
        double box;
    };
    // Taking 200 as a debit on a balance of 10: 60 closes invoice 2, 70 closes invoice 3, and the
    // 70 left over brings the balance to 10 - 70 = -60. In cash with the switch on, the box goes
    // from 100 to -100, so a box that runs below zero does not stop the posting.
    const Case cases[] = {
        {"له in cash with the switch: balance up, receipt, money in", 5, open, OperationKind::Credit, Method::Cash,
         true, 40, "1|3|40.0", "60.0/40.0 70.0/0.0", {}, 45, {"40.0|1|sandmo"}, 140},
        {"له by card: no box", -20, open, OperationKind::Credit, Method::Card, true, 40, "1|2|40.0",
         "60.0/40.0 70.0/0.0", {}, 20, {}, 100},
        {"له by cheque", 0, {}, OperationKind::Credit, Method::Cheque, true, 12.5, "1|1|12.5", "", {}, 12.5, {}, 100},
        {"له in cash with the switch off", 0, {}, OperationKind::Credit, Method::Cash, false, 12.5, "1|3|12.5", "", {},
         12.5, {}, 100},
        {"عليه below the first rest pays it in part; the balance stays", 10, open, OperationKind::Debit,
         Method::Cash, true, 50, "2|3|50.0", "10.0/90.0 70.0/0.0", {"2|50.0"}, 10, {"50.0|2|sandmo"}, 50},
        {"عليه of exactly the first rest stops there", 10, open, OperationKind::Debit, Method::Card, true, 60,
         "2|2|60.0", "0.0/100.0 70.0/0.0", {"2|60.0"}, 10, {}, 100},
        {"عليه across the invoices", 10, open, OperationKind::Debit, Method::Cheque, true, 100, "2|1|100.0",
         "0.0/100.0 30.0/40.0", {"2|60.0", "3|40.0"}, 10, {}, 100},
        {"عليه beyond every rest: what is left lowers the balance", 10, open, OperationKind::Debit, Method::Cash,
         true, 200, "2|3|200.0", "0.0/100.0 0.0/70.0", {"2|60.0", "3|70.0"}, -60, {"200.0|2|sandmo"}, -100},
        {"عليه with none open: the supplier now owes the shop", 0, {}, OperationKind::Debit, Method::Cash, false, 75,
         "2|3|75.0", "", {}, -75, {}, 100},
        {"cash, returned and cancelled invoices are not paid", 0, {{50, 50, 5}, {50, 50, 4, 1}, {50, 50, 4, 2}},
         OperationKind::Debit, Method::Card, true, 30, "2|2|30.0", "50.0/0.0 50.0/0.0 50.0/0.0", {}, -30, {}, 100},
        {"an amount typed past the shop's decimals is taken cut to them", 0, {}, OperationKind::Credit, Method::Cash,
         true, 10.555, "1|3|10.55", "", {}, 10.55, {"10.55|1|sandmo"}, 110.55},
        {"cut, never rounded up", 0, {}, OperationKind::Credit, Method::Cash, true, 10.995, "1|3|10.99", "", {},
         10.99, {"10.99|1|sandmo"}, 110.99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new file for each case starts the numbering again, so the voucher is number 1 and the
        // first invoice of supplier 1 is number 2 in each round.
        fresh(c.rasrecBefore);
        for (const Purchase& p : c.purchases)
            support::addPurchase(m_supplier, p.total, p.rest, p.type, p.state);

        auto posted = suppliers::saveOperation(m_db, operation(c.kind, c.amount, c.method, c.boxSwitch));
        ASSERT_TRUE(posted.ok()) << posted.failure().detail.toStdString();
        const qint64 v = posted.value().voucher;
        EXPECT_EQ(v, 1);
        // The case gives the first three columns and the rest is the same for all: date,
        // statement, a fid of 0, time and supplier 1.
        EXPECT_EQ(support::rowLines(QStringLiteral("SELECT sand_type, type_daf, mlgh, date, byn, fid, time, resc_num "
                                                      "FROM sandmo")),
                  QStringList(QString::fromLatin1(c.voucher) + QStringLiteral("|2024-06-03|رصيد افتتاحي|0|10:05:09|1")));
        EXPECT_EQ(invoices(), QString::fromLatin1(c.invoicesAfter));
        // The 1 added after the time is the voucher number in sandid, which ties each payment row
        // to its posting. A case without payments expects no rows at all.
        QStringList paid;
        for (const QString& p : c.paid)
            paid << p + QStringLiteral("|2024-06-03|10:05:09|1|رصيد افتتاحي");
        EXPECT_EQ(support::rowLines(QStringLiteral("SELECT factb_id, amount, date, time, sandid, byn FROM tasdidfactb")),
                  paid);
        EXPECT_DOUBLE_EQ(rasrec(m_supplier), c.rasrecAfter);
        // "40.0|1|sandmo" is spread over the journal columns, with type 1 for money in and 2 for
        // money out. The last 1 is the voucher the journal row points to.
        QStringList journal;
        for (const QString& j : c.journal) {
            const QStringList parts = j.split(QLatin1Char('|'));
            journal << QStringLiteral("%1|2024-06-03|10:05:09|%2|رصيد افتتاحي|%3|1").arg(parts[0], parts[1], parts[2]);
        }
        EXPECT_EQ(support::rowLines(QStringLiteral("SELECT amount, date, time, type, couse, typename, tablee_id "
                                                      "FROM editboxmoney")),
                  journal);
        // The box moves only together with a journal row: a card or cheque posting, or cash with
        // the switch off, leaves it at 100.
        EXPECT_DOUBLE_EQ(support::cashBalance(), c.box);
        // The other supplier is never reached.
        EXPECT_DOUBLE_EQ(rasrec(2), 7);
        EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT rest FROM factb WHERE moard_id = 2")), 40);
    }
}

TEST_F(SupplierOperationTest, RefusedOperationsWriteNothing)
{
    support::addPurchase(m_supplier, 100, 60);
    // The snapshot is taken after the invoice is added, so any later difference comes from a
    // posting that should have been refused.
    const QString before = support::supplierAccountTables();
    struct Case {
        const char* what;
        suppliers::SupplierOperation op;
        const char* key;
    };
    // Number 99 belongs to no supplier, which is how a supplier deleted by someone else looks to
    // the posting.
    suppliers::SupplierOperation gone = operation(OperationKind::Debit, 10);
    gone.supplierId = 99;
    suppliers::SupplierOperation none = operation(OperationKind::Credit, 10);
    none.supplierId = 0;
    // An amount of 0.004 is above 0 but becomes 0 once cut to two decimals. At 1e17 neighbouring
    // doubles lie 16 apart, so an amount of that size cannot carry cents.
    const Case cases[] = {
        {"0", operation(OperationKind::Credit, 0), "InvalidAmountEntered"},
        {"below 0", operation(OperationKind::Debit, -5), "InvalidAmountEntered"},
        {"0 at the shop's decimals", operation(OperationKind::Debit, 0.004), "InvalidAmountEntered"},
        {"not a number", operation(OperationKind::Credit, std::nan("")), "InvalidAmountEntered"},
        {"too large to keep its cents", operation(OperationKind::Credit, 1e17), "amountTooLarge"},
        {"a supplier deleted meanwhile", gone, "supplierNotFound"},
        {"no supplier", none, "supplierNotFound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto posted = suppliers::saveOperation(m_db, c.op);
        ASSERT_FALSE(posted.ok());
        // The key is compared, not just the failure, so that a case refused for another reason
        // than its own does not pass.
        EXPECT_EQ(posted.failure().key.toStdString(), c.key);
        EXPECT_EQ(support::supplierAccountTables(), before);
    }
}

TEST_F(SupplierOperationTest, AFailureHalfwayRollsBackEveryTable)
{
    // These two become invoices 2 and 3. The trigger below waits for number 3, so the payment of
    // the first has gone through by the time the second is refused.
    support::addPurchase(m_supplier, 100, 60);
    support::addPurchase(m_supplier, 70, 70);
    const QString before = support::supplierAccountTables();
    // The second payment row fails: the voucher, the first invoice and its
    // row, the journal and the box were already written inside the unit.
    ASSERT_TRUE(m_db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tasdidfactb "
                                            "WHEN NEW.factb_id = 3 BEGIN SELECT RAISE(ABORT, 'disk full'); END"))
                    .ok());
    // The debit of 200 covers both rests, 60 and 70, and so reaches the refused row. In SQLite,
    // RAISE(ABORT) undoes just the failing statement, so the earlier writes disappear only if the
    // unit of work itself is rolled back.
    EXPECT_FALSE(suppliers::saveOperation(m_db, operation(OperationKind::Debit, 200)).ok());
    EXPECT_EQ(support::supplierAccountTables(), before);
    // And the balance step of a credit, written first.
    ASSERT_TRUE(m_db.execute(QStringLiteral("CREATE TRIGGER refuse2 BEFORE INSERT ON editboxmoney "
                                            "BEGIN SELECT RAISE(ABORT, 'disk full'); END"))
                    .ok());
    // The first trigger still stands, but a credit writes no payment rows, so it is the journal
    // trigger that stops this one.
    EXPECT_FALSE(suppliers::saveOperation(m_db, operation(OperationKind::Credit, 20)).ok());
    EXPECT_EQ(support::supplierAccountTables(), before);
}

// 30 postings of 2.5 make 75 for each workstation, more than the 50 owed, so the debits have to
// pass from the invoice to the balance on the way.
constexpr int operationsPerWorkstation = 30;

// Runs in a child process. The arguments are the data file and the kind, where any text but
// "credit" means debit. The exit code is 0 when each posting succeeded; the first failure ends the
// run with 1 and leaves its detail on stderr.
int operateFromWorkstation(const QStringList& args)
{
    SqlDb::bindPath(args.value(0));
    SqlDb db;
    const OperationKind kind = args.value(1) == QStringLiteral("credit") ? OperationKind::Credit : OperationKind::Debit;
    for (int i = 0; i < operationsPerWorkstation; ++i) {
        // Method, box switch and decimals stay at their defaults. The parent's count of journal
        // rows relies on these postings reaching the cash box.
        suppliers::SupplierOperation o;
        o.supplierId = 1;
        o.kind = kind;
        o.amount = 2.5;
        // The kind also serves as the statement, which lets the parent tell whose voucher a
        // journal row points to.
        o.statement = args.value(1);
        o.date = day;
        o.time = hour;
        const auto saved = suppliers::saveOperation(db, o);
        if (!saved) {
            std::fprintf(stderr, "%s\n", qPrintable(saved.failure().detail));
            return 1;
        }
    }
    return 0;
}

// Initialised before main runs, so the name is known by the time a process of this program is
// asked for it. It must match the name given to ChildProcess below.
const bool workstationRegistered =
    support::registerChild(QStringLiteral("supplier-operations"), &operateFromWorkstation);

TEST_F(SupplierOperationTest, TwoWorkstationsPostingForOneSupplierBothCount)
{
    ASSERT_TRUE(workstationRegistered);
    // 50 owed on one invoice: the debits pay it down, then lower the balance.
    support::addPurchase(m_supplier, 50, 50);
    const QString file = SqlDb::boundPath();
    // The parent lets go of the file before the children open it, and binds the kept path again
    // once both have ended.
    SqlDb::closeAll();
    support::ChildProcess credits(QStringLiteral("supplier-operations"), {file, QStringLiteral("credit")});
    // Both children are started before either is waited for; otherwise the postings would run one
    // after the other and never compete.
    support::ChildProcess debits(QStringLiteral("supplier-operations"), {file, QStringLiteral("debit")});
    EXPECT_EQ(credits.wait(), 0) << credits.output().toStdString();
    EXPECT_EQ(debits.wait(), 0) << debits.output().toStdString();
    SqlDb::bindPath(file);

    const double each = operationsPerWorkstation * 2.5;
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT rest FROM factb WHERE factb_id = 2")), 0);
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT paye FROM factb WHERE factb_id = 2")), 50);
    // 75 credited less the 25 of the debits that the invoice could not take leaves 50. The order
    // in which the two mix does not matter, since credits leave the invoices alone and debits go
    // to the invoice first.
    EXPECT_DOUBLE_EQ(rasrec(m_supplier), each - (each - 50));
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT TOTAL(amount) FROM tasdidfactb")), 50);
    // 75 in and 75 out bring the box back to 100. An update lost on either side would show here.
    EXPECT_DOUBLE_EQ(support::cashBalance(), 100.0);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM sandmo")), 2 * operationsPerWorkstation);
    // The join also compares the statements: a journal row tied to the other workstation's voucher
    // would set "credit" against "debit" and drop out of the count.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM editboxmoney e JOIN sandmo s "
                                                "ON s.sand_id = e.tablee_id AND s.byn = e.couse "
                                                "WHERE e.typename = 'sandmo'")),
              2 * operationsPerWorkstation);
}

TEST_F(SupplierOperationTest, TheListFiltersByTheSignOfTheBalanceAndSearchesInTheName)
{
    // These two become suppliers 3 and 4. A third decimal in their balances shows that the list
    // hands them over without rounding to two.
    support::addSupplier(QStringLiteral("Alpha Nova"), 12.345);
    support::addSupplier(QStringLiteral("Nova"), -12.345);
    using suppliers::BalanceFilter;
    struct Case {
        const char* text;
        BalanceFilter filter;
        QStringList rows;
    };
    // Supplier 1 stands at 0 and is listed under All alone, neither as credit nor as debit. That
    // is also why its own name finds nothing under Credit: the text and the sign must both hold.
    const Case cases[] = {
        {"", BalanceFilter::All, {"1|مؤسسة النور|0.0", "2|Other|7.0", "3|Alpha Nova|12.345", "4|Nova|-12.345"}},
        {"", BalanceFilter::Credit, {"2|Other|7.0", "3|Alpha Nova|12.345"}},
        {"", BalanceFilter::Debit, {"4|Nova|-12.345"}},
        {"ova", BalanceFilter::All, {"3|Alpha Nova|12.345", "4|Nova|-12.345"}},
        {"ova", BalanceFilter::Debit, {"4|Nova|-12.345"}},
        {"النور", BalanceFilter::Credit, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto rows = suppliers::balanceRows(m_db, QString::fromUtf8(c.text), c.filter);
        ASSERT_TRUE(rows.ok());
        QStringList got;
        for (const Row& r : rows.value())
            got << QStringLiteral("%1|%2|%3").arg(r.integer(QStringLiteral("resc_num")))
                       .arg(r.text(QStringLiteral("resc_name")), money::decimalText(r.real(QStringLiteral("rasrec"))));
        EXPECT_EQ(got, c.rows);
    }
}

} // namespace
