/*
 * Builds three client reports by handing a partypdfs wrapper a lambda that turns currency words
 * into a partydocs document. The functions differ in where the words come from, the caller's units
 * or the settings alone, and in the MissingWord choice they pass. The lambdas capture the
 * arguments by reference, so they may run only while the call lasts.
 */
#include "documents/parties/amilpdfs.h"

#include "documents/parties/statements.h"

namespace amilpdfs {

using reports::headOf;
using reports::writeReport;

Result<QString> amilallreturnfactpdf(arabicwords::Unit& unit, arabicwords::Unit& subunit, const QList<Rows>& lineLists,
                                     const Rows& headers, const QString& date, const QString& time, const QString& from,
                                     const QString& to, const QString& logo)
{
    return partypdfs::withWords(unit, subunit, reports::MissingWord::Empty, [&](const reports::CurrencyWords& words) {
        return partydocs::invoicePages(Party::Client, partydocs::InvoicePaper::Returns, lineLists, headers,
                                       headOf(from, to, date, time, logo), {}, words);
    });
}

// The caller passes no units here, so none of its own are changed. The balance and the two totals
// go into the statement as given.
Result<QString> Amiltafsilpdf(const Rows& rows, const QString& clientName, qint64 clientNumber, const QString& date,
                              const QString& time, const QString& from, double balance, double creditTotal,
                              double debitTotal, const QString& to, const QString& logo)
{
    return partypdfs::withSettingsWords(reports::MissingWord::Empty, [&](const reports::CurrencyWords& words) {
        return partydocs::statement(Party::Client, rows, headOf(from, to, date, time, logo), {clientName, clientNumber},
                                    partydocs::StatementTotals{balance, creditTotal, debitTotal}, words);
    });
}

Result<QString> amilraspdf(const Rows& rows, const QString& clientName, qint64 clientNumber, const QString& date,
                           const QString& time, const QString& from, double balance, double creditTotal,
                           double debitTotal, const QString& to, const QString& logo)
{
    // Passes MissingWord::Fails where the other two reports pass Empty, so these calls are not
    // interchangeable.
    return partypdfs::withSettingsWords(reports::MissingWord::Fails, [&](const reports::CurrencyWords& words) {
        return partydocs::openingMovement(Party::Client, rows, headOf(from, to, date, time, logo),
                                          {clientName, clientNumber}, {balance, creditTotal, debitTotal}, words);
    });
}

} // namespace amilpdfs
