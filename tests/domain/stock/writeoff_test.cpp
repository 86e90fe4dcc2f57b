// The damaged-products write-off on a real data file: its three rows land
// together or not at all, the stock is lowered from what the file holds at
// the moment of the write-off, and bad quantities write nothing.
#include "domain/stock/writeoff.h"

#include "data/sqldb.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <QDateTime>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using Kind = stock::QuantityInput::Kind;

class WriteOffTest : public support::CounterFileTest {
protected:
    // Every product gets the same name and barcode, and one test calls this several times on one
    // file, so the tests tell products apart by the returned id.
    static qint64 product(double stock)
    {
        return support::newProduct({.name = QStringLiteral("حليب"), .barcode = 500, .stock = stock});
    }
    static double stockOf(qint64 id)
    {
        return support::scalarReal(QStringLiteral("SELECT product_quantity FROM products2 WHERE product_id = ?"), {id});
    }
    // A table name cannot be bound as an SQL parameter, so it is joined into the statement; pass
    // only fixed names.
    static qint64 count(const char* table)
    {
        return support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table));
    }

    // Hour, minute and second are all below 10, so the stored text "09:05:07" also proves the zero
    // padding.
    const QDateTime m_at{QDate(2026, 3, 14), QTime(9, 5, 7)};
};

TEST_F(WriteOffTest, WritesTheRowTheLoweredStockAndTheJournal)
{
    struct Case {
        double stock;
        double quantity;
        double left;
    };
    // In the third case 10.0005 - 3 is 7.0005, which becomes 7.0 once cut to 3 decimals.
    const Case cases[] = {
        {10, 3, 7},
        {2, 5, -3},           // no test against the stock: it may go below 0
        {10.0005, 3, 7.0},    // the stock left is cut to 3 decimals
        {-1.25, 1, -2.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stock << " - " << c.quantity);
        // Both tables are emptied on each round because the checks below expect exactly one row in
        // each. The products of earlier rounds stay.
        support::query(QStringLiteral("DELETE FROM expproducts"));
        support::query(QStringLiteral("DELETE FROM addtomagaza"));
        const qint64 id = product(c.stock);
        auto left = stock::writeOffDamaged(m_db, {id, c.quantity, QStringLiteral("مكسور"), m_at});
        ASSERT_TRUE(left.ok()) << left.failure().detail.toStdString();
        // The value returned and the stock read back from the file must agree, so a caller can
        // show the result without another query.
        EXPECT_DOUBLE_EQ(left.value(), c.left);
        EXPECT_DOUBLE_EQ(stockOf(id), c.left);

        const Rows rows = support::query(QStringLiteral("SELECT * FROM expproducts"));
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.first().integer("product_id"), id);
        EXPECT_DOUBLE_EQ(rows.first().real("product_quantity"), c.quantity);
        EXPECT_EQ(rows.first().text("date"), QStringLiteral("2026-03-14"));
        EXPECT_EQ(rows.first().text("time"), QStringLiteral("09:05:07"));
        EXPECT_EQ(rows.first().text("sabab"), QStringLiteral("مكسور"));

        const Rows journal = support::query(QStringLiteral("SELECT * FROM addtomagaza"));
        ASSERT_EQ(journal.size(), 1);
        EXPECT_EQ(journal.first().integer("product_id"), id);
        // The journal holds the quantity with its sign turned: writing off 3 gives 3 in
        // expproducts and -3 here.
        EXPECT_DOUBLE_EQ(journal.first().real("product_quantity"), -c.quantity);
        EXPECT_EQ(journal.first().text("Date"), QStringLiteral("2026-03-14"));
        EXPECT_EQ(journal.first().integer("state"), -1);
    }
}

TEST_F(WriteOffTest, RefusedWriteOffsWriteNothing)
{
    const qint64 id = product(10);
    // Created and then deleted, so its id did belong to a product but no longer finds a row.
    const qint64 gone = product(4);
    support::query(QStringLiteral("DELETE FROM products2 WHERE product_id = ?"), {gone});
    struct Case {
        const char* name;
        qint64 product;
        double quantity;
        const char* key;
    };
    // The first, second and fourth cases share the key "fillfield"; a quantity of 1e13 and a
    // vanished product each have their own.
    const Case cases[] = {
        {"zero", id, 0, "fillfield"},
        {"below zero", id, -2, "fillfield"},
        {"too many digits", id, 1e13, "quantityTooLarge"},
        {"no product picked", 0, 3, "fillfield"},
        {"product deleted meanwhile", gone, 3, "productNotFound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto left = stock::writeOffDamaged(m_db, {c.product, c.quantity, QString(), m_at});
        ASSERT_FALSE(left.ok());
        EXPECT_EQ(left.failure().key, QString::fromLatin1(c.key));
    }
    // Checked once after all the cases, so a row left by any of them would show here.
    EXPECT_EQ(count("expproducts"), 0);
    EXPECT_EQ(count("addtomagaza"), 0);
    EXPECT_DOUBLE_EQ(stockOf(id), 10);
}

TEST_F(WriteOffTest, AFailingJournalRowLeavesNothingBehind)
{
    const qint64 id = product(10);
    // Makes the journal insert fail inside SQLite. ABORT undoes only the failing statement, so
    // other writes of the same write-off disappear only if the whole transaction is rolled back.
    support::query(QStringLiteral("CREATE TRIGGER no_journal BEFORE INSERT ON addtomagaza "
                                  "BEGIN SELECT RAISE(ABORT, 'journal refused'); END"));
    auto left = stock::writeOffDamaged(m_db, {id, 3, QStringLiteral("x"), m_at});
    ASSERT_FALSE(left.ok());
    EXPECT_EQ(count("expproducts"), 0);
    EXPECT_DOUBLE_EQ(stockOf(id), 10);
}

TEST_F(WriteOffTest, ASaleFromAnotherConnectionBetweenPickAndWriteOffStillCounts)
{
    const qint64 id = product(10);
    // The screen showed 10 when the product was picked; another workstation
    // then sells 4 pieces.
    sqlite3* other = nullptr;
    // A raw connection to the same file, separate from m_db. Without SQLITE_OPEN_CREATE a wrong
    // path fails here instead of creating an empty database.
    ASSERT_EQ(sqlite3_open_v2(SqlDb::boundPath().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    // The bytes are kept in a named variable so that the pointer given to sqlite3_exec stays valid
    // during the call.
    const QByteArray sale =
        QStringLiteral("UPDATE products2 SET product_quantity = product_quantity - 4 WHERE product_id = %1")
            .arg(id)
            .toUtf8();
    // No transaction is open on this connection, so the sale is committed when the call returns
    // and the file holds 6.
    ASSERT_EQ(sqlite3_exec(other, sale.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close_v2(other);

    auto left = stock::writeOffDamaged(m_db, {id, 3, QString(), m_at});
    ASSERT_TRUE(left.ok());
    // 10 - 4 - 3 leaves 3; a write-off that started from the 10 seen at picking would leave 7 and
    // lose the sale.
    EXPECT_DOUBLE_EQ(left.value(), 3);
    EXPECT_DOUBLE_EQ(stockOf(id), 3);
}

TEST(WriteOffInputTest, QuantityFieldAndAlertText)
{
    struct Case {
        const char* typed;
        Kind kind;
        double quantity;
    };
    // An empty field and a typed zero both give quantity 0, so only the kind tells them apart;
    // "000" counts as zero, not as empty.
    const Case cases[] = {
        {"", Kind::Empty, 0}, {"0", Kind::Zero, 0}, {"000", Kind::Zero, 0}, {"3", Kind::Quantity, 3},
        {"12", Kind::Quantity, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const stock::QuantityInput in = stock::readQuantity(QString::fromLatin1(c.typed));
        EXPECT_EQ(in.kind, c.kind);
        EXPECT_DOUBLE_EQ(in.quantity, c.quantity);
    }
    // The Arabic-Indic digit three is read as the number 3.
    EXPECT_EQ(stock::readQuantity(QStringLiteral("٣")).quantity, 3);
    // The whole quantity 3 is shown with one decimal, and the square brackets in the product name
    // pass through unchanged.
    EXPECT_EQ(stock::writeOffDoneText(3, QStringLiteral("حليب[علبة]")),
              QStringLiteral("تم إتلاف 3.0 وحدة من المنتج حليب[علبة]"));
}

} // namespace
