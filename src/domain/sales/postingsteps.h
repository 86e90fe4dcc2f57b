#pragma once

#include "domain/clients/checkoutclient.h"
#include "domain/clients/clientbalance.h"
#include "domain/sales/invoiceheader.h"
#include "domain/sales/saleamounts.h"
#include "domain/sales/saleinput.h"

#include <optional>

class SqlDb;

// The steps every branch of a sale posting opens with, inside its unit of
// work; a failing read throws, which rolls the unit back.
namespace sales {

// The invoice the sale is posted over, read again now; none for a new sale.
std::optional<StoredInvoice> editedInvoice(SqlDb& db, const SaleInput& input);

// The client of the sale as its payment type settles it: `emptyName` says
// what an empty field means, `newClientBalance` is the balance of a client
// made here. A client picked before and removed since (on another
// workstation) refuses the sale with "clientNotFound", whatever the payment.
// The client's balance is read once, here, and given in `opening` (none
// read for a client made here or for none).
clients::SettledClient settleSaleClient(SqlDb& db, const SaleInput& input, clients::EmptyName emptyName,
                                        double newClientBalance = 0.0, clients::ClientBalance* opening = nullptr);

// The line step of the posting: its invoice, client and moment, and the
// saved lines of the edited invoice.
LineJob lineJob(const SaleInput& input, qint64 factId, qint64 clientId, const std::optional<StoredInvoice>& edited);

// What the posting hands on, as far as the input, the amounts and the
// client say: the number, the balances and the change are the branch's.
SalePosted postedOf(const SaleInput& input, const SaleAmounts& amounts, const clients::SettledClient& client);

// The client's balance before the sale, as printed: what the edited
// invoice still owes is counted back; 0 without a client or for one made
// by this posting.
double balanceBefore(SqlDb& db, const clients::SettledClient& client, const std::optional<StoredInvoice>& edited);
// The same from the balance settleSaleClient read.
double balanceBefore(const clients::SettledClient& client, const clients::ClientBalance& opening,
                     const std::optional<StoredInvoice>& edited);

} // namespace sales
