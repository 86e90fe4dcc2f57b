#pragma once

#include "domain/parties/partyregister.h"

#include <QList>
#include <QString>

class SqlDb;

// The supplier debts list: what the shop still owes each supplier on its
// open credit purchase invoices, and the remaining-amounts groups of its
// document. The balance `rasrec` plays no part in either.
namespace suppliers {

using DebtRow = parties::DebtRow;
using DebtList = parties::DebtList;

// The suppliers whose name contains `text` (as the supplier search reads
// it: a supplier without a name is never listed) with something owed, in
// ascending number (`_DimmmoardState.getamil`).
Result<DebtList> getamil(SqlDb& db, const QString& text);

// The remaining amounts of one supplier number over its open credit
// purchase invoices.
struct RemainingGroup {
    qint64 moardId = 0;
    QString name; // `resc_name`; none when no supplier has the number
    bool named = false;
    double total = 0;
    double paye = 0;
    double rest = 0;
};

struct RemainingAmounts {
    QList<RemainingGroup> groups;
    double total = 0;
    double rest = 0;
    double paye = 0;

    // The rows of the remaining-amounts document: "moard_id", "name" (none
    // when unnamed), "total", "paye", "rest".
    Rows rows() const;
};

// The groups of `_DimmmoardState.re`, one per supplier number in the order
// its first open invoice comes in the file, with the sums over all groups.
Result<RemainingAmounts> re(SqlDb& db);

} // namespace suppliers
