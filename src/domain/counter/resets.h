#pragma once

#include "base/result.h"

class SqlDb;

// The three resets of the counter around a posting. None writes to the data
// file; two read the next invoice number again.
namespace counter {

struct ShopState;

// When the Pay dialog opens: cash, the counter's client for the sale, the
// client's name in the dialog, empty amount and discount fields, nothing
// owed, the product panel closed.
void awa(ShopState& state);

// Before a saved sale prints: a new, empty cart and the next invoice
// number. The lines handed to the printing are the caller's own copy.
Status awa_2(SqlDb& db, ShopState& state);

// After a sale, a quote, a refused credit sale or a return: a new sale with
// no lines, no client (neither for the sale nor chosen at the counter, and
// no client price mode or screen level), neither edit nor return mode, the
// paid text at zero, and the next invoice number.
Status awa2(SqlDb& db, ShopState& state);

} // namespace counter
