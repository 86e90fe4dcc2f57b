// The figures behind the purchase documents, on a real data file: the
// supplier's balance after an invoice, the invoice a reprint finds and the
// balance it prints, and the print totals of a print after a save.
#include "domain/purchases/purchasedocs.h"

#include "support/purchasefile.h"

namespace {

using support::PurchaseFileTest;

// Adds no state or helpers of its own; the cases below work on the data file through the inherited
// `m_db`, `exec` and the `add...` row helpers.
class PurchaseDocsTest : public PurchaseFileTest {};

// Each case checks one sum: minus the supplier's live rests, minus its stored `rasrec`, plus the
// first surplus row of the invoice. In the first case the rests are 100 + 50, so -150 + 20 gives
// -130; a first surplus of 40 lifts that to -90.
TEST_F(PurchaseDocsTest, BalanceAfterTakesTheLiveRestsTheStoredBalanceAndTheFirstSurplusOnTheInvoice)
{
    struct Case {
        const char* name;
        double rasrec;
        bool invoices;
        QList<double> surplusOnSeven; // tasdidfactbfromfact rows of invoice 7, in order
        double expected;
    };
    const Case cases[] = {
        {"open invoices of every type, a returned one left out", -20, true, {}, -130},
        {"the first surplus row of the invoice counts alone", -20, true, {40, 10}, -90},
        {"no invoices, nothing owed", 0, false, {}, 0},
        {"the shop holds a credit with the supplier", -200, false, {}, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tables are emptied because surplus rows are found by invoice number, not by
        // supplier: the 40 left by the second case would otherwise turn the third case's 0 into
        // 40. Supplier rows may stay, since each round works with the supplier it has just added.
        exec("DELETE FROM factb");
        exec("DELETE FROM buyprod");
        exec("DELETE FROM tasdidfactbfromfact");
        const qint64 s = addFullSupplier(QStringLiteral("Nour"), c.rasrec);
        if (c.invoices) {
            addInvoice(4, s, 100, 0, 100, 0, {});
            addInvoice(5, s, 50, 0, 50, 0, {});
            // Paid in full, so its rest of 0 adds nothing although its total is 80.
            addInvoice(4, s, 80, 80, 0, 0, {});
            // The last argument is the state; 1 marks the invoice as returned. Counting its rest
            // would give -160 instead of -130.
            addInvoice(4, s, 30, 0, 30, 0, {}, 1);
            // Another supplier's debt, which must not leak into the sum.
            addInvoice(4, addFullSupplier(QStringLiteral("Other")), 500, 0, 500, 0, {});
        }
        // Insertion order matters: with 40 before 10 the expected figure is -90, while adding both
        // rows would give -80.
        for (double amount : c.surplusOnSeven)
            exec("INSERT INTO tasdidfactbfromfact (factb_id, fromfactb_id, date, time, amount) VALUES (7, 3, 'd', 't', ?)",
                 {amount});
        auto after = purchases::getdinbaada(m_db, s, 7);
        ASSERT_TRUE(after.ok());
        EXPECT_DOUBLE_EQ(after.value(), c.expected);
    }
    EXPECT_FALSE(purchases::getdinbaada(m_db, 999, 7).ok()) << "a supplier without its row";
}

// The reprint has two levels of result: a failed read is not ok, while an invoice that may not be
// reprinted is ok but empty.
TEST_F(PurchaseDocsTest, AReprintFindsOnlyALiveInvoiceWithItsStoredRowsAndItsOwnBalance)
{
    const qint64 s = addFullSupplier(QStringLiteral("Nour"), 10);
    const qint64 live = addInvoice(4, s, 120, 20, 100, 5, {{1, QStringLiteral("sucre"), 40, 3}}, 0,
                                   QStringLiteral("livraison"));
    const qint64 returned = addInvoice(4, s, 60, 0, 60, 0, {}, 1);
    const qint64 cancelled = addInvoice(5, s, 60, 60, 0, 0, {}, 2);
    // A surplus of another invoice paid 15 of the reprinted one; a row of
    // some other invoice does not count.
    exec("INSERT INTO tasdidfactbfromfact (factb_id, fromfactb_id, date, time, amount) VALUES (?, 9, 'd', 't', 15)", {live});
    // Were this row counted, the balance would be 905 instead of -95.
    exec("INSERT INTO tasdidfactbfromfact (factb_id, fromfactb_id, date, time, amount) VALUES (99, 9, 'd', 't', 1000)");

    auto found = purchases::loadPurchaseReprint(m_db, live);
    ASSERT_TRUE(found.ok() && found.value());
    // A reference into `found`, which must therefore outlive every use of `r`.
    const purchases::PurchaseReprint& r = *found.value();
    EXPECT_EQ(r.supplierName, QStringLiteral("Nour"));
    EXPECT_DOUBLE_EQ(r.balanceAfter, -100 - 10 + 15);
    EXPECT_EQ(r.record.header.text(QStringLiteral("byn")), QStringLiteral("livraison"));
    ASSERT_EQ(r.record.lines.size(), 1);
    const purchases::PrintTotals t = purchases::reprintTotals(r);
    EXPECT_DOUBLE_EQ(t.total, 120);
    EXPECT_DOUBLE_EQ(t.madfoa, 20);
    EXPECT_DOUBLE_EQ(t.rest, 100);
    EXPECT_DOUBLE_EQ(t.rimis, 5) << "the stored discount, not 0";
    // A reprint carries no balance from before the purchase, only the one after it.
    EXPECT_DOUBLE_EQ(t.rasidkabla, 0);
    EXPECT_DOUBLE_EQ(t.rasidbaada, r.balanceAfter);

    // Returned (state 1), cancelled (state 2), number zero and an unknown number all give an empty
    // result, not an error.
    for (qint64 n : {returned, cancelled, qint64(0), qint64(4242)}) {
        auto none = purchases::loadPurchaseReprint(m_db, n);
        ASSERT_TRUE(none.ok());
        EXPECT_FALSE(none.value().has_value()) << n;
    }

    // A supplier deleted since: the invoice still prints, with no supplier.
    exec("DELETE FROM resc WHERE resc_num = ?", {s});
    // `getdinbaada` fails for a missing supplier, yet the reprint must still succeed, with a
    // balance of 0.
    auto orphan = purchases::loadPurchaseReprint(m_db, live);
    ASSERT_TRUE(orphan.ok() && orphan.value());
    EXPECT_FALSE(orphan.value()->record.supplier.has_value());
    EXPECT_TRUE(orphan.value()->supplierName.isEmpty());
    EXPECT_DOUBLE_EQ(orphan.value()->balanceAfter, 0);
}

TEST_F(PurchaseDocsTest, TheTotalsOfAPrintAfterASaveAndAfterTheConfirmKey)
{
    purchases::SavedPurchase saved;
    saved.number = 3;
    saved.paymentType = purchases::Term;
    saved.total = 200;
    saved.discount = 10;
    saved.rest = 90;
    saved.paid = 100;
    saved.balanceBefore = -40;
    purchases::PrintTotals t = purchases::savedTotals(saved, -130);
    // Compared as one list, so both lists must keep the same field order. The figures agree with
    // each other: 200 - 10 - 100 leaves 90, and -40 - 90 gives -130.
    EXPECT_EQ(QList<double>({t.total, t.rest, t.tax, t.madfoa, t.rimis, t.rasidkabla, t.rasidbaada}),
              QList<double>({200, 90, 0, 100, 10, -40, -130}));

    // F2: a cash purchase paid in full; no rest, discount or balances.
    saved.fromConfirmKey = true;
    // The payment type is still `Term`, so the flag alone clears the rest, discount and balances.
    // The paid amount stays the stored 100 and is not raised to the total.
    t = purchases::savedTotals(saved, -130);
    EXPECT_EQ(QList<double>({t.total, t.rest, t.tax, t.madfoa, t.rimis, t.rasidkabla, t.rasidbaada}),
              QList<double>({200, 0, 0, 100, 0, 0, 0}));

    // No balance is computed for F2, an order or a purchase without a supplier.
    const qint64 s = addFullSupplier(QStringLiteral("Nour"), 25);
    saved.supplierId = s;
    // The casts give every tuple the same type, which the braced list needs. The second and third
    // rows do have a supplier, so there it is the confirm flag or the order type that stops the
    // computation.
    for (auto [type, confirm, supplier, computed] :
         {std::tuple{int(purchases::Term), false, s, true}, std::tuple{int(purchases::Cash), true, s, false},
          std::tuple{int(purchases::Order), false, s, false}, std::tuple{int(purchases::Cash), false, qint64(0), false}}) {
        saved.paymentType = type;
        saved.fromConfirmKey = confirm;
        saved.supplierId = supplier;
        auto after = purchases::savedBalanceAfter(m_db, saved);
        ASSERT_TRUE(after.ok());
        EXPECT_EQ(after.value().has_value(), computed) << type << confirm << supplier;
        if (computed) {
            // No invoices exist for this supplier, so only the stored 25 counts, with its sign
            // turned.
            EXPECT_DOUBLE_EQ(*after.value(), -25);
        }
    }
}

TEST_F(PurchaseDocsTest, ARecordNeedsItsInvoiceOrderAndSupplierRows)
{
    const qint64 s = addFullSupplier(QStringLiteral("Nour"));
    const qint64 invoice = addInvoice(5, s, 10, 10, 0, 0, {{1, QStringLiteral("a"), 10, 1}});
    const qint64 order = addOrder(77);
    auto record = purchases::loadPurchaseRecord(m_db, purchases::Cash, invoice, s);
    ASSERT_TRUE(record.ok());
    EXPECT_EQ(record.value().lines.size(), 1);
    EXPECT_TRUE(record.value().supplier.has_value());
    // Supplier 0 means none was chosen: the record loads and its supplier stays empty.
    auto ordered = purchases::loadPurchaseRecord(m_db, purchases::Order, order, 0);
    ASSERT_TRUE(ordered.ok());
    EXPECT_DOUBLE_EQ(ordered.value().header.real(QStringLiteral("total")), 77);
    EXPECT_FALSE(ordered.value().supplier.has_value());

    EXPECT_FALSE(purchases::loadPurchaseRecord(m_db, purchases::Cash, 999, 0).ok());
    EXPECT_FALSE(purchases::loadPurchaseRecord(m_db, purchases::Order, 999, 0).ok());
    // The invoice exists, but a supplier number other than 0 must have its row, or the whole load
    // fails.
    EXPECT_FALSE(purchases::loadPurchaseRecord(m_db, purchases::Cash, invoice, 999).ok());
}

} // namespace
