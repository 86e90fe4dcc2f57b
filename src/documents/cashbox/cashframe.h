#pragma once

#include "base/arabicwords.h"
#include "base/result.h"
#include "documents/common/reporttemplate.h"

#include <QString>

// What the cash-box and expense documents share: the A4 report frame with
// their options, the amount in words, and the way out to "1.pdf".
namespace cashdocs {

// What the report centre hands every cash document besides its rows.
struct CashHead {
    QString from;      // the period, printed as passed
    QString to;
    QString printDate;
    QString time;      // its Arabic-Indic digits print as Western digits
    QString logo;      // `store_image`: Base64, or "null"
    QString storeName; // the expense documents print it in the header
    int places = 2;    // the shop's decimal places, for money text and words
};

// The frame of the cash-box documents: margins of 5 points, the logo up to
// 60 points wide, the date, time and brand row spread evenly at 12 points,
// the title and the period at 18.
reports::ReportSpec cashFrame(const CashHead& head, const QString& title);
// The frame of the expense documents: margins 10, 20, 10, 20, the date at
// 16 points, the time at 12 and the shop name at 18 in the header row.
reports::ReportSpec expenseFrame(const CashHead& head, const QString& title);

// The words of an amount: its whole units with the currency name, then its
// fraction digits at the shop's places with the sub-unit's; "سالب" first
// for any amount below 0, also between -1 and 0.
QString inWords(double amount, const CashHead& head, const arabicwords::Unit& unit, const arabicwords::Unit& subunit);

// The head of a document as the report centre calls it, with the shop's
// decimal places now.
CashHead headOf(const QString& from, const QString& to, const QString& printDate, const QString& time,
                const QString& logo, const QString& storeName = QString());

// Reads the settings row and sets the caller's two units to its currency
// names `omla` and `omlapart`, as the documents with words do before they
// are built.
Status readUnits(arabicwords::Unit& unit, arabicwords::Unit& subunit);

// Writes the built document as "1.pdf" in the documents folder, replacing
// an earlier one, and gives its path; a failed build writes nothing.
Result<QString> writeDocument(const Result<doc::Document>& document);

} // namespace cashdocs
