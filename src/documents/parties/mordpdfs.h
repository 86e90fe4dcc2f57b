#pragma once

#include "base/arabicwords.h"
#include "base/result.h"
#include "data/row.h"
#include "documents/parties/partypdfs.h"

#include <QList>
#include <QString>

// The supplier reports of the report centre, twins of the client reports
// of amilpdfs, written and failing as those are ("1.pdf").
namespace mordpdfs {

using partydocs::Party;

// What remains owed to the suppliers: rows of `name`, `tot`, `laho`.
inline constexpr auto& mord1 = partypdfs::debts<Party::Supplier>;

// The detailed statement, the opening row first; `laho` and `alih` may be
// decimal texts. Its totals and final balance are its own. A settings row
// without the currency's sub-unit word fails.
Result<QString> mord2(const Rows& rows, const QString& supplierName, qint64 supplierNumber, const QString& date,
                      const QString& time, const QString& from, const QString& to, const QString& logo);

// The opening-balance movements, without words; the settings are not read.
Result<QString> mord3(const Rows& rows, const QString& supplierName, qint64 supplierNumber, const QString& date,
                      const QString& time, const QString& from, double balance, double creditTotal, double debitTotal,
                      const QString& to, const QString& logo);

// One supplier's purchase invoices: rows of `date`, `nf`, `type`, `paye`, `rest`, `total`.
inline constexpr auto& mord4 = partypdfs::invoiceList<Party::Supplier>;

// Each of one supplier's purchase invoices on pages of its own.
inline constexpr auto& mord5 = partypdfs::invoicePages<Party::Supplier>;

// A page per supplier voucher.
inline constexpr auto& mord6 = partypdfs::voucherPages<Party::Supplier>;

// One supplier's payments: rows of `time`, `date`, `sand`, `byn`, `mlgh`.
inline constexpr auto& mord7 = partypdfs::payments<Party::Supplier>;

// What was bought from one supplier by product: rows of `brc`, `Pname`, `qunt`, `total`.
inline constexpr auto& mord8 = partypdfs::productTotals<Party::Supplier>;

// The payment movement of all suppliers: rows of `time`, `date`, `sand`,
// `mord`, `byn`, `total`.
inline constexpr auto& mord9 = partypdfs::paymentMovement<Party::Supplier>;

} // namespace mordpdfs
