// Every voucher and payment carries the moment it was posted, read from the
// clock at the posting, however long ago its screen or form was opened.
#include "accountsfixture.h"

#include "base/moment.h"
#include "support/datafile.h"

#include <functional>

namespace {

using namespace accountstest;

class VoucherMomentTest : public AccountsFileTest {};

TEST_F(VoucherMomentTest, EveryWriterStampsTheMomentOfPostingOnEachRowItWrites)
{
    using Posting = std::function<QString(AccountsFileTest&)>; // gives the time the posting reports
    struct Case {
        const char* what;
        Posting post;
        const char* voucherTable;
        const char* paymentTable; // the rows naming the voucher
    };
    const auto timeOf = [](const auto& posted) { return posted.ok() ? posted.value().time : QStringLiteral("refused"); };
    const Case cases[] = {
        {"the client balance operation, a receipt",
         [&](AccountsFileTest& t) { return timeOf(t.balanceOperation(clients::VoucherType::Receipt, 5)); }, "sandam",
         "tasdidfact"},
        {"the settle screen's pay-all", [&](AccountsFileTest& t) { return timeOf(t.payAll(5)); }, "sandam",
         "tasdidfact"},
        {"the settle screen's pay-one", [&](AccountsFileTest& t) { return timeOf(t.payOne(1, 5)); }, "sandam",
         "tasdidfact"},
        {"the counter's debt payment", [&](AccountsFileTest& t) { return timeOf(t.payAtCounter(5, 5)); }, "sandam",
         "tasdidfact"},
        // Its voucher, as the supplier screens' payments, gives no time back.
        {"the purchase screen's supplier payment",
         [](AccountsFileTest& t) {
             const auto posted = t.paySupplierFromPurchases(5, 5);
             if (!posted.ok())
                 return QStringLiteral("refused");
             return support::rowLines(QStringLiteral("SELECT time FROM sandmo WHERE sand_id = ?"), {posted.value().voucher})
                 .value(0);
         },
         "sandmo", "tasdidfactb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshFile();
        AccountsFileTest& t = *this;
        // A credit sale and a term purchase, both open, stamped 10:00:00.
        ASSERT_TRUE(t.sell(AccountsFileTest::sale(sales::PayType::Credit, {AccountsFileTest::line(Bread, 4)}, 0)).ok());
        ASSERT_TRUE(
            t.buy(AccountsFileTest::purchase(purchases::codes::PayType::Term, {AccountsFileTest::bought(Bread, 5, 2)}, 0))
                .ok());

        // The form is opened at 16:29:02 and posted 45 s later.
        QDateTime now(QDate(2024, 7, 1), QTime(16, 29, 2));
        moment::ClockOverride clock([&now] { return now; });
        now = now.addSecs(45);
        EXPECT_EQ(c.post(t), "16:29:47");
        const QString voucher = QString::fromLatin1(c.voucherTable);
        EXPECT_EQ(support::rowLines(QStringLiteral("SELECT date, time FROM %1").arg(voucher)),
                  QStringList{"2024-07-01|16:29:47"});
        EXPECT_EQ(support::rowLines(QStringLiteral("SELECT DISTINCT time FROM %1 WHERE sandid = 1")
                                        .arg(QString::fromLatin1(c.paymentTable))),
                  QStringList{"16:29:47"});
        EXPECT_EQ(support::rowLines(QStringLiteral("SELECT time FROM editboxmoney WHERE typename = ?"), {voucher}),
                  QStringList{"16:29:47"});
    }
}

} // namespace
