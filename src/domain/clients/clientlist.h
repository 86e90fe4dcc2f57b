#pragma once

#include "domain/parties/partyregister.h"

// The client list: finding clients by name and deleting a client that
// nothing refers to (the reads of every party list, on `amil`).
namespace clients {

using parties::DeleteBlock;

// `_ShowamilState.readDa`: every client whose name contains the text, in
// ascending number, with `amil_num`, `amil_name` and `amil_number`.
inline constexpr parties::ListRead readDa{&parties::clientRegister};

// A live sales invoice, a voucher, a sales return, a price quote, an opening
// balance or a balance that is not 0 keeps a client; returned and cancelled
// invoices do not. The delete fails with "clientNotFound" when the client is
// already gone.
inline constexpr parties::DeleteRule deleteRule{&parties::clientRegister};
inline constexpr parties::PartyDelete deleteClient{&parties::clientRegister};

} // namespace clients
