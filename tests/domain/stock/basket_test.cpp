// The deleted-products basket on a real data file: what a search finds,
// products brought back with their barcodes, and rows removed for good,
// each operation whole or not at all.
#include "domain/stock/basket.h"

#include "data/sqldb.h"
#include "domain/catalogue/productrecord.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

using stock::BasketQuery;

// Moves products into the deletedprod table and back, or removes them for good, and checks
// products2, deletedprod and Barcode together. deleted() sends a product through
// catalogue::moveToDeletedBasket; its Barcode rows stay under the old product number while it lies
// in the basket. A restore writes a product with a new number and carries over the codes that are
// still free. m_now is fixed so that a code made from the time can be predicted.
class BasketTest : public support::CounterFileTest {
protected:
    // A product with its main barcode and `extra` codes, moved to the basket.
    static qint64 deleted(const QString& name, qint64 barcode, const QList<qint64>& extra = {}, int state = 0)
    {
        support::Product p;
        p.name = name;
        p.barcode = barcode;
        // The restore test expects these values back, so a change here has to be made there too.
        p.stock = 6.5;
        p.price = 12.0;
        p.cost = 7.0;
        p.unit = QStringLiteral("علبة");
        p.classname = QStringLiteral("ألبان");
        p.state = state;
        const qint64 id = support::newProduct(p);
        // newProduct() has already stored the main barcode in this table; just the extra codes are
        // added. They must be present before the move, as they would be for a product in use.
        for (qint64 code : extra)
            support::query(QStringLiteral("INSERT INTO Barcode (product_id, barcode) VALUES (?, ?)"), {id, code});
        // A static helper cannot use the fixture's m_db, so it opens its own SqlDb. The returned
        // id is the old product number, under which the basket row is found.
        SqlDb db;
        EXPECT_TRUE(catalogue::moveToDeletedBasket(db, id).ok());
        return id;
    }
    static qint64 live(const QString& name, qint64 barcode)
    {
        // Gives a product that stays in products2, used to occupy a code or to show that an
        // operation leaves it alone.
        return support::newProduct({.name = name, .barcode = barcode});
    }
    static QStringList names(const Rows& rows)
    {
        // Keeps the order of the rows, so comparisons with the result also check sorting.
        QStringList n;
        for (const Row& r : rows)
            n << r.text(QStringLiteral("product_name"));
        return n;
    }
    static QList<qint64> codesOf(qint64 productId)
    {
        QList<qint64> codes;
        // Sorted by code, so that tests can compare with a fixed ascending list regardless of the
        // order of insertion.
        for (const Row& r : support::query(QStringLiteral("SELECT barcode FROM Barcode WHERE product_id = ? ORDER BY barcode"),
                                           {productId}))
            codes << r.integer(QStringLiteral("barcode"));
        return codes;
    }
    static Row product(qint64 id)
    {
        return support::query(QStringLiteral("SELECT * FROM products2 WHERE product_id = ?"), {id}).value(0);
    }
    static qint64 basketCount()
    {
        return support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM deletedprod"));
    }

    // 14 March 2026, 09:05:07.
    const QDateTime m_now{QDate(2026, 3, 14), QTime(9, 5, 7)};
    // The digits of m_now as two each for year, month, day, hour, minute and second: 26 03 14 09
    // 05 07. The number is too large for 32 bits.
    static constexpr qint64 nowCode = 260314090507;
};

TEST(BasketQueryTest, SignedWholeNumbersSearchNumbersEverythingElseNames)
{
    struct Case {
        const char* typed;
        BasketQuery query;
    };
    // A query holds a number or a name, and number 0 means that none was given. That is why a
    // typed 0 is searched as a name. The twenty nines exceed the 64-bit range, cannot be converted
    // and become a name too. An empty text leaves both parts empty, which finds every row.
    const Case cases[] = {
        {"", {}},
        {"12", {12, {}}},
        {"-5", {-5, {}}},
        {"+7", {7, {}}},
        {"1.5", {0, QStringLiteral("1.5")}},
        {"0", {0, QStringLiteral("0")}},
        {"12a", {0, QStringLiteral("12a")}},
        {"99999999999999999999", {0, QStringLiteral("99999999999999999999")}},
        {"حليب", {0, QStringLiteral("حليب")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(stock::basketQuery(QString::fromUtf8(c.typed)), c.query);
    }
}

TEST_F(BasketTest, FindsByProductNumberThenBarcodeOrByName)
{
    const qint64 milk = deleted(QStringLiteral("Milk"), 111, {222});
    const qint64 tea = deleted(QStringLiteral("Tea"), 333);
    // Differs from Milk in the case of its first letter, for the name search below.
    deleted(QStringLiteral("milk powder"), 444);
    live(QStringLiteral("Live"), 555);
    // A barcode that is also a basket product number.
    support::query(QStringLiteral("INSERT INTO Barcode (product_id, barcode) VALUES (?, ?)"), {milk, tea});

    struct Case {
        const char* name;
        BasketQuery query;
        QStringList found;
    };
    // A number is tried as a product number first and as a barcode only if that finds nothing.
    // Milk also holds Tea's product number as a barcode, yet that number finds Tea alone. Code 555
    // exists in Barcode but belongs to a live product, so the basket search returns nothing.
    const Case cases[] = {
        {"every row", {}, {"Milk", "Tea", "milk powder"}},
        {"product number", {milk, {}}, {"Milk"}},
        {"main barcode", {111, {}}, {"Milk"}},
        {"extra barcode", {222, {}}, {"Milk"}},
        {"number that is a product number and a barcode", {tea, {}}, {"Tea"}},
        {"barcode of a live product", {555, {}}, {}},
        {"number of nothing", {999, {}}, {}},
        {"name, case of Latin letters ignored", {0, QStringLiteral("milk")}, {"Milk", "milk powder"}},
        {"name of nothing", {0, QStringLiteral("zz")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rows = stock::findBasketRows(m_db, c.query);
        ASSERT_TRUE(rows.ok());
        EXPECT_EQ(names(rows.value()), c.found);
    }

    // Pages follow each other in table order.
    auto first = stock::findBasketRows(m_db, {}, 0, 2);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(names(first.value()), QStringList({"Milk", "Tea"}));
    // The third argument is the basket_rowid of the last row already shown, not a count of rows to
    // skip; 0 starts at the beginning. With pages of 2, the first page ends at Tea and the next
    // holds the one row left.
    auto next = stock::findBasketRows(m_db, {}, first.value().last().integer(QStringLiteral("basket_rowid")), 2);
    ASSERT_TRUE(next.ok());
    EXPECT_EQ(names(next.value()), QStringList({"milk powder"}));
}

TEST_F(BasketTest, ARestoredProductKeepsItsFreeBarcodeAndItsOwnBarcodeRows)
{
    // The product goes in with state 1, so the state 0 checked later shows that the restore resets
    // it and does not copy it.
    const qint64 old = deleted(QStringLiteral("حليب"), 111, {222}, /*frozen*/ 1);
    auto restored = stock::restoreFromBasket(m_db, old, m_now);
    ASSERT_TRUE(restored.ok()) << restored.failure().detail.toStdString();
    const qint64 id = restored.value();
    // Restoring inserts a new product, so callers have to use the returned number from here on.
    EXPECT_NE(id, old);

    const Row p = product(id);
    EXPECT_EQ(p.integer("product_brc"), 111);
    EXPECT_EQ(p.text("product_name"), QStringLiteral("حليب"));
    EXPECT_DOUBLE_EQ(p.real("product_price"), 12);
    EXPECT_DOUBLE_EQ(p.real("price_cost"), 7);
    EXPECT_DOUBLE_EQ(p.real("product_quantity"), 6.5);
    EXPECT_EQ(p.text("price_unit"), QStringLiteral("علبة"));
    EXPECT_EQ(p.text("classname"), QStringLiteral("ألبان"));
    // Back active, not a favourite, shown.
    EXPECT_EQ(p.integer("state"), 0);
    EXPECT_EQ(p.integer("isfav"), 0);
    EXPECT_EQ(p.integer("visibl"), 0);

    // Both Barcode rows have moved to the new number and none is left under the old one, where it
    // would keep the code occupied.
    EXPECT_EQ(codesOf(id), QList<qint64>({111, 222}));
    EXPECT_TRUE(codesOf(old).isEmpty());
    EXPECT_EQ(basketCount(), 0);
    // What the counter scans finds the product again.
    auto found = catalogue::productIdByBarcode(m_db, 222, catalogue::BarcodeSource::BarcodeRows);
    ASSERT_TRUE(found.ok());
    EXPECT_EQ(found.value(), std::optional<qint64>(id));
}

TEST_F(BasketTest, ABarcodeTakenMeanwhileGivesAFreeCodeOfTheMoment)
{
    // Once the product is in the basket, live products can take its codes, which is what the next
    // lines do with 111 and 333.
    const qint64 old = deleted(QStringLiteral("حليب"), 111, {222, 333});
    // Since the delete, other products took the main code and one extra
    // code, and the code of the moment is taken too.
    const qint64 other = live(QStringLiteral("آخر"), 111);
    const qint64 third = live(QStringLiteral("ثالث"), 333);
    live(QStringLiteral("ساعة"), nowCode);

    auto restored = stock::restoreFromBasket(m_db, old, m_now);
    ASSERT_TRUE(restored.ok());
    const qint64 id = restored.value();
    // 111 belongs to another product, so the code of the moment is tried; that is taken as well,
    // and the search goes up by one to 260314090508.
    EXPECT_EQ(product(id).integer("product_brc"), nowCode + 1);
    // Of the extra codes, 222 is free and stays, while 333 is dropped without a replacement. Just
    // the main code gets a new one.
    EXPECT_EQ(codesOf(id), QList<qint64>({222, nowCode + 1}));
    EXPECT_EQ(codesOf(other), QList<qint64>({111}));
    EXPECT_EQ(codesOf(third), QList<qint64>({333}));
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM Barcode WHERE product_id = ?"), {old}), 0);
}

TEST_F(BasketTest, RestoringAllGivesACodeTwoRowsShareToOneOfThemOnly)
{
    const qint64 a = deleted(QStringLiteral("أ"), 777);
    const qint64 b = deleted(QStringLiteral("ب"), 888);
    // Two basket rows with one code (an older file): while the second one
    // holds it, the first takes the code of the moment; the second then
    // finds it free.
    support::query(QStringLiteral("UPDATE deletedprod SET product_brc = 777 WHERE product_id = ?"), {b});
    // The code is held in both the basket row and Barcode, so both are changed to keep them in
    // agreement.
    support::query(QStringLiteral("UPDATE Barcode SET barcode = 777 WHERE product_id = ?"), {b});

    auto restored = stock::restoreAllFromBasket(m_db, m_now);
    ASSERT_TRUE(restored.ok()) << restored.failure().detail.toStdString();
    EXPECT_EQ(restored.value(), 2);
    EXPECT_EQ(basketCount(), 0);
    const Rows products = support::query(QStringLiteral("SELECT product_id, product_name, product_brc FROM products2 "
                                                         "ORDER BY product_id"));
    ASSERT_EQ(products.size(), 2);
    // Each product must own exactly one Barcode row, and it must equal its main code, including
    // the newly made one.
    for (const Row& p : products)
        EXPECT_EQ(codesOf(p.integer("product_id")), QList<qint64>({p.integer("product_brc")}));
    // Product a comes first and finds 777 under b's number, so it gets the code of the moment and
    // its own 777 row goes. When b is restored, no other product holds 777 any more. Sorting by
    // the new product_id gives the order of restoring.
    EXPECT_EQ(products[0].integer("product_brc"), nowCode);
    EXPECT_EQ(products[1].integer("product_brc"), 777);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM Barcode WHERE product_id IN (?, ?)"), {a, b}), 0);
}

TEST_F(BasketTest, RowsNeedingANewCodeInOneSecondGetDifferentFreeCodes)
{
    // Each code is freed by moving a product to the basket and then taken by a live one, so all
    // three restores need a new code at the same m_now.
    for (qint64 code : {71, 72, 73}) {
        deleted(QStringLiteral("قديم %1").arg(code), code);
        live(QStringLiteral("حي %1").arg(code), code);
    }
    live(QStringLiteral("ساعة"), nowCode + 1);
    auto restored = stock::restoreAllFromBasket(m_db, m_now);
    ASSERT_TRUE(restored.ok());
    // The name pattern leaves out the live products, and product_id gives the order in which the
    // rows were restored.
    const Rows rows = support::query(QStringLiteral("SELECT product_brc FROM products2 WHERE product_name LIKE 'قديم%' "
                                                    "ORDER BY product_id"));
    ASSERT_EQ(rows.size(), 3);
    // The first row takes nowCode. The second finds that taken by the first and nowCode + 1 by the
    // live product, so it gets nowCode + 2, and the third gets nowCode + 3. Codes given earlier in
    // the same run must therefore count as taken.
    EXPECT_EQ(rows[0].integer("product_brc"), nowCode);
    EXPECT_EQ(rows[1].integer("product_brc"), nowCode + 2);
    EXPECT_EQ(rows[2].integer("product_brc"), nowCode + 3);
}

TEST_F(BasketTest, MissingNumbersComeBackAsTheFormsDefaults)
{
    // Goes straight into deletedprod with five columns filled and without a Barcode row, which
    // deleted() could not produce.
    support::query(QStringLiteral("INSERT INTO deletedprod (product_id, product_name, product_price, product_brc, "
                                  "price_cost) VALUES (90, 'قديم', 4, 901, 2)"));
    auto restored = stock::restoreFromBasket(m_db, 90, m_now);
    ASSERT_TRUE(restored.ok()) << restored.failure().detail.toStdString();
    // typeof() is asked for because reading a column as a number does not show how it is stored;
    // the defaults must be real 0, not NULL or integer 0.
    const Rows rows = support::query(
        QStringLiteral("SELECT typeof(product_price2) AS p2, product_price2, typeof(product_price3) AS p3, "
                       "product_quantity, typeof(product_quantity) AS q, price_unitval, price_superunit, product_qnlim, "
                       "typeof(product_qnlim) AS lim, price_unit, Date_lim, classname, TAX, product_brc "
                       "FROM products2 WHERE product_id = ?"),
        {restored.value()});
    ASSERT_EQ(rows.size(), 1);
    const Row& r = rows.first();
    EXPECT_EQ(r.text("p2"), QStringLiteral("real"));
    EXPECT_EQ(r.text("p3"), QStringLiteral("real"));
    EXPECT_EQ(r.text("q"), QStringLiteral("real"));
    EXPECT_EQ(r.text("lim"), QStringLiteral("real"));
    EXPECT_DOUBLE_EQ(r.real("product_price2"), 0);
    EXPECT_DOUBLE_EQ(r.real("product_quantity"), 0);
    // The unit value defaults to 1, unlike the other missing numbers, which become 0.
    EXPECT_DOUBLE_EQ(r.real("price_unitval"), 1);
    EXPECT_EQ(r.integer("price_superunit"), 0);
    EXPECT_EQ(r.text("price_unit"), catalogue::noUnit);
    // Here the missing value is the four-letter text null, while the missing classname on the next
    // line is a real SQL NULL. Code that reads these columns has to tell them apart.
    EXPECT_EQ(r.text("Date_lim"), QStringLiteral("null"));
    EXPECT_TRUE(r.isNull("classname"));
    EXPECT_EQ(r.integer("TAX"), 0);
    EXPECT_EQ(r.integer("product_brc"), 901);
    // No Barcode row existed for 901, so the restore has to create it from the main code.
    EXPECT_EQ(codesOf(restored.value()), QList<qint64>({901}));
}

TEST_F(BasketTest, AFailingRunChangesNothing)
{
    const qint64 a = deleted(QStringLiteral("أ"), 10, {11});
    deleted(QStringLiteral("ب"), 20);
    // The second product cannot be written back.
    support::query(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON products2 WHEN NEW.product_name = 'ب' "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // Product a is written back before the insert of the second fails. The abort undoes just that
    // insert, so the checks below depend on the whole run being rolled back.
    EXPECT_FALSE(stock::restoreAllFromBasket(m_db, m_now).ok());
    EXPECT_EQ(basketCount(), 2);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM products2")), 0);
    // The codes are back under a's old number, so moving Barcode rows belongs to the same unit of
    // work.
    EXPECT_EQ(codesOf(a), QList<qint64>({10, 11}));

    // A row restored or removed by another workstation meanwhile.
    auto gone = stock::restoreFromBasket(m_db, 12345, m_now);
    // ASSERT stops here if the restore succeeded, because failure() is read next.
    ASSERT_FALSE(gone.ok());
    EXPECT_EQ(gone.failure().key, QStringLiteral("productNotFound"));
    // Both operations report a missing basket row with the same key.
    EXPECT_EQ(stock::deleteForGood(m_db, 12345).failure().key, QStringLiteral("productNotFound"));
}

TEST_F(BasketTest, DeletingForGoodTakesTheBarcodeRowsAlong)
{
    const qint64 a = deleted(QStringLiteral("أ"), 10, {11});
    const qint64 b = deleted(QStringLiteral("ب"), 20);
    const qint64 c = deleted(QStringLiteral("ج"), 30);
    const qint64 keep = live(QStringLiteral("حي"), 40);

    // Removes one product by its number while two others stay in the basket, whose rows and codes
    // must not be touched.
    ASSERT_TRUE(stock::deleteForGood(m_db, a).ok());
    EXPECT_TRUE(codesOf(a).isEmpty());
    EXPECT_EQ(codesOf(b), QList<qint64>({20}));
    EXPECT_EQ(basketCount(), 2);

    auto removed = stock::deleteAllForGood(m_db);
    ASSERT_TRUE(removed.ok());
    // The result is the number of basket products removed; a went earlier, so b and c remain.
    EXPECT_EQ(removed.value(), 2);
    EXPECT_EQ(basketCount(), 0);
    EXPECT_TRUE(codesOf(b).isEmpty());
    EXPECT_TRUE(codesOf(c).isEmpty());
    // The live product's code must survive, so clearing Barcode has to be limited to products in
    // the basket.
    EXPECT_EQ(codesOf(keep), QList<qint64>({40}));
    // An empty basket: nothing to do.
    removed = stock::deleteAllForGood(m_db);
    // An empty basket is a success with a count of 0, not a productNotFound failure as for a
    // single number.
    ASSERT_TRUE(removed.ok());
    EXPECT_EQ(removed.value(), 0);
    auto none = stock::restoreAllFromBasket(m_db, m_now);
    ASSERT_TRUE(none.ok());
    EXPECT_EQ(none.value(), 0);
}

} // namespace
