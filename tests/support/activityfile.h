#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

// Rows of a data file that the store's activity figures read, written
// straight into the tables as the postings leave them.
namespace support {

// A sales invoice; gives its number.
qint64 addSale(int type, double total, const QString& date, int state = 0, double rimis = 0, double tax = 0,
               double rest = 0);
// A line of a sales invoice.
void addSaleLine(qint64 factId, qint64 productId, double price, double quantity,
                 const QString& name = QStringLiteral("line"));
// A product; gives its number.
qint64 addActivityProduct(const QString& name, double price, double cost, const QString& unit = QStringLiteral(" "));
// A sales return of invoice `factId` (0 for a basket brought back at the
// counter); gives its number.
qint64 addSaleReturn(qint64 factId, double total, const QString& date, int state = 0);
void addSaleReturnLine(qint64 returnId, qint64 productId, double price, double quantity);
// A purchase invoice; `paye` is what was paid.
void addDatedPurchase(int type, double total, double paye, double rest, const QString& date, int state = 0);
void addPurchaseReturnHeader(double total, const QString& date, int state = 0);
// Vouchers; a `fid` of none leaves the column empty.
void addClientVoucher(int sandType, double amount, const QString& date, const QVariant& fid);
void addSupplierVoucherOn(int sandType, double amount, const QString& date, const QVariant& fid);
// A row of the cash journal.
void addJournalRow(const QString& typeName, int type, double amount, const QString& date);
void addExpense(const QString& account, double amount, const QString& date);

// The period of the activity fixture, March 2024.
inline const QString activityFrom = QStringLiteral("2024-03-01");
inline const QString activityTo = QStringLiteral("2024-03-31");

// The fixture every activity figure is checked on: sales live, returned as
// a whole, cancelled and outside the period, with lines of kept, gone and
// zero-margin products; a basket and an invoice return; purchases of every
// type and state; client and supplier balances and vouchers of both
// directions; the cash journal and expenses. The expected figures are in
// the tests that use it.
void writeActivityFixture();

} // namespace support
