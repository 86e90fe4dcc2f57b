#pragma once

#include "domain/sales/saleinput.h"

// The stored codes of a sales invoice `fact`, read by the reports and the
// lists. Stored files keep these values: never renumber one.
namespace sales::codes {

// `fact.fact_type`: the Pay dialog's choice. A quote (1) is kept in `bonc`,
// never in `fact`.
inline constexpr int cheque = int(PayType::Cheque);
inline constexpr int card = int(PayType::Card);
inline constexpr int credit = int(PayType::Credit);
inline constexpr int cash = int(PayType::Cash);

// `fact.state`.
inline constexpr int live = 0;
inline constexpr int returned = 1;  // returned as a whole: its lines are gone, the header stays
inline constexpr int cancelled = 2; // its lines moved to `canceldsla`

} // namespace sales::codes
