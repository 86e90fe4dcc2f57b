// How a client voucher was paid, read by the writer its fid names.
#include "domain/clients/balanceoperation.h"
#include "domain/clients/clientcodes.h"

#include <gtest/gtest.h>

namespace {

using clients::codes::Method;

TEST(ClientCodes, TheMethodOfAVoucherByItsWriter)
{
    struct Case {
        qint64 fid;
        int typeDaf;
        Method method;
    };
    const Case cases[] = {
        // Balance operations number theirs as the operation dialog stores them.
        {0, int(clients::BalanceMethod::Cash), Method::Cash},
        {0, int(clients::BalanceMethod::Card), Method::Card},
        {0, int(clients::BalanceMethod::Cheque), Method::Cheque},
        {0, 1, Method::Cheque},
        {0, 0, Method::Unknown},
        // Every other writer: 1 cash, 2 card, 3 cheque.
        {1, 1, Method::Cash},
        {1, 2, Method::Card},
        {1, 3, Method::Cheque},
        {4711, 1, Method::Cash},
        {4711, 3, Method::Cheque},
        {4711, 9, Method::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fid " << c.fid << " type_daf " << c.typeDaf);
        EXPECT_EQ(clients::codes::methodOf(c.fid, c.typeDaf), c.method);
    }
}

} // namespace
