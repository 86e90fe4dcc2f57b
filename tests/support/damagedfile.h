#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

// A shop's data file and the pages of it a test overwrites, as a disk that
// lost a page leaves it.
namespace support {

// A shop of a few hundred products with their barcodes, a hundred clients
// and their invoices, after the program's first start, closed: each of
// those tables spans several pages.
QString damageableShop(const QTemporaryDir& dir, const QString& name = QStringLiteral("shop.BELVOQ"));

// The leaves of the tree of the table or index `name` (the pages that hold
// its rows), as SQLite laid them out in the file at `path`.
QList<int> leavesOf(const QString& path, const QString& name);
// A leaf in the middle of them.
int middleLeafOf(const QString& path, const QString& name);

// Overwrites page `page` (from 1) after its 8 bytes of header (and the
// file's own header on the first page): the page
// still says what it is, its cells are noise.
void spoilAfterHeader(const QString& path, int page);

// Turns one bit of the last byte of the key of the middle cell of the index
// leaf `page`: every page still reads, the index no longer agrees with its
// table.
void turnKeyBit(const QString& path, int page);

// Turns the low bit of the row number of the middle cell of the table
// leaf `page` (a number below 128): the row is no longer found by its
// number, and no read fails. Gives the number the row had.
qint64 turnRowidBit(const QString& path, int page);

QByteArray bytesOf(const QString& path);

} // namespace support
