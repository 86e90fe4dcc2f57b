// Posting a saved invoice again after editing: the old posting's money,
// stock and links are taken back exactly, the new one written in its place
// under the same number, and the edit logged.
#include "salefixture.h"

#include "domain/sales/postsale.h"

#include <functional>

namespace {

using namespace salestest;

class RepostTest : public SaleFileTest {
public:
    // The edit of invoice `factId` as the counter saves it.
    static sales::SaleInput edit(qint64 factId, QList<CartLine> lines, double paid)
    {
        sales::SaleInput in = cashSale(std::move(lines), paid);
        in.editedFactId = factId;
        in.date = QStringLiteral("2024-05-02");
        in.time = QStringLiteral("11:00:00");
        in.userId = 9; // another cashier: the seller stays
        return in;
    }
};

struct RepostCase {
    const char* name;
    std::function<void(RepostTest&)> older;
    std::function<sales::SaleInput()> first;
    std::function<sales::SaleInput(qint64 factId)> second;
    const char* rows;
};

TEST_F(RepostTest, TheOldPostingIsTakenBackAndTheNewOneWrittenUnderItsNumber)
{
    const auto none = [](RepostTest&) {};
    const QList<RepostCase> cases{
        {"change handed back, then fewer lines paid exactly: stock netted per product, the box keeps only the new sale",
         none, [] { return cashSale({line(Milk, 2), line(Bread, 4)}, 300); },
         [](qint64 id) { return edit(id, {line(Bread, 6), line(Repair, 1)}, 45); },
         "fact: 1|5|45.0|45.0|0.0|0.0|0.0|0.0|0|n|7|0|2024-05-02|11:00:00\n"
         "saledprod: 1|1|2|Bread|2.5|15.0|6.0|0.0|0.0\n"
         "saledprod: 1|1|3|Repair|30.0|30.0|1.0|0.0|0.0\n"
         "stock: 1|10.0\nstock: 2|44.0\nstock: 3|0.0\n"
         "amil: 1|Amina|0.0|1|0.0\n"
         "money: 45.0\n"
         "editboxmoney: 45.0|1|n|fact|1\n"
         "editedfact: 1|11:00:00|2024-05-02|248.0|45.0|5|5"},
        {"surplus spread over an older invoice, then paid exactly: the older invoice owes again, the balance gives back",
         [](RepostTest& t) { t.addInvoice(4, 30, 0, 30, Amina); },
         [] {
             sales::SaleInput in = cashSale({line(Bread, 40)}, 150);
             in.pickedClientId = Amina;
             return in;
         },
         [](qint64 id) {
             sales::SaleInput in = edit(id, {line(Bread, 40)}, 100);
             in.pickedClientId = Amina;
             return in;
         },
         "fact: 1|4|30.0|0.0|30.0|0.0|null|0.0|1||0|0|2024-01-02|09:00:00\n"
         "fact: 2|5|100.0|100.0|0.0|0.0|0.0|0.0|1|n|7|0|2024-05-02|11:00:00\n"
         "saledprod: 2|2|2|Bread|2.5|100.0|40.0|0.0|0.0\n"
         "stock: 1|10.0\nstock: 2|10.0\nstock: 3|0.0\n"
         "latamilprix: 1|2|2024-05-02|11:00:00|2.5\n"
         "amil: 1|Amina|0.0|1|0.0\n"
         "money: 100.0\n"
         "editboxmoney: 100.0|1|n|fact|2\n"
         "editedfact: 2|11:00:00|2024-05-02|100.0|100.0|5|5"},
        {"change handed back to a typed client: the change is not taken from the client's balance", none,
         [] {
             sales::SaleInput in = cashSale({line(Bread, 40)}, 120);
             in.clientName = QStringLiteral("Lina");
             return in;
         },
         [](qint64 id) {
             sales::SaleInput in = edit(id, {line(Bread, 20)}, 50);
             in.clientName = QStringLiteral("Lina");
             return in;
         },
         "fact: 1|5|50.0|50.0|0.0|0.0|0.0|0.0|2|n|7|0|2024-05-02|11:00:00\n"
         "saledprod: 1|1|2|Bread|2.5|50.0|20.0|0.0|0.0\n"
         "stock: 1|10.0\nstock: 2|30.0\nstock: 3|0.0\n"
         "latamilprix: 2|2|2024-05-02|11:00:00|2.5\n"
         "amil: 1|Amina|0.0|1|0.0\n"
         "amil: 2|Lina|0.0|1|0.0\n"
         "money: 50.0\n"
         "editboxmoney: 50.0|1|n|fact|1\n"
         "editedfact: 1|11:00:00|2024-05-02|100.0|50.0|5|5"},
        {"first posted with the box off: undoing its journal moves the box by nothing", none,
         [] {
             sales::SaleInput in = cashSale({line(Bread, 4)}, 10);
             in.cashBoxOn = false;
             return in;
         },
         [](qint64 id) { return edit(id, {line(Bread, 4), line(Bread, 2)}, 15); },
         "fact: 1|5|15.0|15.0|0.0|0.0|0.0|0.0|0|n|7|0|2024-05-02|11:00:00\n"
         "saledprod: 1|1|2|Bread|2.5|10.0|4.0|0.0|0.0\n"
         "saledprod: 1|1|2|Bread|2.5|5.0|2.0|0.0|0.0\n"
         "stock: 1|10.0\nstock: 2|44.0\nstock: 3|0.0\n"
         "amil: 1|Amina|0.0|1|0.0\n"
         "money: 15.0\n"
         "editboxmoney: 15.0|1|n|fact|1\n"
         "editedfact: 1|11:00:00|2024-05-02|10.0|15.0|5|5"},
    };

    for (const RepostCase& c : cases) {
        SCOPED_TRACE(c.name);
        freshFile();
        c.older(*this);
        const auto first = sales::postSale(m_db, c.first());
        ASSERT_TRUE(first.ok()) << first.failure().detail.toStdString();
        const qint64 id = first.value().factId;

        const auto second = sales::postSale(m_db, c.second(id));
        ASSERT_TRUE(second.ok()) << second.failure().detail.toStdString();
        EXPECT_EQ(second.value().factId, id);
        EXPECT_EQ(snapshot().toStdString(), std::string(c.rows));
    }
}

TEST_F(RepostTest, AFailedRepostLeavesTheSavedInvoiceAsItWas)
{
    addInvoice(4, 30, 0, 30, Amina);
    sales::SaleInput overpaid = cashSale({line(Milk, 1), line(Bread, 4)}, 200);
    overpaid.pickedClientId = Amina;
    const auto first = sales::postSale(m_db, overpaid);
    ASSERT_TRUE(first.ok());
    exec("CREATE TRIGGER refuse_repair BEFORE INSERT ON saledprod WHEN NEW.product_id = 3 "
         "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END");
    const QString before = snapshot();

    sales::SaleInput again = edit(first.value().factId, {line(Bread, 2), line(Repair, 1)}, 35);
    again.pickedClientId = Amina;
    const auto second = sales::postSale(m_db, again);
    ASSERT_FALSE(second.ok());
    EXPECT_EQ(snapshot().toStdString(), before.toStdString());
}

TEST_F(RepostTest, AnInvoiceCancelledMeanwhileIsNotPostedAgain)
{
    const auto first = sales::postSale(m_db, cashSale({line(Bread, 4)}, 10));
    ASSERT_TRUE(first.ok());
    // Cancelled on another workstation: its lines went, its stock came back.
    exec("UPDATE fact SET state = 2 WHERE fact_id = 1");
    exec("DELETE FROM saledprod WHERE fact_id = 1");
    exec("UPDATE products2 SET product_quantity = product_quantity + 4 WHERE product_id = 2");
    const QString before = snapshot();

    const auto second = sales::postSale(m_db, edit(1, {line(Bread, 4)}, 10));
    ASSERT_FALSE(second.ok());
    EXPECT_EQ(second.failure().key.toStdString(), "invoiceNotLive");
    EXPECT_EQ(snapshot().toStdString(), before.toStdString());
}

} // namespace
