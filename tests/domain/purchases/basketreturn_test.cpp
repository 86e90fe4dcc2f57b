// The return of a basket of products to a supplier on a real data file: the
// records, the stock, and the cash box or the supplier's account with the
// spread over its live invoices.
#include "purchasereturnfixture.h"

#include "domain/purchases/basketreturn.h"
#include "domain/purchases/invoicereturn.h"
#include "domain/purchases/returnrecords.h"

#include <functional>

namespace {

using namespace purchasestest;
using purchases::RefundTarget;
using purchases::BasketLine;

// Sends baskets back to a supplier and compares the stored tables as text. Each case starts from a
// fresh file, adds the older invoices it needs, calls returnPurchaseBasket with an input built
// here, and checks both the returned result and the rows. The refund has two ways out: into the
// cash box with a journal row, or onto the supplier's account, where it first pays open invoices
// and then lowers the balance. The later tests cover the return's number, the refusals, and the
// undoing of a return that fails halfway.
class PurchaseBasketReturnTest : public PurchaseFileTest {
public:
    // Only Karim gets a name along with his id; every other id goes in with an empty one. The
    // amounts are worked at 2 decimals.
    static purchases::BasketReturnInput input(QList<BasketLine> lines, qint64 supplier, bool toCashBox)
    {
        purchases::BasketReturnInput in;
        in.lines = std::move(lines);
        in.places = 2;
        in.supplierId = supplier;
        in.supplierName = supplier == Karim ? QStringLiteral("Karim") : QString();
        in.toCashBox = toCashBox;
        in.date = returnDate;
        in.note = QStringLiteral("sent back");
        return in;
    }
};

// One basket and the full text the tables must hold afterwards. The tables are printed in the
// order given below, one line per row, so a table without rows leaves no line at all: a missing
// editboxmoney line means that no journal row was written.
struct BasketCase {
    const char* name;
    std::function<void(PurchaseBasketReturnTest&)> before;
    QList<BasketLine> lines;
    qint64 supplier;
    bool toCashBox;
    double amount;
    const char* rows; // factb, stock, fbreturn, retprod, resc, money, editboxmoney
};

TEST_F(PurchaseBasketReturnTest, TheReturnIsStoredAndItsMoneyGoesWhereTheDialogSaid)
{
    // 4 pieces at a cost of 150 make the 600 used by most cases. The stock of Milk goes from 10 to
    // 6.
    const QList<BasketLine> milk{basketLine(Milk, 4, 150)};
    // Two unpaid invoices, 300 and then 500, of different types. The order matters, because the
    // refund is spread from the older to the newer.
    const auto twoInvoices = [](PurchaseBasketReturnTest& t) {
        t.addPurchase(Karim, 4, 300, 0, 300, {});
        t.addPurchase(Karim, 5, 500, 0, 500, {});
    };
    // The spread pays each invoice up to what it still owes. Of 600 the first takes 300 and the
    // second the other 300, leaving 200 owed and the balance at 0. Of 1000 the two take 800 and
    // the remaining 200 goes to the supplier's balance as -200. In the last case the lines give 30
    // + 12.34 = 42.34: 1.2349 x 10 is 12.349 and is cut to 12.34, while the stock falls by 1.234
    // from 10 to 8.766.
    const QList<BasketCase> cases{
        {"switch on with a supplier: only the cash box and its journal, under the return's number", twoInvoices,
         milk, Karim, true, 600,
         "factb: 1|4|300.0|0.0|300.0|0|1\nfactb: 2|5|500.0|0.0|500.0|0|1\n"
         "stock: 1|6.0\nstock: 2|50.0\nstock: 3|0.0\n"
         "fbreturn: 1|0|1|600.0|null|0|1|Karim|2024-06-03|16:40:00\n"
         "retprod: 1|1|1|Milk|150.0|600.0|4.0\n"
         "resc: 1|0.0\nresc: 2|0.0\n"
         "money: 600.0\n"
         "editboxmoney: 600.0|2024-06-03|16:40:00|1|sent back|refactb|1"},
        {"switch off, 600 over invoices of 300 and 500 of any type: the older closed, the newer owes 200",
         twoInvoices, milk, Karim, false, 600,
         "factb: 1|4|300.0|300.0|0.0|0|1\nfactb: 2|5|500.0|300.0|200.0|0|1\n"
         "stock: 1|6.0\nstock: 2|50.0\nstock: 3|0.0\n"
         "fbreturn: 1|0|1|600.0|null|0|1|Karim|2024-06-03|16:40:00\n"
         "retprod: 1|1|1|Milk|150.0|600.0|4.0\n"
         "resc: 1|0.0\nresc: 2|0.0\n"
         "money: 0.0"},
        {"switch off, 1000 over the same invoices: both closed, 200 left lowers the balance", twoInvoices,
         {basketLine(Milk, 4, 250)}, Karim, false, 1000,
         "factb: 1|4|300.0|300.0|0.0|0|1\nfactb: 2|5|500.0|500.0|0.0|0|1\n"
         "stock: 1|6.0\nstock: 2|50.0\nstock: 3|0.0\n"
         "fbreturn: 1|0|1|1000.0|null|0|1|Karim|2024-06-03|16:40:00\n"
         "retprod: 1|1|1|Milk|250.0|1000.0|4.0\n"
         "resc: 1|-200.0\nresc: 2|0.0\n"
         "money: 0.0"},
        {"another supplier's invoice and a returned one are not reached: the whole amount lowers the balance",
         [](PurchaseBasketReturnTest& t) {
             // Both invoices still show 300 owed, so only the supplier on the first and the state
             // 1 on the second keep the refund away from them.
             t.addPurchase(Nadia, 4, 300, 0, 300, {});
             const qint64 gone = t.addPurchase(Karim, 4, 300, 0, 300, {});
             t.exec("UPDATE factb SET state = 1 WHERE factb_id = ?", {gone});
         },
         milk, Karim, false, 600,
         "factb: 1|4|300.0|0.0|300.0|0|2\nfactb: 2|4|300.0|0.0|300.0|1|1\n"
         "stock: 1|6.0\nstock: 2|50.0\nstock: 3|0.0\n"
         "fbreturn: 1|0|1|600.0|null|0|1|Karim|2024-06-03|16:40:00\n"
         "retprod: 1|1|1|Milk|150.0|600.0|4.0\n"
         "resc: 1|-600.0\nresc: 2|0.0\n"
         "money: 0.0"},
        {"a service keeps its stock; 1.2349 at 10: stock falls by 1.234, cost_total 12.34, quantity kept whole",
         {}, {basketLine(Repair, 1, 30), basketLine(Milk, 1.2349, 10)}, 0, true, 42.34,
         "stock: 1|8.766\nstock: 2|50.0\nstock: 3|0.0\n"
         "fbreturn: 1|0|1|42.34|null|0|0||2024-06-03|16:40:00\n"
         "retprod: 1|1|3|Repair|30.0|30.0|1.0\n"
         "retprod: 1|1|1|Milk|10.0|12.34|1.2349\n"
         "resc: 1|0.0\nresc: 2|0.0\n"
         "money: 42.34\n"
         "editboxmoney: 42.34|2024-06-03|16:40:00|1|sent back|refactb|1"},
    };
    for (const BasketCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new file for each case makes the ids start at 1 again; the expected rows depend on
        // that.
        freshFile();
        // Runs only now, after the fresh file, since anything added earlier would be lost with the
        // old one. A case without older invoices has an empty function here.
        if (c.before)
            c.before(*this);
        const auto done = purchases::returnPurchaseBasket(m_db, input(c.lines, c.supplier, c.toCashBox));
        ASSERT_TRUE(done.ok()) << done.failure().detail.toStdString();
        EXPECT_EQ(done.value().fbrId, 1);
        EXPECT_DOUBLE_EQ(done.value().amount, c.amount);
        // The result names the way the money took, so the caller can tell the user without reading
        // the tables again.
        EXPECT_EQ(done.value().target, c.toCashBox ? RefundTarget::CashBox : RefundTarget::SupplierAccount);
        EXPECT_EQ(tablesOf({"factb", "stock", "fbreturn", "retprod", "resc", "money", "editboxmoney"}).toStdString(),
                  std::string(c.rows));
    }
}

TEST_F(PurchaseBasketReturnTest, AReturnStoredMeanwhileDoesNotTakeTheLinesOrTheJournalRow)
{
    // The number is only read for display and is not reserved, which is why another return can
    // take it first.
    const auto shown = purchases::getreturnid(m_db);
    ASSERT_TRUE(shown.ok());
    EXPECT_EQ(shown.value(), 1);
    // Another workstation returns a whole invoice while this basket is built.
    const qint64 other = addPurchase(Karim, 5, 10, 10, 0, {{Bread, "Bread", 1, 10}});
    // This return takes number 1, the one already shown for the basket.
    ASSERT_TRUE(purchases::returnPurchaseInvoice(m_db, {other, false, false, returnDate, {}}).ok());

    const auto done = purchases::returnPurchaseBasket(m_db, input({basketLine(Milk, 2, 5)}, 0, true));
    ASSERT_TRUE(done.ok());
    // The basket gets its number when it is stored, so it is 2 and not the 1 shown before.
    EXPECT_EQ(done.value().fbrId, 2);
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT fbr_id, product_name FROM retprod ORDER BY rowid")),
              (QStringList{"1|Bread", "2|Milk"}));
    // The journal row carries the same number as the lines. With the number shown earlier it would
    // point to the other return.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT tablee_id FROM editboxmoney WHERE typename = 'refactb'")), 2);
    const auto lines = purchases::returnLines(m_db, done.value().fbrId);
    ASSERT_TRUE(lines.ok());
    ASSERT_EQ(lines.value().size(), 1);
    EXPECT_EQ(lines.value().first().text(QStringLiteral("product_name")).toStdString(), "Milk");
    // Two returns are stored by now, so the next number shown is 3.
    EXPECT_EQ(purchases::getreturnid(m_db).value(), 3);
}

TEST_F(PurchaseBasketReturnTest, RefusalsWriteNothing)
{
    const QList<BasketLine> milk{basketLine(Milk, 1, 5)};
    struct Refusal {
        const char* name;
        purchases::BasketReturnInput in;
        const char* key;
    };
    // A supplier counts by id alone. The name is filled in but the id stays 0, so the account has
    // nobody to credit.
    purchases::BasketReturnInput typedOnly = input(milk, 0, false);
    typedOnly.supplierName = QStringLiteral("Someone typed");
    // The cases with a faulty line go to the cash box, which needs no supplier, so the line is the
    // only thing that can refuse them. The cases about the supplier carry a good line for the same
    // reason.
    const QList<Refusal> refusals{
        {"an empty basket", input({}, 0, true), "Emptycart"},
        {"a quantity of 0", input({basketLine(Milk, 0, 5)}, 0, true), "saleQuantityInvalid"},
        {"a negative cost", input({basketLine(Milk, 1, -5)}, 0, true), "priceInvalid"},
        {"a quantity that cannot be kept", input({basketLine(Milk, 1e15, 5)}, 0, true), "quantityTooLarge"},
        {"neither the cash box nor a supplier", input(milk, 0, false), "returnNeedsSupplier"},
        {"a typed name that was not picked", typedOnly, "returnNeedsSupplier"},
        {"a supplier that is gone", input(milk, 77, false), "supplierNotFound"},
    };
    // One snapshot serves all the cases, because each refusal must leave the tables exactly as the
    // one before found them.
    const QString before = purchaseTables();
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        const auto done = purchases::returnPurchaseBasket(m_db, r.in);
        ASSERT_FALSE(done.ok());
        EXPECT_EQ(done.failure().key.toStdString(), r.key);
        EXPECT_EQ(purchaseTables().toStdString(), before.toStdString());
    }
}

TEST_F(PurchaseBasketReturnTest, AFailureAtAnyStepLeavesEveryTableAsItWas)
{
    for (const auto& [table, op] : QList<std::pair<const char*, const char*>>{
             {"retprod", "INSERT"}, {"products2", "UPDATE"}, {"factb", "UPDATE"}, {"resc", "UPDATE"},
             {"editboxmoney", "INSERT"}}) {
        SCOPED_TRACE(table);
        freshFile();
        // Owes 3, while the return is worth 2 x 5 = 10. So 3 goes to the invoice and 7 to the
        // balance, and the updates of both factb and resc are reached.
        addPurchase(Karim, 4, 3, 0, 3, {});
        // Taken after the invoice is added and before the failure is set, so it holds just the
        // state the return must fall back to.
        const QString before = purchaseTables();
        failNextWriteTo(table, op);
        // The journal is written only for a refund to the cash box, and the invoices and the
        // balance only for the supplier's account. The target follows the table, or the failing
        // write would not be reached.
        const bool toBox = QByteArray(table) == "editboxmoney";
        const auto done =
            purchases::returnPurchaseBasket(m_db, input({basketLine(Milk, 2, 5)}, Karim, toBox));
        EXPECT_FALSE(done.ok());
        dropInjected();
        EXPECT_EQ(purchaseTables().toStdString(), before.toStdString());
    }
}

} // namespace
