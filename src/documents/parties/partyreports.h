#pragma once

#include "base/result.h"
#include "data/row.h"
#include "documents/engine/document.h"
#include "documents/parties/partyframe.h"

// The party reports the report centre fills with rows it has fetched,
// sorted and totalled: payment movements of all parties or of one, the
// debts of every party, and what one party bought or sold by product. A
// client report and its supplier twin are one layout; the party picks the
// words and the few widths that differ. The layouts keep the rows in the
// order given, number them 1, 2, 3 (the client debts print the client's
// own number), and print the totals they are handed; a value a column
// writes as money that is no number fails the layout.
namespace partydocs {

// The payments of all parties in the head's period: rows of `time`,
// `date`, `sand` (0 for a line that is not a voucher), `mord` (the party's
// name), `byn` and `total` (money), the small profile, the period line.
Result<doc::Document> paymentMovement(Party party, const Rows& rows, const DocumentHead& head, double total);

// The three totals of the debts report, printed as given.
struct DebtTotals {
    double invoices = 0; // what remains of the credit invoices
    double opening = 0;  // what remains of the opening balances
    double grand = 0;    // both
};

// What remains owed per party, without a period: clients as rows of `id`,
// `name`, `dmm` and `rasid` in money text (the large profile, the client's
// number in the "#" column); suppliers as rows of `name`, `tot` and `laho`
// at the shop's decimals without grouping (the small profile, counted rows). The last column
// is the row's two amounts added, in money text.
Result<doc::Document> debtReport(Party party, const Rows& rows, const DocumentHead& head, const DebtTotals& totals);

// The payments of one party in the head's period, under the party line:
// rows of `time`, `date`, `sand`, `byn` and `mlgh` (money).
Result<doc::Document> partyPayments(Party party, const Rows& rows, const DocumentHead& head, const PartyName& who,
                                    double total);

// What one party bought or was sold in the head's period, one row per
// product: `brc`, `Pname`, `qunt` (as stored) and `total` (money), with the
// total amount (money) and the total quantity (plain number text).
Result<doc::Document> productTotals(Party party, const Rows& rows, const DocumentHead& head, const PartyName& who,
                                    double totalAmount, double totalQuantity);

} // namespace partydocs
