// The writer rules of the product record on a real data file: a product and
// its main barcode land together, numbers in use are refused, any barcode
// finds its product, services keep no stock, and the basket keeps barcodes.
#include "domain/catalogue/productrecord.h"

#include "base/texts/s.h"
#include "data/sqldb.h"
#include "data/startup/repairs.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using catalogue::NewProduct;

class ProductRecordTest : public ::testing::Test {
protected:
    // m_db is constructed before this runs and first used once the file exists. A fatal failure in
    // SetUp skips the test body, so no test works on a file without the added columns.
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        // The columns every start adds to the file.
        ASSERT_TRUE(startup::addColumnIfNotExists(m_db).ok());
        ASSERT_TRUE(startup::addColumnIfNotExists3(m_db).ok());
    }
    // Connections are closed before m_dir deletes the folder, since Windows, for one, won't remove
    // a database file that is still open.
    void TearDown() override { SqlDb::closeAll(); }

    static NewProduct product(const QString& name, qint64 barcode, double quantity = 0,
                              const QString& unit = catalogue::noUnit)
    {
        NewProduct p;
        p.product_name = name;
        p.product_brc = barcode;
        p.product_price = 12.5;
        p.price_cost = 9.75;
        p.product_quantity = quantity;
        p.price_unit = unit;
        p.day = QDate(2024, 3, 5);
        return p;
    }

    // Returns 0 after reporting a failure, because ASSERT can't be used in a function with a
    // return value; the checks that follow then find no product under that id.
    qint64 create(const NewProduct& p)
    {
        auto id = catalogue::createProduct(m_db, p);
        EXPECT_TRUE(id.ok()) << (id.ok() ? "" : id.failure().detail.toStdString());
        return id.ok() ? id.value() : 0;
    }

    static qint64 count(const char* table)
    {
        return support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table));
    }

    QTemporaryDir m_dir;
    SqlDb m_db;
};

TEST_F(ProductRecordTest, CreatingWritesTheProductWithItsMainBarcodeAndOpeningStock)
{
    NewProduct p = product(QStringLiteral("حليب"), 123, 7.5);
    p.journal = catalogue::OpeningJournal::Write;
    p.wsf = QStringLiteral("لتر");
    p.TAX = 2;
    const qint64 id = create(p);

    const Rows rows = support::query(QStringLiteral("SELECT * FROM products2 WHERE product_id = ?"), {id});
    ASSERT_EQ(rows.size(), 1);
    const Row& r = rows.first();
    EXPECT_EQ(r.text("product_name"), QStringLiteral("حليب"));
    EXPECT_EQ(r.integer("product_brc"), 123);
    EXPECT_DOUBLE_EQ(r.real("product_price"), 12.5);
    EXPECT_DOUBLE_EQ(r.real("product_quantity"), 7.5);
    EXPECT_EQ(r.integer("TAX"), 2);
    EXPECT_EQ(r.integer("state"), 0);
    EXPECT_EQ(r.integer("isfav"), 0);
    EXPECT_EQ(r.integer("visibl"), 0);
    // Date_lim without a date holds the text null, not an SQL NULL, so a query with IS NULL would
    // not match it.
    EXPECT_EQ(r.text("Date_lim"), QStringLiteral("null"));
    EXPECT_EQ(r.text("wsf"), QStringLiteral("لتر"));

    const Rows barcodes = support::query(QStringLiteral("SELECT product_id, barcode FROM Barcode"));
    ASSERT_EQ(barcodes.size(), 1);
    EXPECT_EQ(barcodes.first().integer("product_id"), id);
    EXPECT_EQ(barcodes.first().integer("barcode"), 123);

    const Rows journal = support::query(QStringLiteral("SELECT * FROM addtomagaza"));
    ASSERT_EQ(journal.size(), 1);
    EXPECT_EQ(journal.first().integer("product_id"), id);
    EXPECT_DOUBLE_EQ(journal.first().real("product_quantity"), 7.5);
    EXPECT_EQ(journal.first().text("Date"), QStringLiteral("2024-03-05"));
    // 1 marks opening stock; the quick change in productlist_test.cpp writes 0 to the same column.
    EXPECT_EQ(journal.first().integer("state"), 1);
}

TEST_F(ProductRecordTest, OpeningJournalOnlyWhenAskedAndNotZero)
{
    // The two products separate the conditions: the first asks for the journal with quantity 0,
    // the second has 4 pieces and doesn't ask. Neither may leave a row.
    NewProduct zero = product(QStringLiteral("أ"), 1, 0);
    zero.journal = catalogue::OpeningJournal::Write;
    create(zero);
    create(product(QStringLiteral("ب"), 2, 4)); // the counter's quick add journals nothing
    EXPECT_EQ(count("products2"), 2);
    EXPECT_EQ(count("addtomagaza"), 0);
}

TEST_F(ProductRecordTest, ServicesKeepNoStockAndPassTheStockFilter)
{
    for (const QString& unit : {QStringLiteral("خدمة"), QStringLiteral("Service")}) {
        SCOPED_TRACE(unit.toStdString());
        NewProduct p = product(QStringLiteral("توصيل ") + unit, 0, 5, unit);
        // Derives different barcodes from the length of the unit, 504 for the four Arabic letters
        // and 507 for Service, clear of the 7 and 8 used below.
        p.product_brc = unit.size() + 500;
        p.journal = catalogue::OpeningJournal::Write;
        const qint64 id = create(p);
        // Quantity 5 was passed and the journal asked for, yet 0 is stored, and the count below
        // shows no journal row either.
        EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT product_quantity FROM products2 WHERE product_id = ?"),
                                             {id}),
                         0.0);
        EXPECT_TRUE(catalogue::isService(unit));
        EXPECT_TRUE(catalogue::passesStockFilter(0, unit));
    }
    EXPECT_EQ(count("addtomagaza"), 0);

    create(product(QStringLiteral("نفد"), 7, 0, QStringLiteral("قطعة")));
    create(product(QStringLiteral("متوفر"), 8, 3, QStringLiteral("قطعة")));
    // The selling screens' in-stock selection lets both services through.
    const Rows offered = support::query(QStringLiteral("SELECT product_name FROM products2 WHERE ")
                                        + catalogue::where::sellable + QStringLiteral(" AND ")
                                        + catalogue::where::inStockOrService + QStringLiteral(" ORDER BY product_id"));
    QStringList names;
    for (const Row& r : offered)
        names << r.text("product_name");
    EXPECT_EQ(names, QStringList({QStringLiteral("توصيل خدمة"), QStringLiteral("توصيل Service"), QStringLiteral("متوفر")}));
    // The SQL condition above and passesStockFilter state the same rule in two places, so a change
    // to one has to be made to the other. In both, a piece product with stock 0 drops out and a
    // service with 0 stays.
    EXPECT_FALSE(catalogue::passesStockFilter(0, QStringLiteral("قطعة")));
    // The unit is compared with its case, so service in small letters is an ordinary unit.
    EXPECT_FALSE(catalogue::isService(QStringLiteral("service")));
}

TEST_F(ProductRecordTest, BarcodeInUseIsRefusedAndWritesNothing)
{
    // Typed as 00123, stored and found as 123.
    const auto typed = catalogue::readBarcode(QStringLiteral("00123"), catalogue::ZeroCode::Unreadable);
    ASSERT_TRUE(typed.has_value());
    const qint64 first = create(product(QStringLiteral("أرز"), *typed));
    // 555 exists in the Barcode table alone, not as product_brc, so the checks below fail if only
    // the main barcode is searched.
    ASSERT_TRUE(m_db.insertData(QStringLiteral("INSERT INTO Barcode (product_id, barcode) VALUES (?, 555)"), {first}).ok());

    for (qint64 code : {qint64(123), qint64(555)}) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(catalogue::barcodeInUse(m_db, code).value());
        // The edit form leaves the product's own rows out.
        EXPECT_FALSE(catalogue::barcodeInUse(m_db, code, first).value());
        auto refused = catalogue::createProduct(m_db, product(QStringLiteral("سكر"), code, 3));
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.failure().userText(), S::catalogue_barcodeInUse());
    }
    EXPECT_FALSE(catalogue::barcodeInUse(m_db, 124).value());
    // Still the first product and its two numbers, 123 and 555, so the refused calls left neither
    // a product nor a barcode row.
    EXPECT_EQ(count("products2"), 1);
    EXPECT_EQ(count("Barcode"), 2);
}

TEST_F(ProductRecordTest, AFailurePartwayLeavesNoProductBehind)
{
    // A journal without its `state` column makes the last insert fail.
    ASSERT_TRUE(m_db.execute(QStringLiteral("ALTER TABLE addtomagaza DROP COLUMN state")).ok());
    NewProduct p = product(QStringLiteral("زيت"), 42, 2);
    // The journal must be asked for and the quantity, here 2, must not be zero, or createProduct
    // never reaches the failing insert and succeeds.
    p.journal = catalogue::OpeningJournal::Write;
    EXPECT_FALSE(catalogue::createProduct(m_db, p).ok());
    // Both inserts made before the failure have to be undone together; a Barcode row left alone
    // would keep 42 in use without a product.
    EXPECT_EQ(count("products2"), 0);
    EXPECT_EQ(count("Barcode"), 0);
    // The number is free again for the next try.
    EXPECT_FALSE(catalogue::barcodeInUse(m_db, 42).value());
}

TEST_F(ProductRecordTest, AnyBarcodeFindsItsProduct)
{
    const qint64 id = create(product(QStringLiteral("شاي"), 1001));
    ASSERT_TRUE(m_db.insertData(QStringLiteral("INSERT INTO Barcode (product_id, barcode) VALUES (?, 2002)"), {id}).ok());
    // A product whose main barcode has no row of its own (written by an older program).
    const qint64 bare = m_db.insertData(QStringLiteral("INSERT INTO products2 (product_name, product_price, product_brc, "
                                                       "price_cost) VALUES ('قهوة', 1, 3003, 1)"))
                            .value();

    using catalogue::BarcodeSource;
    struct Case {
        qint64 code;
        BarcodeSource source;
        std::optional<qint64> expected;
    };
    // 3003 shows the difference between the sources: the Barcode rows don't know it, and the
    // fallback finds it in product_brc. 4004 is in neither place, which gives an empty optional
    // inside a successful result and not an error.
    const Case cases[] = {
        {1001, BarcodeSource::BarcodeRows, id},
        {2002, BarcodeSource::BarcodeRows, id},
        {3003, BarcodeSource::BarcodeRows, std::nullopt},
        {3003, BarcodeSource::BarcodeRowsThenMainBarcode, bare},
        {4004, BarcodeSource::BarcodeRowsThenMainBarcode, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(catalogue::productIdByBarcode(m_db, c.code, c.source).value(), c.expected);
    }
    const auto found = catalogue::productById(m_db, id).value();
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->text("product_name"), QStringLiteral("شاي"));
    EXPECT_FALSE(catalogue::productById(m_db, 999).value().has_value());
}

TEST(ProductBarcodeText, ReadsTypedAndScannedCodes)
{
    using catalogue::ZeroCode;
    // On a French keyboard the unshifted digit keys give &é"'( for 1 to 5 and -è_çà for 6 to 0, so
    // the leading dash is a 6 and not a minus sign. ZeroCode decides about the value 0 alone; an
    // empty text stays unreadable even with Accepted. The 20 nines exceed qint64, which ends at
    // 9223372036854775807, and give no value instead of a wrapped number.
    const std::tuple<const char*, ZeroCode, std::optional<qint64>> cases[] = {
        {"00123", ZeroCode::Unreadable, 123},
        {" 42 ", ZeroCode::Unreadable, 42},
        {"0", ZeroCode::Unreadable, std::nullopt},
        {"0", ZeroCode::Accepted, 0},
        {"&é\"'(", ZeroCode::Unreadable, 12345},
        {"-è_çà", ZeroCode::Unreadable, 67890},
        {"àà", ZeroCode::Unreadable, std::nullopt}, // maps to 00
        {"àà", ZeroCode::Accepted, 0},
        {"12a", ZeroCode::Unreadable, std::nullopt},
        {"", ZeroCode::Accepted, std::nullopt},
        {"99999999999999999999", ZeroCode::Accepted, std::nullopt},
    };
    for (const auto& [text, zero, expected] : cases)
        EXPECT_EQ(catalogue::readBarcode(QString::fromUtf8(text), zero), expected) << text;

    // Two digits each for year, month, day, hour, minute and second: 24 03 05 14 07 09. Two calls
    // within one second give the same number, and the 12 digits need a 64-bit integer.
    EXPECT_EQ(catalogue::generatedBarcode(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))), 240305140709);
}

TEST(ProductDisplayName, AddsTheUnitUnlessThereIsNone)
{
    EXPECT_EQ(catalogue::displayName(QStringLiteral("ماء"), QStringLiteral(" ")), QStringLiteral("ماء"));
    EXPECT_EQ(catalogue::displayName(QStringLiteral("ماء"), QStringLiteral("علبة")), QStringLiteral("ماء [علبة]"));
    // No unit is written as one space. A null text isn't treated that way and shows as empty
    // brackets.
    EXPECT_EQ(catalogue::displayName(QStringLiteral("ماء"), QString()), QStringLiteral("ماء []"));
}

TEST_F(ProductRecordTest, SameNameIsAllowedOnlyWithAnotherUnit)
{
    // Different barcodes, 10 and 11, keep the barcode rule out of the way, so the name and the
    // unit alone are at work.
    create(product(QStringLiteral("عصير"), 10, 0, QStringLiteral("قطعة")));
    create(product(QStringLiteral("عصير"), 11, 0, QStringLiteral("كرتونة")));
    EXPECT_TRUE(catalogue::nameWithUnitExists(m_db, QStringLiteral("عصير"), QStringLiteral("قطعة")).value());
    EXPECT_TRUE(catalogue::nameWithUnitExists(m_db, QStringLiteral("عصير"), QStringLiteral("كرتونة")).value());
    EXPECT_FALSE(catalogue::nameWithUnitExists(m_db, QStringLiteral("عصير"), QStringLiteral("علبة")).value());
    // The trailing space makes this another name: the comparison is exact and trims nothing.
    EXPECT_FALSE(catalogue::nameWithUnitExists(m_db, QStringLiteral("عصير "), QStringLiteral("قطعة")).value());
}

TEST_F(ProductRecordTest, ProductWithDocumentLinesStaysWhereItIs)
{
    // One line of each kind of document that can refer to a product.
    const std::pair<const char*, const char*> lineTables[] = {
        {"saledprod", "INSERT INTO saledprod (tab_id, product_id) VALUES (1, ?)"},
        {"buyprod", "INSERT INTO buyprod (bey_id, product_id) VALUES (1, ?)"},
        {"bonlist2", "INSERT INTO bonlist2 (bey_id, product_id) VALUES (1, ?)"},
        {"bonlist", "INSERT INTO bonlist (bey_id, product_id) VALUES (1, ?)"},
        {"retprod", "INSERT INTO retprod (fbr_id, product_id) VALUES (1, ?)"},
        {"magazaoutprod", "INSERT INTO magazaoutprod (id_table, product_id, product_name, prix, prix2, prix3) "
                          "VALUES (1, ?, 'x', 1, 1, 1)"},
    };
    for (const auto& [table, sql] : lineTables) {
        SCOPED_TRACE(table);
        // Refused products stay in products2, so the count grows by one per round and the barcodes
        // run from 900 to 905 without a clash.
        const qint64 id = create(product(QStringLiteral("منتج"), 900 + count("products2")));
        const QString insert = QString::fromUtf8(sql);
        ASSERT_TRUE(m_db.insertData(insert, {id}).ok()) << insert.toStdString();

        const Status refused = catalogue::moveToDeletedBasket(m_db, id);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.failure().userText(), S::catalogue_productHasLines());
        EXPECT_TRUE(catalogue::productById(m_db, id).value().has_value());
    }
    EXPECT_EQ(count("deletedprod"), 0);
}

TEST_F(ProductRecordTest, BasketKeepsTheRowAndItsBarcodes)
{
    NewProduct p = product(QStringLiteral("جبن"), 777, 3.25, QStringLiteral("علبة"));
    p.product_price2 = 13;
    p.classname = QStringLiteral("ألبان");
    const qint64 id = create(p);
    // Values away from the defaults show that the move copies the row as it stands: a frozen
    // product stays frozen in the basket, and a NULL price has to arrive as NULL and not as 0.
    ASSERT_TRUE(m_db.updateData(QStringLiteral("UPDATE products2 SET state = 1, product_price3 = NULL WHERE product_id = ?"),
                                {id})
                    .ok());

    ASSERT_TRUE(catalogue::moveToDeletedBasket(m_db, id).ok());

    EXPECT_FALSE(catalogue::productById(m_db, id).value().has_value());
    const Rows basket = support::query(QStringLiteral("SELECT * FROM deletedprod"));
    ASSERT_EQ(basket.size(), 1);
    const Row& b = basket.first();
    EXPECT_EQ(b.integer("product_id"), id);
    EXPECT_EQ(b.integer("state"), 1);
    EXPECT_EQ(b.integer("product_brc"), 777);
    EXPECT_DOUBLE_EQ(b.real("product_quantity"), 3.25);
    EXPECT_DOUBLE_EQ(b.real("product_price2"), 13);
    EXPECT_TRUE(b.isNull("product_price3"));
    EXPECT_EQ(b.text("classname"), QStringLiteral("ألبان"));
    EXPECT_EQ(b.text("price_unit"), QStringLiteral("علبة"));

    // The barcode stays in use: a new product cannot take it.
    EXPECT_EQ(count("Barcode"), 1);
    // After the move this lookup returns an id that productById no longer finds, so a caller has
    // to handle a barcode without a product.
    EXPECT_EQ(catalogue::productIdByBarcode(m_db, 777, catalogue::BarcodeSource::BarcodeRows).value(), id);
    EXPECT_FALSE(catalogue::createProduct(m_db, product(QStringLiteral("جديد"), 777)).ok());

    // A second move finds nothing to move.
    const Status again = catalogue::moveToDeletedBasket(m_db, id);
    EXPECT_FALSE(again.ok());
    EXPECT_EQ(count("deletedprod"), 1);
}

} // namespace
