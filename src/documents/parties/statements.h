#pragma once

#include "base/result.h"
#include "data/row.h"
#include "documents/common/reporttemplate.h"
#include "documents/engine/document.h"
#include "documents/parties/partyframe.h"

#include <optional>

// The account documents of one party over the head's period: the detailed
// statement with its running balance, and the opening-balance movements.
// Rows carry `date`, `byn`, `alih` (the party's debit, "عليه") and `laho`
// (its credit, "له"), the opening row first; they are printed in the order
// given. A client document and its supplier twin are one layout.
namespace partydocs {

// The figures a statement ends on.
struct StatementTotals {
    double balance = 0; // above 0 the client owes the shop
    double credit = 0;  // the sum of `laho`
    double debit = 0;   // the sum of `alih`
};

// The detailed statement. Each row's balance is worked out here from its
// `laho` and `alih`, running from 0 (a client's grows with what it owes, a
// supplier's with what the shop owes it); a row's own `rasdid` is not read.
// The client statement writes both amounts in money text and ends on the
// caller's `given` totals; the supplier statement takes amounts that may be
// decimal texts, prints them plain, adds up its own totals and ends on its
// running balance (`given` unused). The final row says the final balance
// without its sign, in figures and in `words`, beside the caption of the
// side it lies on.
Result<doc::Document> statement(Party party, const Rows& rows, const DocumentHead& head, const PartyName& who,
                                const std::optional<StatementTotals>& given, const reports::CurrencyWords& words);

// The opening-balance movements: `laho` and `alih` printed as they come
// (numbers, the integer 0 or decimal texts), no arithmetic on them; the
// caller's totals in money text with their sign, and the balance (credit
// minus debit) with its own sign. The client document says
// the balance in `words`; the supplier document has none (`words` unused).
Result<doc::Document> openingMovement(Party party, const Rows& rows, const DocumentHead& head, const PartyName& who,
                                      const StatementTotals& totals, const reports::CurrencyWords& words);

} // namespace partydocs
