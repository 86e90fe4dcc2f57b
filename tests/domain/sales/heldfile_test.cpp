// A data file another workstation holds for a write all along: each action
// of this workstation (a sale, a purchase, a voucher, a report), with the
// rights test its press runs first, waits the lock bound once in all and is
// refused with its own message; nothing is written.
#include "salefixture.h"

#include "base/pos.h"
#include "base/texts/s.h"
#include "domain/account/access.h"
#include "domain/clients/balanceoperation.h"
#include "domain/purchases/basketline.h"
#include "domain/purchases/posting.h"
#include "domain/reports/salesreports.h"
#include "domain/sales/postsale.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

using salestest::SaleFileTest;

class HeldFileTest : public SaleFileTest {};

TEST_F(HeldFileTest, EachActionWaitsTheBoundOnceAndIsRefusedWithItsOwnMessage)
{
    const Row bread = support::query(QStringLiteral("SELECT * FROM products2 WHERE product_id = ?"), {salestest::Bread})
                          .first();
    const sales::SaleInput sold = cashSale({line(salestest::Bread, 2)}, 5);
    const auto sale = [&](SqlDb& db) -> Status {
        auto posted = sales::postSale(db, sold);
        return posted ? Status() : Status(posted.failure());
    };
    const auto purchase = [&](SqlDb& db) -> Status {
        purchases::PurchaseInput in;
        purchases::BasketLine l = purchases::BasketLine::fromProduct(bread);
        l.setQuantity(3);
        in.lines = {l};
        in.payType = purchases::codes::PayType::Cash;
        in.paid = 3 * l.cost();
        in.cashBoxOn = true;
        in.date = salestest::saleDate;
        in.time = salestest::saleTime;
        auto posted = purchases::savePurchase(db, in);
        return posted ? Status() : Status(posted.failure());
    };
    const auto voucher = [](SqlDb& db) -> Status {
        clients::BalanceOperation o;
        o.clientId = salestest::Amina;
        o.amount = 40;
        o.statement = QStringLiteral("versement");
        o.date = salestest::saleDate;
        auto posted = clients::saveOperation(db, o);
        return posted ? Status() : Status(posted.failure());
    };
    const auto report = [](SqlDb& db) -> Status {
        auto rows = reportdata::periodSales(db, {QStringLiteral("2024-05-01"), QStringLiteral("2024-05-31")}, 2);
        return rows ? Status() : Status(rows.failure());
    };
    struct Case {
        const char* name;
        std::function<Status(SqlDb&)> action;
        QString said;
    };
    const Case cases[] = {
        {"sale", sale, S::dataFileBusy()},
        {"purchase", purchase, S::dataFileBusy()},
        {"voucher", voucher, S::dataFileBusy()},
        {"report", report, S::dataBusyReading()},
    };
    // The login lock on: the rights test reads the file.
    support::query(QStringLiteral("INSERT OR REPLACE INTO loginsetting (id, lockon) VALUES (1, 1)"));
    const QString before = salestest::snapshot();
    constexpr int bound = 1000;
    {
        const support::FileHeldElsewhere other(bound);
        ASSERT_TRUE(other.held());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Each press comes from a turn of the event loop of its own.
            QCoreApplication::processEvents();
            QElapsedTimer clock;
            clock.start();
            // The rights test refuses, and says it was the lock held elsewhere.
            EXPECT_FALSE(account::allowedOn(m_db, &pos::salison2, account::Guard::Standard));
            const std::optional<Failure> busy = account::takeBusyRefusal();
            ASSERT_TRUE(busy.has_value());
            EXPECT_EQ(busy->userText(), S::dataBusyReading());
            const Status done = c.action(m_db);
            const qint64 waited = clock.elapsed();
            ASSERT_FALSE(done.ok());
            EXPECT_EQ(done.failure().userText(), c.said) << done.failure().detail.toStdString();
            // The bound once, not once per statement: room for a loaded
            // machine, and still short of a second bound.
            EXPECT_GE(waited, bound);
            EXPECT_LT(waited, 2 * bound);
        }
        // Once one statement has waited the bound, the rest of the action fails at once.
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(report(m_db).ok());
        EXPECT_LT(clock.elapsed(), bound / 2);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(salestest::snapshot(), before);
}

} // namespace
