#pragma once

#include "base/arabicwords.h"
#include "base/result.h"
#include "data/row.h"
#include "documents/cashbox/cashframe.h"
#include "documents/engine/document.h"
#include "domain/reports/capital.h"

// The cash-box documents of a report period: the cash movement, the
// capital and the zakat. The layouts take their rows and amounts and
// print them as handed in: rows at the shop's decimals without thousands
// grouping, sums as money text.
namespace boxpdfs {

using reports::DocumentHead;

// The sums the report centre adds up over the movement rows.
struct CashSums {
    double totalIn = 0;
    double totalOut = 0;
    double balance = 0; // the cash-box balance now
    double net = 0;     // in less out
};

// The cash movement: one row per movement (`tid`, `date`, `laho` money in,
// `alih` money out, `byn` its description), numbered from 1 across the
// pages, the header row printed once; then the totals under their columns,
// the net and the balance, both also in words.
doc::Document cashMovementDocument(const Rows& rows, const DocumentHead& head, const CashSums& sums,
                                   const arabicwords::Unit& unit, const arabicwords::Unit& subunit);

// What the shop is worth: the eight amounts, the three subtotals and the
// capital (stock at cost).
doc::Document capitalDocument(const DocumentHead& head, const reportdata::AssetAmounts& amounts);

// The zakat: the same subtotals with the stock at selling price, their
// total as the base, and 2.5 % of it.
doc::Document zakatDocument(const DocumentHead& head, const reportdata::AssetAmounts& amounts);

// The report centre's calls: each builds its document and writes it as
// "1.pdf" in the documents folder, giving the path. Boxpdf1 first reads
// the shop's currency names into the caller's two units.
Result<QString> Boxpdf1(arabicwords::Unit& unit, arabicwords::Unit& subunit, const Rows& rows, const QString& from,
                        const QString& to, const QString& printDate, double totalIn, double totalOut, double balance,
                        double net, const QString& time, const QString& logo);
Result<QString> Boxpdf2(const QString& from, const QString& to, const QString& printDate, const QString& time,
                        const QString& logo, double C, double Q, double S, double B, double R, double P, double SP,
                        double SR);
Result<QString> zakat(const QString& from, const QString& to, const QString& printDate, const QString& time,
                      const QString& logo, double C, double Q, double S, double B, double R, double P, double SP,
                      double SR);

} // namespace boxpdfs
