#pragma once

#include "base/arabicwords.h"
#include "base/result.h"
#include "data/row.h"
#include "documents/parties/partypdfs.h"

#include <QList>
#include <QString>

// The client reports of the report centre. Each takes the rows the report
// centre fetched, sorted and totalled, the date ("yyyy-MM-dd", printed as
// passed) and time ("HH:mm:ss") at which the report centre opened, the
// period (From, To) where the report has one, and the logo (`store_image`);
// writes "1.pdf" in the documents folder, replacing an earlier one, and
// gives its path. A value of the wrong kind, a settings row that cannot be
// read where the words need it, or a file that cannot be written fails
// and leaves the earlier file. Amounts use the shop's decimal places as
// pos::decimalplaces holds them. The reports with words set the caller's
// two units to the currency words of the settings row, read once.
namespace amilpdfs {

using partydocs::Party;

// A page per voucher (`sand`, `name`, `byn`, `mlgh`, `fid`, `typedaf`),
// titled as receipts or as payments.
inline constexpr auto& amilsnadatpdf = partypdfs::voucherPages<Party::Client>;

// The payment movement of all clients: rows of `time`, `date`, `sand`,
// `mord`, `byn`, `total`.
inline constexpr auto& sdadamilpdf = partypdfs::paymentMovement<Party::Client>;

// The client debts: rows of `id`, `name`, `dmm`, `rasid`.
inline constexpr auto& amilldmmpdf = partypdfs::debts<Party::Client>;

// One client's payment movement: rows of `time`, `date`, `sand`, `byn`, `mlgh`.
inline constexpr auto& tracktasdidamilpdf = partypdfs::payments<Party::Client>;

// What one client was sold by product: rows of `brc`, `Pname`, `qunt`, `total`.
inline constexpr auto& allsaledamilpdf = partypdfs::productTotals<Party::Client>;

// One client's invoices: rows of `date`, `nf`, `type`, `paye`, `rest`, `total`.
inline constexpr auto& amilfactpdf = partypdfs::invoiceList<Party::Client>;

// Each of one client's invoices on pages of its own.
inline constexpr auto& amilallfactpdf = partypdfs::invoicePages<Party::Client>;

// Each of one client's sales returns on pages of its own.
Result<QString> amilallreturnfactpdf(arabicwords::Unit& unit, arabicwords::Unit& subunit, const QList<Rows>& lineLists,
                                     const Rows& headers, const QString& date, const QString& time, const QString& from,
                                     const QString& to, const QString& logo);

// The detailed statement, the opening row first; `balance`, `creditTotal`
// and `debitTotal` are the caller's over all rows.
Result<QString> Amiltafsilpdf(const Rows& rows, const QString& clientName, qint64 clientNumber, const QString& date,
                              const QString& time, const QString& from, double balance, double creditTotal,
                              double debitTotal, const QString& to, const QString& logo);

// The opening-balance movements; `balance` is credit minus debit.
Result<QString> amilraspdf(const Rows& rows, const QString& clientName, qint64 clientNumber, const QString& date,
                           const QString& time, const QString& from, double balance, double creditTotal,
                           double debitTotal, const QString& to, const QString& logo);

} // namespace amilpdfs
