// The purchase screen's opening on a real data file: the settings it takes,
// the next number, and a saved purchase opened for editing with what its
// lines, its products and its supplier have become since.
#include "domain/purchases/savedpurchase.h"
#include "domain/purchases/startup.h"
#include "domain/purchases/state.h"

#include "base/prefs.h"
#include "data/sqldb.h"
#include "support/builders.h"
#include "support/datafile.h"
#include "support/scopedprefs.h"
#include "support/supplierrows.h"

#include <gtest/gtest.h>

namespace {

using purchases::BasketLine;
using purchases::NewBuyScreenState;
using support::Product;

// A new purchase takes its date and hour from this moment. Saved invoices in these tests are given
// another date where it matters which of the two is shown.
const QDateTime opening(QDate(2026, 3, 4), QTime(9, 8, 7));

class PurchaseOpeningTest : public support::CounterFileTest {
protected:
    // A saved line of invoice `factb`; null values are written as null.
    void addLine(qint64 factb, const QVariant& productId, const QVariant& name, const QVariant& cost,
                 const QVariant& quantity)
    {
        // The invoice number goes into both bey_id and factb_id. The values are QVariants so that
        // a test can store a null, or text where a number is expected.
        support::query(QStringLiteral("INSERT INTO buyprod (bey_id, factb_id, product_id, product_name, product_cost, "
                                      "cost_total, product_quantity) VALUES (?, ?, ?, ?, ?, 0, ?)"),
                       {factb, factb, productId, name, cost, quantity});
    }

    // As a member it is made anew for each test and lives until the test ends. The test of the
    // panel defaults depends on finding no stored preferences.
    support::ScopedPreferences m_prefs;
};

TEST_F(PurchaseOpeningTest, SettingsAndPreferencesAreTakenAsStored)
{
    support::setShopSwitch(QStringLiteral("ison24"), 1);
    support::setShopSwitch(QStringLiteral("ison26"), 2); // only 1 counts
    support::setShopSwitch(QStringLiteral("ison34"), 1);
    support::setShopSwitch(QStringLiteral("ison15"), 0);
    // Not every switch is a yes or no: this 3 must come back whole in playSounds, whereas the 2
    // above leaves its option off.
    support::setShopSwitch(QStringLiteral("ison17"), 3);
    support::query(QStringLiteral("UPDATE iadadat SET numpart = 3, omla = 'دج', omlapart = '' WHERE mas_id = 1"));
    // Only the horizontal offset is stored. The vertical one and the height factor must still get
    // their defaults, 350 and 0.46, so each value falls back by itself.
    prefs::setReal(QStringLiteral("bey_offset_dx"), 40.5);
    prefs::setInteger(QStringLiteral("bey_cross_axis_count"), 20); // out of range: kept as stored
    prefs::setInteger(QStringLiteral("papertype"), 2);
    Product p;
    p.barcode = 1;
    p.classname = QStringLiteral("حليب");
    support::newProduct(p);
    p.barcode = 2;
    p.classname = QStringLiteral("خبز");
    p.state = 1; // a frozen product's category is not offered
    support::newProduct(p);

    NewBuyScreenState state;
    // Invoice number 0 asks for a new purchase. What cannot be read would be listed in `failures`,
    // which is why an empty list is checked before the values.
    const purchases::PurchaseStart start = purchases::initState(m_db, state, 0, opening);
    EXPECT_FALSE(start.invoiceRefused);
    EXPECT_TRUE(start.failures.isEmpty());
    EXPECT_TRUE(state.newLinePerAdd);
    EXPECT_FALSE(state.prefillPaid);
    EXPECT_TRUE(state.showUnitColumn);
    EXPECT_EQ(state.productListMode, 0);
    EXPECT_EQ(state.playSounds, 3);
    EXPECT_EQ(state.decimalplaces, 3);
    EXPECT_EQ(state.currencyUnit.unit, QStringLiteral("دج"));
    EXPECT_EQ(state.fractionUnit.unit, QString());
    EXPECT_EQ(state.paperType, 2);
    EXPECT_DOUBLE_EQ(state.panelLayout.panelOffset.x(), 40.5);
    EXPECT_DOUBLE_EQ(state.panelLayout.panelOffset.y(), 350);
    EXPECT_DOUBLE_EQ(state.panelLayout.panelHeightFactor, 0.46);
    EXPECT_EQ(state.panelLayout.gridColumns, 20);
    // One entry that stands for no single category comes first, followed by the category of the
    // product that is not frozen.
    ASSERT_EQ(state.categories.size(), 2);
    EXPECT_EQ(state.categories.at(0).value(QStringLiteral("classname")).toString(), QStringLiteral("الكل"));
    EXPECT_EQ(state.categories.at(1).value(QStringLiteral("classname")).toString(), QStringLiteral("حليب"));
    EXPECT_EQ(state.purchaseDate, QStringLiteral("2026-03-04"));
    EXPECT_EQ(state.dateStr, state.purchaseDate);
    EXPECT_EQ(state.hour, QStringLiteral("09:08:07"));
    // There is no purchase in the file yet, so the next number is 1.
    EXPECT_EQ(state.invoiceNumber, 1);
    EXPECT_FALSE(state.editMode);
}

TEST_F(PurchaseOpeningTest, NoStoredPreferencesGiveThePanelDefaults)
{
    NewBuyScreenState state;
    purchases::initState(m_db, state, 0, opening);
    // Both parts of the offset come from the defaults here; the test above replaced only the 100.
    EXPECT_EQ(state.panelLayout.panelOffset, QPointF(100, 350));
    EXPECT_EQ(state.panelLayout.gridColumns, 8);
    EXPECT_EQ(state.panelLayout.width(), 1034);
    EXPECT_EQ(state.paperType, 1);
}

TEST_F(PurchaseOpeningTest, ASavedPurchaseOpensWithItsLinesAsTheyStandNow)
{
    const qint64 supplier = support::addSupplier(QStringLiteral("مورد"));
    const qint64 invoice = support::addPurchase(supplier, 100, 0, 5);
    // Moves the invoice away from the opening day, so that the date on the screen shows where it
    // was taken from.
    support::query(QStringLiteral("UPDATE factb SET date = '2025-12-01' WHERE factb_id = ?"), {invoice});
    Product p;
    p.barcode = 5;
    p.stock = 9;
    // Stock 9 and price 20 differ from the line's quantity 3 and cost 4.5. Each value checked
    // below can therefore come from only one of the two tables.
    p.price = 20.0;
    p.unit = QStringLiteral("كغ");
    const qint64 kept = support::newProduct(p);
    addLine(invoice, kept, QStringLiteral("اسم محفوظ"), 4.5, 3.0);
    addLine(invoice, kept + 50, QStringLiteral("محذوف"), QVariant(), QVariant()); // product gone, empty values
    // Values of the wrong kind: no product, the text "abc" as cost and the text "2.5" as quantity.
    // They must load as id 0, cost 0 and quantity 2.5 without stopping the invoice from opening.
    addLine(invoice, QVariant(), QVariant(), QStringLiteral("abc"), QStringLiteral("2.5"));

    NewBuyScreenState state;
    const purchases::PurchaseStart start = purchases::initState(m_db, state, invoice, opening);
    EXPECT_FALSE(start.invoiceRefused);
    EXPECT_TRUE(state.editMode);
    EXPECT_EQ(state.invoiceNumber, invoice);
    EXPECT_EQ(state.idmom, supplier);
    EXPECT_EQ(state.supplierName, QStringLiteral("مورد"));
    EXPECT_EQ(state.purchaseDate, QStringLiteral("2025-12-01"));
    EXPECT_EQ(state.dateStr, QStringLiteral("2025-12-01"));
    ASSERT_EQ(state.basket.size(), 3);

    // Name, quantity and cost stay as the invoice recorded them, while the sale price and the unit
    // are those the product has now.
    const BasketLine& first = state.basket.at(0);
    EXPECT_EQ(first.productId(), kept);
    EXPECT_EQ(first.productName(), QStringLiteral("اسم محفوظ"));
    EXPECT_DOUBLE_EQ(first.quantity(), 3.0);
    EXPECT_DOUBLE_EQ(first.cost(), 4.5);
    EXPECT_DOUBLE_EQ(first.price(1), 20.0);
    EXPECT_EQ(first.unit(), QStringLiteral("كغ"));
    // On a line loaded from an invoice stock() gives 0. The product's present stock, 9, is found
    // under p2_product_quantity, apart from the quantity of the line.
    EXPECT_DOUBLE_EQ(first.stock(), 0.0);
    EXPECT_DOUBLE_EQ(first.value(QStringLiteral("p2_product_quantity")).toDouble(), 9.0);
    EXPECT_EQ(first.value(QStringLiteral("factb_id")).toLongLong(), invoice);

    // The product no longer exists, but its line is kept. An empty quantity counts as 1 and an
    // empty cost as 0, and all that would come from the product is zero or empty.
    const BasketLine& gone = state.basket.at(1);
    EXPECT_DOUBLE_EQ(gone.quantity(), 1.0);
    EXPECT_DOUBLE_EQ(gone.cost(), 0.0);
    EXPECT_DOUBLE_EQ(gone.price(1), 0.0);
    EXPECT_DOUBLE_EQ(gone.price(3), 0.0);
    EXPECT_EQ(gone.unit(), QString());
    EXPECT_DOUBLE_EQ(gone.value(QStringLiteral("p2_product_quantity")).toDouble(), 0.0);

    const BasketLine& empty = state.basket.at(2);
    EXPECT_EQ(empty.productId(), 0);
    EXPECT_EQ(empty.productName(), QString());
    EXPECT_DOUBLE_EQ(empty.cost(), 0.0);
    EXPECT_DOUBLE_EQ(empty.quantity(), 2.5);
    // One id for each line, including those whose product is gone or was never named (0), so the
    // list stays as long as the basket.
    EXPECT_EQ(state.basketProductIds, (QList<qint64>{kept, kept + 50, 0}));
}

TEST_F(PurchaseOpeningTest, StackedLinesLoadWithTheirIdsReversed)
{
    // The switch that makes each added product a new line also changes how a saved invoice loads.
    support::setShopSwitch(QStringLiteral("ison24"), 1);
    const qint64 invoice = support::addPurchase(0, 10, 0, 5);
    addLine(invoice, 1, QStringLiteral("A"), 1.0, 1.0);
    addLine(invoice, 2, QStringLiteral("B"), 1.0, 1.0);
    addLine(invoice, 3, QStringLiteral("C"), 1.0, 1.0);
    NewBuyScreenState state;
    purchases::initState(m_db, state, invoice, opening);
    ASSERT_EQ(state.basket.size(), 3);
    EXPECT_EQ(state.basket.at(0).productName(), QStringLiteral("A"));
    EXPECT_EQ(state.basket.at(2).productName(), QStringLiteral("C"));
    EXPECT_EQ(state.basketProductIds, (QList<qint64>{3, 2, 1}));
    // No supplier on the invoice.
    EXPECT_EQ(state.idmom, 0);
    EXPECT_TRUE(state.supplierName.isEmpty());
}

TEST_F(PurchaseOpeningTest, InvoicesThatCannotBeEditedAreRefused)
{
    const qint64 supplier = support::addSupplier(QStringLiteral("مورد"));
    // The last argument is the invoice's state: 1 is returned, 2 is cancelled and 0 is live.
    const qint64 returned = support::addPurchase(supplier, 10, 0, 5, 1);
    const qint64 cancelled = support::addPurchase(supplier, 10, 0, 5, 2);
    const qint64 empty = support::addPurchase(supplier, 10, 0, 5, 0);
    // No supplier has this id, as if the supplier had been deleted after the purchase. It must
    // stay the last invoice added here, because the next number is checked as `orphan + 1`.
    const qint64 orphan = support::addPurchase(supplier + 7, 10, 0, 5, 0);

    struct Case {
        const char* name;
        qint64 id;
        bool refused;
    };
    // Only the invoice's state, or its absence, refuses it. Missing lines or a missing supplier do
    // not.
    const Case cases[] = {
        {"returned", returned, true},
        {"cancelled", cancelled, true},
        {"no such number", 999, true},
        {"live without lines", empty, false},
        {"supplier deleted", orphan, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewBuyScreenState state;
        const purchases::PurchaseStart start = purchases::initState(m_db, state, c.id, opening);
        EXPECT_EQ(start.invoiceRefused, c.refused);
        // A refused invoice leaves the screen on a new purchase, so edit mode is always the
        // opposite of the refusal.
        EXPECT_EQ(state.editMode, !c.refused);
        // Holds for the accepted invoices too, since none of the invoices made here has lines.
        EXPECT_TRUE(state.basket.isEmpty());
        if (c.refused) {
            // After a refusal the screen shows the opening day and the next free number, and
            // nothing of the invoice that was asked for.
            EXPECT_EQ(state.purchaseDate, QStringLiteral("2026-03-04"));
            EXPECT_EQ(state.invoiceNumber, orphan + 1);
        } else {
            EXPECT_EQ(state.invoiceNumber, c.id);
        }
        if (c.id == orphan) {
            // The stale id is not kept: a supplier that cannot be found opens as no supplier at
            // all.
            EXPECT_EQ(state.idmom, 0);
            EXPECT_TRUE(state.supplierName.isEmpty());
        }
    }
}

} // namespace
