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
// amounts; a failed read fails the statement. Amounts that are no number
// count 0. The amounts add up exactly, as decimals, and each printed
// figure (a row's amount, its running balance, a sum) is its exact value
// rounded once to the shop's decimals (`places`, from the caller): rows of
// amounts kept at those decimals add up to the sums printed under them,
// and a statement ends on the same figure whether its movements lie in its
// period or before it.
// A party that does not exist (number 0, or a row that is gone) has no
// statement rows at all.
namespace reportdata {

// One movement of a client's statement.
struct StatementRow {
    QString type;      // "r" old return, "f" invoice, payment or return, "s" voucher, "cfy" carry-over, "afterdate" opening
    QString b;         // the source's note, "aa", "r[]" or "afterdate"
    double money = 0;  // the movement's amount
    qint64 id = 0;     // the source record's number, 0 for the opening
    QString date;      // "yyyy-MM-dd", Western digits
    QString time;      // "HH:mm:ss"
    double laho = 0;   // credited to the client, at the shop's decimals
    double alih = 0;   // debited to the client
    double rasdid = 0; // the running balance of the period's rows (0 on the opening row)
    QString byn;       // the printed description
};

} // namespace reportdata

// Moved as its bytes are when a long list grows: its members are.
Q_DECLARE_TYPEINFO(reportdata::StatementRow, Q_RELOCATABLE_TYPE);

namespace reportdata {

// Sums of a client's movements, each at the shop's decimals.
struct StatementSums {
    double tlaho = 0;
    double talih = 0;
    double totbakif = 0; // talih - tlaho: above 0 the client owes the shop
};

struct ClientStatement {
    QList<StatementRow> records; // the opening row, then the period's rows in order
    StatementSums period;
    StatementSums opening;
    StatementSums whole; // the period's and the opening's together, summed before they are rounded
    // What the document ends on.
    double balance() const { return whole.totbakif; }
    double credit() const { return whole.tlaho; }
    double debit() const { return whole.talih; }
};

// Client `clientId`'s statement: its live credit and cash sales (each for
// what it asked: its total less the discount typed at the payment), vouchers,
// payments on live invoices (those taken at the sale; those of no voucher
// on both sides), the baskets it brought back onto its account, its
// returned invoices (what the counter took for each, less what went back
// out of the cashier), old returns kept in `fbreturn` and year-closing
// carry-overs. The opening is everything dated on or before the day
// before From: read from the opening kept at the end of the year before
// From's (startup::createClientOpenings) and the movements since, when one
// is kept, else summed from every movement; the figures are the same
// either way, to the last decimal. A statement that sums many movements
// for its opening keeps it for the next, when it can write the file.
Result<ClientStatement> clientStatement(SqlDb& db, qint64 clientId, const Period& period, int places);

// Keeps client `clientId`'s opening up to `lastDay` ("yyyy-MM-dd"), if it is
// not kept already: summed from the newest opening kept before that day and
// the movements since, or from every movement, in a transaction of its own.
// Does nothing on a file whose kept openings are not watched.
Status keepClientOpening(SqlDb& db, qint64 clientId, const QString& lastDay);

// One movement of a supplier's statement: `laho` is what the shop owes it
// more, `alih` what it owes less, both at the shop's decimals.
struct SupplierStatementRow {
    QString date; // as stored
    QString time; // "HH:mm:ss"
    double laho = 0;
    double alih = 0;
    QString byn;
};

} // namespace reportdata

// Moved as its bytes are when a long list grows: its members are.
Q_DECLARE_TYPEINFO(reportdata::SupplierStatementRow, Q_RELOCATABLE_TYPE);

namespace reportdata {

struct SupplierStatement {
    QList<SupplierStatementRow> rows; // the opening row first, then in order
    double openingLaho = 0;
    double openingAlih = 0;
    // The balance the document ends on, the rows' exact sum rounded once:
    // above 0 the shop owes the supplier.
    double closing = 0;
    double balance() const { return closing; }
};

// Supplier `supplierId`'s statement: its live credit purchases less their
// discount, live cash purchases paid beyond their total and what the
// supplier's account paid of them, its vouchers, what was paid on the
// purchase screen for its live invoices, the goods it took back without an
// invoice onto its account (those refunded into the cash box leave it as
// it was) and year-closing carry-overs. A returned or cancelled invoice
// leaves with what was paid on it at posting; its refund counts once,
// through the refund voucher of what went onto the supplier's account, and
// the surplus of a cash purchase that the return or cancellation left with
// the supplier (`factb.leftonaccount`) stays on the statement.
Result<SupplierStatement> supplierStatement(SqlDb& db, qint64 supplierId, const Period& period, int places);

// The day before `date` ("yyyy-MM-dd"), empty when it is no date.
QString dayBefore(const QString& date);

} // namespace reportdata
