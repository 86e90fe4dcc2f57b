#pragma once

#include "base/arabicwords.h"
#include "base/result.h"
#include "documents/engine/output.h"
#include "documents/parties/partyinvoices.h"
#include "documents/parties/vouchers.h"

// What the entry points of the party vouchers share: the one job of a
// voucher. (The head, the currency words and the file are the report
// frame's: reports::headOf, reports::readCurrencyWords, reports::writeReport.)
namespace partydocs {

// A voucher that failed (settings or supplier not read, no printer
// chosen, a printer no longer installed, a job refused) is written to the
// console and given back; the caller shows what the sale prints show.
Status logged(Status status);

// Sends the voucher as one job of one copy to `printer`, logged.
Status printVoucher(const doc::Document& document, const doc::output::Sender& printer);

} // namespace partydocs
