/*
 * Lays out the supplier opening balances and writes them under a fixed file name.
 */
#include "documents/parties/rasrap.h"

#include "documents/parties/partylists.h"
#include "documents/parties/partyoutput.h"

namespace rasrap {

Result<QString> generateArabicPdf33(const Rows& rows, const QString& date, const QString& time)
{
    // The head is made without a logo, as supplier lists print none.
    return reports::writeReport(
        partydocs::openingBalancesList(partydocs::Party::Supplier, rows, reports::headOf(date, time)),
        QStringLiteral("33.pdf"));
}

} // namespace rasrap
