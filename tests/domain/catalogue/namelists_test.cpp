// Category and unit names on a real data file: unique after trimming, and a
// deleted category leaves its products with the empty text.
#include "domain/catalogue/namelists.h"

#include "data/sqldb.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class NameListsTest : public ::testing::Test {
protected:
    void SetUp() override { support::freshDataFile(m_dir); }
    void TearDown() override { SqlDb::closeAll(); }
    QTemporaryDir m_dir;
    SqlDb m_db;
};

TEST_F(NameListsTest, NamesAreAddedOnceAfterTrimming)
{
    using Add = Result<qint64> (*)(SqlDb&, const QString&);
    const std::pair<Add, const char*> lists[] = {{&catalogue::addCategory, "SELECT classname AS name FROM class"},
                                                 {&catalogue::addUnitName, "SELECT unitname AS name FROM units"}};
    for (const auto& [add, read] : lists) {
        SCOPED_TRACE(read);
        EXPECT_GT(add(m_db, QStringLiteral("  ألبان ")).value(), 0);
        EXPECT_EQ(add(m_db, QStringLiteral("ألبان")).value(), 0);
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
    for (const char* category : {"ألبان", "ألبان", "خضر", "لا يوجد"}) {
        ASSERT_TRUE(m_db.insertData(QStringLiteral("INSERT INTO products2 (product_name, product_price, product_brc, "
                                                   "price_cost, classname) VALUES ('p', 1, 1, 1, ?)"),
                                    {QString::fromUtf8(category)})
                        .ok());
    }

    ASSERT_TRUE(catalogue::deleteCategory(m_db, QStringLiteral("ألبان")).ok());

    const Rows rows = support::query(QStringLiteral("SELECT classname FROM products2 ORDER BY product_id"));
    QStringList left;
    for (const Row& r : rows)
        left << r.text("classname");
    EXPECT_EQ(left, QStringList({QString(), QString(), QStringLiteral("خضر"), QStringLiteral("لا يوجد")}));
    EXPECT_TRUE(support::query(QStringLiteral("SELECT 1 FROM products2 WHERE classname IS NULL")).isEmpty());
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM class")), 1);
}

} // namespace
