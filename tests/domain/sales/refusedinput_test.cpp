// Input no posting may write, refused by the posting itself whatever the
// caller and whatever the payment: amounts and quantities too large to keep
// their last decimal, prices below 0, a product deleted and a client removed
// by another workstation while the cart was open, and a data file that
// cannot be written. Each leaves every table as it was.
#include "salefixture.h"

#include "base/messages.h"
#include "domain/catalogue/productrecord.h"
#include "domain/sales/fastsale.h"
#include "domain/sales/postsale.h"
#include "domain/sales/saleamounts.h"
#include "support/child.h"
#include "support/users.h"

#include <functional>
#include <limits>

namespace {

using namespace salestest;

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

// The ways a cart is posted: the Pay dialog's payment types and the fast
// sale key.
enum class Kind { Cash, Credit, Card, Cheque, Quote, Fast };
const Kind allKinds[] = {Kind::Cash, Kind::Credit, Kind::Card, Kind::Cheque, Kind::Quote, Kind::Fast};

const char* nameOf(Kind k)
{
    switch (k) {
    case Kind::Cash:
        return "cash";
    case Kind::Credit:
        return "credit";
    case Kind::Card:
        return "card";
    case Kind::Cheque:
        return "cheque";
    case Kind::Quote:
        return "quote";
    case Kind::Fast:
        return "fast sale";
    }
    return "?";
}

class RefusedInputTest : public SaleFileTest {
protected:
    // The cart for the client Amina, paid as each kind would post it.
    static sales::SaleInput saleOf(Kind kind, QList<CartLine> lines)
    {
        sales::SaleInput in = cashSale(std::move(lines), 0);
        in.paid = sales::saleAmounts(in).total;
        in.clientName = QStringLiteral("Amina");
        in.pickedClientId = Amina;
        switch (kind) {
        case Kind::Cash:
        case Kind::Fast:
            break;
        case Kind::Credit:
            in.payType = sales::PayType::Credit;
            in.paid = 4;
            break;
        case Kind::Card:
            in.payType = sales::PayType::Card;
            break;
        case Kind::Cheque:
            in.payType = sales::PayType::Cheque;
            break;
        case Kind::Quote:
            in.payType = sales::PayType::Quote;
            break;
        }
        return in;
    }

    Result<sales::SalePosted> post(Kind kind, const sales::SaleInput& in)
    {
        return kind == Kind::Fast ? sales::postFastSale(m_db, in) : sales::postSale(m_db, in);
    }

    // The cash box against its journal: money in less money out.
    static void expectBoxEqualsJournal()
    {
        const double box = support::scalarReal(QStringLiteral("SELECT total FROM money WHERE total_id = 1"));
        const double journal = support::scalarReal(
            QStringLiteral("SELECT COALESCE(SUM(CASE type WHEN 1 THEN amount WHEN 2 THEN -amount END), 0) "
                           "FROM editboxmoney"));
        EXPECT_EQ(money::cutTowardZeroText(2, box).toStdString(), money::cutTowardZeroText(2, journal).toStdString());
    }
};

TEST_F(RefusedInputTest, ValuesThatCannotBeKeptOrWouldPayMoneyOutAreRefusedByEveryKind)
{
    // Money already in the box, so that a refused posting has something to break.
    ASSERT_TRUE(sales::postSale(m_db, cashSale({line(Bread, 1)}, 2.5)).ok());

    struct Case {
        const char* name;
        std::function<void(sales::SaleInput&)> bad;
        const char* key;
        bool typedInPayDialog; // the fast sale takes no amount paid nor discount
    };
    const auto onLine = [](std::function<void(CartLine&)> change) {
        return [change](sales::SaleInput& in) { change(in.lines[0]); };
    };
    const QList<Case> cases{
        {"paid 1e17", [](sales::SaleInput& in) { in.paid = 1e17; }, "amountTooLarge", true},
        {"paid 1e300", [](sales::SaleInput& in) { in.paid = 1e300; }, "amountTooLarge", true},
        {"paid infinite", [](sales::SaleInput& in) { in.paid = inf; }, "amountTooLarge", true},
        {"paid not a number", [](sales::SaleInput& in) { in.paid = nan; }, "amountTooLarge", true},
        {"discount 1e300", [](sales::SaleInput& in) { in.headerDiscount = 1e300; }, "amountTooLarge", true},
        {"quantity 1e300", onLine([](CartLine& l) { l.quantity = 1e300; }), "quantityTooLarge", false},
        {"quantity 1e12", onLine([](CartLine& l) { l.quantity = 1e12; }), "quantityTooLarge", false},
        {"quantity infinite", onLine([](CartLine& l) { l.quantity = inf; }), "quantityTooLarge", false},
        {"quantity not a number", onLine([](CartLine& l) { l.quantity = nan; }), "quantityTooLarge", false},
        {"price below 0", onLine([](CartLine& l) { l.ppp = -2.5; }), "priceInvalid", false},
        {"price below 0 after the line discount", onLine([](CartLine& l) { l.rimis = 3; }), "priceInvalid", false},
        {"price infinite", onLine([](CartLine& l) { l.ppp = inf; }), "priceInvalid", false},
        {"price not a number", onLine([](CartLine& l) { l.ppp = nan; }), "priceInvalid", false},
        {"price 1e13", onLine([](CartLine& l) { l.ppp = 1e13; }), "priceInvalid", false},
        {"a line total beyond the bound", onLine([](CartLine& l) {
             l.ppp = 1e9;
             l.quantity = 1e5;
         }),
         "amountTooLarge", false},
        {"tax of one piece infinite", onLine([](CartLine& l) { l.Tax = inf; }), "amountTooLarge", false},
    };
    const QString before = snapshot();
    for (Kind kind : allKinds) {
        for (const Case& c : cases) {
            if (kind == Kind::Fast && c.typedInPayDialog)
                continue;
            SCOPED_TRACE(testing::Message() << nameOf(kind) << ": " << c.name);
            sales::SaleInput in = saleOf(kind, {line(Bread, 4)});
            c.bad(in);
            const auto posted = post(kind, in);
            ASSERT_FALSE(posted.ok());
            EXPECT_EQ(posted.failure().key.toStdString(), c.key) << posted.failure().detail.toStdString();
            EXPECT_EQ(snapshot().toStdString(), before.toStdString());
        }
    }
    expectBoxEqualsJournal();
}

TEST_F(RefusedInputTest, TheLargestAmountThatKeepsItsCentsStillPostsAndTheBoxEqualsItsJournal)
{
    // Paid 9,999,999,999,999.99 for 2.50: the change goes back, the box
    // keeps 2.50 and its journal says so to the cent.
    const auto posted = sales::postSale(m_db, cashSale({line(Bread, 1)}, 9999999999999.99));
    ASSERT_TRUE(posted.ok()) << posted.failure().detail.toStdString();
    EXPECT_EQ(money::cutTowardZeroText(2, posted.value().change).toStdString(), "9999999999997.49");
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT total FROM money WHERE total_id = 1")), 2.5);
    expectBoxEqualsJournal();
}

// The other workstation: moves a product to the deleted basket, or removes
// a client, on the same file.
int removeOnOtherWorkstation(const QStringList& args)
{
    SqlDb::bindPath(args.value(0));
    SqlDb db;
    const qint64 id = args.value(2).toLongLong();
    if (args.value(1) == QLatin1String("product"))
        return catalogue::moveToDeletedBasket(db, id).ok() ? 0 : 1;
    return db.execute(QStringLiteral("DELETE FROM amil WHERE amil_num = ?"), {id}).ok() ? 0 : 1;
}

const bool removerRegistered = support::registerChild(QStringLiteral("remove-record"), &removeOnOtherWorkstation);

TEST_F(RefusedInputTest, AProductDeletedOrAClientRemovedBetweenTheCartAndSaveStopsEveryKind)
{
    ASSERT_TRUE(removerRegistered);
    struct Case {
        const char* name;
        const char* record;
        qint64 id;
        const char* key;
    };
    const Case cases[] = {
        {"the product", "product", Bread, "productGone"},
        {"the client", "client", Amina, "clientNotFound"},
    };
    for (const Case& c : cases) {
        for (Kind kind : allKinds) {
            SCOPED_TRACE(testing::Message() << nameOf(kind) << ": " << c.name);
            freshFile();
            // The cart as the counter holds it, read before the other
            // workstation acts.
            const sales::SaleInput in = saleOf(kind, {line(Milk, 1), line(Bread, 4)});
            const QString file = SqlDb::boundPath();
            support::ChildProcess other(QStringLiteral("remove-record"),
                                        {file, QString::fromLatin1(c.record), QString::number(c.id)});
            ASSERT_EQ(other.wait(), 0) << other.output().toStdString();

            const QString before = snapshot();
            const auto posted = post(kind, in);
            ASSERT_FALSE(posted.ok());
            EXPECT_EQ(posted.failure().key.toStdString(), c.key) << posted.failure().detail.toStdString();
            if (c.key == std::string("productGone")) {
                EXPECT_TRUE(posted.failure().userText().contains(QStringLiteral("Bread")));
            }
            EXPECT_EQ(snapshot().toStdString(), before.toStdString());
            EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM latamilprix")), 0);
            EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM bonc")), 0);
        }
    }
}

// The cashier deleted on another workstation while still logged in here:
// no invoice goes out naming a seller the file no longer holds (a quote
// names no seller and moves nothing).
TEST_F(RefusedInputTest, ASellerDeletedOnAnotherWorkstationPostsNothing)
{
    for (Kind kind : {Kind::Cash, Kind::Credit, Kind::Card, Kind::Cheque, Kind::Fast}) {
        SCOPED_TRACE(nameOf(kind));
        freshFile();
        support::addUser(QStringLiteral("owner"), QStringLiteral("owner"), QStringLiteral("pw"), 1);
        sales::SaleInput in = saleOf(kind, {line(Milk, 1)});
        in.userId = support::addUser(QStringLiteral("cashier"), QStringLiteral("cashier"), QStringLiteral("pw"));
        support::onSecondConnection(QStringLiteral("DELETE FROM salhyat WHERE id_aml = %1; DELETE FROM artists WHERE id = %1")
                                        .arg(in.userId));
        const QString before = snapshot();
        const auto posted = post(kind, in);
        ASSERT_FALSE(posted.ok());
        EXPECT_EQ(posted.failure().key, QStringLiteral("rightsUserGone"));
        EXPECT_EQ(snapshot().toStdString(), before.toStdString());
    }
}

TEST_F(RefusedInputTest, AFileThatCannotBeWrittenSaysSoAndKeepsEverything)
{
    // Read-only and full are what SQLite reports of a write-protected file
    // or folder and of a full disk; the connection is made to report them
    // here, as the tests may run with rights that ignore file modes.
    for (const char* key : {"dataFileReadOnly", "dataFileFull"}) {
        SCOPED_TRACE(key);
        freshFile();
        const QString before = snapshot();
        if (std::string(key) == "dataFileReadOnly") {
            exec("PRAGMA query_only = ON");
        } else {
            // No room beyond the pages the file has now.
            const qint64 pages = support::scalarInt(QStringLiteral("PRAGMA page_count"));
            exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages).toUtf8().constData());
        }
        // Enough lines to need a new page.
        QList<CartLine> many;
        for (int i = 0; i < 400; ++i)
            many << line(Bread, 0.1);
        const auto posted = sales::postSale(m_db, cashSale(many, 100));
        ASSERT_FALSE(posted.ok());
        EXPECT_EQ(posted.failure().key.toStdString(), key) << posted.failure().detail.toStdString();
        EXPECT_FALSE(posted.failure().detail.isEmpty()) << "the detail stays for the console";
        EXPECT_NE(posted.failure().userText(), messages::genericError());
        exec("PRAGMA query_only = OFF");
        EXPECT_EQ(snapshot().toStdString(), before.toStdString());
    }
}

} // namespace
