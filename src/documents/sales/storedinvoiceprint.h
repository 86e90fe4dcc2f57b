#pragma once

#include "base/result.h"
#include "data/row.h"
#include "documents/common/printjob.h"
#include "documents/sales/storedinvoice.h"
#include "domain/sales/saledocumentdata.h"

#include <optional>

class SqlDb;

// A saved sales invoice shown again or reprinted: read from the data file,
// laid out on A4 or A5, written to "1.pdf" in the documents folder or
// printed as one job of one copy. The sales invoice list and the client
// settlement screen call these.
namespace storedinvoices {

// What the callers pass as the summary: the name of the payment type, the
// amounts of the `fact` row, no balances and the footer "..".
salesdocs::InvoiceSummary summaryOf(const Row& fact, const QString& typeName);

// The invoice of a record: its lines, client, note and returned change as
// stored, the shop and the seller as they are now, and the barcode switch.
salesdocs::StoredInvoice fromRecord(const sales::SaleRecord& record, const salesdocs::InvoiceSummary& summary,
                                    bool showBarcode);

// The invoice as a file "1.pdf" in the documents folder, quantities with at
// most three decimals; gives its path. Nothing is written when a read or
// the build fails.
Result<QString> factshow(SqlDb& db, qint64 factId, const QString& typeName);

// The invoice printed on A4 or A5 on `printer`, one job of one copy.
// With no printer it fails before reading anything.
Status factshowp(SqlDb& db, qint64 factId, const QString& typeName, const std::optional<PrinterRecord>& printer,
                 const printjob::Sender& sender = printjob::printService);
Status factshowpA5(SqlDb& db, qint64 factId, const QString& typeName, const std::optional<PrinterRecord>& printer,
                   const printjob::Sender& sender = printjob::printService);

// The print entry of the sales invoice list: paper type 1 the A4 page, 4
// the A5 page, any other value the 80 mm ticket of the counter with the
// captions of the print preferences; one job on `printer`.
Status printForPaper(SqlDb& db, qint64 factId, const QString& typeName, int paperType,
                     const std::optional<PrinterRecord>& printer,
                     const printjob::Sender& sender = printjob::printService);

} // namespace storedinvoices
