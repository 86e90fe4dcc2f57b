// The product list's reads and its row actions on a real data file: pages
// in id order with the search and the category, the barcode lookup, the
// footer count, the permission of each action, and the quick price and
// stock change while another workstation sells the product.
#include "domain/catalogue/productlist.h"

#include "base/pos.h"
#include "data/sqldb.h"
#include "domain/catalogue/namelists.h"
#include "support/child.h"
#include "support/builders.h"
#include "support/datafile.h"
#include "support/users.h"

#include <gtest/gtest.h>

namespace {

class ProductListTest : public support::CounterFileTest {
protected:
    void TearDown() override
    {
        // The login state lives outside the fixture object, so without this reset a login made by
        // one test would decide the permissions seen by the next.
        support::resetLoginState();
        support::CounterFileTest::TearDown();
    }

    // Writes one product and returns its id. In the tests below state 1 stands for a frozen
    // product and visibl 1 for a hidden one.
    static qint64 product(const QString& name, qint64 barcode, int state = 0, int visibl = 0,
                          const QString& category = QString(), double stock = 0)
    {
        support::Product p;
        p.name = name;
        p.barcode = barcode;
        p.state = state;
        p.visibl = visibl;
        p.stock = stock;
        const qint64 id = support::newProduct(p);
        if (!category.isEmpty()) {
            EXPECT_TRUE(SqlDb().execute(QStringLiteral("UPDATE products2 SET classname = ? WHERE product_id = ?"),
                                        {category, id})
                            .ok());
        }
        return id;
    }

    static QStringList names(const Rows& rows)
    {
        QStringList out;
        for (const Row& r : rows)
            out << r.text("product_name");
        return out;
    }

    // Every page of a search, one after the other, as the list loads them.
    QList<int> pageSizes(const QString& text, const QString& category)
    {
        QList<int> sizes;
        qint64 after = 0;
        for (;;) {
            const Rows page = catalogue::listPage(m_db, {text, category, after}).value();
            sizes << int(page.size());
            // The size is stored before this check, so a complete run ends in 0, as in {100, 100,
            // 52, 0}. The second condition gives up after 11 pages, so a position that never moves
            // forward shows as a wrong list and not as a hung test.
            if (page.isEmpty() || sizes.size() > 10)
                return sizes;
            // The last row's id is where the next page starts. This works only while pages come in
            // id order; otherwise rows with smaller ids further on would be skipped.
            after = page.last().integer("product_id");
        }
    }
};

TEST_F(ProductListTest, PagesFollowTheSearchAndTheCategory)
{
    // One unit of work keeps the setup quick.
    ASSERT_TRUE(m_db.transaction([](Tx&) {
                        for (int i = 1; i <= 250; ++i)
                            product(QStringLiteral("p%1").arg(i), 1000 + i, i % 10 == 0 ? 1 : 0, 0,
                                    i <= 30 ? QStringLiteral("ألبان") : QString());
                    })
                    .ok());
    // The two hidden rows would show up in a wrong count: if listed, they would turn the 52 of the
    // last page into 54, and xcab hidden would also match the ab and cab searches.
    product(QStringLiteral("hidden p"), 5000, 0, 1);
    product(QStringLiteral("CAB"), 5001, 0, 0, QStringLiteral("ألبان"));
    product(QStringLiteral("cabbage"), 5002, 1, 0, QStringLiteral("خضر"));
    product(QStringLiteral("xcab hidden"), 5003, 0, 1);

    struct Case {
        const char* what;
        QString text;
        QString category;
        QList<int> pages;
    };
    // The category holds p1 to p30 and CAB, hence 31. With the text p2 there remain p2 and p20 to
    // p29, 11 rows, since p200 and up lie outside it. The texts ab and cab both find CAB and
    // cabbage, ab from inside the name.
    const Case cases[] = {
        // 250 + CAB + cabbage: a short last page, then an empty one.
        {"everything, frozen rows too", QString(), catalogue::allCategories, {100, 100, 52, 0}},
        {"no category named means all", QString(), QString(), {100, 100, 52, 0}},
        {"one category", QString(), QStringLiteral("ألبان"), {31, 0}},
        {"a category and a text", QStringLiteral("p2"), QStringLiteral("ألبان"), {11, 0}},
        {"a short text", QStringLiteral("ab"), catalogue::allCategories, {2, 0}},
        {"a text read on the name index", QStringLiteral("cab"), catalogue::allCategories, {2, 0}},
        {"nothing matches", QStringLiteral("zzz"), catalogue::allCategories, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pageSizes(c.text, c.category), c.pages);
    }
    // In product id order, the case of Latin letters ignored, hidden rows
    // never listed.
    EXPECT_EQ(names(catalogue::listPage(m_db, {QStringLiteral("ab"), {}, 0}).value()),
              QStringList({QStringLiteral("CAB"), QStringLiteral("cabbage")}));
    const QStringList first = names(catalogue::listPage(m_db, {{}, {}, 0}).value());
    EXPECT_EQ(first.first(), QStringLiteral("p1"));
    EXPECT_EQ(first.last(), QStringLiteral("p100"));

    // A file whose name index is gone lists the same rows.
    const Rows indexed = catalogue::listPage(m_db, {QStringLiteral("cab"), {}, 0}).value();
    // The indexed rows have to be read before this drop, or both sides of the comparison would
    // come from the file without the index and prove nothing.
    ASSERT_TRUE(m_db.execute(QStringLiteral("DROP TABLE products2_search")).ok());
    ASSERT_TRUE(m_db.execute(QStringLiteral("DROP TRIGGER IF EXISTS products2_search_insert")).ok());
    EXPECT_EQ(names(catalogue::listPage(m_db, {QStringLiteral("cab"), {}, 0}).value()), names(indexed));
}

TEST_F(ProductListTest, FooterCountAndCategoryEntries)
{
    product(QStringLiteral("a"), 1);
    product(QStringLiteral("frozen"), 2, 1);
    product(QStringLiteral("hidden"), 3, 0, 1);
    EXPECT_EQ(catalogue::activeProductsCount(m_db).value(), 2);

    // The entry الكل is stored second and by code point also sorts after ألبان, yet it is expected
    // first: the list puts it at the front, and it appears once although it is a row of the table
    // like the others.
    ASSERT_TRUE(m_db.execute(QStringLiteral("INSERT INTO class (classname) VALUES ('ألبان'), ('الكل'), ('خضر')")).ok());
    EXPECT_EQ(catalogue::listCategories(m_db).value(),
              QStringList({QStringLiteral("الكل"), QStringLiteral("ألبان"), QStringLiteral("خضر")}));

    // The move of ticked rows writes them all.
    const qint64 b = product(QStringLiteral("b"), 4);
    ASSERT_TRUE(catalogue::changeCategory(m_db, {1, b}, QStringLiteral("لا يوجد")).ok());
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM products2 WHERE classname = 'لا يوجد'")), 2);
}

TEST_F(ProductListTest, BarcodeLookupGivesTheProductAloneWhateverItsState)
{
    const qint64 hidden = product(QStringLiteral("hidden"), 111, 1, 1, QStringLiteral("خضر"));
    ASSERT_TRUE(m_db.insertData(QStringLiteral("INSERT INTO Barcode (product_id, barcode) VALUES (?, 12345)"), {hidden}).ok());
    const qint64 gone = product(QStringLiteral("gone"), 222);
    // Plain SQL removes the product and leaves its Barcode row, the same state moveToDeletedBasket
    // produces, where the number still leads to an id but not to a product.
    ASSERT_TRUE(m_db.execute(QStringLiteral("DELETE FROM products2 WHERE product_id = ?"), {gone}).ok());

    // The result has three forms: a list with the product, an empty list when the barcode is known
    // but its product is gone, and no value when the text matches no barcode. The last two must
    // stay apart.
    struct Case {
        const char* text;
        std::optional<QStringList> found;
    };
    const Case cases[] = {
        {"111", QStringList{QStringLiteral("hidden")}},
        {"0012345", QStringList{QStringLiteral("hidden")}},
        {"&é\"'(", QStringList{QStringLiteral("hidden")}}, // 12345 typed on a French layout
        {"222", QStringList{}},                            // its barcode stays, the product went
        {"999", std::nullopt},
        {"milk", std::nullopt},                            // reads as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto found = catalogue::listBarcodeLookup(m_db, QString::fromUtf8(c.text)).value();
        // Fatal, because the comparison below dereferences c.found after testing found alone.
        ASSERT_EQ(found.has_value(), c.found.has_value());
        if (found) {
            EXPECT_EQ(names(*found), *c.found);
        }
    }
}

TEST_F(ProductListTest, EachActionHasItsPermission)
{
    using catalogue::RowAction;
    const RowAction actions[] = {RowAction::QuickSave, RowAction::Favourite, RowAction::Barcodes,
                                 RowAction::Freeze,    RowAction::Edit,      RowAction::Delete};
    struct Case {
        const char* what;
        bool lock;
        bool users;
        qint64 user;
        int type;
        bool flag33;
        bool flag34;
        const char* allowed; // per action: quick, star, barcodes, freeze, edit, delete
    };
    // Favourite stays open without rights. flag33 adds quick save, barcodes and edit, flag34 adds
    // freeze and delete, so 111010 and 010101 share the star alone. Once a user is logged in the
    // flags count even with the lock off, and type 1 passes without them.
    const Case cases[] = {
        {"lock off, nobody logged in", false, true, 0, 0, false, false, "111111"},
        {"lock on, nobody logged in, users exist", true, true, 0, 0, false, false, "010000"},
        {"lock on, a file without users", true, false, 0, 0, false, false, "111111"},
        {"a user without the flags, lock off", false, true, 7, 0, false, false, "010000"},
        {"editing flag", true, true, 7, 0, true, false, "111010"},
        {"stock flag", false, true, 7, 0, false, true, "010101"},
        {"administrator", true, true, 7, 1, false, false, "111111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case without users follows one where users exist, so the rows and the login state of
        // the round before must go first.
        ASSERT_TRUE(m_db.execute(QStringLiteral("DELETE FROM salhyat")).ok());
        ASSERT_TRUE(m_db.execute(QStringLiteral("DELETE FROM artists")).ok());
        support::resetLoginState();
        if (c.users)
            support::loginCase(c.lock, c.user != 0, c.type);
        if (c.user != 0) {
            support::setRight(pos::salison33, c.flag33);
            support::setRight(pos::salison34, c.flag34);
        }
        QString allowed;
        for (RowAction a : actions)
            allowed += catalogue::rowActionAllowed(a) ? QLatin1Char('1') : QLatin1Char('0');
        EXPECT_EQ(allowed, QString::fromLatin1(c.allowed));
    }
}

TEST_F(ProductListTest, QuickChangeSetsThePriceAndAddsToTheStock)
{
    struct Case {
        double stock;
        double price;
        double added;
        double expected;
        double journalled; // 0: no row
    };
    // An addition of 0 still saves the price 15. 2 plus -3 gives -1, so the stock may go below
    // zero and the journal takes the negative amount. 0.0004 is too small to count: the stock
    // stays 7.5 and no journal row appears.
    const Case cases[] = {
        {7.5, 12, 2.25, 9.75, 2.25},
        {7.5, 15, 0, 7.5, 0},
        {2, 10, -3, -1, -3},
        {7.5, 10, 0.0004, 7.5, 0},
    };
    const QDate day(2024, 3, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.added);
        ASSERT_TRUE(m_db.execute(QStringLiteral("DELETE FROM addtomagaza")).ok());
        const qint64 id = product(QStringLiteral("p"), 0, 0, 0, QString(), c.stock);
        EXPECT_DOUBLE_EQ(catalogue::saveQuickChange(m_db, id, c.price, c.added, day).value(), c.expected);
        const Row row = support::query(QStringLiteral("SELECT product_price, product_quantity FROM products2 "
                                                      "WHERE product_id = ?"),
                                       {id})
                            .first();
        EXPECT_DOUBLE_EQ(row.real("product_price"), c.price);
        EXPECT_DOUBLE_EQ(row.real("product_quantity"), c.expected);
        const Rows journal = support::query(QStringLiteral("SELECT product_quantity, Date, state FROM addtomagaza"));
        ASSERT_EQ(journal.size(), c.journalled == 0 ? 0 : 1);
        if (c.journalled != 0) {
            EXPECT_DOUBLE_EQ(journal.first().real("product_quantity"), c.journalled);
            EXPECT_EQ(journal.first().text("Date"), QStringLiteral("2024-03-05"));
            EXPECT_EQ(journal.first().integer("state"), 0);
        }
    }
    // A product deleted meanwhile: nothing written.
    auto refused = catalogue::saveQuickChange(m_db, 999, 1, 1, day);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.failure().key, QStringLiteral("productNotFound"));
    // A missing id is a failure and not state 0, which would read as an active product.
    EXPECT_EQ(catalogue::productState(m_db, 999).ok(), false);
}

// Another workstation selling one piece at a time, each sale its own unit
// of work with a relative stock update.
int sellPieces(const QStringList& args)
{
    // This runs in a separate process that knows the data file only from its first argument, so
    // the path is bound before the handle is used. The second argument is the number of pieces.
    SqlDb::bindPath(args.value(0));
    SqlDb db;
    for (int i = 0; i < args.value(1).toInt(); ++i) {
        const Status sold = db.transaction([&](Tx& tx) {
            tx.db()
                .updateData(QStringLiteral("UPDATE products2 SET product_quantity = product_quantity - 1 "
                                           "WHERE product_id = 1"))
                .value();
        });
        if (!sold)
            return 1;
    }
    return 0;
}

// Runs while the globals are initialised, before the tests start, so that the name sell-pieces
// already leads to sellPieces when the child process asks for it.
const bool sellerRegistered = support::registerChild(QStringLiteral("sell-pieces"), &sellPieces);

TEST_F(ProductListTest, QuickChangesWhileAnotherWorkstationSellsAddUp)
{
    ASSERT_TRUE(sellerRegistered);
    // The seller's SQL names product_id 1, so the new product must get exactly that id.
    ASSERT_EQ(product(QStringLiteral("p"), 1, 0, 0, QString(), 500), 1);
    const QString file = SqlDb::boundPath();
    support::ChildProcess seller(QStringLiteral("sell-pieces"), {file, QStringLiteral("80")});
    // 40 additions of 2.5 make 100 while the child takes 80 away. If the save wrote back a stock
    // computed from an earlier read, say 502.5 after reading 500, a sale made in between would be
    // lost and the final 520 missed.
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(catalogue::saveQuickChange(m_db, 1, 10, 2.5, QDate(2024, 3, 5)).ok());
    // Waiting comes before the reads, as the last sales may still be running when the 40 saves are
    // done.
    EXPECT_EQ(seller.wait(), 0) << seller.output().toStdString();
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT product_quantity FROM products2")), 500 - 80 + 100);
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT SUM(product_quantity) FROM addtomagaza")), 100);
}

} // namespace
