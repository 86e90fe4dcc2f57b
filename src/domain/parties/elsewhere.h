#pragma once

#include "base/result.h"
#include "domain/parties/party.h"

#include <QString>

#include <functional>

class SqlDb;

// What reached an invoice from elsewhere since it was posted, on either
// side: a voucher, a surplus of another invoice, a basket return. Each side
// reads its own invoice; the rule and the row that keeps it are one.
namespace parties {

// `rows`, what the invoice's payment rows (all but its posting's own) and
// links show; `all`, that and, on a credit (term) invoice, the rest of its
// paid amount beyond what its posting paid: a basket return that paid it
// wrote no row of its own.
struct Elsewhere {
    double rows = 0;
    double all = 0;
};

// The rule on what one invoice shows: `linked` by its rows and links, its
// paid amount `paid` and what its posting paid of it.
Elsewhere elsewhereOf(double linked, bool creditInvoice, double paid, double paidByPosting);

// How a side rounds an amount to the shop's `places`.
using Rounding = double (*)(int places, double amount);

// What reached invoice `invoiceId` of `party` from elsewhere, about to be
// posted again, kept in one unit of work: the part without a row of its own
// gets a kept-share row (keptShareMark, dated `date` `time`), so that it
// still counts as paid once the posting's own rows are gone. Gives `all`,
// rounded as the side rounds.
Result<double> keepElsewhere(SqlDb& db, Party party, qint64 invoiceId,
                             const std::function<Result<Elsewhere>(SqlDb&)>& read, Rounding round,
                             const QString& date, const QString& time, int places);

} // namespace parties
