#pragma once

#include "base/result.h"
#include "base/texts/livetext.h"
#include "base/texts/s.h"
#include "domain/sales/saleamounts.h"
#include "domain/sales/saleinput.h"

class SqlDb;

namespace sales {

// "المبلغ المدفوع أصغر من الإجمالي": the amount paid does not cover what is owed.
inline constexpr texts::LiveText<&S::salesPaidLess> paidLessText{};

// A cash sale (payment type 5), paid exactly or overpaid; `amounts` are those
// of `input`. No payment rows: the invoice holds the whole amount paid.
// An overpaid sale ends in one of three ways:
// - for a client picked, or typed with the surplus box ticked and found by
//   name, the surplus pays the client's open credit invoices and the rest
//   goes to the client's balance;
// - with the box ticked and a new name, the client is made with the surplus
//   as balance (refused with "Notacess" when the user may not add clients;
//   with "clientNameRequired" when no name is given);
// - otherwise the surplus is handed back as change (`returner`), and the
//   cash box takes the amount paid less the change.
Result<SalePosted> postCashSale(SqlDb& db, const SaleInput& input, const SaleAmounts& amounts);

} // namespace sales
