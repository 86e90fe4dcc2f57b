#pragma once

#include "documents/common/printjob.h"

// Where the purchase dialogs hand their jobs (the invoice, the reprint, the
// labels): the print service, or a test's printer in its place.
namespace purchaseprinter {

const printjob::Sender& sender();
// Puts `sender` in place and gives the one that was there.
printjob::Sender setSender(printjob::Sender sender);

} // namespace purchaseprinter
