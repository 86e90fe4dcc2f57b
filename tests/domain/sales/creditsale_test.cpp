// Credit sales on a real data file: the client's credit, the payment rows,
// the cash box, and the credit ceiling, which holds whether the client was
// picked or typed by name.
#include "salefixture.h"

#include "domain/sales/postsale.h"

#include <functional>

namespace {

using namespace salestest;

// Adds a way to set up Amina's account, and builders for credit sales to her or to a typed name.
// The builders are static so that lambdas without captures can call them; setAmina() writes to the
// data file, so the cases call it through the fixture they are handed.
class CreditSaleTest : public SaleFileTest {
public:
    // Amina's stored balance and credit ceiling.
    void setAmina(double rasif, const QVariant& ceiling)
    {
        // The ceiling is a QVariant so that a case can store text in amil_sqf as well as a number.
        exec("UPDATE amil SET rasif = ?, amil_sqf = ? WHERE amil_num = 1", {rasif, ceiling});
    }

    // Bread worth `total` sold on credit with `paid`, for Amina picked.
    static sales::SaleInput credit(double total, double paid)
    {
        // Bread costs 2.5, so the total is turned into a quantity: 100 gives 40, which leaves 10
        // of the 50 in stock.
        sales::SaleInput in = cashSale({line(Bread, total / 2.5)}, paid);
        in.payType = sales::PayType::Credit;
        in.pickedClientId = Amina;
        in.clientName = QStringLiteral("Amina");
        return in;
    }

    // The same for a client named by typing, not picked.
    static sales::SaleInput typedCredit(double total, double paid, const char* name)
    {
        sales::SaleInput in = credit(total, paid);
        // credit() has picked Amina, so the id is cleared here; postSale() is left with the name
        // alone to find or make the client.
        in.pickedClientId = 0;
        in.clientName = QString::fromUtf8(name);
        return in;
    }
};

// One credit sale, with the file before it and the outcome expected. The balances are the stored
// balance less what is still owed on open invoices, so a client in debt has a negative one.
struct CreditCase {
    const char* name;
    std::function<void(CreditSaleTest&)> older; // the file before the sale
    std::function<sales::SaleInput()> sale;
    const char* rows;
    qint64 clientId;
    bool created;
    // What stays owed on the new invoice once the stored balance and the amount paid are taken
    // off.
    double rest;
    double balanceBefore;
    double balanceAfter;
};

TEST_F(CreditSaleTest, EveryTableHoldsExactlyWhatTheSaleWrote)
{
    // The paid column of fact holds the money handed over, not the balance used. In the first case
    // a balance of 150 covers the 100 and drops to 50, with a tasdidfact row marked n. In the
    // second, 40 covers part of it, so 60 stays owed and the balance goes from 40 to -60.
    const QList<CreditCase> cases{
        {"a balance above what is owed pays all of it: nothing stays owed, no cash moves",
         [](CreditSaleTest& t) { t.setAmina(150, 0); }, [] { return credit(100, 0); },
         "fact: 1|4|100.0|0.0|0.0|0.0|0.0|0.0|1|n|7|0|2024-05-01|10:15:00\n"
         "saledprod: 1|1|2|Bread|2.5|100.0|40.0|0.0|0.0\n"
         "stock: 1|10.0\nstock: 2|10.0\nstock: 3|0.0\n"
         "latamilprix: 1|2|2024-05-01|10:15:00|2.5\n"
         "tasdidfact: 1|100.0|2024-05-01|10:15:00|0|n\n"
         "amil: 1|Amina|50.0|1|0.0\n"
         "money: 0.0",
         Amina, false, 0, 150, 50},
        {"a smaller balance pays part of it", [](CreditSaleTest& t) { t.setAmina(40, 0); },
         [] { return credit(100, 0); },
         "fact: 1|4|100.0|0.0|60.0|0.0|0.0|0.0|1|n|7|0|2024-05-01|10:15:00\n"
         "saledprod: 1|1|2|Bread|2.5|100.0|40.0|0.0|0.0\n"
         "stock: 1|10.0\nstock: 2|10.0\nstock: 3|0.0\n"
         "latamilprix: 1|2|2024-05-01|10:15:00|2.5\n"
         "tasdidfact: 1|40.0|2024-05-01|10:15:00|0|n\n"
         "amil: 1|Amina|0.0|1|0.0\n"
         "money: 0.0",
         Amina, false, 60, 40, -60},
        {"part paid with the box on: a payment row \"ss\", the money in the box and its journal row",
         [](CreditSaleTest&) {}, [] { return credit(100, 30); },
         "fact: 1|4|100.0|30.0|70.0|0.0|0.0|0.0|1|n|7|0|2024-05-01|10:15:00\n"
         "saledprod: 1|1|2|Bread|2.5|100.0|40.0|0.0|0.0\n"
         "stock: 1|10.0\nstock: 2|10.0\nstock: 3|0.0\n"
         "latamilprix: 1|2|2024-05-01|10:15:00|2.5\n"
         "tasdidfact: 1|30.0|2024-05-01|10:15:00|0|ss\n"
         "amil: 1|Amina|0.0|1|0.0\n"
         "money: 30.0\n"
         "editboxmoney: 30.0|1|n|fact|1",
         Amina, false, 70, 0, -70},
        {"part paid with the box off: the payment row alone", [](CreditSaleTest&) {},
         [] {
             sales::SaleInput in = credit(100, 30);
             // The 30 still counts as paid and 70 stays owed, as with the box on. What falls away
             // is the change in money and the editboxmoney row.
             in.cashBoxOn = false;
             return in;
         },
         "fact: 1|4|100.0|30.0|70.0|0.0|0.0|0.0|1|n|7|0|2024-05-01|10:15:00\n"
         "saledprod: 1|1|2|Bread|2.5|100.0|40.0|0.0|0.0\n"
         "stock: 1|10.0\nstock: 2|10.0\nstock: 3|0.0\n"
         "latamilprix: 1|2|2024-05-01|10:15:00|2.5\n"
         "tasdidfact: 1|30.0|2024-05-01|10:15:00|0|ss\n"
         "amil: 1|Amina|0.0|1|0.0\n"
         "money: 0.0",
         Amina, false, 70, 0, -70},
        {"credit and a part paid: both payment rows carry the invoice's number",
         [](CreditSaleTest& t) {
             // A paid invoice already in the file makes the new one number 2, so a payment row
             // written with a wrong number, such as 1, would show.
             t.addInvoice(5, 10, 10, 0, 0);
             // The balance of 20 is used up and 30 is paid, so 50 of the 100 stays owed. The two
             // amounts get separate tasdidfact rows, n for the balance and ss for the money, and
             // just the 30 reaches the cash box.
             t.setAmina(20, 0);
         },
         [] { return credit(100, 30); },
         "fact: 1|5|10.0|10.0|0.0|0.0|null|0.0|0||0|0|2024-01-02|09:00:00\n"
         "fact: 2|4|100.0|30.0|50.0|0.0|0.0|0.0|1|n|7|0|2024-05-01|10:15:00\n"
         "saledprod: 2|2|2|Bread|2.5|100.0|40.0|0.0|0.0\n"
         "stock: 1|10.0\nstock: 2|10.0\nstock: 3|0.0\n"
         "latamilprix: 1|2|2024-05-01|10:15:00|2.5\n"
         "tasdidfact: 2|20.0|2024-05-01|10:15:00|0|n\n"
         "tasdidfact: 2|30.0|2024-05-01|10:15:00|0|ss\n"
         "amil: 1|Amina|0.0|1|0.0\n"
         "money: 30.0\n"
         "editboxmoney: 30.0|1|n|fact|2",
         Amina, false, 50, 20, -50},
        {"the name of an existing client typed, not picked: that client, its credit used, none made",
         [](CreditSaleTest& t) { t.setAmina(200, 500); }, [] { return typedCredit(80, 0, "Amina"); },
         "fact: 1|4|80.0|0.0|0.0|0.0|0.0|0.0|1|n|7|0|2024-05-01|10:15:00\n"
         "saledprod: 1|1|2|Bread|2.5|80.0|32.0|0.0|0.0\n"
         "stock: 1|10.0\nstock: 2|18.0\nstock: 3|0.0\n"
         "latamilprix: 1|2|2024-05-01|10:15:00|2.5\n"
         "tasdidfact: 1|80.0|2024-05-01|10:15:00|0|n\n"
         "amil: 1|Amina|120.0|1|0.0\n"
         "money: 0.0",
         Amina, false, 0, 200, 120},
        {"a new name: the client is made with a balance of 0 and owes the rest", [](CreditSaleTest&) {},
         [] { return typedCredit(100, 0, "Karim"); },
         "fact: 1|4|100.0|0.0|100.0|0.0|0.0|0.0|2|n|7|0|2024-05-01|10:15:00\n"
         "saledprod: 1|1|2|Bread|2.5|100.0|40.0|0.0|0.0\n"
         "stock: 1|10.0\nstock: 2|10.0\nstock: 3|0.0\n"
         "latamilprix: 2|2|2024-05-01|10:15:00|2.5\n"
         "amil: 1|Amina|0.0|1|0.0\n"
         "amil: 2|Karim|0.0|1|0.0\n"
         "money: 0.0",
         2, true, 100, 0, -100},
        {"a debt after the sale equal to the ceiling is allowed",
         [](CreditSaleTest& t) {
             // 450 owed plus the new 50 is exactly the ceiling of 500. The limit is inclusive: the
             // sale is refused when the debt goes above it, not when it reaches it.
             t.addInvoice(4, 450, 0, 450, Amina);
             t.setAmina(0, 500);
         },
         [] { return credit(50, 0); },
         "fact: 1|4|450.0|0.0|450.0|0.0|null|0.0|1||0|0|2024-01-02|09:00:00\n"
         "fact: 2|4|50.0|0.0|50.0|0.0|0.0|0.0|1|n|7|0|2024-05-01|10:15:00\n"
         "saledprod: 2|2|2|Bread|2.5|50.0|20.0|0.0|0.0\n"
         "stock: 1|10.0\nstock: 2|30.0\nstock: 3|0.0\n"
         "latamilprix: 1|2|2024-05-01|10:15:00|2.5\n"
         "amil: 1|Amina|0.0|1|0.0\n"
         "money: 0.0",
         Amina, false, 50, -450, -500},
        {"a ceiling of 0 (stored as text) is no ceiling",
         [](CreditSaleTest& t) {
             t.addInvoice(4, 9000, 0, 9000, Amina);
             // Bound as text rather than as a number. The debt grows from 9000 to 9100 and the
             // sale is still posted, so the stored value must be read as having no ceiling.
             t.setAmina(0, QStringLiteral(""));
         },
         [] { return credit(100, 0); },
         "fact: 1|4|9000.0|0.0|9000.0|0.0|null|0.0|1||0|0|2024-01-02|09:00:00\n"
         "fact: 2|4|100.0|0.0|100.0|0.0|0.0|0.0|1|n|7|0|2024-05-01|10:15:00\n"
         "saledprod: 2|2|2|Bread|2.5|100.0|40.0|0.0|0.0\n"
         "stock: 1|10.0\nstock: 2|10.0\nstock: 3|0.0\n"
         "latamilprix: 1|2|2024-05-01|10:15:00|2.5\n"
         "amil: 1|Amina|0.0|1|0.0\n"
         "money: 0.0",
         Amina, false, 100, -9000, -9100},
    };

    for (const CreditCase& c : cases) {
        SCOPED_TRACE(c.name);
        freshFile();
        // Prepares the new file before the sale is posted; c.sale() builds just the input and does
        // not touch the file.
        c.older(*this);
        const auto posted = sales::postSale(m_db, c.sale());
        ASSERT_TRUE(posted.ok()) << posted.failure().detail.toStdString();
        EXPECT_EQ(snapshot().toStdString(), std::string(c.rows));
        const sales::SalePosted& p = posted.value();
        EXPECT_EQ(p.factId, support::scalarInt(QStringLiteral("SELECT MAX(fact_id) FROM fact")));
        EXPECT_EQ(p.clientId, c.clientId);
        EXPECT_EQ(p.clientCreated, c.created);
        // The same amount is in the fifth column of the new fact row, so the result handed back
        // and the stored invoice must agree.
        EXPECT_DOUBLE_EQ(p.rest, c.rest);
        EXPECT_DOUBLE_EQ(p.balanceBefore, c.balanceBefore);
        EXPECT_DOUBLE_EQ(p.balanceAfter, c.balanceAfter);
    }
}

TEST_F(CreditSaleTest, RefusedSalesWriteNothing)
{
    struct Case {
        const char* name;
        std::function<sales::SaleInput()> sale;
        const char* key;  // the message key, or empty for a fixed text
        const char* text; // the fixed text
    };
    // Amina owes 450 of an allowed 500, so 60 more would make 510, whether she is picked or typed.
    // A sale paid in full adds no debt, so the ceiling cannot be what refuses it: credit has to
    // leave something unpaid. The sales of 40 would stay within the ceiling at 490, so their
    // refusals come from the client name.
    const QList<Case> cases{
        {"over the ceiling for a picked client", [] { return credit(60, 0); }, "Theclienthasexceededhim", ""},
        {"over the ceiling for the same client typed by name", [] { return typedCredit(60, 0, "Amina"); },
         "Theclienthasexceededhim", ""},
        {"paid the whole amount", [] { return credit(60, 60); }, "", "المبلغ المدفوع أكبر من أو يساوي الإجمالي"},
        {"paid more than the total", [] { return credit(60, 70); }, "", "المبلغ المدفوع أكبر من أو يساوي الإجمالي"},
        {"no client name", [] { return typedCredit(40, 0, ""); }, "clientNameRequired", ""},
        {"a new name from a user who may not add clients",
         [] {
             sales::SaleInput in = typedCredit(40, 0, "Karim");
             // A cash sale paid exactly is posted without a client in this situation. A debt needs
             // somebody to owe it, so here the sale is refused.
             in.mayAddClient = false;
             return in;
         },
         "Notacess", ""},
    };
    // Set up once for the whole table. The functions above are called inside the loop, so they run
    // after this.
    addInvoice(4, 450, 0, 450, Amina);
    setAmina(0, 500);
    const QString before = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto posted = sales::postSale(m_db, c.sale());
        ASSERT_FALSE(posted.ok());
        EXPECT_EQ(posted.failure().key.toStdString(), c.key);
        EXPECT_EQ(posted.failure().text.toStdString(), c.text);
        EXPECT_EQ(snapshot().toStdString(), before.toStdString());
    }
}

// The edited invoice's own debt is not counted against the ceiling twice,
// and its earlier payment rows and cash make way for the new ones.
TEST_F(CreditSaleTest, AnEditedCreditInvoiceIsHeldToTheCeilingWithoutItsOldDebt)
{
    // Picked so that the old debt decides the outcome: the first sale leaves 90 owed, and 90 plus
    // 110 would be 200, above 120, while 110 alone is within it.
    setAmina(0, 120);
    const auto first = sales::postSale(m_db, credit(100, 10));
    ASSERT_TRUE(first.ok()) << first.failure().detail.toStdString();

    sales::SaleInput again = credit(110, 0);
    // Makes postSale() rewrite invoice 1 instead of adding a second one, so the number handed back
    // must be the same.
    again.editedFactId = first.value().factId;
    // Later than the 10:15:00 of the first sale, so the expected rows show which of them were
    // written again.
    again.time = QStringLiteral("11:00:00");
    const auto second = sales::postSale(m_db, again);
    ASSERT_TRUE(second.ok()) << second.failure().detail.toStdString();
    EXPECT_EQ(second.value().factId, first.value().factId);
    // The 90 still owed on the invoice being edited is left out, so the balance before is 0 and
    // not -90.
    EXPECT_DOUBLE_EQ(second.value().balanceBefore, 0);
    // Stock is 50 less 44, so the 40 Bread of the first sale went back before the new lines were
    // taken. The 10 paid at first is gone from tasdidfact, money and editboxmoney. The editedfact
    // row keeps the old total of 100 beside the new 110.
    EXPECT_EQ(snapshot().toStdString(),
              "fact: 1|4|110.0|0.0|110.0|0.0|0.0|0.0|1|n|7|0|2024-05-01|11:00:00\n"
              "saledprod: 1|1|2|Bread|2.5|110.0|44.0|0.0|0.0\n"
              "stock: 1|10.0\nstock: 2|6.0\nstock: 3|0.0\n"
              "latamilprix: 1|2|2024-05-01|11:00:00|2.5\n"
              "amil: 1|Amina|0.0|1|0.0\n"
              "money: 0.0\n"
              "editedfact: 1|11:00:00|2024-05-01|100.0|110.0|4|4");

    // A second edit over the ceiling is refused and leaves the invoice as it was.
    const QString before = snapshot();
    // 130 is above the ceiling of 120 by itself, so leaving out the 110 owed so far does not let
    // it through.
    sales::SaleInput tooMuch = credit(130, 0);
    tooMuch.editedFactId = first.value().factId;
    const auto third = sales::postSale(m_db, tooMuch);
    ASSERT_FALSE(third.ok());
    EXPECT_EQ(third.failure().key.toStdString(), "Theclienthasexceededhim");
    // The snapshot includes editedfact, so this also shows that the refused edit was not logged
    // there.
    EXPECT_EQ(snapshot().toStdString(), before.toStdString());
}

} // namespace
