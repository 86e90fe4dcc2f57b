/*
 * Works out how much of an invoice's paid amount came from outside its own posting, and writes a
 * payment row for the part that has none.
 */
#include "domain/parties/elsewhere.h"

#include "data/sqldb.h"
#include "domain/parties/openinvoicespread.h"
#include "domain/parties/partytables.h"

#include <algorithm>

namespace parties {

Elsewhere elsewhereOf(double linked, bool creditInvoice, double paid, double paidByPosting)
{
    if (!creditInvoice)
        return {linked, linked};
    // The larger figure wins, so the rows' sum is never undercut: linked 30, paid 100 and 50 by
    // posting give 50, while paid 70 gives 30.
    return {linked, std::max(linked, paid - paidByPosting)};
}

Result<double> keepElsewhere(SqlDb& db, Party party, qint64 invoiceId,
                             const std::function<Result<Elsewhere>(SqlDb&)>& read, Rounding round,
                             const QString& date, const QString& time, int places)
{
    const InvoiceTables& t = tablesOf(party);
    return db.transaction([&](Tx& tx) -> Result<double> {
        SqlDb& d = tx.db();
        const Elsewhere parts = read(d).value();
        // Rounding comes before the test, so a difference that rounds to 0 writes no row.
        const double unlinked = round(places, parts.all - parts.rows);
        if (unlinked > 0)
            d.insertData(QStringLiteral("INSERT INTO %1 (%2, date, time, amount, sandid, byn) "
                                        "VALUES (?, ?, ?, ?, ?, ?)")
                             .arg(t.payments, t.id),
                         {invoiceId, date, time, unlinked, keptShareMark, keptShareNote})
                .value();
        return round(places, parts.all);
    });
}

} // namespace parties
