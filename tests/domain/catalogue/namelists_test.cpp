// Category and unit names on a real data file: unique after trimming, and a
// deleted category leaves its products with the empty text.
#include "domain/catalogue/namelists.h"

#include "data/sqldb.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the category and unit name functions against a new data file for each test, and checks both
// what they return and what SQL then reads from the tables. An add gives a value above 0 for a new
// name and 0 for one already listed; a delete gives the number of rows it removed from the list's
// own table. Products hold these names as plain text, so deleting a category also has to change
// products2, while deleting a unit name leaves the products alone.
class NameListsTest : public ::testing::Test {
protected:
    void SetUp() override { support::freshDataFile(m_dir); }
    // Connections are closed before the fixture is destroyed, because m_dir removes its directory
    // then and the data file should no longer be open.
    void TearDown() override { SqlDb::closeAll(); }
    QTemporaryDir m_dir;
    SqlDb m_db;
};

TEST_F(NameListsTest, NamesAreAddedOnceAfterTrimming)
{
    using Add = Result<qint64> (*)(SqlDb&, const QString&);
    // Both functions have the same signature, so one loop tests them; the alias name lets the same
    // read work for either table.
    const std::pair<Add, const char*> lists[] = {{&catalogue::addCategory, "SELECT classname AS name FROM class"},
                                                 {&catalogue::addUnitName, "SELECT unitname AS name FROM units"}};
    for (const auto& [add, read] : lists) {
        SCOPED_TRACE(read);
        EXPECT_GT(add(m_db, QStringLiteral("  ألبان ")).value(), 0);
        // A repeated name is a normal result of 0, not a failure. Blanks alone, tried below, are a
        // failure.
        EXPECT_EQ(add(m_db, QStringLiteral("ألبان")).value(), 0);
        // The whole name is compared: one that merely begins with a stored name is new.
        EXPECT_GT(add(m_db, QStringLiteral("ألبان2")).value(), 0);
        EXPECT_FALSE(add(m_db, QStringLiteral("   ")).ok());
        const Rows rows = support::query(QString::fromLatin1(read));
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows.first().text("name"), QStringLiteral("ألبان"));
    }
}

TEST_F(NameListsTest, DeletedCategoryLeavesItsProductsWithTheEmptyText)
{
    ASSERT_TRUE(catalogue::addCategory(m_db, QStringLiteral("ألبان")).ok());
    ASSERT_TRUE(catalogue::addCategory(m_db, QStringLiteral("خضر")).ok());
    // Two products in the category to be deleted, one in another, and one whose text has no row in
    // class.
    for (const char* category : {"ألبان", "ألبان", "خضر", "لا يوجد"}) {
        ASSERT_NE(support::newProduct({.name = QStringLiteral("p"),
                                       .barcode = 1,
                                       .price = 1,
                                       .cost = 1,
                                       .classname = QString::fromUtf8(category)}),
                  0);
    }

    // Counts the class row removed, not the two products that lose the name.
    EXPECT_EQ(catalogue::deleteCategory(m_db, QStringLiteral("ألبان")).value(), 1);

    const Rows rows = support::query(QStringLiteral("SELECT classname FROM products2 ORDER BY product_id"));
    QStringList left;
    for (const Row& r : rows)
        left << r.text("classname");
    EXPECT_EQ(left, QStringList({QString(), QString(), QStringLiteral("خضر"), QStringLiteral("لا يوجد")}));
    // A null QString equals an empty one, so the comparison above cannot tell NULL from ''. This
    // query can.
    EXPECT_TRUE(support::query(QStringLiteral("SELECT 1 FROM products2 WHERE classname IS NULL")).isEmpty());
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM class")), 1);

    // A name whose row another workstation deleted already: nothing to
    // delete, and the products still lose the name.
    ASSERT_TRUE(m_db.execute(QStringLiteral("DELETE FROM class WHERE classname = 'خضر'")).ok());
    EXPECT_EQ(catalogue::deleteCategory(m_db, QStringLiteral("خضر")).value(), 0);
    // Two products from the first delete and one from this.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM products2 WHERE classname = ''")), 3);
}

TEST_F(NameListsTest, ListsAndUnitDeletes)
{
    for (const char* name : {"قطعة", "علبة"})
        ASSERT_GT(catalogue::addUnitName(m_db, QString::fromUtf8(name)).value(), 0);
    // Written past addUnitName, which would refuse them: a second row of a stored name and an
    // empty one. The list shows the name once and leaves the empty one out.
    ASSERT_TRUE(m_db.execute(QStringLiteral("INSERT INTO units (unitname) VALUES ('قطعة'), ('')")).ok());
    EXPECT_EQ(catalogue::unitNames(m_db).value(), QStringList({QStringLiteral("قطعة"), QStringLiteral("علبة")}));

    // A unit name in use by a product is deleted; the product keeps it.
    ASSERT_NE(support::newProduct(
                  {.name = QStringLiteral("p"), .barcode = 1, .price = 1, .cost = 1, .unit = QStringLiteral("علبة")}),
              0);
    EXPECT_EQ(catalogue::deleteUnitName(m_db, QStringLiteral("علبة")).value(), 1);
    EXPECT_EQ(catalogue::deleteUnitName(m_db, QStringLiteral("علبة")).value(), 0);
    // Gives 0 although a row with the empty name is in the table.
    EXPECT_EQ(catalogue::deleteUnitName(m_db, QStringLiteral(" ")).value(), 0);
    EXPECT_EQ(catalogue::unitNames(m_db).value(), QStringList({QStringLiteral("قطعة")}));
    EXPECT_EQ(support::query(QStringLiteral("SELECT price_unit FROM products2")).first().text("price_unit"),
              QStringLiteral("علبة"));

    ASSERT_GT(catalogue::addCategory(m_db, QStringLiteral("ألبان")).value(), 0);
    EXPECT_EQ(catalogue::categoryNames(m_db).value(), QStringList({QStringLiteral("ألبان")}));
}

} // namespace
