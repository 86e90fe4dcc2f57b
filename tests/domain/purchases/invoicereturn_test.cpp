// The return of a whole purchase invoice on a real data file: every row of
// every table it touches, for each way the money comes back, and what it
// refuses.
#include "purchasereturnfixture.h"

#include "domain/purchases/invoicereturn.h"
#include "domain/purchases/returnrecords.h"

#include <functional>

namespace {

using namespace purchasestest;
using purchases::RefundTarget;

// Seeds a purchase in a scratch data file, returns it through returnPurchaseInvoice and compares a
// text dump of the tables with what is expected. The fixed date, time and note given by input()
// make those dumps predictable, and the purchase has to be in the file before its return is asked
// for. The large table test covers where the money and the stock go. The tests after it cover the
// default of the cash choice, the invoices that cannot be returned, the lookup by id and the
// rollback when a write fails. Both refusals and failures are checked by comparing the dumps from
// before and after the call.
class PurchaseReturnTest : public PurchaseFileTest {
public:
    // The two flags are separate questions: toCashBox is what the user chose, cashBoxOn is whether
    // the shop keeps a box at all. The date and note given here reappear in the expected rows as
    // 2024-06-03, 16:40:00 and "back", so changing them means changing those texts too.
    static purchases::PurchaseReturnInput input(qint64 factbId, bool toCashBox, bool cashBoxOn)
    {
        return {factbId, toCashBox, cashBoxOn, returnDate, QStringLiteral("back")};
    }

    // Cash purchase from Karim of 4 milk at 25, paid 100 out of the box.
    qint64 cashPurchase() { return addPurchase(Karim, 5, 100, 100, 0, {{Milk, "Milk", 25, 4}}, 100); }
};

// One row of the table test: how to make the purchase, the two choices of the return, and then
// what must come out.
struct ReturnCase {
    const char* name;
    // Held as a function so that the purchase is written when the loop calls it, after freshFile,
    // and not while the list is being built. It returns the id of the invoice to send back, which
    // in the last case is not the first one in the file.
    std::function<qint64(PurchaseReturnTest&)> purchase;
    bool toCashBox;
    bool cashBoxOn;
    double amount;
    // What the call reports, checked apart from the rows. In the card case it is CashBox because
    // that was chosen with the box kept, although the rows put the 100 on the supplier's account.
    RefundTarget target;
    // The whole dump as one string, lines parted by a newline with none at the end. A table
    // without rows does not appear, so a missing sandmo or editboxmoney line asserts that nothing
    // was written there.
    const char* rows;
};

TEST_F(PurchaseReturnTest, EveryTableHoldsExactlyWhatTheReturnWrote)
{
    // The money line is the box balance: type 2 rows of editboxmoney count against it and type 1
    // rows for it, so 100 out and 100 back gives 0.0, and 100 out alone gives -100.0. The last
    // case tells the id columns apart: fbreturn starts with the return's id and then the invoice's
    // (1, 2), while retprod has the invoice first (2, 1).
    const QList<ReturnCase> cases{
        {"paid from the box, box kept: the paid amount comes back with a refactb row of type 1 and the note",
         [](PurchaseReturnTest& t) { return t.cashPurchase(); }, true, true, 100, RefundTarget::CashBox,
         "factb: 1|5|100.0|100.0|0.0|1|1\n"
         "stock: 1|6.0\nstock: 2|50.0\nstock: 3|0.0\n"
         "fbreturn: 1|1|1|100.0|null|0|1|Karim|2024-06-03|16:40:00\n"
         "retprod: 1|1|1|Milk|25.0|100.0|4.0\n"
         "resc: 1|0.0\nresc: 2|0.0\n"
         "money: 0.0\n"
         "editboxmoney: 100.0|2024-05-01|09:00:00|2|p|factb|1\n"
         "editboxmoney: 100.0|2024-06-03|16:40:00|1|back|refactb|1"},
        {"box not kept: onto the supplier's account with a payment voucher rfb of method 3",
         [](PurchaseReturnTest& t) { return t.cashPurchase(); }, false, false, 100, RefundTarget::SupplierAccount,
         "factb: 1|5|100.0|100.0|0.0|1|1\n"
         "stock: 1|6.0\nstock: 2|50.0\nstock: 3|0.0\n"
         "fbreturn: 1|1|1|100.0|null|0|1|Karim|2024-06-03|16:40:00\n"
         "retprod: 1|1|1|Milk|25.0|100.0|4.0\n"
         "resc: 1|-100.0\nresc: 2|0.0\n"
         "sandmo: 1|2|3|100.0|2024-06-03|rfb|1|16:40:00|1\n"
         "money: -100.0\n"
         "editboxmoney: 100.0|2024-05-01|09:00:00|2|p|factb|1"},
        {"the cash choice while the box is not kept cannot move the box: the supplier's account takes it",
         [](PurchaseReturnTest& t) { return t.cashPurchase(); }, true, false, 100, RefundTarget::SupplierAccount,
         "factb: 1|5|100.0|100.0|0.0|1|1\n"
         "stock: 1|6.0\nstock: 2|50.0\nstock: 3|0.0\n"
         "fbreturn: 1|1|1|100.0|null|0|1|Karim|2024-06-03|16:40:00\n"
         "retprod: 1|1|1|Milk|25.0|100.0|4.0\n"
         "resc: 1|-100.0\nresc: 2|0.0\n"
         "sandmo: 1|2|3|100.0|2024-06-03|rfb|1|16:40:00|1\n"
         "money: -100.0\n"
         "editboxmoney: 100.0|2024-05-01|09:00:00|2|p|factb|1"},
        {"a card purchase with the cash choice: nothing left the box, so the supplier's account takes it all",
         [](PurchaseReturnTest& t) { return t.addPurchase(Karim, 3, 100, 100, 0, {{Milk, "Milk", 25, 4}}); }, true,
         true, 100, RefundTarget::CashBox,
         "factb: 1|3|100.0|100.0|0.0|1|1\n"
         "stock: 1|6.0\nstock: 2|50.0\nstock: 3|0.0\n"
         "fbreturn: 1|1|1|100.0|null|0|1|Karim|2024-06-03|16:40:00\n"
         "retprod: 1|1|1|Milk|25.0|100.0|4.0\n"
         "resc: 1|-100.0\nresc: 2|0.0\n"
         "sandmo: 1|2|3|100.0|2024-06-03|rfb|1|16:40:00|1\n"
         "money: 0.0"},
        {"no supplier and the account chosen: only the records and the stock",
         [](PurchaseReturnTest& t) { return t.addPurchase(0, 5, 100, 100, 0, {{Milk, "Milk", 25, 4}}); }, false,
         true, 100, RefundTarget::None,
         "factb: 1|5|100.0|100.0|0.0|1|0\n"
         "stock: 1|6.0\nstock: 2|50.0\nstock: 3|0.0\n"
         "fbreturn: 1|1|1|100.0|null|0|0||2024-06-03|16:40:00\n"
         "retprod: 1|1|1|Milk|25.0|100.0|4.0\n"
         "resc: 1|0.0\nresc: 2|0.0\n"
         "money: 0.0"},
        {"term purchase with nothing paid: a return of 0, no money; the debt leaves with the invoice",
         [](PurchaseReturnTest& t) { return t.addPurchase(Karim, 4, 100, 0, 100, {{Bread, "Bread", 2, 50}}); },
         true, true, 0, RefundTarget::None,
         "factb: 1|4|100.0|0.0|100.0|1|1\n"
         "stock: 1|10.0\nstock: 2|0.0\nstock: 3|0.0\n"
         "fbreturn: 1|1|1|0.0|null|0|1|Karim|2024-06-03|16:40:00\n"
         "retprod: 1|1|2|Bread|2.0|100.0|50.0\n"
         "resc: 1|0.0\nresc: 2|0.0\n"
         "money: 0.0"},
        {"a service keeps no stock; a long quantity is cut, not rounded; more than the stock goes below 0",
         [](PurchaseReturnTest& t) {
             // Milk's 1.2349 is cut to 1.234, so its stock goes from 10 to 8.766, while the line
             // total stays 10 x 1.2349 = 12.349. Bread goes from 50 to -10 by returning 60, and
             // Repair stays at 0. Nothing was paid, hence an amount of 0 and no money rows.
             return t.addPurchase(Karim, 4, 50, 0, 50,
                                  {{Repair, "Repair", 30, 1}, {Milk, "Milk", 10, 1.2349}, {Bread, "Bread", 1, 60}});
         },
         false, true, 0, RefundTarget::None,
         "factb: 1|4|50.0|0.0|50.0|1|1\n"
         "stock: 1|8.766\nstock: 2|-10.0\nstock: 3|0.0\n"
         "fbreturn: 1|1|1|0.0|null|0|1|Karim|2024-06-03|16:40:00\n"
         "retprod: 1|1|3|Repair|30.0|30.0|1.0\n"
         "retprod: 1|1|1|Milk|10.0|12.349|1.234\n"
         "retprod: 1|1|2|Bread|1.0|60.0|60.0\n"
         "resc: 1|0.0\nresc: 2|0.0\n"
         "money: 0.0"},
        {"overpaid cash purchase whose surplus paid an older invoice: only what this one kept comes back",
         [](PurchaseReturnTest& t) {
             // The older invoice must be created first to get id 1; the one being returned is then
             // id 2.
             const qint64 older = t.addPurchase(Karim, 4, 30, 30, 0, {});
             const qint64 id = t.addPurchase(Karim, 5, 100, 130, -30, {{Milk, "Milk", 25, 4}}, 130);
             // Records that 30 of the 130 paid on invoice 2 settled invoice 1. The return
             // therefore gives back 130 - 30 = 100, and the box ends at -130 + 100 = -30. The row
             // itself stays in the table after the return.
             t.exec("INSERT INTO tasdidfactbfromfact (factb_id, fromfactb_id, date, time, amount) "
                    "VALUES (?, ?, '2024-05-01', '09:00:00', 30)",
                    {older, id});
             return id;
         },
         true, true, 100, RefundTarget::CashBox,
         "factb: 1|4|30.0|30.0|0.0|0|1\n"
         "factb: 2|5|100.0|130.0|-30.0|1|1\n"
         "stock: 1|6.0\nstock: 2|50.0\nstock: 3|0.0\n"
         "fbreturn: 1|2|1|100.0|null|0|1|Karim|2024-06-03|16:40:00\n"
         "retprod: 2|1|1|Milk|25.0|100.0|4.0\n"
         "resc: 1|0.0\nresc: 2|0.0\n"
         "tasdidfactbfromfact: 1|2|30.0\n"
         "money: -30.0\n"
         "editboxmoney: 130.0|2024-05-01|09:00:00|2|p|factb|2\n"
         "editboxmoney: 100.0|2024-06-03|16:40:00|1|back|refactb|2"},
    };
    for (const ReturnCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new file for each case restarts the ids, which the expected rows and the return id of
        // 1 rely on.
        freshFile();
        const qint64 id = c.purchase(*this);
        const auto done = purchases::returnPurchaseInvoice(m_db, input(id, c.toCashBox, c.cashBoxOn));
        // Must be an ASSERT, since the lines below read value(), which a failed result does not
        // have.
        ASSERT_TRUE(done.ok()) << done.failure().detail.toStdString();
        EXPECT_EQ(done.value().fbrId, 1);
        EXPECT_DOUBLE_EQ(done.value().amount, c.amount);
        EXPECT_EQ(done.value().target, c.target);
        EXPECT_EQ(purchaseTables().toStdString(), std::string(c.rows));
    }
}

TEST_F(PurchaseReturnTest, TheCashChoiceStartsOnOnlyForAJournalledPaymentWhileTheBoxIsKept)
{
    const qint64 fromBox = cashPurchase();
    const qint64 byCard = addPurchase(Karim, 3, 100, 100, 0, {});
    // Both invoices were paid in full, so the amount paid does not decide it: the cash purchase
    // has a box row and the card purchase has none. Even with that row the default is off once the
    // box is not kept.
    for (const auto& [id, boxOn, expected] :
         QList<std::tuple<qint64, bool, bool>>{{fromBox, true, true}, {fromBox, false, false}, {byCard, true, false}}) {
        SCOPED_TRACE(id);
        const auto on = purchases::refundToBoxByDefault(m_db, id, boxOn);
        ASSERT_TRUE(on.ok());
        EXPECT_EQ(on.value(), expected);
    }
    EXPECT_FALSE(purchases::choiceOpen(false));
}

TEST_F(PurchaseReturnTest, AReturnedOrCancelledInvoiceIsNotFoundAndARepeatedSaveWritesNothing)
{
    const qint64 returned = cashPurchase();
    const qint64 cancelled = addPurchase(Karim, 5, 20, 20, 0, {});
    // State 2 marks the cancelled invoice; a returned one has state 1, as the factb rows of the
    // table test show.
    exec("UPDATE factb SET state = 2 WHERE factb_id = ?", {cancelled});
    ASSERT_TRUE(purchases::returnPurchaseInvoice(m_db, input(returned, true, true)).ok());
    // Taken after the first, successful return, so the loop compares against a file that already
    // holds one return.
    const QString before = purchaseTables();
    // Two invoices that exist but are closed, then two ids with no invoice behind them. All four
    // get the same answer.
    for (const qint64 id : {returned, cancelled, qint64(99), qint64(0)}) {
        SCOPED_TRACE(id);
        const auto found = purchases::fahssbey(m_db, id);
        // Not finding an invoice is a successful lookup with an empty value, not a failure.
        ASSERT_TRUE(found.ok());
        EXPECT_FALSE(found.value().has_value());
        // Saves although the lookup found nothing, because the save has to refuse by itself when
        // the invoice was closed after it was loaded.
        const auto again = purchases::returnPurchaseInvoice(m_db, input(id, true, true));
        ASSERT_FALSE(again.ok());
        EXPECT_EQ(again.failure().key.toStdString(), "Returnedfact");
        EXPECT_EQ(purchaseTables().toStdString(), before.toStdString());
    }
}

TEST_F(PurchaseReturnTest, TheLoaderGivesTheInvoiceAndItsSupplierName)
{
    // Total, paid and rest are all different, so a mix-up of two columns in the loader would show.
    const qint64 id = addPurchase(Nadia, 4, 80, 30, 50, {});
    const auto found = purchases::fahssbey(m_db, id);
    ASSERT_TRUE(found.ok() && found.value().has_value());
    const purchases::PurchaseSummary& s = *found.value();
    EXPECT_EQ(s.factbId, id);
    EXPECT_DOUBLE_EQ(s.total, 80);
    EXPECT_DOUBLE_EQ(s.paye, 30);
    EXPECT_DOUBLE_EQ(s.rest, 50);
    EXPECT_EQ(s.amilid, Nadia);
    EXPECT_EQ(s.amilname.toStdString(), "Nadia");
    EXPECT_EQ(s.type, 4);
}

TEST_F(PurchaseReturnTest, AFailureAtAnyStepLeavesEveryTableAsItWas)
{
    // One entry for each write that is made to fail, with the kind of statement it uses there. The
    // invoice's own lines are deleted from buyprod, which is why that entry is a DELETE.
    for (const auto& [table, op] : QList<std::pair<const char*, const char*>>{{"fbreturn", "INSERT"},
                                                                             {"retprod", "INSERT"},
                                                                             {"products2", "UPDATE"},
                                                                             {"buyprod", "DELETE"},
                                                                             {"editboxmoney", "INSERT"},
                                                                             {"sandmo", "INSERT"}}) {
        SCOPED_TRACE(table);
        freshFile();
        const qint64 id = cashPurchase();
        // The purchase comes before the injected failure because it writes an editboxmoney row of
        // its own, which would otherwise use up the failure meant for the return.
        const QString before = purchaseTables();
        failNextWriteTo(table, op);
        // Sandmo is written when the money goes to the supplier's account, so that entry needs
        // both flags off; the others use the cash box. The QByteArray makes this a comparison of
        // text and not of two pointers.
        const bool toBox = QByteArray(table) != "sandmo";
        const auto done = purchases::returnPurchaseInvoice(m_db, input(id, toBox, toBox));
        EXPECT_FALSE(done.ok());
        dropInjected();
        EXPECT_EQ(purchaseTables().toStdString(), before.toStdString());
    }
}

} // namespace
