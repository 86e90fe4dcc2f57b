#pragma once

#include "base/arabicwords.h"
#include "base/result.h"
#include "data/row.h"

#include <QList>
#include <QString>

// The supplier reports of the report centre, twins of the client reports
// of amilpdfs, written and failing as those are ("1.pdf").
namespace mordpdfs {

// What remains owed to the suppliers: rows of `name`, `tot`, `laho`.
Result<QString> mord1(const Rows& rows, const QString& date, const QString& time, const QString& logo,
                      double invoicesTotal, double openingTotal, double grandTotal);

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
Result<QString> mord4(const Rows& rows, const QString& supplierName, qint64 supplierNumber, const QString& date,
                      const QString& time, const QString& from, double totalSum, double restSum, double paidSum,
                      const QString& to, const QString& logo);

// Each of one supplier's purchase invoices on pages of its own.
Result<QString> mord5(arabicwords::Unit& unit, arabicwords::Unit& subunit, const QList<Rows>& lineLists,
                      const Rows& headers, const QString& supplierName, qint64 supplierNumber, const QString& date,
                      const QString& time, const QString& from, const QString& to, const QString& logo);

// A page per supplier voucher.
Result<QString> mord6(arabicwords::Unit& unit, arabicwords::Unit& subunit, const Rows& vouchers, const QString& date,
                      const QString& time, const QString& logo, bool receipt);

// One supplier's payments: rows of `time`, `date`, `sand`, `byn`, `mlgh`.
Result<QString> mord7(const Rows& rows, const QString& supplierName, qint64 supplierNumber, const QString& date,
                      const QString& time, const QString& from, double total, const QString& to, const QString& logo);

// What was bought from one supplier by product: rows of `brc`, `Pname`, `qunt`, `total`.
Result<QString> mord8(const Rows& rows, const QString& supplierName, qint64 supplierNumber, const QString& date,
                      const QString& time, const QString& from, double totalAmount, double totalQuantity,
                      const QString& to, const QString& logo);

// The payment movement of all suppliers: rows of `time`, `date`, `sand`,
// `mord`, `byn`, `total`.
Result<QString> mord9(const Rows& rows, const QString& date, const QString& time, const QString& from,
                      const QString& to, const QString& logo, double total);

} // namespace mordpdfs
