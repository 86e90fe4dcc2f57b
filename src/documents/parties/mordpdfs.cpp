/*
 * Gathers the loose arguments of two supplier reports into a head, a party name and sums, and
 * hands them to the shared partydocs layouts as Party::Supplier.
 */
#include "documents/parties/mordpdfs.h"

#include "documents/parties/statements.h"

namespace mordpdfs {

using reports::headOf;
using reports::writeReport;

Result<QString> mord2(const Rows& rows, const QString& supplierName, qint64 supplierNumber, const QString& date,
                      const QString& time, const QString& from, const QString& to, const QString& logo)
{
    // The statement is built inside the callback because it needs the currency words. No sums are
    // passed in, hence the nullopt.
    return partypdfs::withSettingsWords(reports::MissingWord::Fails, [&](const reports::CurrencyWords& words) {
        return partydocs::statement(Party::Supplier, rows, headOf(from, to, date, time, logo),
                                    {supplierName, supplierNumber}, std::nullopt, words);
    });
}

Result<QString> mord3(const Rows& rows, const QString& supplierName, qint64 supplierNumber, const QString& date,
                      const QString& time, const QString& from, double balance, double creditTotal, double debitTotal,
                      const QString& to, const QString& logo)
{
    // The three sums are matched by position and are all doubles, so a swapped pair would compile
    // and print under the wrong label.
    return writeReport(partydocs::openingMovement(Party::Supplier, rows, headOf(from, to, date, time, logo),
                                                  {supplierName, supplierNumber}, {balance, creditTotal, debitTotal},
                                                  {}));
}

} // namespace mordpdfs
