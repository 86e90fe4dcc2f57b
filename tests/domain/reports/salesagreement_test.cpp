// The sales, activity and profit reports against the books, on sales posted
// through the program's own roads: the counter's rounding of each line into
// its invoice, tax beside the lines, the change handed back on cash sales,
// returns in the profits, and random runs of sales, payments, returns and
// cancellations after each step of which the sales reports agree.
#include "domain/cashbox/expense.h"
#include "domain/clients/counterdebt.h"
#include "domain/reports/activityfigures.h"
#include "domain/reports/partydebts.h"
#include "domain/reports/profit.h"
#include "domain/returns/basketreturn.h"
#include "domain/returns/invoicereturn.h"
#include "domain/sales/cancellation.h"
#include "domain/sales/postsale.h"
#include "domain/sales/saleamounts.h"
#include "domain/sales/salefixture.h"
#include "domain/reports/salesagreement.h"

#include <random>

namespace {

using salestest::saleDate;
using salestest::saleTime;

const reportdata::Period may{QStringLiteral("2024-05-01"), QStringLiteral("2024-05-31")};

class SalesAgreementTest : public salestest::SaleFileTest {
protected:
    void SetUp() override
    {
        SaleFileTest::SetUp();
        // Prices whose lines the counter rounds, a taxed one and plain ones.
        // Products 4 to 10 after the fixture's three.
        addProduct("A", 7.145, 100, QStringLiteral(" "), 0);
        addProduct("B", 19.48, 100, QStringLiteral(" "), 0);
        addProduct("C", 1.195, 100, QStringLiteral(" "), 0);
        addProduct("Tea", 5.0, 100, QStringLiteral(" "), 1); // 0.95 of tax a piece
        addProduct("Rice", 13.0, 100, QStringLiteral(" "), 0);
        addProduct("Soap", 13.95, 100, QStringLiteral(" "), 0);
        addProduct("Pen", 1.5, 100, QStringLiteral(" "), 0);
    }

    enum : qint64 { A = 4, B, C, Tea, Rice, Soap, Pen };

    qint64 post(const sales::SaleInput& in)
    {
        const auto posted = sales::postSale(m_db, in);
        EXPECT_TRUE(posted.ok()) << posted.failure().key.toStdString() << " " << posted.failure().detail.toStdString();
        return posted.ok() ? posted.value().factId : 0;
    }

    // A walk-in cash sale handed `paid`.
    qint64 cash(QList<CartLine> lines, double paid, double headerDiscount = 0)
    {
        sales::SaleInput in = cashSale(std::move(lines), paid);
        in.headerDiscount = headerDiscount;
        return post(in);
    }

    qint64 credit(QList<CartLine> lines, double paid, qint64 client = salestest::Amina)
    {
        sales::SaleInput in = cashSale(std::move(lines), paid);
        in.payType = sales::PayType::Credit;
        in.pickedClientId = client;
        in.clientName = QStringLiteral("Amina");
        return post(in);
    }

    void clientPays(double amount, qint64 client = salestest::Amina)
    {
        clients::CounterDebtPayment p;
        p.clientId = client;
        p.amount = amount;
        p.statement = QStringLiteral("n");
        p.date = saleDate;
        p.total = amount;
        p.boxSwitch = true;
        const auto done = clients::tasdidamil(m_db, p);
        ASSERT_TRUE(done.ok()) << done.failure().detail.toStdString();
    }

    void cancel(qint64 factId)
    {
        sales::Cancellation c;
        c.factId = factId;
        c.cashBoxOn = true;
        const auto done = sales::cancelInvoice(m_db, c);
        ASSERT_TRUE(done.ok()) << done.failure().detail.toStdString();
    }

    void returnWhole(qint64 factId)
    {
        returns::InvoiceReturnInput r;
        r.factId = factId;
        r.cashBoxOn = true;
        r.date = saleDate;
        r.note = QStringLiteral("n");
        const auto done = returns::returnInvoice(m_db, r);
        ASSERT_TRUE(done.ok()) << done.failure().detail.toStdString();
    }

    void returnBasket(QList<CartLine> lines)
    {
        returns::BasketReturnInput r;
        r.lines = std::move(lines);
        r.taxRates = {{1, 19.0}};
        r.cashRefund = true;
        r.cashBoxOn = true;
        r.date = saleDate;
        r.journalDate = saleDate;
        r.note = QStringLiteral("n");
        const auto done = returns::returnBasket(m_db, r);
        ASSERT_TRUE(done.ok()) << done.failure().detail.toStdString();
    }

    double stored(const char* column, qint64 factId)
    {
        return support::scalarReal(QStringLiteral("SELECT %1 FROM fact WHERE fact_id = ?").arg(QLatin1String(column)), {factId});
    }
};

// The counter rounds each line into its invoice (7.145 -> 7.15, 1.195 ->
// 1.20): the sales of the period take each line as it was rounded and come
// to the invoice's 27.83 like every other sales report; tax is added on the
// strip's last line: lines of 18.00 and a tax of 0.95 come to 18.95.
TEST_F(SalesAgreementTest, TheSalesOfThePeriodTakeEachLineAsTheCounterRoundedItAndAddTheTax)
{
    const struct {
        const char* what;
        QList<CartLine> lines;
        double paymentDiscount; // typed in the Pay dialog
        double total, amount, tax, asked;
    } cases[] = {
        {"rounded lines", {line(A, 1), line(B, 1), line(C, 1)}, 0, 27.83, 27.83, 0, 27.83},
        {"tax beside the lines", {line(Tea, 1), line(Rice, 1)}, 0, 18.95, 18.00, 0.95, 18.95},
        {"a line discount", {line(A, 2, 0.005), line(Tea, 3)}, 0, 32.13, 29.29, 2.85, 32.13},
        // The invoice keeps its total of 26.63; the 2.00 typed at the
        // payment lowers only what is owed, and follows on the strip.
        {"a discount at the payment", {line(A, 1), line(B, 1)}, 2.00, 26.63, 26.63, 0, 24.63},
        {"both discounts", {line(A, 2, 0.005), line(Tea, 3)}, 0.13, 32.13, 29.29, 2.85, 32.00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const qint64 id = cash(c.lines, 100, c.paymentDiscount);
        ASSERT_NE(id, 0);
        EXPECT_DOUBLE_EQ(stored("total", id), c.total);
        auto s = reportdata::periodSales(m_db, may, 2);
        ASSERT_TRUE(s.ok()) << s.failure().detail.toStdString();
        EXPECT_DOUBLE_EQ(s.value().total, c.amount);
        EXPECT_DOUBLE_EQ(s.value().tax, c.tax);
        EXPECT_DOUBLE_EQ(s.value().charged(), c.total);
        EXPECT_DOUBLE_EQ(s.value().paymentDiscount, c.paymentDiscount);
        EXPECT_DOUBLE_EQ(s.value().asked(), c.asked);
        EXPECT_TRUE(salescheck::salesReportsAgree(m_db, may, 2));
    }
}

// Many such invoices keep their one total: a hundred and five of them.
TEST_F(SalesAgreementTest, AHundredInvoicesOfRoundedLinesKeepTheirOneTotal)
{
    for (int i = 0; i < 105; ++i)
        cash({line(A, 1), line(C, 1 + i % 3)}, 100);
    const double stored = support::scalarReal(QStringLiteral("SELECT TOTAL(total) FROM fact"));
    auto s = reportdata::periodSales(m_db, may, 2);
    ASSERT_TRUE(s.ok());
    EXPECT_DOUBLE_EQ(s.value().charged(), money::roundHalfAwayFromZero(2, stored));
    EXPECT_TRUE(salescheck::salesReportsAgree(m_db, may, 2));
}

// A walk-in cash sale of 13.95 handed 20 stores a rest of -6.05; another of
// 1.50 handed 3.25 is then cancelled. Amina buys 5.95 on credit and pays
// 3.95: the only debt is 2.00 and the only client money 3.95, whatever the
// report.
TEST_F(SalesAgreementTest, ChangeHandedBackIsNeitherADebtNorAPayment)
{
    const qint64 soap = cash({line(Soap, 1)}, 20);
    EXPECT_DOUBLE_EQ(stored("rest", soap), -6.05);
    const qint64 pen = cash({line(Pen, 1)}, 3.25);
    cancel(pen);
    credit({line(Tea, 1)}, 0); // 5.95 with its tax
    clientPays(3.95);          // leaves 2.00 owed

    auto summary = reportdata::trackstore::bey(m_db, may);
    ASSERT_TRUE(summary.ok()) << summary.failure().detail.toStdString();
    EXPECT_DOUBLE_EQ(money::roundHalfAwayFromZero(2, summary.value().owed), 2.00);
    auto debts = reportdata::clientDebts(m_db);
    ASSERT_TRUE(debts.ok()) << debts.failure().detail.toStdString();
    EXPECT_DOUBLE_EQ(debts.value().total(), 2.00);

    auto all = reportdata::salesOfType(m_db, may, std::nullopt);
    ASSERT_TRUE(all.ok());
    ASSERT_EQ(all.value().rows.size(), 2);
    EXPECT_DOUBLE_EQ(all.value().rows[0].paye, 13.95) << "what reached the invoice of the 20 handed over";
    EXPECT_DOUBLE_EQ(all.value().rows[0].rest, 0);
    EXPECT_DOUBLE_EQ(money::roundHalfAwayFromZero(2, all.value().rest), 2.00);

    auto moves = reportdata::customerPayments(m_db, may);
    ASSERT_TRUE(moves.ok());
    ASSERT_EQ(moves.value().rows.size(), 1) << "the receipt alone, no change";
    EXPECT_DOUBLE_EQ(moves.value().total, 3.95);
    EXPECT_TRUE(salescheck::salesReportsAgree(m_db, may, 2));
    EXPECT_TRUE(salescheck::paymentsAreReceipts(m_db, may, 2));
}

// Three pens and two soaps at a cost of 3 and 0.90, less a discount of
// 0.90 at the payment: a profit of 6.30; a pen brought back takes its
// margin of 0.60 off, 5.70, and the expenses of 12.50 leave -6.80. Profit
// by product, the total sales and profit and the store summary give these
// same figures when the costs of their models agree (no purchase: each
// product at its cost now).
TEST_F(SalesAgreementTest, TheThreeNetProfitsTakeOffTheDiscountsTheReturnsAndTheExpensesAlike)
{
    exec("UPDATE products2 SET price_cost = 3 WHERE product_id = ?", {qint64(Rice)});
    exec("UPDATE products2 SET price_cost = 0.9 WHERE product_id = ?", {qint64(Pen)});
    exec("UPDATE products2 SET product_price = 5 WHERE product_id = ?", {qint64(Rice)});
    cash({line(Rice, 3), line(Pen, 2)}, 17.10, 0.90);
    returnBasket({line(Pen, 1)});
    cashbox::ExpenseInput e;
    e.account = QStringLiteral("rent");
    e.statement = QStringLiteral("n");
    e.date = saleDate;
    e.time = saleTime;
    e.amount = 12.5;
    ASSERT_TRUE(cashbox::saveExpense(m_db, e).ok());

    auto byProduct = reportdata::profitByProduct(m_db, may);
    ASSERT_TRUE(byProduct.ok()) << byProduct.failure().detail.toStdString();
    EXPECT_DOUBLE_EQ(byProduct.value().profit, 7.2);
    EXPECT_DOUBLE_EQ(byProduct.value().discount, 0.9);
    EXPECT_NEAR(byProduct.value().returns, 0.6, 1e-9);
    EXPECT_NEAR(byProduct.value().net(), 5.7, 1e-9);

    auto total = reportdata::salesAndProfit(m_db, may);
    ASSERT_TRUE(total.ok()) << total.failure().detail.toStdString();
    EXPECT_NEAR(total.value().returns, 0.6, 1e-9);
    EXPECT_NEAR(total.value().net(), -6.8, 1e-9);

    auto summary = reportdata::trackstore::faida(m_db, may);
    ASSERT_TRUE(summary.ok()) << summary.failure().detail.toStdString();
    EXPECT_NEAR(summary.value(), byProduct.value().net(), 1e-9);
    auto expenses = reportdata::expensesTotal(m_db, may);
    ASSERT_TRUE(expenses.ok());
    EXPECT_NEAR(summary.value() - expenses.value(), total.value().net(), 1e-9);
}

// Random runs of the counter's roads: cash sales exact or with change, with
// a discount at the payment or on a line, credit sales paid in part and
// later, card sales, lines the counter rounds, taxed lines, returns of
// whole invoices and of baskets, cancellations. After every step the sales
// reports agree with the stored invoices.
TEST_F(SalesAgreementTest, AfterEveryStepOfRandomRunsTheSalesReportsAgree)
{
    for (const unsigned seed : {1u, 7u, 42u, 2024u}) {
        SCOPED_TRACE(seed);
        SetUp();
        std::mt19937 rng(seed);
        const auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
        const qint64 products[] = {salestest::Bread, A, B, C, Tea, Rice, Soap, Pen};
        const double quantities[] = {1, 2, 0.5, 1.25, 3};
        const auto cart = [&] {
            QList<CartLine> lines;
            const int n = 1 + pick(3);
            for (int i = 0; i < n; ++i)
                lines << line(products[pick(8)], quantities[pick(5)], pick(4) == 0 ? 0.05 : 0.0);
            return lines;
        };
        QList<qint64> live;
        for (int step = 0; step < 25; ++step) {
            SCOPED_TRACE(step);
            const int road = pick(8);
            const QList<CartLine> lines = cart();
            sales::SaleInput in = cashSale(lines, 0);
            in.headerDiscount = pick(3) == 0 ? 0.5 : 0.0;
            const double due = sales::saleAmounts(in).total - in.headerDiscount;
            if (due <= 0)
                continue;
            switch (road) {
            case 0: // exact cash
            case 1: // change handed back
                in.paid = money::roundHalfAwayFromZero(2, due) + (road == 1 ? 0.35 + pick(20) : 0.0);
                live << post(in);
                break;
            case 2: // credit, paid in part, later a little more
                in.payType = sales::PayType::Credit;
                in.pickedClientId = salestest::Amina;
                in.clientName = QStringLiteral("Amina");
                in.paid = money::cutTowardZero(2, due / 2);
                live << post(in);
                if (const double more = money::cutTowardZero(2, (due - in.paid) / 2); more > 0 && pick(2) == 0)
                    clientPays(more);
                break;
            case 3: // card
                in.payType = sales::PayType::Card;
                in.paid = money::roundHalfAwayFromZero(2, due);
                live << post(in);
                break;
            case 4: // a whole invoice back
                if (!live.isEmpty())
                    returnWhole(live.takeAt(pick(int(live.size()))));
                break;
            case 5: // a cancellation
                if (!live.isEmpty())
                    cancel(live.takeAt(pick(int(live.size()))));
                break;
            case 6: // a basket back
                returnBasket({line(products[pick(8)], 1)});
                break;
            default: // another seller
                in.paid = money::roundHalfAwayFromZero(2, due) + 1;
                in.userId = 8;
                live << post(in);
                break;
            }
            ASSERT_TRUE(salescheck::salesReportsAgree(m_db, may, 2));
            ASSERT_TRUE(salescheck::paymentsAreReceipts(m_db, may, 2));
        }
    }
}

} // namespace
