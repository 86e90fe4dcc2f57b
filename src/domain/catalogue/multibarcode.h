#pragma once

#include "base/result.h"
#include "data/row.h"

#include <QList>
#include <QString>

class SqlDb;

// The barcodes of one product besides its main one: every code is a row of
// `Barcode`, where the scanners look codes up.
namespace catalogue {

// The heading of the barcodes screen: the name directly followed by the
// unit in brackets, the bare name when the unit is the blank of no unit.
QString barcodesHeading(const Row& product);

// What an Enter in the entry field did with its text.
enum class PendingEntry { Added, AlreadyPending, Empty, TooLong };

// Appends the code the digits spell to the codes waiting to be saved, once.
// A number beyond 64 bits is not added.
PendingEntry addPending(QList<qint64>& pending, const QString& digits);

// The product's rows of `Barcode`, in the order they were written.
Result<Rows> productBarcodes(SqlDb& db, qint64 productId);

// Saves the waiting codes in one unit of work: a code some `Barcode` row
// already holds, of any product this one included, is refused; the others
// are written for the product, each once. Gives the refused codes in order.
Result<QList<qint64>> saveBarcodes(SqlDb& db, qint64 productId, const QList<qint64>& pending);

// Deletes one code of the product, never another product's row with the
// same code, and never the product's last code. When the code was the main
// barcode, the oldest remaining code becomes the main one in the same unit
// of work, so that what labels print still finds the product.
enum class BarcodeDeleted { Deleted, LastCode, Gone };
Result<BarcodeDeleted> deleteBarcode(SqlDb& db, qint64 productId, qint64 code);

} // namespace catalogue
