#pragma once

#include "base/result.h"
#include "base/texts/livetext.h"
#include "base/texts/s.h"
#include "domain/sales/saleamounts.h"
#include "domain/sales/saleinput.h"

#include <optional>

class SqlDb;

namespace sales {

// "المبلغ المدفوع أكبر من أو يساوي الإجمالي": the amount paid leaves nothing
// owed where something must be (credit), or more than the total (card,
// cheque, and a cash sale whose surplus has nowhere to go).
inline constexpr texts::LiveText<&S::salesPaidNotLess> paidNotLessText{};

// A credit sale (payment type 4): something stays owed and a client is
// named. The client is the one picked, else the client of exactly the typed
// name, else a new client of that name (refused with "Notacess" when the user
// may not add clients). For every client alike:
// - the sale is refused ("Theclienthasexceededhim") when what the client
//   would owe after it, (still owed) - (balance, plus what the edited invoice
//   still owes), is above a credit ceiling other than 0;
// - a positive balance pays the invoice first, recorded as a payment row
//   with the note;
// - the amount paid is a payment row "ss" and, with `cashBoxOn`, money into
//   the cash box with its journal row.
// Refused before anything is written: nothing owed (paidNotLessText), no
// client name ("clientNameRequired").
Result<SalePosted> postCreditSale(SqlDb& db, const SaleInput& input, const SaleAmounts& amounts);

// What a credit sale refused over the ceiling is about: what the client
// owes before it, the ceiling, and what the client would owe with it.
struct CeilingFigures {
    double owed = 0;
    double ceiling = 0;
    double after = 0;
};
// The figures a refusal "Theclienthasexceededhim" carries; none for another
// failure.
std::optional<CeilingFigures> ceilingFiguresOf(const Failure& failure);

} // namespace sales
