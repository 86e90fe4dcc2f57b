// Undoing the return of a whole invoice on a real data file: the money comes
// back the way the return paid it, the lines and the stock come back, and
// the numbers that have no return to undo are refused.
#include "returnfixture.h"

#include "domain/returns/basketreturn.h"
#include "domain/returns/invoicereturn.h"
#include "domain/returns/returnundo.h"

#include <functional>

namespace {

using namespace returnstest;
using returns::RefundMode;

const QString undoDate = QStringLiteral("2024-07-09");
const QString undoTime = QStringLiteral("08:05:30");

class ReturnUndoTest : public ReturnFileTest {
public:
    // Invoice `factId` returned: out of the box, onto the account, or in
    // cash with the box off.
    qint64 returned(qint64 factId, RefundMode way)
    {
        const auto done = returns::returnInvoice(
            m_db, {factId, way != RefundMode::ClientAccount, way == RefundMode::CashBox, returnDate,
                   QStringLiteral("back")});
        EXPECT_TRUE(done.ok());
        EXPECT_EQ(done.value().mode, way);
        return done.ok() ? done.value().frId : 0;
    }

    Result<returns::UndoDone> undo(qint64 factId, qint64 frId)
    {
        return returns::undoReturn(m_db, {factId, frId, undoDate, undoTime, QStringLiteral("again")});
    }
};

struct UndoCase {
    const char* name;
    RefundMode way;
    bool oldRow; // written before the refund mode was stored
    const char* journal; // the cash journal afterwards
};

TEST_F(ReturnUndoTest, TheMoneyComesBackTheWayTheReturnPaidIt)
{
    const QList<UndoCase> cases{
        {"out of the box: back into it with a rerefact row dated now", RefundMode::CashBox, false,
         "40.0|2024-05-01|10:15:00|1|n|fact|1\n40.0|2024-06-03|16:40:00|0|back|refact|1\n"
         "40.0|2024-07-09|08:05:30|0|again|rerefact|1"},
        {"onto the account: off the balance again, the refund voucher deleted", RefundMode::ClientAccount, false,
         "40.0|2024-05-01|10:15:00|1|n|fact|1"},
        {"in cash with the box off: nothing moves", RefundMode::None, false, "40.0|2024-05-01|10:15:00|1|n|fact|1"},
        {"an old return out of the box, known by its refact row", RefundMode::CashBox, true,
         "40.0|2024-05-01|10:15:00|1|n|fact|1\n40.0|2024-06-03|16:40:00|0|back|refact|1\n"
         "40.0|2024-07-09|08:05:30|0|again|rerefact|1"},
        {"an old return onto the account, known by its voucher", RefundMode::ClientAccount, true,
         "40.0|2024-05-01|10:15:00|1|n|fact|1"},
        {"an old return that left no record moves nothing", RefundMode::None, true,
         "40.0|2024-05-01|10:15:00|1|n|fact|1"},
    };
    for (const UndoCase& c : cases) {
        SCOPED_TRACE(c.name);
        freshFile();
        sales::SaleInput in = cashSale({line(Milk, 2), line(Repair, 1), line(Bread, 4)}, 40);
        in.payType = sales::PayType::Credit;
        in.pickedClientId = Amina;
        in.clientName = QStringLiteral("Amina");
        const qint64 factId = sell(in);
        const QString sold = tableRows("saledprod");
        const qint64 frId = returned(factId, c.way);
        if (c.oldRow)
            exec("UPDATE freturn SET refundmode = NULL");

        const auto found = returns::findReturn(m_db, factId).value();
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->frId, frId);
        EXPECT_EQ(found->way, c.way);
        EXPECT_DOUBLE_EQ(found->total, 40);
        EXPECT_EQ(found->clientId, Amina);

        const auto done = undo(factId, frId);
        ASSERT_TRUE(done.ok()) << done.failure().detail.toStdString();
        EXPECT_DOUBLE_EQ(done.value().amount, 40);
        EXPECT_EQ(done.value().way, c.way);

        EXPECT_EQ(tableRows("fact").toStdString(), "1|0|40.0|238.0");
        // The lines come back as they were, but for their tax and discount.
        EXPECT_EQ(sold.toStdString(), "1|1|Milk|100.0|200.0|2.0|19.0|0.0\n1|3|Repair|30.0|30.0|1.0|0.0|0.0\n"
                                      "1|2|Bread|2.5|10.0|4.0|0.0|0.0");
        EXPECT_EQ(tableRows("saledprod").toStdString(), "1|1|Milk|100.0|200.0|2.0|0.0|0.0\n"
                                                        "1|3|Repair|30.0|30.0|1.0|0.0|0.0\n"
                                                        "1|2|Bread|2.5|10.0|4.0|0.0|0.0");
        // Sold again: the service keeps no stock either way.
        EXPECT_EQ(tableRows("stock").toStdString(), "1|8.0\n2|46.0\n3|0.0");
        EXPECT_EQ(tableRows("freturn").toStdString(), "");
        EXPECT_EQ(tableRows("retprod2").toStdString(), "");
        EXPECT_EQ(tableRows("sandam").toStdString(), "");
        // The box and the client's balance are as before the return.
        EXPECT_EQ(tableRows("money").toStdString(), "40.0");
        EXPECT_EQ(tableRows("amil").toStdString(), "1|Amina|0.0|0.0");
        EXPECT_EQ(tableRows("editboxmoney").toStdString(), c.journal);
        // The invoice can be returned again.
        EXPECT_TRUE(returns::fahss(m_db, factId).value().has_value());
    }
}

TEST_F(ReturnUndoTest, NumbersWithoutAReturnToUndoAreRefusedAndNothingChanges)
{
    const qint64 live = sell(cashSale({line(Bread, 4)}, 10));
    const qint64 returnedTwice = sell(cashSale({line(Bread, 2)}, 5));
    const qint64 firstReturn = returned(returnedTwice, RefundMode::CashBox);
    ASSERT_TRUE(undo(returnedTwice, firstReturn).ok());
    const qint64 secondReturn = returned(returnedTwice, RefundMode::CashBox);
    // A basket return has invoice 0.
    returns::BasketReturnInput basket;
    basket.lines = {line(Bread, 1)};
    basket.cashRefund = true;
    basket.cashBoxOn = true;
    basket.date = returnDate;
    ASSERT_TRUE(returns::returnBasket(m_db, basket).ok());
    // An invoice marked returned whose return is gone.
    const qint64 orphan = addInvoice(5, 20, 20, 0, 0, 1);

    const QString before = returnTables();
    for (const qint64 id : {live, qint64(0), orphan, qint64(99)}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(returns::findReturn(m_db, id).value().has_value());
        const auto refused = undo(id, 0);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.failure().key.toStdString(), "Returnedfact");
        EXPECT_EQ(returnTables().toStdString(), before.toStdString());
    }
    // The return looked up before it was undone and made again elsewhere.
    const auto stale = undo(returnedTwice, firstReturn);
    ASSERT_FALSE(stale.ok());
    EXPECT_EQ(stale.failure().key.toStdString(), "Returnedfact");
    EXPECT_EQ(returnTables().toStdString(), before.toStdString());

    // The live one undoes once; a second press finds nothing.
    ASSERT_TRUE(undo(returnedTwice, secondReturn).ok());
    EXPECT_FALSE(undo(returnedTwice, secondReturn).ok());
    // The basket return is untouched.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM freturn WHERE f_id = 0")), 1);
}

TEST_F(ReturnUndoTest, AFailureHalfwayLeavesEveryTableAsItWas)
{
    const qint64 factId = sell(cashSale({line(Bread, 4)}, 10));
    const qint64 frId = returned(factId, RefundMode::CashBox);
    failNextInsertInto("saledprod");
    const QString before = returnTables();
    EXPECT_FALSE(undo(factId, frId).ok());
    EXPECT_EQ(returnTables().toStdString(), before.toStdString());
}

TEST(InvoiceNumberTest, DigitsReadAsTheNumberTheyHold)
{
    struct Case {
        const char* text;
        std::optional<qint64> number;
    };
    for (const Case& c : {Case{"12", 12}, Case{"000000000012", 12}, Case{"1a2", 12}, Case{"", std::nullopt},
                          Case{"abc", std::nullopt}, Case{"99999999999999999999", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(returns::invoiceNumberOf(QString::fromLatin1(c.text)), c.number);
    }
}

} // namespace
