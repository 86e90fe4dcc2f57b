#include "domain/clients/settleinvoices.h"

#include "domain/parties/voucherreprint.h"

namespace clients {
namespace {

// The client's settle screen keeps every column of `fact`, and every open
// invoice in its detailed report.
const parties::SettleReads reads{parties::Party::Client, QStringLiteral("*"), true};

} // namespace

qint64 invoiceSearchId(const QString& text)
{
    return voucherreprint::wholeNumber(text).value_or(0);
}

Result<Rows> fat(SqlDb& db, qint64 clientId, qint64 searchId)
{
    return parties::openCreditInvoices(db, reads, clientId, {searchId, {}});
}

Result<SettleReports> settleReports(SqlDb& db, qint64 clientId)
{
    return parties::settleReports(db, reads, clientId);
}

} // namespace clients
