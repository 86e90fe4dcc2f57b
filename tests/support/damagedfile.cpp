/*
 * Builds a filled shop file and damages chosen pages by writing straight into its bytes, so that a
 * test gets a file with known damage. leavesOf reads the root page from the catalogue and walks
 * the tree in the raw file down to the leaves; middleLeafOf picks one of them for the functions
 * that overwrite. Connections are closed before the tree is read from the raw file. Pages count
 * from 1, so page p starts at (p - 1) * 4096.
 */
#include "support/damagedfile.h"

#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "support/datafile.h"

#include <QFile>

#include <gtest/gtest.h>

namespace support {
namespace {

// The offsets below all rest on this size; damageableShop checks that the file really has it.
constexpr int pageSize = 4096;

// The remainders keep made-up values in range: 1 + i % 120 gives client numbers 1 to 120, and 1 +
// i % 12 gives months 01 to 12.
const char* const shopRows = R"SQL(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)
INSERT INTO products2 (product_id, product_name, product_price, product_brc, price_cost, product_quantity, price_unit)
SELECT i, 'product number ' || i || ' of the shop, a name of some length', 10 + i, 100000 + i, 5 + i, 20, 'unit' FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)
INSERT INTO Barcode (product_id, barcode) SELECT i, 200000 + i FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120)
INSERT INTO amil (amil_num, amil_name, amil_address, rasif) SELECT i, 'client ' || i, 'street ' || i || ' of the town', 10 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500)
INSERT INTO fact (fact_id, fact_type, total, paye, rest, rimis, returner, state, amil_id, date, time)
SELECT i, 1, 100 + i, 100 + i, 0, 0, 0, 0, 1 + i % 120, '2025-' || printf('%02d', 1 + i % 12) || '-10', '10:00:00' FROM n;
UPDATE money SET total = 1234.5;
)SQL";

// SQLite stores its numbers with the high byte first: the bytes 0x10 0x00 read as 4096.
int u16(const QByteArray& b, qint64 at)
{
    return (quint8(b.at(at)) << 8) | quint8(b.at(at + 1));
}

quint32 u32(const QByteArray& b, qint64 at)
{
    return (quint32(u16(b, at)) << 16) | quint32(u16(b, at + 2));
}

// Goes down the tree depth first and from left to right, so the leaves come out in key order.
void walk(const QByteArray& b, int page, QList<int>& out)
{
    const qint64 base = qint64(page - 1) * pageSize;
    // Page 1 starts with the file's header of 100 bytes. Cell offsets still count from the start
    // of the page, hence the separate `base`.
    const qint64 header = page == 1 ? base + 100 : base;
    const auto type = quint8(b.at(header));
    // 13 a table's leaf, 10 an index's; 5 and 2 their inner pages.
    if (type == 0x0D || type == 0x0A) {
        out << page;
        return;
    }
    // An inner page has a header of 12 bytes, then a two-byte offset per cell; a cell begins with
    // the number of its child page.
    const int cells = u16(b, header + 3);
    for (int c = 0; c < cells; ++c)
        walk(b, int(u32(b, base + u16(b, header + 12 + 2 * c))), out);
    // The rightmost child has no cell; its number stands in the page header.
    walk(b, int(u32(b, header + 8)), out);
}

void overwrite(const QString& path, qint64 at, const QByteArray& bytes)
{
    QFile f(path);
    // Opened for reading as well, because opening for writing alone would empty the file.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(at));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

} // namespace

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

QString damageableShop(const QTemporaryDir& dir, const QString& name)
{
    const QString path = freshDataFile(dir, name);
    SqlDb db;
    EXPECT_TRUE(startup::runAll(db, QString()).isEmpty());
    // The products' own triggers keep their search index.
    const Status rows = db.transactionOnOwnSchema([&](Tx& tx) { tx.db().executeScript(QString::fromLatin1(shopRows)).value(); });
    EXPECT_TRUE(rows.ok()) << rows.failure().detail.toStdString();
    EXPECT_EQ(scalarInt(QStringLiteral("PRAGMA page_size")), pageSize);
    SqlDb::closeAll();
    return path;
}

QList<int> leavesOf(const QString& path, const QString& name)
{
    SqlDb::closeAll();
    SqlDb::bindPath(path);
    // The catalogue's own tree starts on the first page.
    const int root = name == QLatin1String("sqlite_master")
        ? 1
        : int(scalarInt(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {name}));
    SqlDb::closeAll();
    QList<int> out;
    // A name the catalogue does not know gives root 0 and so an empty list.
    if (root > 0)
        walk(bytesOf(path), root, out);
    return out;
}

int middleLeafOf(const QString& path, const QString& name)
{
    const QList<int> leaves = leavesOf(path, name);
    EXPECT_FALSE(leaves.isEmpty()) << name.toStdString();
    // Seven leaves give the one at index 3; an empty list gives 0 rather than reading past its
    // end.
    return leaves.value(leaves.size() / 2);
}

void spoilAfterHeader(const QString& path, int page)
{
    // The first page holds the file's header of 100 bytes before its own.
    const int header = page == 1 ? 108 : 8;
    // For page 3 this writes 4088 bytes from 8200 up to 12288, where page 4 begins untouched.
    overwrite(path, qint64(page - 1) * pageSize + header, QByteArray(pageSize - header, char(0x5A)));
}

namespace {

// Reads seven bits per byte while the high bit is set, and leaves `at` just past the number: 0x81
// 0x05 gives 1 * 128 + 5 = 133.
qint64 varint(const QByteArray& b, qint64& at)
{
    qint64 v = 0;
    for (int i = 0; i < 9; ++i) {
        const auto byte = quint8(b.at(at++));
        v = (v << 7) | (byte & 0x7F);
        if (!(byte & 0x80))
            break;
    }
    return v;
}

// Where the middle cell of a leaf begins.
qint64 middleCellOf(const QByteArray& b, int page)
{
    // Reckons with a leaf's header of 8 bytes at the very start of the page, so it does not suit
    // page 1.
    const qint64 base = qint64(page - 1) * pageSize;
    const int cell = u16(b, base + 3) / 2;
    return base + u16(b, base + 8 + 2 * cell);
}

} // namespace

void turnKeyBit(const QString& path, int page)
{
    const QByteArray b = bytesOf(path);
    qint64 at = middleCellOf(b, page);
    // An index cell is the length of its key, then the key. Reading the length moves `at` to the
    // key's first byte, and the key has to lie whole within the page.
    const qint64 payload = varint(b, at);
    // The key's last byte: the low byte of the row's number.
    const qint64 last = at + payload - 1;
    overwrite(path, last, QByteArray(1, char(b.at(last) ^ 0x01)));
}

qint64 turnRowidBit(const QString& path, int page)
{
    const QByteArray b = bytesOf(path);
    qint64 at = middleCellOf(b, page);
    (void)varint(b, at);
    // A table cell holds its length, then the row number. Below 128 the number is a single byte
    // without the high bit, so turning its low bit keeps the cell's layout: 57 becomes 56.
    const qint64 rowid = quint8(b.at(at));
    EXPECT_LT(rowid, 128) << "a row number of one byte";
    overwrite(path, at, QByteArray(1, char(rowid ^ 0x01)));
    return rowid;
}

} // namespace support
