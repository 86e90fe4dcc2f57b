#pragma once

#include "domain/parties/suppliercodes.h"

#include <QtGlobal>

// The stored codes of the client vouchers (`sandam`) as the reports read
// them. Stored files keep these values: never renumber one.
namespace clients::codes {

// `sandam.sand_type`.
inline constexpr int receipt = 1; // money received from the client
inline constexpr int payment = 2; // money handed to the client

// `sandam.fid`: 0 for a balance operation; otherwise the settle screen (1)
// or the sales invoice a voucher was taken with.
inline constexpr qint64 balanceOperation = 0;

// How a voucher was paid, the same methods as the supplier side's.
using Method = suppliers::codes::Method;

// How a stored client voucher was paid, read by its writer as `fid` tells
// it: a balance operation (fid 0) numbers its methods 1 cheque, 2 card,
// 3 cash (clients::BalanceMethod); every other writer 1 cash, 2 card,
// 3 cheque, as the reports read them.
Method methodOf(qint64 fid, int typeDaf);

} // namespace clients::codes
