#pragma once

#include "base/arabicwords.h"
#include "base/result.h"
#include "data/row.h"
#include "documents/cashbox/cashframe.h"
#include "documents/engine/document.h"

// The expense documents of a report period, on one frame: the list of the
// expenses, the expenses summed by account, and the expenses of one
// account. Rows print in the order handed in; amounts at the shop's decimal
// places without thousands grouping, so that a sum prints without the
// noise of binary fractions; the total also in words.
namespace pdfmasrof {

using reports::DocumentHead;

// Rows of `mas_id`, `foracc`, `byn`, `date` and `amount`.
doc::Document expenseListDocument(const Rows& rows, const DocumentHead& head, double total, const arabicwords::Unit& unit,
                                  const arabicwords::Unit& subunit);
// Rows of `foracc` and `total_amount`, one per account.
doc::Document accountTotalsDocument(const Rows& rows, const DocumentHead& head, double total, const arabicwords::Unit& unit,
                                    const arabicwords::Unit& subunit);
// Rows of one account's expenses (`mas_id`, `byn`, `date`, `amount`).
doc::Document accountExpensesDocument(const Rows& rows, const DocumentHead& head, double total, const QString& account,
                                      const arabicwords::Unit& unit, const arabicwords::Unit& subunit);

// The report centre's calls: each reads the shop's currency names into the
// caller's two units, builds its document and writes it as "1.pdf" in the
// documents folder, giving the path.
Result<QString> pdfmasrof1(arabicwords::Unit& unit, arabicwords::Unit& subunit, const Rows& rows, const QString& from,
                           const QString& to, const QString& printDate, double total, const QString& time,
                           const QString& logo, const QString& storeName);
Result<QString> pdfmasrof2(arabicwords::Unit& unit, arabicwords::Unit& subunit, const Rows& rows, const QString& from,
                           const QString& to, const QString& printDate, double total, const QString& time,
                           const QString& logo, const QString& storeName);
Result<QString> pdfmasrof3(arabicwords::Unit& unit, arabicwords::Unit& subunit, const Rows& rows, const QString& from,
                           const QString& to, const QString& printDate, double total, const QString& time,
                           const QString& logo, const QString& storeName, const QString& account);

} // namespace pdfmasrof
