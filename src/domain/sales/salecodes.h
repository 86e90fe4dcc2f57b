#pragma once

#include "domain/sales/saleinput.h"

#include <QString>

// The stored codes of the sales invoices (`fact`), read and written by the
// counter, the after-sale operations and the reports. Stored files keep
// these values: never renumber one.
namespace sales::codes {

// `fact.state`.
inline constexpr int live = 0;
inline constexpr int returned = 1;  // returned as a whole
inline constexpr int cancelled = 2;

// `fact.fact_type`, the payment type (PayType). A quote (1) is kept in
// `bonc`, never in `fact`.
inline constexpr int cheque = int(PayType::Cheque);
inline constexpr int card = int(PayType::Card);
inline constexpr int credit = int(PayType::Credit);
inline constexpr int cash = int(PayType::Cash);

// The invoice conditions on `fact` columns, each column prefixed with
// `alias` and a dot when one is given.
// Live: neither returned nor cancelled.
QString liveInvoice(const QString& alias = {});
// Not cancelled: live or returned, as the sold quantities count them.
QString notCancelled(const QString& alias = {});

} // namespace sales::codes
