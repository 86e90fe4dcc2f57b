#pragma once

// Amounts typed finer than the shop's two decimals, for the tests of the
// roads that take a typed amount, and each road's answer as one type.
#include "base/result.h"

namespace support {

struct TypedAmount {
    double typed;
    double posted; // cut to 2 decimals; 0: nothing left there
};

inline constexpr TypedAmount typedAmounts[] = {
    {0.004, 0},      // nothing left at 2 decimals
    {10.004, 10.0},  // against 10.00 owed: the invoice closes, no crumb goes anywhere
    {12.3456, 12.34},
    {10.995, 10.99}, // cut, never rounded up to 11.00
};

// Whether a road posted, whatever its result holds: true, or its failure.
template <typename R>
Result<bool> outcome(const R& r)
{
    if (!r)
        return r.failure();
    return true;
}

} // namespace support
