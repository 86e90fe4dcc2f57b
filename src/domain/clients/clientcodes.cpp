/*
 * Translates a voucher's stored payment number into one common method.
 */
#include "domain/clients/clientcodes.h"

#include "domain/clients/balanceoperation.h"

namespace clients::codes {

Method methodOf(qint64 fid, int typeDaf)
{
    // `fid` must be tested first because the numbers overlap: 1 is a cheque under fid 0 and cash
    // under any other.
    if (fid == balanceOperation) {
        switch (BalanceMethod(typeDaf)) {
        case BalanceMethod::Cash: return Method::Cash;
        case BalanceMethod::Card: return Method::Card;
        case BalanceMethod::Cheque: return Method::Cheque;
        }
        return Method::Unknown;
    }
    switch (typeDaf) {
    case 1: return Method::Cash;
    case 2: return Method::Card;
    case 3: return Method::Cheque;
    }
    return Method::Unknown;
}

} // namespace clients::codes
