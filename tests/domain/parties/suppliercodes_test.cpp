// How a stored supplier voucher was paid, read back by the writer's own
// numbering: stored files keep these codes.
#include "domain/parties/suppliercodes.h"

#include <gtest/gtest.h>

namespace {

using suppliers::codes::Method;

TEST(SupplierCodesTest, MethodIsDecodedByTheWriterOfTheVoucher)
{
    struct Case {
        qint64 fid;
        int typeDaf;
        Method method;
    };
    const Case cases[] = {
        // Balance operations: 3 cash, 2 card, 1 cheque.
        {0, 3, Method::Cash}, {0, 2, Method::Card}, {0, 1, Method::Cheque}, {0, 4, Method::Unknown},
        // Payments on invoices, spread (fid 1) or on one invoice: 1, 2, 3.
        {1, 1, Method::Cash}, {1, 2, Method::Card}, {1, 3, Method::Cheque},
        {57, 1, Method::Cash}, {57, 3, Method::Cheque}, {57, 0, Method::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fid << "/" << c.typeDaf);
        EXPECT_EQ(suppliers::codes::methodOf(c.fid, c.typeDaf), c.method);
        if (c.method != Method::Unknown) {
            const auto& codes = c.fid == 0 ? suppliers::codes::balanceOperationMethods
                                           : suppliers::codes::invoicePaymentMethods;
            EXPECT_EQ(suppliers::codes::codeOf(codes, c.method), c.typeDaf);
        }
    }
}

} // namespace
