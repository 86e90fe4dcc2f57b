// The counter's quick add-product on a real data file: the product row and
// its barcode written together, its line in the cart with the quantity
// typed, services in either spelling of the unit, the opening time's code,
// and every refusal leaving both tables and the cart as they were.
#include "domain/counter/quickadd.h"

#include "data/sqldb.h"
#include "domain/counter/cart.h"
#include "domain/counter/pricing.h"
#include "domain/counter/shopstate.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <gtest/gtest.h>

namespace {

using counter::QuickAddField;
using counter::QuickAddForm;
using counter::ShopState;

// Google Test builds a new fixture object for each test, so every test begins with its own
// m_state. Within one test the cart carries over from save to save unless the test resets it, as
// the loop over service and hidden cases does.
class QuickAddTest : public support::CounterFileTest {
protected:
    // Opens the dialog at a fixed moment, so the generated code is the same in every form, then
    // overwrites the typed fields. An empty barcode argument clears the proposed code from the
    // field but leaves it in generatedBarcode.
    static QuickAddForm form(const QString& barcode, const QString& name, const QString& price, const QString& cost,
                             const QString& quantity)
    {
        QuickAddForm f = counter::openQuickAdd(QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9)));
        f.barcode = barcode;
        f.name = name;
        f.price = price;
        f.cost = cost;
        f.quantity = quantity;
        return f;
    }

    // A refusal comes back as an ok result with refused or notPermitted set, so this helper fails
    // the test only when the call itself fails. It then returns a default outcome, and callers
    // must check the outcome before they use it.
    counter::QuickAddOutcome save(const QuickAddForm& f, bool mayAdd = true)
    {
        auto saved = counter::saveQuickAdd(m_db, m_state, f, mayAdd);
        EXPECT_TRUE(saved.ok()) << (saved.ok() ? "" : saved.failure().detail.toStdString());
        return saved.ok() ? saved.value() : counter::QuickAddOutcome{};
    }

    // SQL cannot bind a table name as a parameter, so the name is put into the statement text.
    // Pass only fixed names from the tests here.
    static qint64 count(const char* table)
    {
        return support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
    }

    // saveQuickAdd adds its line to this cart, and readDataaa fills it in the same way, so the
    // order of calls in a test decides the order of its lines.
    ShopState m_state;
};

TEST_F(QuickAddTest, OpensWithTheCodeOfTheOpeningTime)
{
    const QuickAddForm f = counter::openQuickAdd(QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9)));
    // The code is year, month, day, hour, minute and second with two digits each: 7 March 2025 at
    // 14:05:09 gives 25 03 07 14 05 09. Without the leading zeros the length would vary with the
    // time.
    EXPECT_EQ(f.generatedBarcode, QStringLiteral("250307140509"));
    EXPECT_EQ(f.barcode, f.generatedBarcode);
    EXPECT_FALSE(f.isService);
    EXPECT_FALSE(f.hideProduct);
}

TEST_F(QuickAddTest, WritesTheProductAndItsBarcodeThenItsLine)
{
    const qint64 other = support::newProduct({});
    // Another product goes into the cart first, so the checks at the end can tell an added line
    // from a replaced one.
    ASSERT_TRUE(counter::readDataaa(m_db, m_state, other).value());

    QuickAddForm f = form(QStringLiteral("6130001"), QStringLiteral("قهوة"), QStringLiteral("250.5"),
                          QStringLiteral("200"), QStringLiteral("2.5"));
    const counter::QuickAddOutcome out = save(f);
    ASSERT_FALSE(out.refused.has_value());
    ASSERT_NE(out.productId, 0);

    const Rows rows = support::query(QStringLiteral("SELECT * FROM products2 WHERE product_id = ?"), {out.productId});
    ASSERT_EQ(rows.size(), 1);
    const Row& p = rows.first();
    EXPECT_EQ(p.integer(QStringLiteral("product_brc")), 6130001);
    EXPECT_EQ(p.text(QStringLiteral("product_name")), QStringLiteral("قهوة"));
    EXPECT_DOUBLE_EQ(p.real(QStringLiteral("product_price")), 250.5);
    EXPECT_DOUBLE_EQ(p.real(QStringLiteral("price_cost")), 200.0);
    EXPECT_DOUBLE_EQ(p.real(QStringLiteral("product_quantity")), 2.5);
    // The form takes one price, so the second and third levels are stored as 0. The
    // secondLevelClient case below depends on this.
    EXPECT_DOUBLE_EQ(p.real(QStringLiteral("product_price2")), 0.0);
    EXPECT_DOUBLE_EQ(p.real(QStringLiteral("product_price3")), 0.0);
    // A product that is not a service gets a single space as its unit, not an empty text.
    EXPECT_EQ(p.text(QStringLiteral("price_unit")), QStringLiteral(" "));
    EXPECT_DOUBLE_EQ(p.real(QStringLiteral("price_unitval")), 0.0);
    EXPECT_EQ(p.integer(QStringLiteral("price_superunit")), 0);
    // A null QString compares equal to an empty one, so the text comparison alone could not prove
    // that the column holds an empty string and not NULL.
    EXPECT_FALSE(p.isNull(QStringLiteral("classname")));
    EXPECT_EQ(p.text(QStringLiteral("classname")), QString());
    EXPECT_EQ(p.integer(QStringLiteral("TAX")), 0);
    // This is the four-letter word null stored as text, not an SQL NULL.
    EXPECT_EQ(p.text(QStringLiteral("Date_lim")), QStringLiteral("null"));
    EXPECT_EQ(p.integer(QStringLiteral("visibl")), 0);
    EXPECT_EQ(p.integer(QStringLiteral("state")), 0);
    // The code is stored twice, in product_brc and as a row of Barcode, and both must name the
    // same product.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM Barcode WHERE product_id = ? AND barcode = ?"),
                                 {out.productId, 6130001}),
              1);

    // The size is asserted first because last() and first() below need a cart that is not empty.
    // With duplicateLines off the new line goes to the end, and the earlier line keeps its
    // quantity of 1.
    ASSERT_EQ(m_state.cartLines.size(), 2);
    EXPECT_EQ(m_state.cartLines.last().productId(), out.productId);
    EXPECT_DOUBLE_EQ(m_state.cartLines.last().quantity, 2.5);
    EXPECT_DOUBLE_EQ(m_state.cartLines.last().ppp, 250.5);
    EXPECT_DOUBLE_EQ(m_state.cartLines.first().quantity, 1.0);
    EXPECT_TRUE(m_state.cartProductIds.contains(out.productId));
}

TEST_F(QuickAddTest, ServicesHiddenProductsAndTheirLines)
{
    // The flags and priceMode are what the case sets up; unit, stock, visibl and ppp are what the
    // product row and the cart line must then hold.
    struct Case {
        const char* name;
        bool service;
        bool hide;
        bool duplicateLines;
        int priceMode;
        QString unit;
        double stock;
        int visibl;
        double ppp;
    };
    const Case cases[] = {
        {"service", true, false, false, 1, QStringLiteral("خدمة"), 0.0, 0, 40.0},
        {"hiddenProduct", false, true, false, 1, QStringLiteral(" "), 3.0, 1, 40.0},
        // On top of the cart with each add on its own line.
        {"duplicateLinesFirst", false, false, true, 1, QStringLiteral(" "), 3.0, 0, 40.0},
        // No second price: a client priced at level 2 gets it at 0.
        {"secondLevelClient", false, false, false, 2, QStringLiteral(" "), 3.0, 0, 0.0},
    };
    // Raised before use, so the cases take 701 to 704. Their products stay in the same file, and a
    // repeated code would be refused as taken.
    qint64 code = 700;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_state = ShopState();
        m_state.duplicateLines = c.duplicateLines;
        m_state.priceMode = c.priceMode;
        // Three lines stand in the cart beforehand, with a quantity of 5 that differs from the 3
        // typed, so a quantity written to the wrong line shows up.
        for (int i = 0; i < 3; ++i) {
            CartLine line;
            line.product.set(QStringLiteral("product_id"), 9000 + i);
            line.quantity = 5;
            m_state.cartLines.append(line);
        }
        // The name contains the service word in all the cases, yet only the one with isService set
        // gets the service unit: the flag decides, not the name.
        QuickAddForm f = form(QString::number(++code), QStringLiteral("خدمة توصيل"), QStringLiteral("40"),
                              QStringLiteral("10"), QStringLiteral("3"));
        f.isService = c.service;
        f.hideProduct = c.hide;
        const counter::QuickAddOutcome out = save(f);
        ASSERT_NE(out.productId, 0);
        EXPECT_EQ(support::scalarReal(QStringLiteral("SELECT product_quantity FROM products2 WHERE product_id = ?"),
                                      {out.productId}),
                  c.stock);
        EXPECT_EQ(support::query(QStringLiteral("SELECT price_unit FROM products2 WHERE product_id = ?"),
                                 {out.productId})
                      .first()
                      .text(QStringLiteral("price_unit")),
                  c.unit);
        EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT visibl FROM products2 WHERE product_id = ?"),
                                     {out.productId}),
                  c.visibl);
        ASSERT_EQ(m_state.cartLines.size(), 4);
        // With duplicateLines on, the new line is put before the three existing ones; otherwise it
        // follows them.
        const CartLine& line = c.duplicateLines ? m_state.cartLines.first() : m_state.cartLines.last();
        EXPECT_EQ(line.productId(), out.productId);
        // The service's line still takes the quantity typed.
        EXPECT_DOUBLE_EQ(line.quantity, 3.0);
        // The line's price follows priceMode: level 1 takes the 40 typed, level 2 takes the second
        // price, which is 0.
        EXPECT_DOUBLE_EQ(line.ppp, c.ppp);
        for (const CartLine& kept : m_state.cartLines) {
            if (kept.productId() != out.productId) {
                EXPECT_DOUBLE_EQ(kept.quantity, 5.0);
            }
        }
    }
}

TEST_F(QuickAddTest, AnEmptyBarcodeFieldStoresTheOpeningCode)
{
    const counter::QuickAddOutcome out =
        save(form(QString(), QStringLiteral("x"), QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("1")));
    // The barcode field was empty, so the row can only have got its code from generatedBarcode.
    ASSERT_NE(out.productId, 0);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT barcode FROM Barcode WHERE product_id = ?"), {out.productId}),
              250307140509);
    // A second dialog opened in the same second proposes the same code,
    // which is now taken.
    const counter::QuickAddOutcome again =
        save(form(QString(), QStringLiteral("y"), QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("1")));
    // The refusal names the barcode field although nothing was typed there, because the fallback
    // code goes through the same check for codes in use.
    ASSERT_TRUE(again.refused.has_value());
    EXPECT_EQ(again.refused->field, QuickAddField::Barcode);
}

TEST_F(QuickAddTest, RefusalsWriteNothing)
{
    support::Product taken;
    taken.barcode = 111;
    // The product itself carries 111, while 222 exists only as a row of Barcode. Refusing 222
    // therefore needs a lookup in that table, not just in product_brc.
    const qint64 id = support::newProduct(taken);
    // An extra barcode of that product.
    support::query(QStringLiteral("INSERT INTO Barcode (product_id, barcode) VALUES (?, 222)"), {id});
    // Counted after the setup rows are in, so these are the totals that every refusal must leave
    // unchanged.
    const qint64 products = count("products2");
    const qint64 barcodes = count("Barcode");

    struct Case {
        QString barcode, name, price, cost, quantity;
        QuickAddField field;
        QString key; // empty: the fixed text of a barcode in use
    };
    const QString ok = QStringLiteral("5");
    // Each row breaks one rule and keeps the other fields valid, so the reported field is
    // unambiguous. A lone "." is filled in but is no number, 5.01 is just above the price of 5,
    // 0.0001 is refused like 0, and 9223372036854775808 is one more than a signed 64-bit integer
    // holds.
    const Case cases[] = {
        {QStringLiteral("1"), QString(), ok, ok, ok, QuickAddField::Name, QStringLiteral("fillfield")},
        {QStringLiteral("1"), QStringLiteral("n"), QString(), ok, ok, QuickAddField::Price, QStringLiteral("fillfield")},
        {QStringLiteral("1"), QStringLiteral("n"), ok, QString(), ok, QuickAddField::Cost, QStringLiteral("fillfield")},
        {QStringLiteral("1"), QStringLiteral("n"), ok, ok, QString(), QuickAddField::Quantity,
         QStringLiteral("fillfield")},
        {QStringLiteral("1"), QStringLiteral("n"), QStringLiteral("."), ok, ok, QuickAddField::Price,
         QStringLiteral("quickAddNotNumber")},
        {QStringLiteral("1"), QStringLiteral("n"), ok, QStringLiteral("."), ok, QuickAddField::Cost,
         QStringLiteral("quickAddNotNumber")},
        {QStringLiteral("1"), QStringLiteral("n"), ok, ok, QStringLiteral("."), QuickAddField::Quantity,
         QStringLiteral("quickAddNotNumber")},
        {QStringLiteral("1"), QStringLiteral("n"), ok, QStringLiteral("5.01"), ok, QuickAddField::Cost,
         QStringLiteral("costAbovePrice")},
        {QStringLiteral("1"), QStringLiteral("n"), ok, ok, QStringLiteral("0"), QuickAddField::Quantity,
         QStringLiteral("quantityNotValid")},
        {QStringLiteral("1"), QStringLiteral("n"), ok, ok, QStringLiteral("0.0001"), QuickAddField::Quantity,
         QStringLiteral("quantityNotValid")},
        {QStringLiteral("1"), QStringLiteral("n"), QStringLiteral("100000000000000"), ok, ok, QuickAddField::Price,
         QStringLiteral("numberTooLarge")},
        {QStringLiteral("1"), QStringLiteral("n"), ok, ok, QStringLiteral("1000000000000"), QuickAddField::Quantity,
         QStringLiteral("numberTooLarge")},
        {QStringLiteral("9223372036854775808"), QStringLiteral("n"), ok, ok, ok, QuickAddField::Barcode,
         QStringLiteral("barcodeNotValid")},
        {QStringLiteral("12a"), QStringLiteral("n"), ok, ok, ok, QuickAddField::Barcode,
         QStringLiteral("barcodeNotValid")},
        {QStringLiteral("111"), QStringLiteral("n"), ok, ok, ok, QuickAddField::Barcode, QString()},
        {QStringLiteral("222"), QStringLiteral("n"), ok, ok, ok, QuickAddField::Barcode, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.barcode.toStdString() + " " + c.name.toStdString() + " " + c.price.toStdString() + " "
                     + c.cost.toStdString() + " " + c.quantity.toStdString());
        const counter::QuickAddOutcome out = save(form(c.barcode, c.name, c.price, c.cost, c.quantity));
        ASSERT_TRUE(out.refused.has_value());
        EXPECT_EQ(out.refused->field, c.field);
        // A refusal carries either a message key or, for a code in use, an empty key with its
        // wording in text.
        EXPECT_EQ(out.refused->messageKey, c.key);
        if (c.key.isEmpty()) {
            EXPECT_EQ(out.refused->text, QStringLiteral("هذا الباركود مرتبط بمنتج اخر"));
        }
        // Checked inside the loop, so a row left behind by one case is reported under that case's
        // trace. Both tables are counted because a product without its barcode, or the reverse,
        // would be a half-finished write.
        EXPECT_EQ(count("products2"), products);
        EXPECT_EQ(count("Barcode"), barcodes);
        EXPECT_TRUE(m_state.cartLines.isEmpty());
    }

    // A cost equal to the price passes, and so does a free product.
    EXPECT_NE(save(form(QStringLiteral("301"), QStringLiteral("n"), ok, ok, ok)).productId, 0);
    // A price of 0 needs a cost of 0 too, since a cost above the price is refused.
    EXPECT_NE(save(form(QStringLiteral("302"), QStringLiteral("n"), QStringLiteral("0"), QStringLiteral("0"), ok))
                  .productId,
              0);

    // Without the right nothing is written either.
    const counter::QuickAddOutcome refused = save(form(QStringLiteral("303"), QStringLiteral("n"), ok, ok, ok), false);
    // A missing right is reported by its own flag, not as a refused field. The form is otherwise
    // valid and its code 303 is free, so the right is what stops it.
    EXPECT_TRUE(refused.notPermitted);
    // The two extra products are 301 and 302; a third would mean that 303 had been written.
    EXPECT_EQ(count("products2"), products + 2);
}

} // namespace
