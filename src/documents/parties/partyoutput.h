#pragma once

#include "base/arabicwords.h"
#include "base/result.h"
#include "documents/engine/output.h"
#include "documents/parties/partyinvoices.h"
#include "documents/parties/vouchers.h"

// What the entry points of the party documents share: the head of a
// document from the caller's texts, the file under its fixed name, the
// currency words of the settings row, and the one job of a voucher.
namespace partydocs {

// The caller's date, time and logo with the shop's decimal places now.
DocumentHead headOf(const QString& date, const QString& time, const QString& logo = QString());

// Writes a built document to `fileName` in the documents folder, replacing
// an earlier file, and gives its path; a failed build writes nothing.
Result<QString> writeDocument(const Result<doc::Document>& document, const QString& fileName);

// Reads the settings row and sets the caller's two unit descriptions to
// its currency words `omla` and `omlapart`; gives the converter with them.
Result<Words> currencyWords(arabicwords::Unit& unit, arabicwords::Unit& subunit);

// A voucher that failed (settings or supplier not read, no printer
// chosen, a printer no longer installed, a job refused) is written to the
// console and given back; the caller shows what the sale prints show.
Status logged(Status status);

// Sends the voucher as one job of one copy to `printer`, logged.
Status printVoucher(const doc::Document& document, const doc::output::Sender& printer);

} // namespace partydocs
