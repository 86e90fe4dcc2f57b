#pragma once

#include "base/result.h"
#include "data/row.h"
#include "documents/engine/document.h"
#include "documents/parties/partyframe.h"

#include <optional>

// The four A4 lists of all clients or all suppliers that the client and
// supplier screens offer. A client list and its supplier twin are one
// layout; the party picks the differences: the client lists print the
// logo, the supplier lists do not; the keys, titles, profiles and a few
// widths differ as each layout says. Rows are printed in the order given.
namespace partydocs {

// Parties holding a balance: clients the shop owes (`amil` rows with
// `amil_num`, `amil_name`, `amil_number`, `rasif`, shown as `rasif`) or
// suppliers who owe the shop (`resc` rows with `resc_num`, `resc_name`,
// `resc_number`, `rasrec`, shown as minus `rasrec`). `total` is the
// caller's and prints as given; a missing phone prints a blank.
Result<doc::Document> balancesList(Party party, const Rows& rows, const DocumentHead& head, double total);

// What remains owed per party: rows of `id`, `name`, `tot` (unpaid on
// credit invoices), `laho` (the opening balance) and `tott` (both), summed
// by the list; a summed value that is no number fails.
Result<doc::Document> debtsList(Party party, const Rows& rows, const DocumentHead& head);

// The sums the supplier list prints as the caller gives them.
struct GivenSums {
    double total = 0;
    double rest = 0;
    double paid = 0;
};

// Remaining amounts per party: rows of the party number (`id` for
// clients, `moard_id` for suppliers), `name`, `total`, `paye` and `rest`
// over its open invoices. The client list writes money text in fixed
// widths and sums the rows; the supplier list writes amounts without grouping
// and prints `sums` (which it needs) unchanged.
Result<doc::Document> remainingList(Party party, const Rows& rows, const DocumentHead& head,
                                    const std::optional<GivenSums>& sums = std::nullopt);

// Opening balances: rows of the party number, name and balance (`amil_num`,
// `amil_name`, `rasif` or `resc_num`, `resc_name`, `rasrec`), split into
// what the shop owes the party (light green) and what the party owes (light
// red), with the net. A balance that is no number fails.
Result<doc::Document> openingBalancesList(Party party, const Rows& rows, const DocumentHead& head);

} // namespace partydocs
