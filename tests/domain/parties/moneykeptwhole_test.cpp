// Cases a shop met where a return, a cancellation, a re-post or a
// settlement lost or invented money, each posted on a real data file
// through the domain functions, with the rows it must leave: balances,
// cash box, vouchers, payment rows and stock.
#include "domain/parties/accountsfixture.h"

#include <functional>

namespace {

using namespace accountstest;
using clients::VoucherType;
using purchases::codes::PayType;

// The rows a case is judged by, one "table: a|b|c" line per row.
QString accountRows()
{
    // Each query has a fixed order, so equal data gives equal text. A table without rows adds no
    // line, which is why a table missing from a case's expected text is thereby required to be
    // empty.
    return support::tablesText({
        {"amil", "SELECT amil_num, rasif FROM amil ORDER BY amil_num"},
        {"resc", "SELECT resc_num, rasrec FROM resc ORDER BY resc_num"},
        {"money", "SELECT total FROM money ORDER BY total_id"},
        {"fact", "SELECT fact_id, fact_type, state, total, paye, rest FROM fact ORDER BY fact_id"},
        {"factb", "SELECT factb_id, fact_type, state, total, paye, rest FROM factb ORDER BY factb_id"},
        {"sandam", "SELECT sand_id, sand_type, mlgh, amil_id, fid, byn FROM sandam ORDER BY sand_id"},
        {"sandmo", "SELECT sand_id, sand_type, mlgh, resc_num, fid, byn FROM sandmo ORDER BY sand_id"},
        {"tasdidfact", "SELECT fact_id, amount, sandid, byn FROM tasdidfact ORDER BY id"},
        {"tasdidfactb", "SELECT factb_id, amount, sandid, byn FROM tasdidfactb ORDER BY id"},
        {"editboxmoney", "SELECT amount, type, typename, tablee_id FROM editboxmoney ORDER BY rapp_id"},
        {"stock", "SELECT product_id, product_quantity FROM products2 ORDER BY product_id"},
    });
}

struct SeenCase {
    const char* name;
    // Takes the fixture as an argument, so the table can hold plain lambdas that post through its
    // helpers.
    std::function<void(AccountsFileTest&)> steps;
    const char* rows;
};

// A macro, so that a failure is reported at the posting's own line. ASSERT_TRUE returns from the
// enclosing function, which must therefore return void. It leaves only that helper or lambda: the
// caller carries on, and the row comparison still runs.
#define POSTED(call) ASSERT_TRUE((call).ok())

// 10 received from Amina, then a credit sale of 3.03 that her balance pays.
void creditSaleFromTheBalance(AccountsFileTest& t)
{
    // The receipt must come first, so that there is a balance for the sale to draw on: 10 - 3.03
    // leaves 6.97. The box keeps its 10, as the sale brings in no cash.
    POSTED(t.balanceOperation(VoucherType::Receipt, 10));
    POSTED(t.sell(AccountsFileTest::sale(sales::PayType::Credit, {AccountsFileTest::line(Tea, 3)}, 0)));
}

// A credit sale of 5 nothing of which was paid at the counter (or `paid`),
// then 1.34 paid on it through the settle screen.
void creditSalePaidLater(AccountsFileTest& t, double paid)
{
    // The sale totals 5. With nothing paid at the counter the later 1.34 leaves 3.66 to pay; with
    // 2 paid it makes 3.34 paid and 1.66 left.
    POSTED(t.sell(AccountsFileTest::sale(sales::PayType::Credit, {AccountsFileTest::line(Bread, 2)}, paid)));
    POSTED(t.payAll(1.34));
}

class MoneyKeptWholeTest : public AccountsFileTest {};

TEST_F(MoneyKeptWholeTest, EachSeenCaseLeavesTheRowsThatKeepTheMoneyWhole)
{
    const QList<SeenCase> cases{
        {"a credit sale its balance paid, returned to the account: the balance gets the 3.03 back",
         [](AccountsFileTest& t) {
             creditSaleFromTheBalance(t);
             // The second argument chooses where the money goes: false to the account, true out of
             // the cash box. The balance goes from 6.97 back to 10. The return's own voucher is
             // for 0.0, since no cash had been paid on the sale.
             POSTED(t.returnSale(1, false));
         },
         "amil: 1|10.0\nresc: 1|0.0\nmoney: 10.0\n"
         "fact: 1|4|1|3.03|0.0|0.0\n"
         "sandam: 1|1|10.0|1|0|op\nsandam: 2|2|0.0|0|1|rf\n"
         "tasdidfact: 1|3.03|0|n\n"
         "editboxmoney: 10.0|1|sandam|1\n"
         "stock: 1|1000.0\nstock: 2|1000.0"},
        {"the same sale returned out of the box: nothing leaves the box, the balance gets the 3.03 back",
         [](AccountsFileTest& t) {
             creditSaleFromTheBalance(t);
             // The box movement is still recorded, with amount 0.0, and there is no return voucher
             // this time. Paying out 3.03 here would hand over cash the sale never brought in, on
             // top of the balance given back.
             POSTED(t.returnSale(1, true));
         },
         "amil: 1|10.0\nresc: 1|0.0\nmoney: 10.0\n"
         "fact: 1|4|1|3.03|0.0|0.0\n"
         "sandam: 1|1|10.0|1|0|op\n"
         "tasdidfact: 1|3.03|0|n\n"
         "editboxmoney: 10.0|1|sandam|1\neditboxmoney: 0.0|0|refact|1\n"
         "stock: 1|1000.0\nstock: 2|1000.0"},
        {"the same sale cancelled: the balance gets the 3.03 back",
         [](AccountsFileTest& t) {
             creditSaleFromTheBalance(t);
             // Ends with the same balance, box and stock as the return, but the invoice is left in
             // state 2 instead of 1, with neither a voucher nor a box row of its own.
             POSTED(t.cancelSale(1));
         },
         "amil: 1|10.0\nresc: 1|0.0\nmoney: 10.0\n"
         "fact: 1|4|2|3.03|0.0|0.0\n"
         "sandam: 1|1|10.0|1|0|op\n"
         "tasdidfact: 1|3.03|0|n\n"
         "editboxmoney: 10.0|1|sandam|1\n"
         "stock: 1|1000.0\nstock: 2|1000.0"},
        {"the return to the account undone: the sale uses the 3.03 of the balance again",
         [](AccountsFileTest& t) {
             creditSaleFromTheBalance(t);
             POSTED(t.returnSale(1, false));
             // Everything the return did is reversed: the balance drops from 10 to 6.97, the Tea
             // leaves stock again, the invoice is back in state 0 and the return's voucher is
             // gone. One payment row of 3.03 remains, not two.
             POSTED(t.undoReturn(1));
         },
         "amil: 1|6.97\nresc: 1|0.0\nmoney: 10.0\n"
         "fact: 1|4|0|3.03|0.0|0.0\n"
         "sandam: 1|1|10.0|1|0|op\n"
         "tasdidfact: 1|3.03|0|n\n"
         "editboxmoney: 10.0|1|sandam|1\n"
         "stock: 1|1000.0\nstock: 2|997.0"},
        {"the same sale posted again unchanged: it uses the same 3.03 of the balance, not 3.03 more",
         [](AccountsFileTest& t) {
             creditSaleFromTheBalance(t);
             sales::SaleInput again = AccountsFileTest::sale(sales::PayType::Credit, {AccountsFileTest::line(Tea, 3)}, 0);
             // Makes this a re-post of invoice 1 and not a second sale. The first posting's
             // effects must be taken back: the balance stays at 6.97, where drawing twice would
             // leave 3.94, and the Tea stock stays at 997, not 994.
             again.editedFactId = 1;
             POSTED(t.sell(again));
         },
         "amil: 1|6.97\nresc: 1|0.0\nmoney: 10.0\n"
         "fact: 1|4|0|3.03|0.0|0.0\n"
         "sandam: 1|1|10.0|1|0|op\n"
         "tasdidfact: 1|3.03|0|n\n"
         "editboxmoney: 10.0|1|sandam|1\n"
         "stock: 1|1000.0\nstock: 2|997.0"},
        {"a credit invoice a later voucher paid 1.34 on, cancelled: the voucher stays and the 1.34 is the client's",
         [](AccountsFileTest& t) {
             creditSalePaidLater(t, 0);
             // The 1.34 came in by a voucher of its own, so it stays in the box and moves to the
             // client's balance. The row tying it to the invoice goes, while the invoice keeps its
             // paid and remaining figures.
             POSTED(t.cancelSale(1));
         },
         "amil: 1|1.34\nresc: 1|0.0\nmoney: 1.34\n"
         "fact: 1|4|2|5.0|1.34|3.66\n"
         "sandam: 1|1|1.34|1|1|all\n"
         "editboxmoney: 1.34|1|sandam|1\n"
         "stock: 1|1000.0\nstock: 2|1000.0"},
        {"the same with 2 paid at the counter: the 2 leaves the box, the 1.34 is the client's",
         [](AccountsFileTest& t) {
             creditSalePaidLater(t, 2);
             // The box held 2 + 1.34 = 3.34 and gives back only the counter's 2, which leaves
             // 1.34. Both the 2 coming in and the 2 going out stay recorded as box rows.
             POSTED(t.cancelSale(1));
         },
         "amil: 1|1.34\nresc: 1|0.0\nmoney: 1.34\n"
         "fact: 1|4|2|5.0|3.34|1.66\n"
         "sandam: 1|1|1.34|1|1|all\n"
         "editboxmoney: 2.0|1|fact|1\neditboxmoney: 1.34|1|sandam|1\neditboxmoney: 2.0|2|cancelfact|1\n"
         "stock: 1|1000.0\nstock: 2|1000.0"},
        {"a term purchase re-posted after a payment of 20 paid 3 on it and 17 off the balance: the voucher goes whole",
         [](AccountsFileTest& t) {
             POSTED(t.buy(AccountsFileTest::purchase(PayType::Term, {AccountsFileTest::bought(Bread, 1.5, 2)}, 0)));
             POSTED(t.paySupplierAll(20, true));
             // The final 1 names the invoice being re-posted. The first posting came to 1.5 x 2 =
             // 3, so the payment of 20 left 17 on the balance. Taking back only the 3 would leave
             // that 17 behind; here the box and balance both return to 0, and 3.5 x 2 = 7 is owed.
             // Stock ends at 1003.5, not 1005.
             POSTED(t.buy(AccountsFileTest::purchase(PayType::Term, {AccountsFileTest::bought(Bread, 3.5, 2)}, 0, 1)));
         },
         "amil: 1|0.0\nresc: 1|0.0\nmoney: 0.0\n"
         "factb: 1|4|0|7.0|0.0|7.0\n"
         "stock: 1|1003.5\nstock: 2|1000.0"},
        {"a term purchase the supplier's debt of 300 covered, returned into the box: 200 in, the 300 owed again",
         [](AccountsFileTest& t) {
             POSTED(t.supplierOperation(suppliers::OperationKind::Debit, 300));
             // The purchase comes to 250 x 2 = 500: 200 from the box and 300 from what the
             // supplier owes. The box stands at -300 - 200 = -500 and the supplier's balance at 0.
             POSTED(t.buy(AccountsFileTest::purchase(PayType::Term, {AccountsFileTest::bought(Bread, 250, 2)}, 200)));
             // Kept in a variable because the split is checked too. The two parts add up to the
             // 500: the box rises from -500 to -300, and the supplier's balance goes back to -300.
             auto back = t.returnPurchase(1, true);
             ASSERT_TRUE(back.ok());
             EXPECT_EQ(back.value().toCashBox, 200);
             EXPECT_EQ(back.value().toAccount, 300);
         },
         "amil: 1|0.0\nresc: 1|-300.0\nmoney: -300.0\n"
         "factb: 1|4|1|500.0|500.0|0.0\n"
         "sandmo: 1|2|300.0|1|0|op\nsandmo: 2|2|300.0|1|1|rfb\n"
         "tasdidfactb: 1|300.0|0|bsd\ntasdidfactb: 1|200.0|0|bs\n"
         "editboxmoney: 300.0|2|sandmo|1\neditboxmoney: 200.0|2|factb|1\neditboxmoney: 200.0|1|refactb|1\n"
         "stock: 1|1000.0\nstock: 2|1000.0"},
        {"13.03 owed, 10 paid on another workstation: the counter's 13.03 is refused, its 3.03 settles the debt",
         [](AccountsFileTest& t) {
             POSTED(t.sell(AccountsFileTest::sale(sales::PayType::Credit, {AccountsFileTest::line(Tea, 3)}, 0)));
             POSTED(t.sell(AccountsFileTest::sale(sales::PayType::Credit, {AccountsFileTest::line(Bread, 4)}, 0)));
             // The payment fills the older invoice first: 3.03 on invoice 1, then the remaining
             // 6.97 on invoice 2, which leaves 3.03 owed.
             POSTED(t.payAll(10));
             // Taken just before the refused payment, to show that a refusal leaves no partial
             // voucher, payment row or box change.
             const QString before = accountRows();
             auto refused = t.payAtCounter(13.03, 13.03);
             ASSERT_FALSE(refused.ok());
             EXPECT_EQ(refused.failure().key, QStringLiteral("clientPaymentAboveDebt"));
             EXPECT_EQ(accountRows(), before);
             // The exact remainder is accepted and goes to invoice 2, under a second voucher. The
             // box ends at 10 + 3.03 = 13.03.
             POSTED(t.payAtCounter(3.03, 3.03));
         },
         "amil: 1|0.0\nresc: 1|0.0\nmoney: 13.03\n"
         "fact: 1|4|0|3.03|3.03|0.0\nfact: 2|4|0|10.0|10.0|0.0\n"
         "sandam: 1|1|10.0|1|1|all\nsandam: 2|1|3.03|1|1|counter\n"
         "tasdidfact: 1|3.03|1|all\ntasdidfact: 2|6.97|1|all\ntasdidfact: 2|3.03|2|counter\n"
         "editboxmoney: 10.0|1|sandam|1\neditboxmoney: 3.03|1|sandam|2\n"
         "stock: 1|996.0\nstock: 2|997.0"},
    };
    for (const SeenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own file: the expected rows and the steps name invoices and vouchers
        // by number, counting from 1, and the stock starts at 1000.
        freshFile();
        c.steps(*this);
        // The whole text is compared, so an extra row in a listed table fails a case just as a
        // wrong amount does. The check doesn't stop the test, so expectWhole and the later cases
        // still run.
        EXPECT_EQ(accountRows().toStdString(), std::string(c.rows));
        expectWhole(c.name);
    }
}

} // namespace
