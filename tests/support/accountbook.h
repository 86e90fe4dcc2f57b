#pragma once

#include <QtGlobal>

// What a client or a supplier and the shop owe each other, worked out from
// the party's documents and the money that passed between them, without the
// balances the postings keep (`rasif`, `rasrec`, the invoices' `paye` and
// `rest`); and the same figure as the file keeps it. A posting that loses or
// invents money makes the two differ.
//
// The documents are read from the bound data file: the live invoices the
// party holds (what they charge, net of their header discount) and the
// goods it gave back without an invoice (basket returns). The money is the
// test's own count: what the party handed over less what it got back, as
// each posting moved it (every payment of the test in cash, through the
// cash box, so each posting's money is the box's change).
namespace support {

// What the shop owes client `clientId` (below 0: what the client owes):
// `money` handed over by the client, plus its basket returns, less its live
// sales invoices.
double workedClientBalance(qint64 clientId, double money);
// As the file keeps it: `rasif` less the rest of the client's live invoices
// (those still owed, whatever their payment type).
double storedClientBalance(qint64 clientId);

// What the shop owes supplier `supplierId` (below 0: what the supplier
// owes): its live purchase invoices, less its basket returns, less `paid`,
// the money the shop paid it net of what came back.
double workedSupplierBalance(qint64 supplierId, double paid);
// As the file keeps it: `rasrec` plus the rest of the supplier's live
// purchase invoices still owed.
double storedSupplierBalance(qint64 supplierId);

// The movements of the cash journal summed by the journal's own reading of
// each row: equal to the change of the cash box's balance since the journal
// was empty.
double journalTotal();

} // namespace support
