#pragma once

#include "base/result.h"
#include "domain/reports/reportperiod.h"

#include <QList>
#include <QString>

class SqlDb;

// The account statements of one party over a period: every movement that
// changed what the party and the shop owe each other, in date and time
// order after an opening row that sums everything dated before the period.
// Each is one read of the period's movements and one read of the opening's
// sums; a failed read fails the statement. Amounts that are no number
// count 0.
namespace reportdata {

// One movement of a client's statement.
struct StatementRow {
    QString type;      // "r" old return, "f" invoice, payment or return, "s" voucher, "cfy" carry-over, "afterdate" opening
    QString b;         // the source's note, "aa", "r[]" or "afterdate"
    double money = 0;  // the movement's amount
    qint64 id = 0;     // the source record's number, 0 for the opening
    QString date;      // "yyyy-MM-dd", Western digits
    QString time;      // "HH:mm:ss"
    double laho = 0;   // credited to the client, cut to the shop's decimals
    double alih = 0;   // debited to the client, cut
    double rasdid = 0; // the running balance of the period's rows (0 on the opening row)
    QString byn;       // the printed description
};

// Sums of a client's movements, each cut to the shop's decimals.
struct StatementSums {
    double tlaho = 0;
    double talih = 0;
    double totbakif = 0; // talih - tlaho: above 0 the client owes the shop
};

struct ClientStatement {
    QList<StatementRow> records; // the opening row, then the period's rows in order
    StatementSums period;
    StatementSums opening;
    // What the document ends on: the period's and the opening's together.
    double balance() const { return period.totbakif + opening.totbakif; }
    double credit() const { return period.tlaho + opening.tlaho; }
    double debit() const { return period.talih + opening.talih; }
};

// Client `clientId`'s statement: its live credit and cash sales, vouchers,
// payments on live invoices (those taken at the sale; those of no voucher
// on both sides), the returns whose money went onto its account, old
// returns kept in `fbreturn` and year-closing carry-overs. The opening is
// everything dated on or before the day before From.
Result<ClientStatement> clientStatement(SqlDb& db, qint64 clientId, const Period& period);

// One movement of a supplier's statement: `laho` is what the shop owes it
// more, `alih` what it owes less, both cut to the shop's decimals.
struct SupplierStatementRow {
    QString date; // as stored
    QString time; // "HH:mm:ss"
    double laho = 0;
    double alih = 0;
    QString byn;
};

struct SupplierStatement {
    QList<SupplierStatementRow> rows; // the opening row first, then in order
    double openingLaho = 0;
    double openingAlih = 0;
    // The balance the document ends on: above 0 the shop owes the supplier.
    double balance() const;
};

// Supplier `supplierId`'s statement: its live credit purchases, live cash
// purchases paid beyond their total, its vouchers, what was paid on the
// purchase screen for its live invoices, the goods it took back without an
// invoice and year-closing carry-overs. A returned or cancelled invoice
// leaves with what was paid on it at posting; its refund counts once,
// through the refund voucher of what went onto the supplier's account.
Result<SupplierStatement> supplierStatement(SqlDb& db, qint64 supplierId, const Period& period);

// The day before `date` ("yyyy-MM-dd"), empty when it is no date.
QString dayBefore(const QString& date);

} // namespace reportdata
