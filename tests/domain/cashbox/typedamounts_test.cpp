// A typed amount finer than the shop's decimals on the roads that move the
// cash box outside the party vouchers: the box's own deposits and
// withdrawals, the expenses of every method, and the amount paid of a sale
// and of a purchase as the domain takes it from any caller. Each is written
// cut to the shop's decimals, or refused when nothing is left of it there,
// and the road's own row, the box and its journal row say the same amount.
#include "domain/cashbox/boxoperation.h"
#include "domain/cashbox/expense.h"
#include "domain/parties/accountsfixture.h"
#include "support/typedamounts.h"

#include <cmath>
#include <functional>

namespace {

using namespace accountstest;
using support::outcome;
using cashbox::BoxOperation;
using cashbox::ExpenseMethod;
using purchases::codes::PayType;

struct Road {
    const char* name;
    std::function<Result<bool>(AccountsFileTest&, SqlDb&, double)> post;
    const char* ownRow;  // the amount the road itself records
    int boxSign;         // +1 into the box, -1 out of it, 0 not at all
    bool refusesNothing; // true: an amount 0 at the decimals is refused; false: posted as nothing paid
};

Result<bool> boxOperation(SqlDb& db, BoxOperation op, double amount)
{
    return outcome(cashbox::saveOperation(db, {op, amount, day, hour, QStringLiteral("float"), places}));
}

Result<bool> expense(SqlDb& db, ExpenseMethod method, double amount)
{
    cashbox::ExpenseInput in{QStringLiteral("Rent"), QStringLiteral("May"), day, hour, method, amount, true, places};
    return outcome(cashbox::saveExpense(db, in));
}

QList<Road> roads()
{
    return {
        {"cash box deposit", [](AccountsFileTest&, SqlDb& db, double a) { return boxOperation(db, BoxOperation::Deposit, a); },
         "SELECT amount FROM fromboxmoney", +1, true},
        {"cash box withdrawal",
         [](AccountsFileTest&, SqlDb& db, double a) { return boxOperation(db, BoxOperation::Withdrawal, a); },
         "SELECT amount FROM fromboxmoney", -1, true},
        {"cash expense", [](AccountsFileTest&, SqlDb& db, double a) { return expense(db, ExpenseMethod::Cash, a); },
         "SELECT amount FROM Masrofat", -1, true},
        {"card expense", [](AccountsFileTest&, SqlDb& db, double a) { return expense(db, ExpenseMethod::Card, a); },
         "SELECT amount FROM Masrofat", 0, true},
        {"cheque expense", [](AccountsFileTest&, SqlDb& db, double a) { return expense(db, ExpenseMethod::Cheque, a); },
         "SELECT amount FROM Masrofat", 0, true},
        // A credit sale of 20.00 and a term purchase of 20.00: the amount
        // paid on them, as a caller that skipped the Pay dialog's cut would
        // pass it. Nothing paid is no refusal there.
        {"paid on a credit sale",
         [](AccountsFileTest& t, SqlDb&, double a) {
             return outcome(t.sell(AccountsFileTest::sale(sales::PayType::Credit, {AccountsFileTest::line(Bread, 8)}, a)));
         },
         "SELECT amount FROM tasdidfact", +1, false},
        {"paid on a term purchase",
         [](AccountsFileTest& t, SqlDb&, double a) {
             return outcome(t.buy(AccountsFileTest::purchase(PayType::Term, {AccountsFileTest::bought(Bread, 10, 2)}, a)));
         },
         "SELECT amount FROM tasdidfactb", -1, false},
    };
}

// Every amount the box, its journal and the roads' rows hold is a multiple
// of the shop's last decimal (within 1e-9).
void expectAtShopDecimals()
{
    static const char* const stored[] = {
        "SELECT 'box', total FROM money",          "SELECT 'journal', amount FROM editboxmoney",
        "SELECT 'fromboxmoney', amount FROM fromboxmoney", "SELECT 'Masrofat', amount FROM Masrofat",
        "SELECT 'fact.paye', paye FROM fact",       "SELECT 'fact.rest', rest FROM fact",
        "SELECT 'factb.paye', paye FROM factb",     "SELECT 'factb.rest', rest FROM factb",
        "SELECT 'tasdidfact', amount FROM tasdidfact", "SELECT 'tasdidfactb', amount FROM tasdidfactb",
    };
    for (const char* sql : stored) {
        for (const Row& r : support::query(QString::fromUtf8(sql))) {
            const double x = r.values().value(1).toDouble();
            const double units = x * 100;
            EXPECT_LE(std::abs(units - std::round(units)) / 100, 1e-9)
                << r.values().value(0).toString().toStdString() << " is " << money::shortestText(x).toStdString();
        }
    }
}

QString boxRows()
{
    return accountRows() + QStringLiteral("\n") +
           support::tablesText({
               {"fromboxmoney", "SELECT id, amount, type FROM fromboxmoney ORDER BY id"},
               {"Masrofat", "SELECT mas_id, amount, mas_type FROM Masrofat ORDER BY mas_id"},
           });
}

class BoxTypedAmountsTest : public AccountsFileTest {};

TEST_F(BoxTypedAmountsTest, EveryRoadWritesTheAmountCutToTheShopsDecimalsOrRefusesNothingLeft)
{
    // An amount with nothing left at 2 decimals is refused, or posted as
    // nothing paid.
    for (const Road& road : roads()) {
        for (const support::TypedAmount& a : support::typedAmounts) {
            SCOPED_TRACE(road.name);
            SCOPED_TRACE(money::shortestText(a.typed).toStdString());
            freshFile();
            const QString before = boxRows();
            const double boxBefore = box();

            const Result<bool> posted = road.post(*this, m_db, a.typed);
            if (a.posted == 0 && road.refusesNothing) {
                ASSERT_FALSE(posted.ok());
                EXPECT_EQ(posted.failure().key, QStringLiteral("InvalidAmountEntered"));
                EXPECT_EQ(boxRows(), before) << "a refused amount writes nothing";
                continue;
            }
            ASSERT_TRUE(posted.ok()) << posted.failure().key.toStdString();

            if (a.posted == 0) {
                EXPECT_TRUE(support::rowLines(QString::fromUtf8(road.ownRow)).isEmpty())
                    << "nothing paid writes no payment row";
                EXPECT_EQ(support::scalarReal(QStringLiteral("SELECT COUNT(*) FROM editboxmoney")), 0);
            } else {
                EXPECT_EQ(money::decimalText(support::scalarReal(QString::fromUtf8(road.ownRow))),
                          money::decimalText(a.posted))
                    << "the road's own row";
                if (road.boxSign != 0)
                    EXPECT_EQ(money::decimalText(support::scalarReal(QStringLiteral("SELECT amount FROM editboxmoney"))),
                              money::decimalText(a.posted))
                        << "the journal row";
                else
                    EXPECT_EQ(support::scalarReal(QStringLiteral("SELECT COUNT(*) FROM editboxmoney")), 0);
            }
            const double moved = road.boxSign == 0 || a.posted == 0 ? 0.0 : road.boxSign * a.posted;
            EXPECT_EQ(money::decimalText(money::roundOnDecimalText(places, box() - boxBefore)),
                      money::decimalText(moved))
                << "the cash box";
            EXPECT_EQ(money::decimalText(box()), money::decimalText(support::journalTotal()))
                << "the box and its journal agree";
            expectAtShopDecimals();
        }
    }
}

} // namespace
