// The payments of the settlement screen on a real data file: pay-all
// spread over the open credit invoices with and without the tick, pay-one
// of one invoice, each checked in the voucher, the invoices, their payment
// rows, the balance, the cash box and its journal; the refusals; a failure
// halfway; two workstations paying one supplier at once; and what the
// screen and its reports read.
#include "base/money.h"
#include "data/sqldb.h"
#include "domain/suppliers/supplierinvoices.h"
#include "domain/suppliers/supplierpayments.h"
#include "support/cashboxfile.h"
#include "support/child.h"
#include "support/datafile.h"
#include "support/supplierrows.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

namespace {

using suppliers::codes::Method;

// Fixed day and time, so that the voucher, payment and journal rows can be compared whole.
const QString voucherDay = QStringLiteral("2024-06-05");
const QString hour = QStringLiteral("10:05:09");

// Kept outside the fixture's tests because fresh() takes a list of them. The defaults make a live
// credit invoice; the cases use type 5 for cash, state 1 for returned and 2 for cancelled.
struct Purchase {
    double total;
    double rest;
    int type = 4;
    int state = 0;
};

// fresh() sets the scene, payAll() and payOne() build requests with the fixed day and time, and
// the row helpers read back what a posting stored. SetUp leaves supplier 1 without invoices; a
// test that needs some calls fresh() again, which swaps in a new directory and data file under the
// same m_db.
class SupplierPaymentsTest : public ::testing::Test {
protected:
    void SetUp() override { fresh(0, {}); }
    void TearDown() override { SqlDb::closeAll(); }

    // A new data file with a cash box of 100, supplier 1 with `rasrec` and
    // its purchases (numbers 2 and on), and supplier 2 with an open credit
    // invoice (number 1) that no posting here may touch.
    void fresh(double rasrec, const QList<Purchase>& purchases)
    {
        m_dir = std::make_unique<QTemporaryDir>();
        support::freshDataFile(*m_dir);
        support::setCashBalance(100.0);
        m_supplier = support::addSupplier(QStringLiteral("مؤسسة النور"), rasrec);
        // Supplier 2 and its invoice come before the loop, which is what gives that invoice number
        // 1 and lets supplier 1's begin at 2.
        support::addPurchase(support::addSupplier(QStringLiteral("Other"), 7), 40, 40);
        for (const Purchase& p : purchases)
            support::addPurchase(m_supplier, p.total, p.rest, p.type, p.state);
    }

    // Has the same name as the function under test, so the tests write suppliers::payAll for the
    // posting and plain payAll for the request.
    suppliers::PayAll payAll(double amount, Method method = Method::Cash, bool boxSwitch = true,
                             bool tick = false) const
    {
        suppliers::PayAll p;
        p.supplierId = m_supplier;
        p.amount = amount;
        p.method = method;
        p.statement = QStringLiteral("تسديد");
        p.date = voucherDay;
        p.time = hour;
        p.places = 2;
        p.boxSwitch = boxSwitch;
        // With the tick, what exceeds the open debt comes off the balance; without it, an amount
        // above the debt is refused.
        p.excessToBalance = tick;
        return p;
    }
    // Carries both the supplier and the invoice, so an invoice of someone else can be told apart
    // and refused. There is no tick here: an amount above the rest has nowhere to go.
    suppliers::PayOne payOne(qint64 invoice, double amount, Method method = Method::Cash, bool boxSwitch = true) const
    {
        suppliers::PayOne p;
        p.supplierId = m_supplier;
        p.invoiceId = invoice;
        p.amount = amount;
        p.method = method;
        p.statement = QStringLiteral("فاتورة");
        p.date = voucherDay;
        p.time = hour;
        p.places = 2;
        p.boxSwitch = boxSwitch;
        return p;
    }

    // "rest/paye" of supplier 1's invoices, oldest first.
    QString invoices() const
    {
        // Turns rows such as "300.0|0.0" into "300.0/0.0", parted by spaces. Cancelled, returned
        // and cash invoices are included, so a payment that reached one of them would show.
        return support::rowLines(QStringLiteral("SELECT rest, paye FROM factb WHERE moard_id = ? ORDER BY factb_id"),
                                    {m_supplier})
            .join(QLatin1Char(' '))
            .replace(QLatin1Char('|'), QLatin1Char('/'));
    }
    static QStringList voucherRows()
    {
        return support::rowLines(
            QStringLiteral("SELECT sand_type, type_daf, mlgh, date, byn, fid, time, resc_num FROM sandmo"));
    }
    static QStringList paymentRows()
    {
        return support::rowLines(QStringLiteral("SELECT factb_id, amount, date, time, sandid, byn FROM tasdidfactb"));
    }
    double rasrec() const
    {
        return support::scalarReal(QStringLiteral("SELECT rasrec FROM resc WHERE resc_num = ?"), {m_supplier});
    }
    // Supplier 2 and its invoice are as they were.
    static void othersUntouched()
    {
        EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT rasrec FROM resc WHERE resc_num = 2")), 7);
        EXPECT_EQ(support::rowLines(QStringLiteral("SELECT rest, paye FROM factb WHERE factb_id = 1")),
                  QStringList(QStringLiteral("40.0|0.0")));
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    SqlDb m_db;
    qint64 m_supplier = 0;
};

TEST_F(SupplierPaymentsTest, PayAllSpreadsTheSmallerOfAmountAndDebtAndTheTickedExcessLowersTheBalance)
{
    // Rests of 300 and 200 make a debt of 500. The second invoice already has 50 paid, so closing
    // it leaves 250 as its paid figure.
    const QList<Purchase> two{{300, 300}, {250, 200}};
    struct Case {
        const char* what;
        double rasrecBefore;
        QList<Purchase> purchases;
        double amount;
        Method method;
        bool boxSwitch;
        bool tick;
        // Here cash is 1, card 2 and cheque 3, while the vouchers of the balance operations have 3
        // for cash and 1 for cheque.
        int typeDaf;
        const char* invoicesAfter;
        QStringList paid; // factb_id|amount
        double rasrecAfter;
        // True just where the payment is in cash and the box switch is on.
        bool journal;
    };
    // Paying 600 with the tick on a balance of 30: 300 and 200 close the invoices and the 100 left
    // brings the balance to -70. With rests of -20 and 300 the debt is 300, not 280, so 350 leaves
    // an excess of 50; taking the -20 into the debt would make it 70.
    const Case cases[] = {
        {"exactly the debt", 0, two, 500, Method::Cash, true, false, 1, "0.0/300.0 0.0/250.0",
         {"2|300.0", "3|200.0"}, 0, true},
        {"across: the first in full, the second in part", 0, two, 450, Method::Cash, true, false, 1,
         "0.0/300.0 50.0/200.0", {"2|300.0", "3|150.0"}, 0, true},
        {"short of the first", 0, two, 120, Method::Card, true, false, 2, "180.0/120.0 200.0/50.0", {"2|120.0"}, 0,
         false},
        {"beyond, ticked: both paid, the excess off the balance", 30, two, 600, Method::Cheque, true, true, 3,
         "0.0/300.0 0.0/250.0", {"2|300.0", "3|200.0"}, -70, false},
        {"no open invoice, ticked: the whole amount off the balance", 0, {}, 80, Method::Cash, false, true, 1, "", {},
         -80, false},
        {"a negative rest is no debt: the excess is counted once", 0, {{100, -20}, {300, 300}}, 350, Method::Cash,
         true, true, 1, "-20.0/120.0 0.0/300.0", {"3|300.0"}, -50, true},
        {"cash, returned and cancelled invoices are not reached", 0,
         {{50, 50, 5}, {50, 50, 4, 1}, {50, 50, 4, 2}, {50, 50}}, 50, Method::Cash, true, false, 1,
         "50.0/0.0 50.0/0.0 50.0/0.0 0.0/50.0", {"5|50.0"}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from a new file keeps the voucher at number 1 and the invoices at 2 and on for
        // each case.
        fresh(c.rasrecBefore, c.purchases);
        auto posted = suppliers::payAll(m_db, payAll(c.amount, c.method, c.boxSwitch, c.tick));
        ASSERT_TRUE(posted.ok()) << posted.failure().detail.toStdString();
        ASSERT_EQ(posted.value().voucher, 1);
        const QString amount = money::decimalText(c.amount);
        // The voucher carries the whole amount handed over, with the excess in it, while the
        // payment rows add up to the part that went to invoices.
        EXPECT_EQ(voucherRows(), QStringList(QStringLiteral("2|%1|%2|2024-06-05|تسديد|1|10:05:09|1")
                                                 .arg(c.typeDaf)
                                                 .arg(amount)));
        EXPECT_EQ(invoices(), QString::fromLatin1(c.invoicesAfter));
        QStringList paid;
        for (const QString& p : c.paid)
            paid << p + QStringLiteral("|2024-06-05|10:05:09|1|تسديد");
        EXPECT_EQ(paymentRows(), paid);
        EXPECT_DOUBLE_EQ(rasrec(), c.rasrecAfter);
        // The excess reported must be exactly what left the balance, as in 30 - (-70) = 100, and 0
        // where the debt took the whole amount.
        EXPECT_DOUBLE_EQ(posted.value().excess, c.rasrecBefore - c.rasrecAfter);
        // Pay-all leaves "rfa" as the cause in the journal, not the statement of the payment,
        // which goes to the voucher and the payment rows.
        EXPECT_EQ(support::journalRows(),
                  c.journal ? QStringList(amount + QStringLiteral("|2024-06-05|10:05:09|2|rfa|sandmo|1")) : QStringList());
        EXPECT_DOUBLE_EQ(support::cashBalance(), c.journal ? 100.0 - c.amount : 100.0);
        othersUntouched();
    }
}

TEST_F(SupplierPaymentsTest, PayOnePaysOneInvoiceAndNeverTakesItsRestBelowZero)
{
    struct Case {
        const char* what;
        double amount;
        Method method;
        bool boxSwitch;
        int typeDaf;
        const char* invoicesAfter;
    };
    // The second invoice stays at 70.0/0.0 in each case, also when the first is paid off
    // completely: pay-one does not move on to the next invoice.
    const Case cases[] = {
        {"part of it, in cash", 50, Method::Cash, true, 1, "150.0/100.0 70.0/0.0"},
        {"all of it, by card", 200, Method::Card, true, 2, "0.0/250.0 70.0/0.0"},
        {"by cheque", 10, Method::Cheque, true, 3, "190.0/60.0 70.0/0.0"},
        {"in cash with the switch off", 10, Method::Cash, false, 1, "190.0/60.0 70.0/0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh(5, {{250, 200}, {70, 70}});
        auto posted = suppliers::payOne(m_db, payOne(2, c.amount, c.method, c.boxSwitch));
        ASSERT_TRUE(posted.ok()) << posted.failure().detail.toStdString();
        const QString amount = money::decimalText(c.amount);
        // The 2 before the time is the fid of a pay-one voucher here, where the pay-all cases
        // expect 1.
        EXPECT_EQ(voucherRows(), QStringList(QStringLiteral("2|%1|%2|2024-06-05|فاتورة|2|10:05:09|1")
                                                 .arg(c.typeDaf)
                                                 .arg(amount)));
        EXPECT_EQ(invoices(), QString::fromLatin1(c.invoicesAfter));
        EXPECT_EQ(paymentRows(), QStringList(QStringLiteral("2|%1|2024-06-05|10:05:09|1|فاتورة").arg(amount)));
        // Pay-one leaves the balance at the 5 it started with, since the whole amount goes to the
        // invoice.
        EXPECT_DOUBLE_EQ(rasrec(), 5);
        const bool box = c.boxSwitch && c.method == Method::Cash;
        // Unlike pay-all, the journal takes the payment's own statement as its cause.
        EXPECT_EQ(support::journalRows(),
                  box ? QStringList(amount + QStringLiteral("|2024-06-05|10:05:09|2|فاتورة|sandmo|1")) : QStringList());
        EXPECT_DOUBLE_EQ(support::cashBalance(), box ? 100.0 - c.amount : 100.0);
        othersUntouched();
    }
}

TEST_F(SupplierPaymentsTest, NoisyRestsCloseExactly)
{
    // Rests worn by binary noise, above and below the figure they show.
    fresh(0, {{100, 100 - 33.3 - 33.3}, {0.3, 0.1 + 0.2}, {10, 10}});
    // In doubles 0.1 + 0.2 comes out slightly above 0.3. Subtracting a plain 0.3 would leave a
    // crumb of about 5.6e-17, and the invoice would go on counting as open.
    ASSERT_TRUE(suppliers::payOne(m_db, payOne(2, 33.4)).ok());
    ASSERT_TRUE(suppliers::payAll(m_db, payAll(0.3 + 10)).ok());
    // The comparison in SQL has no tolerance, so a rest off by the last binary digit is counted
    // too.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM factb WHERE moard_id = 1 AND rest <> 0")), 0);
    EXPECT_DOUBLE_EQ(rasrec(), 0);
    auto left = suppliers::settlement(m_db, m_supplier);
    ASSERT_TRUE(left.ok());
    EXPECT_TRUE(left.value().invoices.isEmpty());
    // Compared for exact equality and not with EXPECT_DOUBLE_EQ, because the debt has to be 0 and
    // not merely close to it.
    EXPECT_EQ(left.value().openDebt, 0.0);
}

TEST_F(SupplierPaymentsTest, RefusedPaymentsWriteNothing)
{
    // Invoice 2 is open with 200, 3 is paid and 4 is cancelled with a rest of 90. Invoice 5, added
    // next, belongs to supplier 2.
    fresh(0, {{250, 200}, {70, 0}, {90, 90, 4, 2}});
    support::addPurchase(2, 30, 30);
    const QString before = support::supplierAccountTables();
    suppliers::PayAll gone = payAll(10);
    gone.supplierId = 99;
    struct Case {
        const char* what;
        // Held as a function so that the payment is posted when its case runs and not while the
        // table is being built.
        std::function<Result<suppliers::PaymentPosted>()> post;
        const char* key;
    };
    // 200.01 is one cent above the 200 owed; the cancelled invoice's 90 does not widen the limit.
    // The too-large amount comes with the tick, so that the debt limit is not what refuses it.
    const Case cases[] = {
        {"pay-all of 0", [&] { return suppliers::payAll(m_db, payAll(0)); }, "InvalidAmountEntered"},
        {"pay-one of 0", [&] { return suppliers::payOne(m_db, payOne(2, 0)); }, "InvalidAmountEntered"},
        {"pay-one below 0", [&] { return suppliers::payOne(m_db, payOne(2, -1)); }, "InvalidAmountEntered"},
        {"pay-all too large", [&] { return suppliers::payAll(m_db, payAll(1e17, Method::Cash, true, true)); },
         "amountTooLarge"},
        {"pay-all above the debt without the tick", [&] { return suppliers::payAll(m_db, payAll(200.01)); },
         "paymentAboveDebt"},
        {"pay-one above the rest", [&] { return suppliers::payOne(m_db, payOne(2, 200.01)); }, "InvalidAmountEntered"},
        {"pay-one of a paid invoice", [&] { return suppliers::payOne(m_db, payOne(3, 1)); }, "invoiceNotOpen"},
        {"pay-one of a cancelled invoice", [&] { return suppliers::payOne(m_db, payOne(4, 1)); }, "invoiceNotOpen"},
        {"pay-one of another supplier's invoice", [&] { return suppliers::payOne(m_db, payOne(5, 1)); },
         "invoiceNotOpen"},
        {"pay-all for a supplier deleted meanwhile", [&] { return suppliers::payAll(m_db, gone); },
         "supplierNotFound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto posted = c.post();
        ASSERT_FALSE(posted.ok());
        EXPECT_EQ(posted.failure().key.toStdString(), c.key);
        // Compared after each case and not once at the end, so a write is pinned to the refusal
        // that let it through.
        EXPECT_EQ(support::supplierAccountTables(), before);
    }
}

TEST_F(SupplierPaymentsTest, AFailureHalfwayRollsBackEveryTable)
{
    fresh(0, {{300, 300}, {250, 200}});
    const QString before = support::supplierAccountTables();
    // The cash-box step comes last: the voucher, both invoices, their rows
    // and the balance were already written inside the unit.
    ASSERT_TRUE(m_db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON editboxmoney "
                                            "BEGIN SELECT RAISE(ABORT, 'disk full'); END"))
                    .ok());
    // 600 is 100 more than the debt, and the tick sends that to the balance, so the balance has
    // been changed as well by the time the journal row is refused.
    EXPECT_FALSE(suppliers::payAll(m_db, payAll(600, Method::Cash, true, true)).ok());
    EXPECT_FALSE(suppliers::payOne(m_db, payOne(2, 100)).ok());
    // One comparison serves both attempts, since neither may leave a trace in the tables.
    EXPECT_EQ(support::supplierAccountTables(), before);
}

// 20 payments of 5 make 100 for each workstation.
constexpr int paymentsPerWorkstation = 20;

// Runs in a child process: the first argument is the data file, and "all" as the second chooses
// pay-all, any other text pay-one. The exit code is 0 when the payments were all posted and 1 at
// the first refusal or failure, whose detail goes to stderr.
int payFromWorkstation(const QStringList& args)
{
    SqlDb::bindPath(args.value(0));
    SqlDb db;
    for (int i = 0; i < paymentsPerWorkstation; ++i) {
        // Begins as a failure, so a round that assigned no result would be reported and not pass
        // for a payment.
        Result<suppliers::PaymentPosted> paid = Failure::technical(QStringLiteral("none"));
        if (args.value(1) == QStringLiteral("all")) {
            suppliers::PayAll p;
            p.supplierId = 1;
            p.amount = 5;
            p.statement = QStringLiteral("all");
            p.date = voucherDay;
            p.time = hour;
            p.boxSwitch = true;
            // With the tick a pay-all is not refused for exceeding the debt. An excess would move
            // the balance instead, and the parent checks that it stayed at 0.
            p.excessToBalance = true;
            paid = suppliers::payAll(db, p);
        } else {
            suppliers::PayOne p;
            p.supplierId = 1;
            // Supplier 1's second invoice, the one that pay-all turns to once invoice 2 is closed.
            p.invoiceId = 3;
            p.amount = 5;
            p.statement = QStringLiteral("one");
            p.date = voucherDay;
            p.time = hour;
            p.boxSwitch = true;
            paid = suppliers::payOne(db, p);
        }
        if (!paid) {
            std::fprintf(stderr, "%s\n", qPrintable(paid.failure().detail));
            return 1;
        }
    }
    return 0;
}

// Initialised before main, so the child's name is registered in time. It has to match the one
// given to ChildProcess.
const bool workstationRegistered = support::registerChild(QStringLiteral("supplier-payments"), &payFromWorkstation);

TEST_F(SupplierPaymentsTest, TwoWorkstationsPayingOneSupplierBothCount)
{
    ASSERT_TRUE(workstationRegistered);
    // Pay-all reaches invoice 2 first, then 3, which pay-one also pays.
    fresh(0, {{60, 60}, {150, 150}});
    const QString file = SqlDb::boundPath();
    // The children open the file themselves. The parent closes its connections first and binds the
    // path again when both are done.
    SqlDb::closeAll();
    support::ChildProcess all(QStringLiteral("supplier-payments"), {file, QStringLiteral("all")});
    // Started before the first child is waited for, so that the two really pay at the same time.
    support::ChildProcess one(QStringLiteral("supplier-payments"), {file, QStringLiteral("one")});
    EXPECT_EQ(all.wait(), 0) << all.output().toStdString();
    EXPECT_EQ(one.wait(), 0) << one.output().toStdString();
    SqlDb::bindPath(file);

    // 200 paid in all against 210 owed: 10 remains, on the later invoice.
    EXPECT_EQ(invoices(), QStringLiteral("0.0/60.0 10.0/140.0"));
    // Pay-all needs 60 for invoice 2 and puts its other 40 on invoice 3, where pay-one puts 100.
    // The 140 stay below the 150 owed there, so pay-one is never refused and no excess reaches the
    // balance.
    EXPECT_DOUBLE_EQ(rasrec(), 0);
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT TOTAL(amount) FROM tasdidfactb")), 200);
    // 200 paid out of a box of 100. The children leave the method at its default, so this also
    // relies on that default going through the box.
    EXPECT_DOUBLE_EQ(support::cashBalance(), -100.0);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM sandmo")), 2 * paymentsPerWorkstation);
}

TEST_F(SupplierPaymentsTest, TheScreenAndItsReportsReadTheInvoicesAsTheyStandNow)
{
    // These become invoices 2 to 7. Only 2, 3 and 7 are live credit invoices with a rest above 0:
    // 4 is overpaid, 5 is cancelled and 6 is cash.
    fresh(0, {{100, 30}, {90, 20.5}, {50, -5}, {90, 90, 4, 2}, {60, 60, 5}, {120, 120}});
    // Lines of invoices 2 and 7; invoice 3 has none.
    for (const auto& [invoice, name, quantity] :
         {std::tuple{2, "سكر", 2.0}, std::tuple{7, "زيت", 3.0}, std::tuple{2, "ملح", 1.5}}) {
        // Numbered placeholders let one value fill several columns: ?1 is both bey_id and
        // factb_id, and ?3 is the quantity and also gives the cost, 10 * 2 = 20 for the first
        // line.
        support::query(QStringLiteral("INSERT INTO buyprod (bey_id, factb_id, product_id, product_name, product_cost, "
                                      "cost_total, product_quantity) VALUES (?1, ?1, 1, ?2, 10, 10 * ?3, ?3)"),
                       {invoice, QString::fromUtf8(name), quantity});
    }

    struct Case {
        const char* search;
        QStringList numbers;
    };
    // The third search is an Arabic-Indic 3 between spaces and must find invoice 3, so the text is
    // trimmed and its digits are read as numbers.
    const Case cases[] = {{"", {"2", "3", "7"}}, {"7", {"7"}}, {" ٣ ", {"3"}}, {"9", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        auto s = suppliers::settlement(m_db, m_supplier, QString::fromUtf8(c.search));
        ASSERT_TRUE(s.ok());
        QStringList numbers;
        for (const Row& r : s.value().invoices)
            numbers << r.text(QStringLiteral("factb_id"));
        EXPECT_EQ(numbers, c.numbers);
        // The figures do not follow the search; a negative rest counts in
        // the bottom figure only.
        EXPECT_DOUBLE_EQ(s.value().totalDin, 30 + 20.5 - 5 + 120);
        // 30 + 20.5 + 120 = 170.5, while the bottom figure above also takes in the -5 and comes to
        // 165.5.
        EXPECT_DOUBLE_EQ(s.value().openDebt, 30 + 20.5 + 120);
    }
    auto summary = suppliers::invoiceSummary(m_db, m_supplier);
    ASSERT_TRUE(summary.ok());
    EXPECT_EQ(summary.value().invoices.size(), 3);
    // The totals of the three open invoices: 100 + 90 + 120 = 310, of which 70 + 69.5 + 0 = 139.5
    // is paid and 170.5 remains.
    EXPECT_DOUBLE_EQ(summary.value().total, 310);
    EXPECT_DOUBLE_EQ(summary.value().paye, 139.5);
    EXPECT_DOUBLE_EQ(summary.value().rest, 170.5);

    auto details = suppliers::invoiceDetails(m_db, m_supplier);
    ASSERT_TRUE(details.ok());
    // Invoice 3 is open but has no lines, so it gets no entry here. Both lists have one entry per
    // invoice, in the same order.
    ASSERT_EQ(details.value().lineLists.size(), 2);
    ASSERT_EQ(details.value().totals.size(), 2);
    EXPECT_EQ(details.value().lineLists[0].size(), 2);
    EXPECT_EQ(details.value().lineLists[0][1].text(QStringLiteral("product_name")), QStringLiteral("ملح"));
    const Row& first = details.value().totals[0];
    EXPECT_EQ(first.integer(QStringLiteral("idf")), 2);
    // Quantities of 2 and 1.5 from the two lines of invoice 2.
    EXPECT_DOUBLE_EQ(first.real(QStringLiteral("tq")), 3.5);
    // The figure is the invoice's own total; the costs of its lines would add up to 20 + 15 = 35.
    EXPECT_DOUBLE_EQ(first.real(QStringLiteral("tf")), 100);
    EXPECT_DOUBLE_EQ(first.real(QStringLiteral("tr")), 30);
    EXPECT_DOUBLE_EQ(first.real(QStringLiteral("tp")), 70);
    EXPECT_EQ(details.value().totals[1].integer(QStringLiteral("idf")), 7);

    // A payment shows at once in what is read next.
    ASSERT_TRUE(suppliers::payOne(m_db, payOne(2, 30)).ok());
    EXPECT_DOUBLE_EQ(suppliers::invoiceSummary(m_db, m_supplier).value().rest, 140.5);
    // Paying the 30 closes invoice 2 and takes it off the report. Invoice 7 is then the one open
    // invoice that has lines.
    EXPECT_EQ(suppliers::invoiceDetails(m_db, m_supplier).value().totals.size(), 1);
}

} // namespace
