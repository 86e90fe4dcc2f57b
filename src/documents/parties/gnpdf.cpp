/*
 * Writes the supplier lists and invoice documents: partydocs builds each one for Party::Supplier,
 * and reports::writeReport stores it under a fixed name and gives the path. Heads carry only date
 * and time. Four of the five functions share "1.pdf", so each of these replaces what another of
 * them wrote.
 */
#include "documents/parties/gnpdf.h"

#include "documents/parties/partylists.h"
#include "documents/parties/partyoutput.h"

namespace gnpdf {

using partydocs::Party;

// The one document here named "2.pdf", so writing the others leaves it in place. The total is not
// checked against the rows.
Result<QString> generateArabicPdfff(const Rows& rows, const QString& date, const QString& time, double total)
{
    return reports::writeReport(partydocs::balancesList(Party::Supplier, rows, reports::headOf(date, time), total),
                                    QStringLiteral("2.pdf"));
}

Result<QString> generateArabicPdff(const Rows& rows, const QString& date, const QString& time)
{
    return reports::writeReport(partydocs::debtsList(Party::Supplier, rows, reports::headOf(date, time)),
                                    QStringLiteral("1.pdf"));
}

Result<QString> gg(const Rows& rows, const QString& date, const QString& time, double totalSum, double restSum,
                   double paidSum)
{
    return reports::writeReport(partydocs::remainingList(Party::Supplier, rows, reports::headOf(date, time),
                                                             partydocs::GivenSums{totalSum, restSum, paidSum}),
                                    QStringLiteral("1.pdf"));
}

// The sums go in the order total, rest, paid, though the rows list `paye` before `rest`. All three
// are doubles, so a swap would compile and print wrong figures.
Result<QString> g1(const Rows& invoices, const QString& date, const QString& time, const QString& supplierName,
                   double totalSum, double restSum, double paidSum)
{
    return reports::writeReport(partydocs::invoiceSummary(Party::Supplier, invoices, reports::headOf(date, time),
                                                              supplierName, {totalSum, restSum, paidSum}),
                                    QStringLiteral("1.pdf"));
}

Result<QString> kbir(arabicwords::Unit& unit, arabicwords::Unit& subunit, const QList<Rows>& lineLists,
                     const Rows& totals, const QString& date, const QString& time, const QString& supplierName)
{
    // The words are read before the document is built, so a failure here returns with the earlier
    // "1.pdf" untouched.
    auto words = reports::readCurrencyWords(unit, subunit);
    if (!words)
        return words.failure();
    return reports::writeReport(partydocs::invoiceDetails(Party::Supplier, lineLists, totals,
                                                              reports::headOf(date, time), supplierName, words.value()),
                                    QStringLiteral("1.pdf"));
}

} // namespace gnpdf
