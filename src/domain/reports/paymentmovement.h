#pragma once

#include "base/result.h"
#include "domain/clients/clientcodes.h"
#include "domain/reports/reportperiod.h"

#include <QDateTime>
#include <QList>
#include <QString>

class SqlDb;

// The payment movements of a period: the money customers paid the shop and
// the money the shop paid its suppliers, one row per voucher (and, for
// customers, per overpaid sales invoice), in date and time order.
namespace reportdata {

struct PaymentRow {
    QString date;   // as stored
    QString time;   // Western digits
    QString mord;   // the party's name, "غير معروف" when its row is gone
    qint64 sand = 0; // the voucher number, 0 for an invoice row
    QString byn;    // the voucher's statement, or the invoice row's text
    double total = 0; // the voucher's amount, or what the invoice overpaid
};

} // namespace reportdata

// Moved as bytes when the list grows: its members are.
Q_DECLARE_TYPEINFO(reportdata::PaymentRow, Q_RELOCATABLE_TYPE);

namespace reportdata {

struct PaymentMovement {
    QList<PaymentRow> rows;
    double total = 0; // the sum of the rows' totals
};

// Suppliers: the payment vouchers (`sandmo`, `sand_type` 2) of the period
// taken against invoices or by the settle screens (`fid` not 0); balance
// operations are not payments on account.
Result<PaymentMovement> supplierPayments(SqlDb& db, const Period& period);

// Customers: every receipt (`sandam`, `sand_type` 1) of the period whatever
// its `fid`, and every sales invoice of the period paid beyond its total
// (`rest` below 0, any state and type) as a row of what it overpaid, its
// statement the customer's name and " وارد من المبيعات للعميل". The change
// a cash sale handed back (reportsql::saleChange) was paid to no invoice:
// it is left out, and a sale whose whole surplus was change has no row.
Result<PaymentMovement> customerPayments(SqlDb& db, const Period& period);

// The receipts of one method: the vouchers of customers (`sandam`,
// `sand_type` 1) taken against invoices or by the settle screens (`fid`
// not 0, whose writers number the methods as clients::codes::methodOf reads
// them), of the period. A voucher whose customer row is gone fails.
Result<PaymentMovement> customerPaymentsBy(SqlDb& db, const Period& period, clients::codes::Method method);
// The supplier twin: payment vouchers (`sandmo`, `sand_type` 2, `fid` not 0).
Result<PaymentMovement> supplierPaymentsBy(SqlDb& db, const Period& period, suppliers::codes::Method method);

// The moment a payment row stands for: its date and its time with
// Arabic-Indic digits made Western and one-digit parts padded (the seconds
// may be left out). Invalid when either cannot be read.
QDateTime paymentMoment(const QString& date, const QString& time);

// Orders rows by their moments, earliest first, keeping the order of rows
// of one moment. Each moment is read once; a row whose moment cannot be
// read takes the moment of the row before it, so that it stays beside its
// neighbours and the order stays consistent.
void sortByMoment(QList<PaymentRow>& rows);

} // namespace reportdata
