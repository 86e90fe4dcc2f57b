// Tax rates on a real data file: the checks of a new rate in their order,
// exact name comparison, and a delete that takes the rate off its products
// in the same unit of work.
#include "domain/settings/taxes.h"

#include "data/sqldb.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using taxes::Refusal;

// Adds, lists and deletes tax rates on a new data file for each test and checks the taxes and
// products2 tables afterwards. add() stores a rate through taxes::addTax and returns its number,
// which addProduct() writes into a product's TAX column, where 0 stands for no rate. A refused
// rate is still an ok result with refused set, so the tests look at both.
class TaxesTest : public ::testing::Test {
protected:
    void SetUp() override { support::freshDataFile(m_dir); }
    void TearDown() override { SqlDb::closeAll(); }

    qint64 add(const QString& name, const QString& shortName = QStringLiteral("T"), const QString& rate = QStringLiteral("19"))
    {
        auto added = taxes::addTax(m_db, {name, shortName, rate});
        EXPECT_TRUE(added.ok());
        // The ok() test comes first because value() may be read only from a successful result. A
        // failed add returns 0 and the test runs on with the failure recorded.
        EXPECT_FALSE(added.ok() && added.value().refused.has_value()) << name.toStdString();
        return added.ok() ? added.value().taxId : 0;
    }

    qint64 addProduct(qint64 tax)
    {
        // The counter goes up before use, so the products of one test get the barcodes 1, 2, 3 and
        // so on without a clash.
        return support::newProduct(
            {.name = QStringLiteral("p"), .barcode = ++m_barcode, .price = 1, .cost = 1, .tax = tax});
    }

    QTemporaryDir m_dir;
    SqlDb m_db;
    qint64 m_barcode = 0;
};

TEST_F(TaxesTest, ANewRateIsCheckedInOrderAndRefusalsWriteNothing)
{
    add(QStringLiteral("TVA"));
    struct Case {
        const char* name;
        const char* shortName;
        const char* rate;
        Refusal refused;
    };
    // Later fields are left wrong on purpose, so the refusal shows which check runs first: TVA
    // with an empty short name and rate reports NameExists. A lone point contains no number and
    // counts as an empty rate.
    const Case cases[] = {
        {"", "", "", Refusal::NameEmpty},
        {"", "X", "5", Refusal::NameEmpty},
        {"TVA", "", "", Refusal::NameExists},
        {"Timbre", "", "", Refusal::ShortNameEmpty},
        {"Timbre", "TM", "", Refusal::RateEmpty},
        {"Timbre", "TM", ".", Refusal::RateEmpty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << "|" << c.shortName << "|" << c.rate);
        auto added = taxes::addTax(m_db, {QString::fromUtf8(c.name), QString::fromUtf8(c.shortName), QString::fromUtf8(c.rate)});
        ASSERT_TRUE(added.ok());
        EXPECT_EQ(added.value().refused, c.refused);
    }
    // The one row is the TVA added at the start.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM taxes")), 1);
}

TEST_F(TaxesTest, NamesAreComparedExactly)
{
    const qint64 first = add(QStringLiteral("TVA"), QStringLiteral("T"), QStringLiteral("7.5"));
    add(QStringLiteral("tva"));
    add(QStringLiteral("TVA "));
    // Three blanks are a name, not an empty one: the text is not trimmed before the check.
    add(QStringLiteral("   "));
    // The names come back in the order they were added, with case and trailing blanks untouched.
    EXPECT_EQ(taxes::existtax(m_db).value(),
              QStringList({QStringLiteral("TVA"), QStringLiteral("tva"), QStringLiteral("TVA "), QStringLiteral("   ")}));

    const Rows rows = taxes::gettaxes(m_db).value();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.first().integer("tax_id"), first);
    EXPECT_DOUBLE_EQ(rows.first().real("taxval"), 7.5);
    EXPECT_EQ(rows.first().text("taxshort"), QStringLiteral("T"));
    // The list shows one decimal place, so 7.5 gives 7.5% and a whole 19 gives 19.0%.
    EXPECT_EQ(taxes::listedRate(rows.first().real("taxval")), QStringLiteral("7.5%"));
    EXPECT_EQ(taxes::listedRate(rows.at(1).real("taxval")), QStringLiteral("19.0%"));
}

TEST_F(TaxesTest, DeletingTakesTheRateOffItsProductsOnly)
{
    const qint64 vat = add(QStringLiteral("TVA"));
    const qint64 stamp = add(QStringLiteral("Timbre"), QStringLiteral("TM"), QStringLiteral("1"));
    // Several products carry the rate, so clearing just the first one would fail the test.
    const QList<qint64> carrying = {addProduct(vat), addProduct(vat), addProduct(vat)};
    const qint64 other = addProduct(stamp);
    const qint64 none = addProduct(0);
    // A fact row keeps its own tax figure, and deleting the rate must not alter it.
    ASSERT_TRUE(m_db.insertData(QStringLiteral("INSERT INTO fact (fact_type, total, tax, date, time) "
                                               "VALUES (1, 119, 19, '2024-03-05', '10:00:00')"))
                    .ok());

    ASSERT_TRUE(taxes::deleteTax(m_db, vat).ok());

    for (qint64 id : carrying)
        EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT TAX FROM products2 WHERE product_id = ?"), {id}), 0);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT TAX FROM products2 WHERE product_id = ?"), {other}), stamp);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT TAX FROM products2 WHERE product_id = ?"), {none}), 0);
    EXPECT_EQ(taxes::existtax(m_db).value(), QStringList({QStringLiteral("Timbre")}));
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT tax FROM fact")), 19);
}

TEST_F(TaxesTest, ADeleteThatCannotClearItsProductsKeepsTheRate)
{
    const qint64 vat = add(QStringLiteral("TVA"));
    const qint64 product = addProduct(vat);
    // RAISE(ABORT) undoes just the failing statement and leaves an open transaction open. The rate
    // is therefore kept only if deleteTax treats both steps as one unit. The trigger is created
    // after the product is stored.
    ASSERT_TRUE(m_db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON products2 "
                                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"))
                    .ok());

    EXPECT_FALSE(taxes::deleteTax(m_db, vat).ok());
    EXPECT_EQ(taxes::existtax(m_db).value(), QStringList({QStringLiteral("TVA")}));
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT TAX FROM products2 WHERE product_id = ?"), {product}), vat);
}

TEST(TaxRateField, KeepsTheLongestNumberBeginning)
{
    // Reading stops at the first character that cannot continue the number: the second point ends
    // 1.2.5 at 1.2, and a7 gives nothing. A point may open or close the text, as in .5 and 3.,
    // since the field is still being typed in.
    const std::pair<const char*, const char*> cases[] = {
        {"19", "19"},   {"7.5", "7.5"}, {"1.2.5", "1.2"}, {"12a3", "12"},
        {"a7", ""},     {".5", ".5"},   {"", ""},         {"3..", "3."},
    };
    for (const auto& [typed, kept] : cases)
        EXPECT_EQ(taxes::rateFieldText(QString::fromUtf8(typed)).toStdString(), kept) << typed;
}

} // namespace
