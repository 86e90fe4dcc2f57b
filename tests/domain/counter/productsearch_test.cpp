// The counter's name search on a real data file: which products it finds,
// how many at most, how a row reads, that the name is matched on the search
// index, and the add of a row chosen in the drop-down with its stock test.
#include "domain/counter/productsearch.h"

#include "data/sqldb.h"
#include "data/searchindex.h"
#include "domain/counter/scan.h"
#include "domain/counter/shopstate.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using counter::ScanOutcome;
using counter::ShopState;
using support::Product;

class ProductSearchTest : public support::CounterFileTest {
protected:
    qint64 product(const QString& name, double stock, const QString& unit = QStringLiteral(" "), int state = 0,
                   int visibl = 0, qint64 pack = 0)
    {
        Product p;
        p.name = name;
        p.barcode = ++m_barcode;
        p.stock = stock;
        p.unit = unit;
        p.state = state;
        p.visibl = visibl;
        p.superunit = pack;
        return support::newProduct(p);
    }

    QStringList names(const ShopState& state, const QString& text)
    {
        auto found = counter::getprouducttable(m_db, state, text);
        EXPECT_TRUE(found.ok());
        QStringList out;
        for (const Row& row : found.valueOr({}))
            out << row.text(QStringLiteral("product_name"));
        out.sort();
        return out;
    }

    qint64 m_barcode = 100;
};

TEST_F(ProductSearchTest, FindsActiveVisibleNamesThatContainTheText)
{
    product(QStringLiteral("ab one"), 5);
    product(QStringLiteral("cab"), 0);
    product(QStringLiteral("ABC"), 0, QStringLiteral("خدمة"));
    product(QStringLiteral("ab frozen"), 5, QStringLiteral(" "), 1);
    product(QStringLiteral("ab hidden"), 5, QStringLiteral(" "), 0, 1);
    product(QStringLiteral("other"), 5);

    ShopState state;
    EXPECT_EQ(names(state, QStringLiteral("ab")), (QStringList{"ABC", "ab one", "cab"}));
    EXPECT_TRUE(names(state, QString()).isEmpty());
    // Only products in stock, and services.
    state.inStockOnly = true;
    EXPECT_EQ(names(state, QStringLiteral("ab")), (QStringList{"ABC", "ab one"}));
}

TEST_F(ProductSearchTest, GivesAtMostOneScreenOfRows)
{
    for (int i = 0; i < counter::searchLimit + 20; ++i)
        product(QStringLiteral("item %1").arg(i), 1);
    ShopState state;
    EXPECT_EQ(names(state, QStringLiteral("item")).size(), counter::searchLimit);
}

TEST_F(ProductSearchTest, MatchesNamesOnTheSearchIndex)
{
    auto plan = m_db.readData(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM products2 WHERE state = 0 AND visibl = 0 "
                                             "AND product_name LIKE ? ESCAPE '\\' LIMIT ?"),
                              {QStringLiteral("%a%"), 50});
    ASSERT_TRUE(plan.ok());
    QString text;
    for (const Row& row : plan.value())
        text += row.text(QStringLiteral("detail")) + QStringLiteral("\n");
    // Either index of the names will do (the product lists' one holds the
    // name too): the name is matched before a product row is read.
    EXPECT_TRUE(text.contains(QStringLiteral("INDEX products2_name_search"))
                || text.contains(QStringLiteral("INDEX products2_lists")))
        << text.toStdString();
}

// Texts of three letters or more are found through the trigram index of the
// names; it must follow every insert, rename and delete, ignore stock
// changes, read the typed text literally, and the scan must still serve a
// file whose index is gone.
TEST_F(ProductSearchTest, NameIndexFollowsTheProductsAndReadsTheTextLiterally)
{
    const qint64 milk = product(QStringLiteral("حليب كامل الدسم"), 5);
    product(QStringLiteral("Pain \"complet\" 50%"), 5);
    product(QStringLiteral("percent 50 off"), 5);
    ShopState state;
    EXPECT_EQ(names(state, QStringLiteral("كامل")), (QStringList{QStringLiteral("حليب كامل الدسم")}));
    EXPECT_EQ(names(state, QStringLiteral("PAIN")), (QStringList{QStringLiteral("Pain \"complet\" 50%")}));
    EXPECT_EQ(names(state, QStringLiteral("\"complet\"")), (QStringList{QStringLiteral("Pain \"complet\" 50%")}));
    // "%" is a letter of the name, not a wildcard.
    EXPECT_EQ(names(state, QStringLiteral("50%")), (QStringList{QStringLiteral("Pain \"complet\" 50%")}));

    ASSERT_TRUE(m_db.execute(QStringLiteral("UPDATE products2 SET product_name = ? WHERE product_id = ?"),
                             {QStringLiteral("لبن رائب"), milk})
                    .ok());
    EXPECT_TRUE(names(state, QStringLiteral("كامل")).isEmpty());
    EXPECT_EQ(names(state, QStringLiteral("رائب")), (QStringList{QStringLiteral("لبن رائب")}));
    ASSERT_TRUE(m_db.execute(QStringLiteral("UPDATE products2 SET product_quantity = product_quantity - 1")).ok());
    EXPECT_EQ(names(state, QStringLiteral("رائب")), (QStringList{QStringLiteral("لبن رائب")}));
    ASSERT_TRUE(m_db.execute(QStringLiteral("DELETE FROM products2 WHERE product_id = ?"), {milk}).ok());
    EXPECT_TRUE(names(state, QStringLiteral("رائب")).isEmpty());
    ASSERT_TRUE(m_db.execute(QStringLiteral("INSERT INTO products2 (product_name, product_price, product_brc, "
                                            "price_cost, product_quantity) VALUES ('new milk', 1, 999, 1, 1)"))
                    .ok());
    EXPECT_EQ(names(state, QStringLiteral("milk")), (QStringList{QStringLiteral("new milk")}));
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM products2_search WHERE products2_search "
                                                "MATCH 'milk'")),
              1);

    ASSERT_TRUE(m_db.executeScript(QStringLiteral("DROP TRIGGER products2_search_insert; DROP TRIGGER "
                                                  "products2_search_delete; DROP TRIGGER products2_search_rename; "
                                                  "DROP TABLE products2_search"))
                    .ok());
    EXPECT_EQ(names(state, QStringLiteral("milk")), (QStringList{QStringLiteral("new milk")}));

    // The next start makes the index again from the products, including one
    // added while it was gone.
    ASSERT_TRUE(m_db.execute(QStringLiteral("INSERT INTO products2 (product_name, product_price, product_brc, "
                                            "price_cost, product_quantity) VALUES ('goat milk', 1, 998, 1, 1)"))
                    .ok());
    ASSERT_TRUE(startup::createProductSearch(m_db).ok());
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM products2_search WHERE products2_search "
                                                "MATCH 'milk'")),
              2);
}

TEST_F(ProductSearchTest, RowTextsNameTheUnitStockAndPrice)
{
    struct Case {
        QVariant name;
        QString unit;
        QVariant quantity;
        QVariant price;
        QString shownName, shownQuantity, shownPrice;
    };
    const QList<Case> cases{
        {QStringLiteral("سكر"), QStringLiteral("علبة"), 3.0, 25.0, QStringLiteral("سكر[علبة]"), "3", "25.00"},
        {QStringLiteral("سكر"), QStringLiteral(" "), 2.5, 1.25, QStringLiteral("سكر "), "2.5", "1.25"},
        {QStringLiteral("سكر"), QString(), QVariant(), QVariant(), QStringLiteral("سكر"), "0", "0.00"},
        {QVariant(), QStringLiteral("kg"), 1.0, QStringLiteral("7"), QStringLiteral("Unknown[kg]"), "1", "7.00"},
        {QStringLiteral("سكر"), QString(), 1500.25, 1234.5, QStringLiteral("سكر"), "1500.25", "1,234.50"},
    };
    for (const Case& c : cases) {
        const Row row = Row::of({{QStringLiteral("product_name"), c.name},
                                 {QStringLiteral("price_unit"), c.unit},
                                 {QStringLiteral("product_quantity"), c.quantity},
                                 {QStringLiteral("product_price"), c.price}});
        const counter::SearchRowTexts texts = counter::searchRowTexts(row, 2);
        EXPECT_EQ(texts.name, c.shownName);
        EXPECT_EQ(texts.quantity, c.shownQuantity);
        EXPECT_EQ(texts.price, c.shownPrice);
    }
}

TEST_F(ProductSearchTest, ChosenRowIsAddedUnlessTheStockRefusesIt)
{
    const qint64 two = product(QStringLiteral("اثنان"), 2);
    const qint64 none = product(QStringLiteral("نفد"), 0);
    const qint64 service = product(QStringLiteral("خدمة"), 0, QStringLiteral("خدمة"));
    const auto rowOf = [&](qint64 id) {
        auto row = m_db.readData(QStringLiteral("SELECT * FROM products2 WHERE product_id = ?"), {id});
        return row.value().first();
    };
    const auto add = [&](ShopState& state, qint64 id) {
        auto added = counter::addSearchResult(m_db, state, rowOf(id));
        EXPECT_TRUE(added.ok());
        return added.ok() ? added.value().outcome : ScanOutcome::Ignored;
    };

    ShopState free;
    EXPECT_EQ(add(free, none), ScanOutcome::Added);

    ShopState blocked;
    blocked.blockOutOfStock = true;
    EXPECT_EQ(add(blocked, two), ScanOutcome::Added);
    EXPECT_EQ(add(blocked, two), ScanOutcome::Added);
    EXPECT_EQ(add(blocked, two), ScanOutcome::Short);
    EXPECT_EQ(add(blocked, none), ScanOutcome::Short);
    EXPECT_EQ(add(blocked, service), ScanOutcome::Added);
    ASSERT_EQ(blocked.cartLines.size(), 2);
    EXPECT_DOUBLE_EQ(blocked.cartLines.first().quantity, 2.0);
    EXPECT_EQ(blocked.cartProductIds, (QList<qint64>{two, service}));

    // The invoice under edit sold one: one more is the customer's.
    blocked.editMode = true;
    blocked.loadedLines = {{{QStringLiteral("product_id"), two}, {QStringLiteral("product_quantity"), 1.0}}};
    EXPECT_EQ(add(blocked, two), ScanOutcome::Added);

    ShopState taking;
    taking.blockOutOfStock = true;
    taking.returnMode = true;
    EXPECT_EQ(add(taking, none), ScanOutcome::Added);
}

TEST_F(ProductSearchTest, ShortRowOffersItsPackWhateverThePackState)
{
    // The pack product is frozen: the list's rows still open it.
    Product box;
    box.barcode = 900;
    box.unit = QStringLiteral("علبة");
    box.stock = 1;
    box.unitval = 12.0;
    box.state = 1;
    const qint64 boxId = support::newProduct(box);
    const qint64 piece = product(QStringLiteral("قطعة"), 0, QStringLiteral(" "), 0, 0, boxId);

    ShopState state;
    state.blockOutOfStock = true;
    auto row = m_db.readData(QStringLiteral("SELECT * FROM products2 WHERE product_id = ?"), {piece}).value().first();
    auto asked = counter::addSearchResult(m_db, state, row);
    ASSERT_TRUE(asked.ok());
    ASSERT_EQ(asked.value().outcome, ScanOutcome::AskPack);
    EXPECT_EQ(asked.value().packUnit, QStringLiteral("علبة"));

    ASSERT_TRUE(counter::openPackAndAdd(m_db, state, asked.value(), counter::PackRows::Any).ok());
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT product_quantity FROM products2 WHERE product_id = ?"),
                                         {piece}),
                     12.0);
    ASSERT_EQ(state.cartLines.size(), 1);
    EXPECT_EQ(state.cartLines.first().productId(), piece);

    // With its pack sold out the row gets the shortage notice.
    ShopState again;
    again.blockOutOfStock = true;
    support::query(QStringLiteral("UPDATE products2 SET product_quantity = 0 WHERE product_id = ?"), {boxId});
    support::query(QStringLiteral("UPDATE products2 SET product_quantity = 0 WHERE product_id = ?"), {piece});
    auto refused = counter::addSearchResult(m_db, again, row);
    ASSERT_TRUE(refused.ok());
    EXPECT_EQ(refused.value().outcome, ScanOutcome::Short);
}

// The statement each text was searched with before: one or two letters by
// LIKE over the name index, in its order; three or more in the trigram
// index.
QList<qint64> searchedBefore(SqlDb& db, const QString& text, bool inStockOnly)
{
    const QString stock = inStockOnly ? QStringLiteral(" AND (product_quantity > 0 OR price_unit IN ('خدمة', 'Service'))")
                                      : QString();
    Rows rows;
    if (text.size() < 3) {
        rows = db.readData(QStringLiteral("SELECT product_id FROM products2 WHERE state = 0 AND visibl = 0 "
                                          "AND product_name LIKE ?")
                               + stock + QStringLiteral(" LIMIT ?"),
                           {QStringLiteral("%") + text + QStringLiteral("%"), counter::searchLimit})
                   .value();
    } else {
        rows = db.readData(QStringLiteral("SELECT products2.product_id FROM products2_search CROSS JOIN products2 "
                                          "ON products2.product_id = products2_search.rowid "
                                          "WHERE products2_search MATCH ? AND state = 0 AND visibl = 0")
                               + stock + QStringLiteral(" LIMIT ?"),
                           {QLatin1Char('"') + text + QLatin1Char('"'), counter::searchLimit})
                   .value();
    }
    QList<qint64> ids;
    for (const Row& r : rows)
        ids << r.integer(QStringLiteral("product_id"));
    return ids;
}

QList<qint64> idsOf(const Result<Rows>& found)
{
    EXPECT_TRUE(found.ok());
    QList<qint64> ids;
    for (const Row& r : found.valueOr({}))
        ids << r.integer(QStringLiteral("product_id"));
    return ids;
}

// One and two letters are looked up among the names kept in memory: the
// same products, in the same order, as the statement on the file gave, for
// letters that many names hold (more than a screen), few, or none, Arabic
// and Latin, in either case, with and without the stock filter.
TEST_F(ProductSearchTest, FindsWhatTheStatementOnTheFileFound)
{
    const QStringList kinds{QStringLiteral("سكر"), QStringLiteral("شاي"), QStringLiteral("قهوة"), QStringLiteral("حليب"),
                            QStringLiteral("أرز"), QStringLiteral("Zeit"), QStringLiteral("صابون"), QStringLiteral("Jus")};
    const QStringList brands{QStringLiteral("الوادي"), QStringLiteral("Alpha"), QStringLiteral("النخيل"), QStringLiteral("Nova"),
                             QStringLiteral("best")};
    for (int i = 0; i < 240; ++i) {
        product(QStringLiteral("%1 %2 %3").arg(kinds[i % kinds.size()], brands[(i / 8) % brands.size()]).arg(100 + i * 7),
                i % 5 == 0 ? 0 : i % 7, i % 23 == 0 ? QStringLiteral("خدمة") : QStringLiteral(" "), i % 37 == 0 ? 1 : 0,
                i % 41 == 0 ? 1 : 0);
    }
    const QStringList texts{QStringLiteral("ا"), QStringLiteral("ح"),    QStringLiteral("حل"),   QStringLiteral("ي "),
                            QStringLiteral("a"), QStringLiteral("A"),    QStringLiteral("al"),   QStringLiteral("AL"),
                            QStringLiteral("z"), QStringLiteral("Zei"),  QStringLiteral("9"),    QStringLiteral("10"),
                            QStringLiteral("x"), QStringLiteral("xy"),   QStringLiteral("xyz"),  QStringLiteral("حليب"),
                            QStringLiteral("ov"), QStringLiteral("Nova"), QStringLiteral(" "),   QStringLiteral("é")};
    for (bool inStockOnly : {false, true}) {
        ShopState state;
        state.inStockOnly = inStockOnly;
        for (const QString& text : texts) {
            SCOPED_TRACE((text + (inStockOnly ? QStringLiteral(" in stock") : QString())).toStdString());
            const QList<qint64> before = searchedBefore(m_db, text, inStockOnly);
            EXPECT_EQ(idsOf(counter::getprouducttable(m_db, state, text)), before);
        }
    }
    // Some texts fill a screen, some find nothing.
    EXPECT_EQ(searchedBefore(m_db, QStringLiteral("ا"), false).size(), counter::searchLimit);
    EXPECT_TRUE(searchedBefore(m_db, QStringLiteral("x"), false).isEmpty());
}

// The names in memory follow what any workstation does to the products on
// sale, read again at the next keystroke; "%" and "_" are letters, as the
// longer searches read them.
TEST_F(ProductSearchTest, ShortSearchesFollowOtherWorkstationsAndReadTheTextLiterally)
{
    product(QStringLiteral("50% off"), 5);
    product(QStringLiteral("a_b"), 5);
    product(QStringLiteral("plain"), 5);
    ShopState state;
    EXPECT_EQ(names(state, QStringLiteral("%")), (QStringList{QStringLiteral("50% off")}));
    EXPECT_EQ(names(state, QStringLiteral("_")), (QStringList{QStringLiteral("a_b")}));
    EXPECT_TRUE(names(state, QStringLiteral("qq")).isEmpty());

    // Another workstation writes on the same file through its own handle.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(SqlDb::boundPath().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const auto write = [&](const char* sql) { ASSERT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK); };
    write("INSERT INTO products2 (product_name, product_price, product_brc, price_cost, product_quantity) "
          "VALUES ('qq new', 1, 7001, 1, 3)");
    EXPECT_EQ(names(state, QStringLiteral("qq")), (QStringList{QStringLiteral("qq new")}));
    write("UPDATE products2 SET product_name = 'qq renamed' WHERE product_name = 'qq new'");
    EXPECT_EQ(names(state, QStringLiteral("qq")), (QStringList{QStringLiteral("qq renamed")}));
    write("UPDATE products2 SET state = 1 WHERE product_name = 'qq renamed'");
    EXPECT_TRUE(names(state, QStringLiteral("qq")).isEmpty());
    write("UPDATE products2 SET state = 0, visibl = 1 WHERE product_name = 'qq renamed'");
    EXPECT_TRUE(names(state, QStringLiteral("qq")).isEmpty());
    write("UPDATE products2 SET visibl = 0 WHERE product_name = 'qq renamed'");
    EXPECT_EQ(names(state, QStringLiteral("qq")), (QStringList{QStringLiteral("qq renamed")}));
    // A stock change is checked on the file, without reading the names again.
    state.inStockOnly = true;
    write("UPDATE products2 SET product_quantity = 0 WHERE product_name = 'qq renamed'");
    EXPECT_TRUE(names(state, QStringLiteral("qq")).isEmpty());
    state.inStockOnly = false;
    write("DELETE FROM products2 WHERE product_name = 'qq renamed'");
    EXPECT_TRUE(names(state, QStringLiteral("qq")).isEmpty());
    sqlite3_close(other);
}

} // namespace
