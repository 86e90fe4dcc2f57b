// The quick creation of a product from the purchase screen on a real data
// file: what the form offers, the barcodes it refuses, the product it
// writes and its line in the basket.
#include "domain/purchases/quickproduct.h"
#include "domain/purchases/state.h"

#include "data/sqldb.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <gtest/gtest.h>

namespace {

using purchases::NewBuyScreenState;
using purchases::QuickProductForm;
using Refusal = purchases::QuickProductOutcome::Refusal;

// Month, day and each time part have one digit, so the proposed barcode 260304090807 also shows
// that every part is padded to two: 26 03 04, then 09 08 07.
const QDateTime opening(QDate(2026, 3, 4), QTime(9, 8, 7));

class PurchaseQuickProductTest : public support::CounterFileTest {
protected:
    // A gtest ASSERT returns from the function without a value, so it cannot stand in a helper
    // that returns a form. A failed open is recorded with EXPECT and the test goes on with a
    // default form.
    QuickProductForm open()
    {
        auto form = purchases::openQuickProduct(m_db, opening);
        EXPECT_TRUE(form.ok());
        return form.ok() ? form.value() : QuickProductForm();
    }

    // A refusal is not a failure: a refused barcode still comes back as an ok() result, with the
    // reason in `refused`. Only a save that could not be carried out trips the check here, and its
    // detail is printed.
    purchases::QuickProductOutcome save(NewBuyScreenState& state, const QuickProductForm& form, bool mayAdd = true)
    {
        auto saved = purchases::saveQuickProduct(m_db, state, form, mayAdd);
        EXPECT_TRUE(saved.ok()) << (saved.ok() ? "" : saved.failure().detail.toStdString());
        return saved.ok() ? saved.value() : purchases::QuickProductOutcome();
    }

    // The full text of both tables a quick product is written to. Comparing it before and after a
    // save shows that a refusal left neither a product nor a lone barcode row behind.
    QString products() { return support::tablesText({{"products2", "SELECT * FROM products2"},
                                                     {"Barcode", "SELECT * FROM Barcode"}}); }
};

TEST_F(PurchaseQuickProductTest, OpensOnTheMomentAndTheLists)
{
    // Two rates under one name: the form must list the name TVA once, and choosing it must still
    // lead to one definite row.
    support::query(QStringLiteral("INSERT INTO taxes (taxval, taxshort, taxname) VALUES (19, 'T', 'TVA')"));
    support::query(QStringLiteral("INSERT INTO taxes (taxval, taxshort, taxname) VALUES (9, 'T', 'TVA')"));
    support::query(QStringLiteral("INSERT INTO class (classname) VALUES ('حليب')"));
    support::query(QStringLiteral("INSERT INTO units (unitname) VALUES ('كغ')"));
    QuickProductForm form = open();
    EXPECT_EQ(form.barcode, QStringLiteral("260304090807"));
    // No expiry until a day is picked: one dated today would be expired
    // from tomorrow on.
    EXPECT_EQ(form.expiry, QStringLiteral("null"));
    EXPECT_EQ(form.unitsPerContainer, QStringLiteral("1"));
    // At least "No Tax" and TVA. It is an ASSERT because first() on an empty list is not allowed.
    ASSERT_GE(form.taxes.size(), 2);
    EXPECT_EQ(form.taxes.first().first, QStringLiteral("No Tax"));
    EXPECT_EQ(std::count_if(form.taxes.cbegin(), form.taxes.cend(), [](const auto& t) { return t.first == "TVA"; }), 1);
    EXPECT_EQ(form.categories.first(), QStringLiteral("لا يوجد"));
    EXPECT_TRUE(form.categories.contains(QStringLiteral("حليب")));
    EXPECT_EQ(form.units.first(), QStringLiteral(" "));
    EXPECT_TRUE(form.units.contains(QStringLiteral("كغ")));
    // Until a suggestion is picked, the packaging list holds just its placeholder, whose id 0
    // stands for no product.
    EXPECT_EQ(form.superUnits, (QList<QPair<QString, qint64>>{{QStringLiteral("---"), 0}}));

    // A name shared by several tax rows resolves to the lowest tax_id among them, while "No Tax"
    // matches no row and sets the id to 0.
    const qint64 first = support::scalarInt(QStringLiteral("SELECT MIN(tax_id) FROM taxes WHERE taxname = 'TVA'"));
    purchases::chooseTax(form, QStringLiteral("TVA"));
    EXPECT_EQ(form.taxId, first);
    purchases::chooseTax(form, QStringLiteral("No Tax"));
    EXPECT_EQ(form.taxId, 0);
}

TEST_F(PurchaseQuickProductTest, AProductWithOnlyANameEntersTheBasket)
{
    NewBuyScreenState state;
    QuickProductForm form = open();
    // Only the name is filled in, so every other column checked below shows what the form's
    // untouched defaults become in the table.
    form.name = QStringLiteral("عصير");
    const purchases::QuickProductOutcome saved = save(state, form);
    ASSERT_EQ(saved.refused, Refusal::None);
    ASSERT_NE(saved.productId, 0);
    // The columns come back joined by '|'. The untouched form gives the proposed barcode, zero
    // prices and stock, the blank unit, 1.0 from the "1" units per container, packaging id 0, and
    // an expiry that reads back as null.
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT product_brc, product_name, product_price, product_price2, "
                                               "product_price3, price_cost, product_quantity, price_unit, "
                                               "price_unitval, price_superunit, classname, product_qnlim, TAX, "
                                               "Date_lim, state, isfav, visibl FROM products2")),
              QStringList{"260304090807|عصير|0.0|0.0|0.0|0.0|0.0| |1.0|0|لا يوجد|0.0|0|null|0|0|0"});
    // The code is written twice, in product_brc and as a row of Barcode that points at the new
    // product's id.
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT product_id, barcode FROM Barcode")),
              QStringList{QStringLiteral("%1|260304090807").arg(saved.productId)});
    ASSERT_EQ(state.basket.size(), 1);
    EXPECT_EQ(state.basket.first().productId(), saved.productId);
    EXPECT_DOUBLE_EQ(state.basket.first().quantity(), 1.0);
    // The id list has to grow together with the basket, so both are checked after the save.
    EXPECT_EQ(state.basketProductIds, QList<qint64>{saved.productId});

    // A second dialog of the same second proposes the same code.
    const QString before = products();
    // open() uses the same fixed moment again, so the form carries 260304090807 once more, which
    // now belongs to the product just saved.
    EXPECT_EQ(save(state, open()).refused, Refusal::BarcodeUsed);
    EXPECT_EQ(products(), before);
}

TEST_F(PurchaseQuickProductTest, RefusedBarcodesWriteNothing)
{
    support::Product p;
    // One frozen product holds both codes: 500 as its main barcode and 501 through the extra row
    // in Barcode. Frozen products keep their codes, so neither may be given out again.
    p.barcode = 500;
    p.state = 1; // frozen
    const qint64 frozen = support::newProduct(p);
    support::query(QStringLiteral("INSERT INTO Barcode (product_id, barcode) VALUES (?, 501)"), {frozen});

    struct Case {
        const char* name;
        const char* barcode;
        bool mayAdd;
        Refusal refused;
    };
    // The rows cover three different reasons. The overlong value has 20 digits, while the largest
    // signed 64-bit number, 9223372036854775807, has 19. The last row uses a free, whole barcode,
    // so the missing right is the only thing that can refuse it.
    const Case cases[] = {
        {"main barcode of a frozen product", "500", true, Refusal::BarcodeUsed},
        {"an extra barcode", "501", true, Refusal::BarcodeUsed},
        {"a decimal point", "12.5", true, Refusal::BarcodeNotWhole},
        {"empty", "", true, Refusal::BarcodeNotWhole},
        {"beyond a 64-bit number", "99999999999999999999", true, Refusal::BarcodeNotWhole},
        {"no right to add products", "777", false, Refusal::NotPermitted},
    };
    // Taken after the setup and before the loop, so every case is held against the same tables and
    // a stray write in one case also fails those after it.
    const QString before = products();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new state for each case, so the empty basket checked below is this case's own result.
        NewBuyScreenState state;
        QuickProductForm form = open();
        form.barcode = QString::fromUtf8(c.barcode);
        EXPECT_EQ(save(state, form, c.mayAdd).refused, c.refused);
        EXPECT_TRUE(state.basket.isEmpty());
        EXPECT_EQ(products(), before);
    }
}

TEST_F(PurchaseQuickProductTest, PackagingChoicesAndSuggestions)
{
    // Two products share one name and differ in barcode and unit. They are the variants that the
    // packaging list has to tell apart.
    support::Product p;
    p.name = QStringLiteral("سكر");
    p.barcode = 1;
    p.unit = QStringLiteral("كغ");
    const qint64 kilo = support::newProduct(p);
    p.barcode = 2;
    p.unit = QStringLiteral("كيس");
    const qint64 bag = support::newProduct(p);

    auto found = purchases::nameSuggestions(m_db, QStringLiteral("سك"));
    ASSERT_TRUE(found.ok());
    ASSERT_EQ(found.value().size(), 2);
    // Every name contains the empty text, yet an empty field must offer nothing.
    EXPECT_TRUE(purchases::nameSuggestions(m_db, QString()).value().isEmpty());

    QuickProductForm form = open();
    // Picked twice on purpose. The second pick appends to the list instead of replacing it: the
    // placeholder, two variants, then the same two again make the five entries expected below.
    ASSERT_TRUE(purchases::pickSuggestion(m_db, form, found.value().first()).ok());
    ASSERT_TRUE(purchases::pickSuggestion(m_db, form, found.value().first()).ok());
    EXPECT_EQ(form.name, QStringLiteral("سكر"));
    // Each pick lists the variants again.
    ASSERT_EQ(form.superUnits.size(), 5);
    // A variant is labelled with its name and its unit in brackets, and the label is paired with
    // the product id that is later stored as the packaging.
    EXPECT_EQ(form.superUnits.at(1), (QPair<QString, qint64>{QStringLiteral("سكر [كغ]"), kilo}));
    EXPECT_EQ(form.superUnits.at(2), (QPair<QString, qint64>{QStringLiteral("سكر [كيس]"), bag}));

    form.barcode = QStringLiteral("900");
    form.superUnitId = bag;
    form.chosenUnit = QStringLiteral("علبة");
    form.chosenCategory = QStringLiteral("حلويات");
    // An emptied field is saved as 0.0; it does not fall back to the "1" the form opened with.
    form.unitsPerContainer.clear();
    form.expiry = QStringLiteral("2027-05-06");
    NewBuyScreenState state;
    ASSERT_EQ(save(state, form).refused, Refusal::None);
    // The row is found by the typed barcode 900, which shows that it replaced the proposed one.
    // The packaging column holds the id of the chosen variant, not its label.
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT price_unit, price_unitval, price_superunit, classname, Date_lim "
                                               "FROM products2 WHERE product_brc = 900")),
              QStringList{QStringLiteral("علبة|0.0|%1|حلويات|2027-05-06").arg(bag)});
}

} // namespace
