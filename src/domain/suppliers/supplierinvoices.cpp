/*
 * Reads the rows and sums of the settlement screen and the figures of its two reports, with one
 * set of read options shared by the rows and both reports. In settlement the search narrows the
 * rows but not the sums. invoiceSummary and invoiceDetails each run settleReports afresh and hand
 * on different parts of its result.
 */
#include "domain/suppliers/supplierinvoices.h"

#include "base/helpers.h"
#include "data/sqldb.h"
#include "domain/parties/openinvoices.h"
#include "domain/parties/suppliercodes.h"

namespace suppliers {
namespace {

// The supplier's settle screen keeps the columns its table shows (with the
// discount and tax of the detailed report); its detailed report leaves out
// an invoice without lines.
const parties::SettleReads reads{parties::Party::Supplier,
                                 QStringLiteral("factb_id, time, date, total, paye, rest, rimis, tax"), false};

} // namespace

Result<Settlement> settlement(SqlDb& db, qint64 supplierId, const QString& search)
{
    Settlement out;
    auto rows = parties::openCreditInvoices(db, reads, supplierId,
                                            {0, pos::arabicToEnglishNumbers(search).trimmed()});
    if (!rows)
        return rows.failure();
    out.invoices = rows.value();
    // The CASE has no ELSE, so a rest of 0 or below becomes NULL, which TOTAL skips: rests of 100,
    // 0 and -30 give 70 as live and 100 as open.
    auto sums = db.readData(QStringLiteral("SELECT TOTAL(rest) AS live, TOTAL(CASE WHEN rest > 0 THEN rest END) AS open "
                                           "FROM factb WHERE moard_id = ? AND ")
                                + codes::liveCreditInvoice(),
                            {supplierId});
    if (!sums)
        return sums.failure();
    // An aggregate without GROUP BY gives one row even when no invoice matches, with TOTAL at 0,
    // so first() has a row to read.
    out.totalDin = sums.value().first().real(QStringLiteral("live"));
    out.openDebt = sums.value().first().real(QStringLiteral("open"));
    return out;
}

Result<InvoiceSummary> invoiceSummary(SqlDb& db, qint64 supplierId)
{
    auto reports = parties::settleReports(db, reads, supplierId);
    if (!reports)
        return reports.failure();
    const parties::SettleReports& r = reports.value();
    return InvoiceSummary{r.invoices, r.totalSum, r.paidSum, r.restSum};
}

Result<InvoiceDetails> invoiceDetails(SqlDb& db, qint64 supplierId)
{
    auto reports = parties::settleReports(db, reads, supplierId);
    if (!reports)
        return reports.failure();
    return InvoiceDetails{reports.value().lineLists, reports.value().figures};
}

} // namespace suppliers
