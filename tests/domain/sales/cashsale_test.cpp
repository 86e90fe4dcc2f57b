// Cash sales on a real data file: every row of every table a posting touches,
// for each way a cash sale can end.
#include "salefixture.h"

#include "domain/sales/postsale.h"

#include <functional>

namespace {

using namespace salestest;

class CashSaleTest : public SaleFileTest {};

// One sale, with the file before it and the outcome expected. older receives the fixture as an
// argument because the functions in the table do not capture it.
struct CashCase {
    const char* name;
    std::function<void(CashSaleTest&)> older; // rows in the file before the sale
    std::function<void(sales::SaleInput&)> sale;
    const char* rows;                         // the snapshot afterwards
    qint64 clientId;
    bool created;
    // True when a new name was typed by a user without the right to add it and the sale was posted
    // without a client, not when the sale itself was refused.
    bool refused;
    // Money handed back to the buyer; it is 0 when the surplus goes to a client instead.
    double change;
    // The balances are the client's stored balance less what its open invoices still owe, so a
    // debt is negative. A sale without a client has 0 for both.
    double balanceBefore;
    double balanceAfter;
};

TEST_F(CashSaleTest, EveryTableHoldsExactlyWhatTheSaleWrote)
{
    const auto none = [](CashSaleTest&) {};
    // Forty Bread at 2.5 come to 100, so whatever is paid above that is surplus. When a walk-in
    // pays 120, the journal gets 120 in and 20 out, which leaves 100 in the box. paid is captured
    // by value because the returned lambda outlives this call.
    const auto fortyBread = [](double paid) {
        return [paid](sales::SaleInput& in) { in = cashSale({line(Bread, 40)}, paid); };
    };
    // For a typed name, ticked decides where a surplus goes. With 120 paid and the box ticked,
    // Karim starts with a balance of 20, and Amina's open 30 drops to 10. Unticked, Lina gets 20
    // back and starts at 0. name is kept as a pointer, which is enough for the string literals
    // passed below.
    const auto typed = [](double paid, const char* name, bool ticked) {
        return [=](sales::SaleInput& in) {
            in = cashSale({line(Bread, 40)}, paid);
            // Has to follow the assignment above, which replaces the whole input; a field set
            // before it would be lost.
            in.clientName = QString::fromUtf8(name);
            in.surplusToBalance = ticked;
        };
    };

    // In a fact row, the number and pay type are followed by total, paid, rest, discount, change
    // and tax. The first case adds 200 for two Milk, 38 tax and 30 for Repair to get 268. The
    // first two columns of saledprod both hold the invoice number.
    const QList<CashCase> cases{
        {"walk-in paid exactly: taxed lines store the tax charged, a service keeps no stock", none,
         [](sales::SaleInput& in) { in = cashSale({line(Milk, 2), line(Repair, 1)}, 268); },
         "fact: 1|5|268.0|268.0|0.0|0.0|0.0|38.0|0|n|7|0|2024-05-01|10:15:00\n"
         "saledprod: 1|1|1|Milk|100.0|200.0|2.0|19.0|0.0\n"
         "saledprod: 1|1|3|Repair|30.0|30.0|1.0|0.0|0.0\n"
         "stock: 1|8.0\nstock: 2|50.0\nstock: 3|0.0\n"
         "amil: 1|Amina|0.0|1|0.0\n"
         "money: 268.0\n"
         "editboxmoney: 268.0|1|n|fact|1",
         0, false, false, 0, 0, 0},
        {"walk-in with the box off: quantity cut to 3 decimals, discounts in rimis, no cash movement", none,
         [](sales::SaleInput& in) {
             in = cashSale({line(Bread, 1.23456, 0.5)}, 1.47);
             // The quantity is cut to 1.234, so the line is 3.085 less 0.617, stored as a total of
             // 2.47; taking off this 1 leaves the 1.47 paid. The discount column is 1 plus 0.5
             // times the uncut 1.23456, so 1.61728. Stock falls by the cut quantity, from 50 to
             // 48.766.
             in.headerDiscount = 1;
             // The invoice still records 1.47 as paid, but money stays at 0.0 and no editboxmoney
             // row is written.
             in.cashBoxOn = false;
         },
         "fact: 1|5|2.47|1.47|0.0|1.61728|0.0|0.0|0|n|7|0|2024-05-01|10:15:00\n"
         "saledprod: 1|1|2|Bread|2.5|3.085|1.234|0.0|0.5\n"
         "stock: 1|10.0\nstock: 2|48.766\nstock: 3|0.0\n"
         "amil: 1|Amina|0.0|1|0.0\n"
         "money: 0.0",
         0, false, false, 0, 0, 0},
        {"paid nothing after a full discount: no journal row for a cash box that does not move", none,
         [](sales::SaleInput& in) {
             in = cashSale({line(Bread, 40)}, 0);
             // The discount equals the total, so paying 0 is exact. The fact row still holds the
             // total as 100, with the discount in its own column.
             in.headerDiscount = 100;
         },
         "fact: 1|5|100.0|0.0|0.0|100.0|0.0|0.0|0|n|7|0|2024-05-01|10:15:00\n"
         "saledprod: 1|1|2|Bread|2.5|100.0|40.0|0.0|0.0\n"
         "stock: 1|10.0\nstock: 2|10.0\nstock: 3|0.0\n"
         "amil: 1|Amina|0.0|1|0.0\n"
         "money: 0.0",
         0, false, false, 0, 0, 0},
        {"picked client overpaid: the surplus pays the open credit invoices in order, a cancelled one gets nothing",
         [](CashSaleTest& t) {
             // The open 50 and 40 count as debt and the cancelled 30 does not, so the balance
             // before the sale is -90. The surplus of 70 closes the first invoice and puts 20 on
             // the second, which leaves -20. The two payments are recorded in tasdidfactfromfact.
             t.addInvoice(4, 50, 0, 50, Amina);
             t.addInvoice(4, 40, 0, 40, Amina);
             t.addInvoice(4, 30, 0, 30, Amina, 2);
         },
         [](sales::SaleInput& in) {
             in = cashSale({line(Bread, 40)}, 170);
             in.pickedClientId = Amina;
             in.clientName = QStringLiteral("Amina");
             // Shows up in the fourth column of Amina's amil row, which reads 2 after the sale.
             in.priceMode = 2;
         },
         "fact: 1|4|50.0|50.0|0.0|0.0|null|0.0|1||0|0|2024-01-02|09:00:00\n"
         "fact: 2|4|40.0|20.0|20.0|0.0|null|0.0|1||0|0|2024-01-02|09:00:00\n"
         "fact: 3|4|30.0|0.0|30.0|0.0|null|0.0|1||0|2|2024-01-02|09:00:00\n"
         "fact: 4|5|100.0|170.0|-70.0|0.0|0.0|0.0|1|n|7|0|2024-05-01|10:15:00\n"
         "saledprod: 4|4|2|Bread|2.5|100.0|40.0|0.0|0.0\n"
         "stock: 1|10.0\nstock: 2|10.0\nstock: 3|0.0\n"
         "latamilprix: 1|2|2024-05-01|10:15:00|2.5\n"
         "tasdidfactfromfact: 1|4|50.0\ntasdidfactfromfact: 2|4|20.0\n"
         "amil: 1|Amina|0.0|2|0.0\n"
         "money: 170.0\n"
         "editboxmoney: 170.0|1|n|fact|4",
         Amina, false, false, 0, -90, -20},
        {"picked client overpaid beyond its open invoices: the remainder credits its balance",
         [](CashSaleTest& t) { t.addInvoice(4, 30, 0, 30, Amina); },
         [](sales::SaleInput& in) {
             in = cashSale({line(Bread, 40)}, 150);
             // No name is set here, yet the sale goes to the picked client. Of the surplus of 50,
             // 30 closes the old invoice and the other 20 becomes her stored balance, so the
             // balance moves from -30 to 20.
             in.pickedClientId = Amina;
             // Lands in the same amil column as priceMode does in the case before, here as 3.
             in.priceLevel = 3;
         },
         "fact: 1|4|30.0|30.0|0.0|0.0|null|0.0|1||0|0|2024-01-02|09:00:00\n"
         "fact: 2|5|100.0|150.0|-50.0|0.0|0.0|0.0|1|n|7|0|2024-05-01|10:15:00\n"
         "saledprod: 2|2|2|Bread|2.5|100.0|40.0|0.0|0.0\n"
         "stock: 1|10.0\nstock: 2|10.0\nstock: 3|0.0\n"
         "latamilprix: 1|2|2024-05-01|10:15:00|2.5\n"
         "tasdidfactfromfact: 1|2|30.0\n"
         "amil: 1|Amina|20.0|3|0.0\n"
         "money: 150.0\n"
         "editboxmoney: 150.0|1|n|fact|2",
         Amina, false, false, 0, -30, 20},
        {"walk-in overpaid: the change is handed back and the box keeps the price", none, fortyBread(120),
         "fact: 1|5|100.0|120.0|-20.0|0.0|20.0|0.0|0|n|7|0|2024-05-01|10:15:00\n"
         "saledprod: 1|1|2|Bread|2.5|100.0|40.0|0.0|0.0\n"
         "stock: 1|10.0\nstock: 2|10.0\nstock: 3|0.0\n"
         "amil: 1|Amina|0.0|1|0.0\n"
         "money: 100.0\n"
         "editboxmoney: 120.0|1|n|fact|1\n"
         "editboxmoney: 20.0|2|return fo amil|fact|1",
         0, false, false, 20, 0, 0},
        {"surplus box ticked for a new name: the client is made with the surplus as balance", none,
         typed(120, "Karim", true),
         "fact: 1|5|100.0|120.0|-20.0|0.0|0.0|0.0|2|n|7|0|2024-05-01|10:15:00\n"
         "saledprod: 1|1|2|Bread|2.5|100.0|40.0|0.0|0.0\n"
         "stock: 1|10.0\nstock: 2|10.0\nstock: 3|0.0\n"
         "latamilprix: 2|2|2024-05-01|10:15:00|2.5\n"
         "amil: 1|Amina|0.0|1|0.0\n"
         "amil: 2|Karim|20.0|1|0.0\n"
         "money: 120.0\n"
         "editboxmoney: 120.0|1|n|fact|1",
         2, true, false, 0, 0, 20},
        {"surplus box ticked for the name of an existing client: its open invoice is paid as for a picked client",
         [](CashSaleTest& t) { t.addInvoice(4, 30, 0, 30, Amina); }, typed(120, "Amina", true),
         "fact: 1|4|30.0|20.0|10.0|0.0|null|0.0|1||0|0|2024-01-02|09:00:00\n"
         "fact: 2|5|100.0|120.0|-20.0|0.0|0.0|0.0|1|n|7|0|2024-05-01|10:15:00\n"
         "saledprod: 2|2|2|Bread|2.5|100.0|40.0|0.0|0.0\n"
         "stock: 1|10.0\nstock: 2|10.0\nstock: 3|0.0\n"
         "latamilprix: 1|2|2024-05-01|10:15:00|2.5\n"
         "tasdidfactfromfact: 1|2|20.0\n"
         "amil: 1|Amina|0.0|1|0.0\n"
         "money: 120.0\n"
         "editboxmoney: 120.0|1|n|fact|2",
         Amina, false, false, 0, -30, -10},
        {"paid exactly with the name of an existing client typed: the sale carries that client, none is made", none,
         typed(100, "Amina", false),
         "fact: 1|5|100.0|100.0|0.0|0.0|0.0|0.0|1|n|7|0|2024-05-01|10:15:00\n"
         "saledprod: 1|1|2|Bread|2.5|100.0|40.0|0.0|0.0\n"
         "stock: 1|10.0\nstock: 2|10.0\nstock: 3|0.0\n"
         "latamilprix: 1|2|2024-05-01|10:15:00|2.5\n"
         "amil: 1|Amina|0.0|1|0.0\n"
         "money: 100.0\n"
         "editboxmoney: 100.0|1|n|fact|1",
         Amina, false, false, 0, 0, 0},
        {"a new name typed by a user who may not add clients: posted without a client",
         none,
         [](sales::SaleInput& in) {
             in = cashSale({line(Bread, 40)}, 100);
             in.clientName = QStringLiteral("Zed");
             // The missing right drops the client, not the sale: the invoice carries client 0, no
             // latamilprix row is written, and clientRefused reports it. This works because 100 is
             // paid exactly and there is no surplus to credit.
             in.mayAddClient = false;
         },
         "fact: 1|5|100.0|100.0|0.0|0.0|0.0|0.0|0|n|7|0|2024-05-01|10:15:00\n"
         "saledprod: 1|1|2|Bread|2.5|100.0|40.0|0.0|0.0\n"
         "stock: 1|10.0\nstock: 2|10.0\nstock: 3|0.0\n"
         "amil: 1|Amina|0.0|1|0.0\n"
         "money: 100.0\n"
         "editboxmoney: 100.0|1|n|fact|1",
         0, false, true, 0, 0, 0},
        {"change handed back to a new name: the client starts at 0, the change is not credited", none,
         typed(120, "Lina", false),
         "fact: 1|5|100.0|120.0|-20.0|0.0|20.0|0.0|2|n|7|0|2024-05-01|10:15:00\n"
         "saledprod: 1|1|2|Bread|2.5|100.0|40.0|0.0|0.0\n"
         "stock: 1|10.0\nstock: 2|10.0\nstock: 3|0.0\n"
         "latamilprix: 2|2|2024-05-01|10:15:00|2.5\n"
         "amil: 1|Amina|0.0|1|0.0\n"
         "amil: 2|Lina|0.0|1|0.0\n"
         "money: 100.0\n"
         "editboxmoney: 120.0|1|n|fact|1\n"
         "editboxmoney: 20.0|2|return fo amil|fact|1",
         2, true, false, 20, 0, 0},
    };

    for (const CashCase& c : cases) {
        SCOPED_TRACE(c.name);
        freshFile();
        // Runs after freshFile(), so its rows land in the new file, and before the sale, so that
        // the surplus finds open invoices to pay.
        c.older(*this);
        sales::SaleInput in;
        c.sale(in);

        const auto posted = sales::postSale(m_db, in);
        ASSERT_TRUE(posted.ok()) << posted.failure().detail.toStdString();
        // The whole text is compared, so a row too many fails the case just as a missing or
        // changed one does.
        EXPECT_EQ(snapshot().toStdString(), std::string(c.rows));
        const sales::SalePosted& p = posted.value();
        // The new invoice has the highest number: 4 in the case that starts with three invoices, 1
        // in a file without older ones.
        EXPECT_EQ(p.factId, support::scalarInt(QStringLiteral("SELECT MAX(fact_id) FROM fact")));
        EXPECT_EQ(p.clientId, c.clientId);
        EXPECT_EQ(p.clientCreated, c.created);
        EXPECT_EQ(p.clientRefused, c.refused);
        // Amounts are sums of doubles, so these checks allow for a difference in the last bits.
        EXPECT_DOUBLE_EQ(p.change, c.change);
        EXPECT_DOUBLE_EQ(p.balanceBefore, c.balanceBefore);
        EXPECT_DOUBLE_EQ(p.balanceAfter, c.balanceAfter);
    }
}

TEST_F(CashSaleTest, RefusedSalesWriteNothing)
{
    struct Case {
        const char* name;
        std::function<void(sales::SaleInput&)> sale;
        const char* key;  // the message key, or empty for a fixed text
        const char* text; // the fixed text
    };
    // Paying 99.99 of 100 checks that a shortfall of 0.01 is enough to refuse. A quantity of
    // 0.0004 becomes 0 when cut to 3 decimals and is refused as such.
    const QList<Case> cases{
        {"empty cart", [](sales::SaleInput& in) { in = cashSale({}, 0); }, "Emptycart", ""},
        {"paid less than owed", [](sales::SaleInput& in) { in = cashSale({line(Bread, 40)}, 99.99); }, "",
         "المبلغ المدفوع أصغر من الإجمالي"},
        {"negative amount paid",
         [](sales::SaleInput& in) {
             in = cashSale({line(Bread, 40)}, -50);
             // 100 less 150 leaves -50, which equals the amount paid, so comparing paid with due
             // would find nothing wrong. The sign has to be checked for itself.
             in.headerDiscount = 150;
         },
         "saleAmountInvalid", ""},
        {"discount above the total",
         [](sales::SaleInput& in) {
             in = cashSale({line(Bread, 40)}, 0);
             // The amount due would be -150, so the 0 paid is not too little; the refusal has to
             // come from the discount exceeding the total.
             in.headerDiscount = 250;
         },
         "saleAmountInvalid", ""},
        {"a quantity of zero at 3 decimals", [](sales::SaleInput& in) { in = cashSale({line(Bread, 0.0004)}, 0); },
         "saleQuantityInvalid", ""},
        {"a negative quantity", [](sales::SaleInput& in) { in = cashSale({line(Bread, -2)}, 0); },
         "saleQuantityInvalid", ""},
        {"surplus box ticked with an empty client field",
         [](sales::SaleInput& in) {
             in = cashSale({line(Bread, 40)}, 120);
             // The surplus of 20 must go to a client, and this sale gives neither a picked one nor
             // a name.
             in.surplusToBalance = true;
         },
         "clientNameRequired", ""},
        {"surplus box ticked for a new name by a user who may not add clients",
         [](sales::SaleInput& in) {
             in = cashSale({line(Bread, 40)}, 120);
             in.surplusToBalance = true;
             in.clientName = QStringLiteral("Karim");
             // Here the missing right refuses the whole sale, because the surplus would have no
             // client to go to. Without the box ticked, and paid exactly, the same user's sale is
             // posted with no client.
             in.mayAddClient = false;
         },
         "Notacess", ""},
    };
    // One snapshot serves the whole table, as the file is not renewed between cases and a refusal
    // must leave it untouched.
    const QString before = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sales::SaleInput in;
        c.sale(in);
        const auto posted = sales::postSale(m_db, in);
        ASSERT_FALSE(posted.ok());
        EXPECT_EQ(posted.failure().key.toStdString(), c.key);
        EXPECT_EQ(posted.failure().text.toStdString(), c.text);
        EXPECT_EQ(snapshot().toStdString(), before.toStdString());
    }
}

// A statement failing halfway through the lines (the second line's insert)
// must take back the client made, the header, the first line's stock and
// last price: nothing of the sale stays.
TEST_F(CashSaleTest, AFailureHalfwayLeavesNothingWritten)
{
    // Gives Amina a debt that the surplus of her sale could pay: 10 for Bread, 30 for Repair and
    // 119 for Milk make 159, and 200 paid leaves 41.
    addInvoice(4, 30, 0, 30, Amina);
    // Product 3 is Repair, the second of three lines, so the failure comes with part of the sale
    // already written. ABORT undoes just the failing insert; undoing the rest is up to postSale().
    exec("CREATE TRIGGER refuse_repair BEFORE INSERT ON saledprod WHEN NEW.product_id = 3 "
         "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END");
    const QString before = snapshot();

    sales::SaleInput forNewClient = cashSale({line(Bread, 4), line(Repair, 1), line(Milk, 1)}, 200);
    forNewClient.clientName = QStringLiteral("Karim");
    forNewClient.surplusToBalance = true;
    // Copied after surplusToBalance is set, so the two sales differ only in the client: one to be
    // made, the other already in the file.
    sales::SaleInput forPicked = forNewClient;
    forPicked.clientName = QStringLiteral("Amina");
    forPicked.pickedClientId = Amina;

    // Both sales run on the same file, so the second starts from whatever the first left behind.
    for (const sales::SaleInput& in : {forNewClient, forPicked}) {
        const auto posted = sales::postSale(m_db, in);
        ASSERT_FALSE(posted.ok());
        // Shows that the trigger stopped the sale, and not one of the checks on the input.
        EXPECT_TRUE(posted.failure().detail.contains(QStringLiteral("disk trouble")));
        EXPECT_EQ(snapshot().toStdString(), before.toStdString());
    }

    // The same file takes the next sale normally, numbered as if nothing had been tried.
    exec("DROP TRIGGER refuse_repair");
    const auto posted = sales::postSale(m_db, forPicked);
    ASSERT_TRUE(posted.ok());
    // Invoice 1 is the one added at the start, so 2 means that the failed tries used up no number.
    EXPECT_EQ(posted.value().factId, 2);
}

} // namespace
