// Two workstations on one data file: purchases posted at once all land
// with their own lines, and two re-posts of one invoice at once leave its
// stock and cash as one re-post does.
#include "purchasefixture.h"

#include "domain/purchases/posting.h"
#include "support/child.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

using namespace purchasetest;
using purchases::codes::PayType;

// One workstation: `count` postings of `quantity` Bread, new purchases
// (edited 0) or re-posts of one invoice.
int postFromWorkstation(const QStringList& args)
{
    SqlDb::bindPath(args.value(0));
    SqlDb db;
    const Rows bread = db.readData(QStringLiteral("SELECT * FROM products2 WHERE product_id = 2")).valueOr({});
    if (bread.size() != 1)
        return 2;
    purchases::BasketLine line = purchases::BasketLine::fromProduct(bread.first());
    line.setQuantity(args.value(2).toDouble());
    for (int i = 0; i < args.value(1).toInt(); ++i) {
        purchases::PurchaseInput in;
        in.lines = {line};
        in.payType = PayType::Cash;
        in.paid = 2.0 * line.quantity();
        in.cashBoxOn = true;
        in.date = buyDate;
        in.time = buyTime;
        in.editedId = args.value(3).toLongLong();
        // A file still locked after the wait (a slow disk under a loaded
        // machine) is refused whole; the cashier presses save again, a new
        // action with a wait of its own.
        auto posted = purchases::savePurchase(db, in);
        for (int again = 0; again < 3 && !posted && posted.failure().key == QLatin1String("dataFileBusy"); ++again) {
            QCoreApplication::processEvents();
            posted = purchases::savePurchase(db, in);
        }
        if (!posted) {
            std::fprintf(stderr, "%s\n", qPrintable(posted.failure().detail));
            return 1;
        }
    }
    return 0;
}

const bool registered = support::registerChild(QStringLiteral("post-purchases"), &postFromWorkstation);

class PurchaseWorkstationsTest : public PurchaseFileTest {};

TEST_F(PurchaseWorkstationsTest, PurchasesAndRepostsAtOnceAddUp)
{
    ASSERT_TRUE(registered);
    const QString file = SqlDb::boundPath();
    SqlDb::closeAll();
    {
        support::ChildProcess one(QStringLiteral("post-purchases"), {file, QStringLiteral("30"), QStringLiteral("1"), QStringLiteral("0")});
        support::ChildProcess two(QStringLiteral("post-purchases"), {file, QStringLiteral("30"), QStringLiteral("2"), QStringLiteral("0")});
        EXPECT_EQ(one.wait(), 0) << one.output().toStdString();
        EXPECT_EQ(two.wait(), 0) << two.output().toStdString();
    }
    SqlDb::bindPath(file);
    EXPECT_EQ(integer("SELECT count(*) FROM factb"), 60);
    EXPECT_EQ(integer("SELECT count(*) FROM factb f WHERE 1 = (SELECT count(*) FROM buyprod b "
                      "WHERE b.factb_id = f.factb_id AND b.bey_id = f.factb_id)"),
              60);
    EXPECT_DOUBLE_EQ(real("SELECT product_quantity FROM products2 WHERE product_id = 2"), 50 + 90);
    EXPECT_DOUBLE_EQ(support::cashBalance(), 1000 - 180);

    // Both re-post invoice 1 over and over: whichever lands last, the stock
    // holds the other purchases plus that one line, and the box its cash.
    const double first = real("SELECT product_quantity FROM buyprod WHERE factb_id = 1");
    SqlDb::closeAll();
    {
        support::ChildProcess one(QStringLiteral("post-purchases"), {file, QStringLiteral("20"), QStringLiteral("5"), QStringLiteral("1")});
        support::ChildProcess two(QStringLiteral("post-purchases"), {file, QStringLiteral("20"), QStringLiteral("7"), QStringLiteral("1")});
        EXPECT_EQ(one.wait(), 0) << one.output().toStdString();
        EXPECT_EQ(two.wait(), 0) << two.output().toStdString();
    }
    SqlDb::bindPath(file);
    const double last = real("SELECT product_quantity FROM buyprod WHERE factb_id = 1");
    EXPECT_TRUE(last == 5 || last == 7) << last;
    EXPECT_EQ(integer("SELECT count(*) FROM buyprod WHERE factb_id = 1"), 1);
    EXPECT_DOUBLE_EQ(real("SELECT product_quantity FROM products2 WHERE product_id = 2"), 50 + 90 - first + last);
    EXPECT_DOUBLE_EQ(support::cashBalance(), 1000 - 180 + 2 * first - 2 * last);
    EXPECT_EQ(integer("SELECT count(*) FROM editboxmoney"), 60);
}

} // namespace
