// The cancellation of a purchase invoice on a real data file: the code of
// each kind of invoice, and every row the cancellation writes for it.
#include "purchasereturnfixture.h"

#include "domain/purchases/cancellation.h"
#include "domain/purchases/returnrecords.h"

#include <functional>

namespace {

using namespace purchasestest;
using purchases::CancelCode;

// Cancels purchase invoices of each kind and compares every table the cancellation touches. A case
// stores an invoice with its payments by hand, cancels it on a fresh file, and checks the two sums
// reported, one for the cash box and one for the supplier's balance, against the rows. The goods
// leave the stock again, the lines move from buyprod to canceldbey, and the invoice stays with
// state 2. The last test makes single writes fail, then cancels the same invoice twice.
class PurchaseCancellationTest : public PurchaseFileTest {
public:
    static purchases::CancelInput input(qint64 factbId, bool cashBoxOn)
    {
        return {factbId, cashBoxOn};
    }
};

TEST_F(PurchaseCancellationTest, EachInvoiceGetsItsCode)
{
    // The three numbers after the type are total, paid and rest. The term invoices, type 4, differ
    // only in these, which is what sets their codes apart.
    const qint64 paidTerm = addPurchase(Karim, 4, 100, 100, 0, {});
    const qint64 openTerm = addPurchase(Karim, 4, 100, 0, 100, {});
    const qint64 overpaidTerm = addPurchase(Karim, 4, 100, 120, -20, {});
    const qint64 cash = addPurchase(Karim, 5, 100, 100, 0, {});
    const qint64 card = addPurchase(Karim, 3, 100, 100, 0, {});
    const qint64 cheque = addPurchase(Karim, 2, 100, 100, 0, {});
    const qint64 returned = addPurchase(Karim, 5, 100, 100, 0, {});
    // State 1 marks a returned invoice. Its type and sums are those of the cash invoice above, so
    // the state alone makes it NotLive.
    exec("UPDATE factb SET state = 1 WHERE factb_id = ?", {returned});
    // Only a term invoice gets a code of its own: PaidTerm with a rest of 0, OpenTerm with 100
    // still owed. With a rest of -20 it falls to Other like cash, card and cheque. Ids that do not
    // exist, 0 and 99, answer NotLive as an ok result and not as a failure.
    const QList<std::pair<qint64, CancelCode>> codes{
        {paidTerm, CancelCode::PaidTerm}, {openTerm, CancelCode::OpenTerm}, {overpaidTerm, CancelCode::Other},
        {cash, CancelCode::Other},        {card, CancelCode::Other},        {cheque, CancelCode::Other},
        {returned, CancelCode::NotLive},  {0, CancelCode::NotLive},         {99, CancelCode::NotLive},
    };
    for (const auto& [id, code] : codes) {
        SCOPED_TRACE(id);
        const auto c = purchases::fahasbey(m_db, id);
        ASSERT_TRUE(c.ok());
        EXPECT_EQ(c.value().code, code);
    }
}

// The function stores whatever the case needs and returns the id of the invoice to cancel, which
// need not be the first one. The two sums are what the call must report; the rows are the full
// text of the tables, where an empty table leaves no line.
struct CancelCase {
    const char* name;
    std::function<qint64(PurchaseCancellationTest&)> purchase;
    bool cashBoxOn;
    double toCashBox;
    double toBalance;
    const char* rows;
};

TEST_F(PurchaseCancellationTest, EveryTableHoldsExactlyWhatTheCancellationWrote)
{
    // Common to all the cases: Milk starts with 10 pieces and Bread with 50, and storing a
    // purchase here does not move the stock, so the figures show the cancellation alone. No case
    // expects a buyprod line, which proves that the invoice's lines were taken out of that table.
    const QList<CancelCase> cases{
        {"cash purchase paid from the box: its total comes back with a cancelfactb row of type 1",
         [](PurchaseCancellationTest& t) {
             // The last argument is the cash that left the box: it makes the journal row of type 2
             // and puts the box at -100, which the refund brings back to 0. The lines add up to
             // 130, but the refund follows the invoice's 100. Repair is a service, so its stock
             // stays at 0.
             return t.addPurchase(Karim, 5, 100, 100, 0, {{Milk, "Milk", 25, 4}, {Repair, "Repair", 30, 1}}, 100);
         },
         true, 100, 0,
         "factb: 1|5|100.0|100.0|0.0|2|1\n"
         "stock: 1|6.0\nstock: 2|50.0\nstock: 3|0.0\n"
         "canceldbey: 1|1|Milk|25.0|0.0|100.0|4.0\n"
         "canceldbey: 1|3|Repair|30.0|0.0|30.0|1.0\n"
         "resc: 1|0.0\nresc: 2|0.0\n"
         "money: 0.0\n"
         "editboxmoney: 100.0|2024-05-01|09:00:00|2|p|factb|1\n"
         "editboxmoney: 100.0|2024-06-03|16:40:00|1|إلغاء فاتورة شراء 1|cancelfactb|1"},
        {"the box not kept now: no journal row, no balance change, the rest the same",
         [](PurchaseCancellationTest& t) { return t.addPurchase(Karim, 5, 100, 100, 0, {{Milk, "Milk", 25, 4}}, 100); },
         false, 0, 0,
         "factb: 1|5|100.0|100.0|0.0|2|1\n"
         "stock: 1|6.0\nstock: 2|50.0\nstock: 3|0.0\n"
         "canceldbey: 1|1|Milk|25.0|0.0|100.0|4.0\n"
         "resc: 1|0.0\nresc: 2|0.0\n"
         "money: -100.0\n"
         "editboxmoney: 100.0|2024-05-01|09:00:00|2|p|factb|1"},
        {"card purchase: no cash left the box, none comes back",
         [](PurchaseCancellationTest& t) { return t.addPurchase(Karim, 3, 100, 100, 0, {{Milk, "Milk", 25, 4}}); }, true, 0,
         0,
         "factb: 1|3|100.0|100.0|0.0|2|1\n"
         "stock: 1|6.0\nstock: 2|50.0\nstock: 3|0.0\n"
         "canceldbey: 1|1|Milk|25.0|0.0|100.0|4.0\n"
         "resc: 1|0.0\nresc: 2|0.0\n"
         "money: 0.0"},
        {"term of 100 with 60 paid from the box: 60 back; nothing paid would bring nothing",
         [](PurchaseCancellationTest& t) {
             // Of the total of 100 only the 60 paid comes back; the open 40 was never handed over.
             // The payment row stays in its table after the cancellation.
             const qint64 id = t.addPurchase(Karim, 4, 100, 60, 40, {{Bread, "Bread", 2, 50}}, 60);
             t.exec("INSERT INTO tasdidfactb (factb_id, date, time, amount, sandid, byn) "
                    "VALUES (?, '2024-05-01', '09:00:00', 60, 0, 'bs')",
                    {id});
             return id;
         },
         true, 60, 0,
         "factb: 1|4|100.0|60.0|40.0|2|1\n"
         "stock: 1|10.0\nstock: 2|0.0\nstock: 3|0.0\n"
         "canceldbey: 1|2|Bread|2.0|0.0|100.0|50.0\n"
         "resc: 1|0.0\nresc: 2|0.0\n"
         "tasdidfactb: 1|2024-05-01|09:00:00|60.0|0|bs\n"
         "money: 0.0\n"
         "editboxmoney: 60.0|2024-05-01|09:00:00|2|p|factb|1\n"
         "editboxmoney: 60.0|2024-06-03|16:40:00|1|إلغاء فاتورة شراء 1|cancelfactb|1"},
        {"term of 1000 paid 200 in cash and 300 by the supplier's debt: 200 to the box, 300 back onto the debt",
         [](PurchaseCancellationTest& t) {
             // The invoice shows 500 paid, but only 200 of it left the box. The other 300 was
             // settled against the supplier's debt, so it has to return there: the balance ends at
             // -300 and the box at 0.
             const qint64 id = t.addPurchase(Karim, 4, 1000, 500, 500, {{Milk, "Milk", 100, 10}}, 200);
             // The numbered parameter ?1 is used in both rows, so the one id bound below fills
             // them both. The marks in the last column, bsd and bs, tell the part settled by debt
             // from the part paid in cash.
             t.exec("INSERT INTO tasdidfactb (factb_id, date, time, amount, sandid, byn) "
                    "VALUES (?1, '2024-05-01', '09:00:00', 300, 0, 'bsd'), (?1, '2024-05-01', '09:00:00', 200, 0, 'bs')",
                    {id});
             return id;
         },
         true, 200, 300,
         "factb: 1|4|1000.0|500.0|500.0|2|1\n"
         "stock: 1|0.0\nstock: 2|50.0\nstock: 3|0.0\n"
         "canceldbey: 1|1|Milk|100.0|0.0|1000.0|10.0\n"
         "resc: 1|-300.0\nresc: 2|0.0\n"
         "tasdidfactb: 1|2024-05-01|09:00:00|300.0|0|bsd\n"
         "tasdidfactb: 1|2024-05-01|09:00:00|200.0|0|bs\n"
         "money: 0.0\n"
         "editboxmoney: 200.0|2024-05-01|09:00:00|2|p|factb|1\n"
         "editboxmoney: 200.0|2024-06-03|16:40:00|1|إلغاء فاتورة شراء 1|cancelfactb|1"},
        {"term of 100 a voucher of 40 paid on later: the voucher stays, its 40 is the supplier's debt, its row goes",
         [](PurchaseCancellationTest& t) {
             // No cash is given for the purchase itself, so there is no journal row to reverse;
             // the 40 came later by the voucher.
             const qint64 id = t.addPurchase(Karim, 4, 100, 40, 60, {{Bread, "Bread", 2, 50}});
             t.exec("INSERT INTO sandmo (sand_type, type_daf, mlgh, date, byn, fid, time, resc_num) "
                    "VALUES (2, 1, 40, '2024-05-02', 'one', ?, '10:00:00', ?)",
                    {id, Karim});
             // Ties the voucher's 40 to this invoice. The cancellation removes this row, unlike
             // the bs and bsd rows of the cases above, and puts the 40 on the balance as -40 while
             // the voucher itself is kept.
             t.exec("INSERT INTO tasdidfactb (factb_id, date, time, amount, sandid, byn) "
                    "VALUES (?, '2024-05-02', '10:00:00', 40, 1, 'one')",
                    {id});
             return id;
         },
         true, 0, 40,
         "factb: 1|4|100.0|40.0|60.0|2|1\n"
         "stock: 1|10.0\nstock: 2|0.0\nstock: 3|0.0\n"
         "canceldbey: 1|2|Bread|2.0|0.0|100.0|50.0\n"
         "resc: 1|-40.0\nresc: 2|0.0\n"
         "sandmo: 1|2|1|40.0|2024-05-02|one|1|10:00:00|1\n"
         "money: 0.0"},
        {"overpaid cash purchase whose surplus paid an older invoice: its total back, the older stays paid",
         [](PurchaseCancellationTest& t) {
             // Stored first so that it gets number 1; the invoice to cancel is number 2 in the
             // expected rows.
             const qint64 older = t.addPurchase(Karim, 4, 30, 30, 0, {});
             // 130 left the box for a total of 100. Only the 100 comes back, so the box ends at
             // -30: the surplus of 30 has paid the older invoice and stays there.
             const qint64 id = t.addPurchase(Karim, 5, 100, 130, -30, {{Milk, "Milk", 25, 4}}, 130);
             t.exec("INSERT INTO tasdidfactbfromfact (factb_id, fromfactb_id, date, time, amount) "
                    "VALUES (?, ?, '2024-05-01', '09:00:00', 30)",
                    {older, id});
             return id;
         },
         true, 100, 0,
         "factb: 1|4|30.0|30.0|0.0|0|1\nfactb: 2|5|100.0|130.0|-30.0|2|1\n"
         "stock: 1|6.0\nstock: 2|50.0\nstock: 3|0.0\n"
         "canceldbey: 2|1|Milk|25.0|0.0|100.0|4.0\n"
         "resc: 1|0.0\nresc: 2|0.0\n"
         "tasdidfactbfromfact: 1|2|30.0\n"
         "money: -30.0\n"
         "editboxmoney: 130.0|2024-05-01|09:00:00|2|p|factb|2\n"
         "editboxmoney: 100.0|2024-06-03|16:40:00|1|إلغاء فاتورة شراء 2|cancelfactb|2"},
        {"five pieces bought, two left: the stock goes to -3; a long quantity is cut",
         [](PurchaseCancellationTest& t) {
             // Lowers the stock below the 5 pieces bought, as if 3 had been sold meanwhile. The
             // cancellation takes all 5 out and does not stop at 0.
             t.exec("UPDATE products2 SET product_quantity = 2 WHERE product_id = 1");
             // No supplier and nothing paid, so both sums are 0 even with the box on. The Bread
             // line keeps its amount of 12.349, while its quantity is cut to 1.234 and the stock
             // goes from 50 to 48.766.
             return t.addPurchase(0, 4, 60, 0, 60, {{Milk, "Milk", 10, 5}, {Bread, "Bread", 10, 1.2349}});
         },
         true, 0, 0,
         "factb: 1|4|60.0|0.0|60.0|2|0\n"
         "stock: 1|-3.0\nstock: 2|48.766\nstock: 3|0.0\n"
         "canceldbey: 1|1|Milk|10.0|0.0|50.0|5.0\n"
         "canceldbey: 1|2|Bread|10.0|0.0|12.349|1.234\n"
         "resc: 1|0.0\nresc: 2|0.0\n"
         "money: 0.0"},
    };
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        freshFile();
        const qint64 id = c.purchase(*this);
        const auto done = purchases::cancelPurchaseInvoice(m_db, input(id, c.cashBoxOn));
        ASSERT_TRUE(done.ok()) << done.failure().detail.toStdString();
        EXPECT_DOUBLE_EQ(done.value().toCashBox, c.toCashBox);
        EXPECT_DOUBLE_EQ(done.value().toBalance, c.toBalance);
        // Every table is listed for every case, even where no change is expected, so a stray row
        // anywhere breaks the comparison.
        EXPECT_EQ(tablesOf({"factb", "buyprod", "stock", "canceldbey", "resc", "sandmo", "tasdidfactb",
                            "tasdidfactbfromfact", "money", "editboxmoney"})
                      .toStdString(),
                  std::string(c.rows));
        const auto lines = purchases::cancelledLines(m_db, id);
        ASSERT_TRUE(lines.ok());
        // The file holds a single cancellation, so the count of the whole table is the count of
        // this invoice's lines.
        EXPECT_EQ(lines.value().size(), support::scalarInt(QStringLiteral("SELECT count(*) FROM canceldbey")));
    }
}

TEST_F(PurchaseCancellationTest, ACancelledOrReturnedInvoiceIsRefusedAndAFailureWritesNothing)
{
    // A cash purchase with a stocked product and 100 from the box, so that each of the four writes
    // below is reached by its cancellation.
    const qint64 id = addPurchase(Karim, 5, 100, 100, 0, {{Milk, "Milk", 25, 4}}, 100);
    // The same invoice is used in every round. That works only because a failed cancellation
    // leaves it live; if one round kept a part of its writes, the comparison at its end would show
    // it.
    for (const auto& [table, op] : QList<std::pair<const char*, const char*>>{
             {"canceldbey", "INSERT"}, {"products2", "UPDATE"}, {"buyprod", "DELETE"}, {"editboxmoney", "INSERT"}}) {
        SCOPED_TRACE(table);
        const QString before = purchaseTables();
        failNextWriteTo(table, op);
        EXPECT_FALSE(purchases::cancelPurchaseInvoice(m_db, input(id, true)).ok());
        dropInjected();
        EXPECT_EQ(purchaseTables().toStdString(), before.toStdString());
    }
    // With no failure set the invoice can still be cancelled, so the failed attempts left nothing
    // behind that blocks it.
    ASSERT_TRUE(purchases::cancelPurchaseInvoice(m_db, input(id, true)).ok());
    const QString cancelled = purchaseTables();
    const auto again = purchases::cancelPurchaseInvoice(m_db, input(id, true));
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.failure().key.toStdString(), "Returnedfact");
    // A second cancellation must not repeat the first: the stock of Milk stays at 6 instead of
    // falling to 2, and the 100 goes into the box once.
    EXPECT_EQ(purchaseTables().toStdString(), cancelled.toStdString());
}

} // namespace
