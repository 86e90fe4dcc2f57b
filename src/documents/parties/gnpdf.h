#pragma once

#include "base/arabicwords.h"
#include "base/result.h"
#include "data/row.h"

#include <QList>
#include <QString>

// The supplier-screen documents, twins of the client lists and invoice
// documents of Grap1 without the logo. Each writes under its fixed name in
// the documents folder and gives the path, as Grap1's lists do.
namespace gnpdf {

// "2.pdf": suppliers who owe the shop, from `resc` rows (`resc_num`,
// `resc_name`, `resc_number`, `rasrec`) with `rasrec` below 0, shown as
// minus `rasrec`; `total` is the caller's sum of minus `rasrec`.
Result<QString> generateArabicPdfff(const Rows& rows, const QString& date, const QString& time, double total);
// "1.pdf": what remains owed to suppliers, rows of `id`, `name`, `tot`,
// `laho`, `tott`.
Result<QString> generateArabicPdff(const Rows& rows, const QString& date, const QString& time);
// "1.pdf": remaining amounts per supplier, rows of `moard_id`, `name`,
// `total`, `paye`, `rest`, with the caller's sums printed as given.
Result<QString> gg(const Rows& rows, const QString& date, const QString& time, double totalSum, double restSum,
                   double paidSum);

// "1.pdf": a supplier's open credit purchase invoices (`factb` rows with
// `factb_id`, `date`, `total`, `paye`, `rest`) with the caller's sums.
Result<QString> g1(const Rows& invoices, const QString& date, const QString& time, const QString& supplierName,
                   double totalSum, double restSum, double paidSum);
// "1.pdf": each open purchase invoice on pages of its own, its `buyprod`
// lines at cost and its totals map. Sets the caller's unit words from the
// settings row.
Result<QString> kbir(arabicwords::Unit& unit, arabicwords::Unit& subunit, const QList<Rows>& lineLists,
                     const Rows& totals, const QString& date, const QString& time, const QString& supplierName);

} // namespace gnpdf
