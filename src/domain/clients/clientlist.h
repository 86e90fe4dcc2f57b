#pragma once

#include "base/result.h"
#include "data/row.h"

#include <QString>

class SqlDb;

// The client list: finding clients by name and deleting a client that
// nothing refers to.
namespace clients {

// Every client whose name contains `text` (Latin letters without regard to
// case; a typed "%" or "_" is a letter like any other), in ascending number, with
// the columns `amil_num`, `amil_name` and `amil_number`. An empty text gives
// every client.
Result<Rows> readDa(SqlDb& db, const QString& text);

// What keeps a client from being deleted, in the order it is looked for.
enum class DeleteBlock {
    None,
    Invoice,        // a live sales invoice, of any payment type
    Voucher,        // a client voucher of any kind
    Return,         // a sales return, whatever became of it
    Quote,          // a price quote made out to the client
    OpeningBalance, // an opening balance carried for the client
    Balance,        // a balance that is not 0 at the shop's decimal places
};

// The delete rule for client `clientId`; `places` are the shop's decimal
// places. Returned and cancelled invoices do not block a delete.
Result<DeleteBlock> deleteRule(SqlDb& db, qint64 clientId, int places);

// Deletes client `clientId` in one unit of work that checks the rule again
// first; gives the block that stopped it, or None once deleted. Fails with
// "clientNotFound" when the client is already gone.
Result<DeleteBlock> deleteClient(SqlDb& db, qint64 clientId, int places);

} // namespace clients
