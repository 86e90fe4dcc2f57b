// Extra barcodes of a product on a real data file: codes wait once, known
// codes of any product are refused while the others are written, a delete
// touches only the product's own row and never its last one, and a deleted
// main code hands its place to a remaining code.
#include "domain/catalogue/multibarcode.h"

#include "data/sqldb.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <gtest/gtest.h>

namespace {

using catalogue::BarcodeDeleted;
using catalogue::PendingEntry;

class MultibarcodeTest : public support::CounterFileTest {
protected:
    static qint64 product(qint64 barcode, const QString& unit = QStringLiteral(" "))
    {
        support::Product p;
        p.name = QStringLiteral("Milk");
        p.barcode = barcode;
        p.unit = unit;
        return support::newProduct(p);
    }

    QList<qint64> codes(qint64 productId)
    {
        QList<qint64> out;
        for (const Row& r : catalogue::productBarcodes(m_db, productId).value())
            out << r.integer("barcode");
        return out;
    }
};

TEST_F(MultibarcodeTest, EnteredCodesWaitOnce)
{
    QList<qint64> pending;
    const std::pair<const char*, PendingEntry> entries[] = {
        {"123", PendingEntry::Added},          {"00123", PendingEntry::AlreadyPending},
        {"", PendingEntry::Empty},             {"99999999999999999999", PendingEntry::TooLong},
        {"456", PendingEntry::Added},          {"123", PendingEntry::AlreadyPending},
    };
    for (const auto& [text, expected] : entries)
        EXPECT_EQ(catalogue::addPending(pending, QString::fromLatin1(text)), expected) << text;
    EXPECT_EQ(pending, QList<qint64>({123, 456}));
}

TEST_F(MultibarcodeTest, HeadingNamesTheUnitWithoutABlank)
{
    const std::pair<const char*, const char*> cases[] = {{" ", "Milk"}, {"kg", "Milk[kg]"}, {"", "Milk[]"}};
    for (const auto& [unit, heading] : cases) {
        const Row row = Row::of({{QStringLiteral("product_name"), QStringLiteral("Milk")},
                                 {QStringLiteral("price_unit"), QString::fromLatin1(unit)}});
        EXPECT_EQ(catalogue::barcodesHeading(row), QString::fromLatin1(heading));
    }
}

TEST_F(MultibarcodeTest, KnownCodesAreRefusedAndTheOthersWritten)
{
    const qint64 mine = product(111);
    const qint64 other = product(222);
    const QList<qint64> refused = catalogue::saveBarcodes(m_db, mine, {333, 111, 222, 444}).value();
    EXPECT_EQ(refused, QList<qint64>({111, 222}));
    EXPECT_EQ(codes(mine), QList<qint64>({111, 333, 444}));
    EXPECT_EQ(codes(other), QList<qint64>({222}));
    // Written codes count as known at the next save.
    EXPECT_EQ(catalogue::saveBarcodes(m_db, other, {333}).value(), QList<qint64>({333}));
    EXPECT_TRUE(catalogue::saveBarcodes(m_db, other, {}).value().isEmpty());
}

TEST_F(MultibarcodeTest, DeleteTouchesOnlyTheProductsOwnRowAndKeepsTheLast)
{
    const qint64 mine = product(111);
    const qint64 other = product(222);
    ASSERT_TRUE(catalogue::saveBarcodes(m_db, mine, {333, 444}).value().isEmpty());
    // An older program left the same code on another product.
    ASSERT_TRUE(m_db.insertData(QStringLiteral("INSERT INTO Barcode (product_id, barcode) VALUES (?, 333)"), {other}).ok());

    EXPECT_EQ(catalogue::deleteBarcode(m_db, mine, 333).value(), BarcodeDeleted::Deleted);
    EXPECT_EQ(codes(mine), QList<qint64>({111, 444}));
    EXPECT_EQ(codes(other), QList<qint64>({222, 333}));
    EXPECT_EQ(catalogue::deleteBarcode(m_db, mine, 333).value(), BarcodeDeleted::Gone);

    // The main code goes: the oldest remaining code becomes the main one.
    EXPECT_EQ(catalogue::deleteBarcode(m_db, mine, 111).value(), BarcodeDeleted::Deleted);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT product_brc FROM products2 WHERE product_id = ?"), {mine}), 444);
    // Down to one: it stays.
    EXPECT_EQ(catalogue::deleteBarcode(m_db, mine, 444).value(), BarcodeDeleted::LastCode);
    EXPECT_EQ(codes(mine), QList<qint64>({444}));
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT product_brc FROM products2 WHERE product_id = ?"), {other}), 222);
}

} // namespace
