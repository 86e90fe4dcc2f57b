// The return of a basket of products without its invoice, on a real data
// file: the client credited over its open invoices, a new client, the cash
// refund, and the baskets that are refused.
#include "returnfixture.h"

#include "domain/returns/basketreturn.h"
#include "support/builders.h"

#include <functional>

namespace {

using namespace returnstest;
using returns::RefundMode;

// Adds a ready basket to the shared return fixture; each test changes only the fields it is about.
class BasketReturnTest : public ReturnFileTest {
public:
    // Forty breads (100.0) and a repair (30.0) brought back, credited to the
    // client typed.
    static returns::BasketReturnInput basket(const char* client)
    {
        // The starting basket is worth 40 * 2.5 + 30 = 130. The client is given by name with no
        // picked id, and cashRefund is left alone, so unless a case changes it the money goes to
        // the client's account.
        returns::BasketReturnInput in;
        in.lines = {line(Bread, 40), line(Repair, 1)};
        in.taxRates = {{1, 19.0}};
        in.clientName = QString::fromUtf8(client);
        in.mayAddClient = true;
        in.cashBoxOn = true;
        // Two different dates on purpose: the return's own row carries date (2024-06-03), the cash
        // box row carries journalDate (2024-05-01), so the expected rows show if the two were
        // swapped.
        in.date = returnDate;
        in.journalDate = saleDate;
        in.note = QStringLiteral("back");
        return in;
    }
};

// One way of returning the same basket: what the file holds before, what differs in the input, and
// what must come out.
struct BasketCase {
    const char* name;
    std::function<void(BasketReturnTest&)> older; // the file before the return
    std::function<void(returns::BasketReturnInput&)> change;
    RefundMode mode;
    // 0 when the return is posted without a client, even if the typed name is kept on its row.
    qint64 clientId;
    bool created;
    const char* rows; // returnTables() afterwards, without the stock and the lines
};

TEST_F(BasketReturnTest, EveryTableHoldsExactlyWhatTheReturnWrote)
{
    // For the cases that need no earlier rows, or no change to the input.
    const auto none = [](BasketReturnTest&) {};
    const auto keep = [](returns::BasketReturnInput&) {};
    const QList<BasketCase> cases{
        {"picked client: its open invoices are paid oldest first, the rest goes to its balance",
         [](BasketReturnTest& t) {
             // The 130 first pays the 40 owed on invoice 1, then the 50 owed on invoice 4, and the
             // remaining 40 go to Amina's balance. Invoices 2 and 3 lie between them to show that
             // a returned invoice and another client's are passed over.
             t.addInvoice(4, 50, 10, 40, Amina);
             t.addInvoice(4, 90, 0, 90, Amina, 1); // returned: not open
             support::newClient({.name = QStringLiteral("Other")});
             t.addInvoice(4, 60, 0, 60, 2);        // another client's
             t.addInvoice(4, 70, 20, 50, Amina);
         },
         [](returns::BasketReturnInput& in) { in.pickedClientId = Amina; }, RefundMode::ClientAccount, Amina, false,
         "fact: 1|0|50.0|0.0\nfact: 2|1|0.0|90.0\nfact: 3|0|0.0|60.0\nfact: 4|0|70.0|0.0\n"
         "freturn: 1|0|0|130.0|null|0|1|Amina|2024-06-03|16:40:00|2\n"
         "amil: 1|Amina|40.0|0.0\namil: 2|Other|0.0|0.0\n"
         "money: 0.0"},
        {"an open invoice owing more than the basket takes all of it; the balance is unchanged",
         [](BasketReturnTest& t) {
             // The older invoice owes 200, so all 130 go to it and 70 stay owed; the second
             // invoice gets nothing, though the basket would cover its 10 in full.
             t.addInvoice(4, 200, 0, 200, Amina);
             t.addInvoice(4, 10, 0, 10, Amina);
         },
         keep, RefundMode::ClientAccount, Amina, false,
         "fact: 1|0|130.0|70.0\nfact: 2|0|0.0|10.0\n"
         "freturn: 1|0|0|130.0|null|0|1|Amina|2024-06-03|16:40:00|2\n"
         "amil: 1|Amina|0.0|0.0\n"
         "money: 0.0"},
        {"a new name typed: the client is made with a balance of 0, then credited the whole basket", none,
         [](returns::BasketReturnInput& in) { in.clientName = QStringLiteral("Karim"); }, RefundMode::ClientAccount, 2,
         true,
         "freturn: 1|0|0|130.0|null|0|2|Karim|2024-06-03|16:40:00|2\n"
         "amil: 1|Amina|0.0|0.0\namil: 2|Karim|130.0|0.0\n"
         "money: 0.0"},
        {"cash refund with the box on: a refact row of the counter's sale date, the client still named", none,
         [](returns::BasketReturnInput& in) { in.cashRefund = true; }, RefundMode::CashBox, Amina, false,
         "freturn: 1|0|0|130.0|null|0|1|Amina|2024-06-03|16:40:00|1\n"
         "amil: 1|Amina|0.0|0.0\n"
         "money: -130.0\n"
         "editboxmoney: 130.0|2024-05-01|16:40:00|0|back|refact|1"},
        {"cash refund with the box off, no client: the return alone", none,
         [](returns::BasketReturnInput& in) {
             // With neither a box nor a client there is nowhere to write the money: the return row
             // ends in way 0 and has client id 0 and a blank name, while the goods still go back
             // to stock.
             in.cashRefund = true;
             in.cashBoxOn = false;
             in.clientName.clear();
         },
         RefundMode::None, 0, false,
         "freturn: 1|0|0|130.0|null|0|0||2024-06-03|16:40:00|0\n"
         "amil: 1|Amina|0.0|0.0\n"
         "money: 0.0"},
        {"a new name the user may not add, with the cash refund: posted without a client", none,
         [](returns::BasketReturnInput& in) {
             // The missing right does not stop a cash refund, since no account is needed for it.
             // Karim stays on the return row as text with id 0, and no client row is added.
             in.cashRefund = true;
             in.clientName = QStringLiteral("Karim");
             in.mayAddClient = false;
         },
         RefundMode::CashBox, 0, false,
         "freturn: 1|0|0|130.0|null|0|0|Karim|2024-06-03|16:40:00|1\n"
         "amil: 1|Amina|0.0|0.0\n"
         "money: -130.0\n"
         "editboxmoney: 130.0|2024-05-01|16:40:00|0|back|refact|1"},
    };
    for (const BasketCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new file for every case, because the expected rows fix the ids: the return is number 1
        // and a new client number 2.
        freshFile();
        c.older(*this);
        // The earlier rows are written first, then the case edits the standard basket, so each
        // change function sees every other field at its usual value.
        returns::BasketReturnInput in = basket("Amina");
        c.change(in);
        const auto done = returns::returnBasket(m_db, in);
        // Stops here on a failure, as value() below is read without another check.
        ASSERT_TRUE(done.ok()) << done.failure().detail.toStdString();
        EXPECT_EQ(done.value().frId, 1);
        EXPECT_DOUBLE_EQ(done.value().total, 130);
        EXPECT_EQ(done.value().mode, c.mode);
        EXPECT_EQ(done.value().clientId, c.clientId);
        EXPECT_EQ(done.value().clientCreated, c.created);
        QStringList rows;
        // The stock and line rows do not depend on how the money goes back, so they are taken out
        // of the case texts and checked once for all cases below.
        for (const QString& l : returnTables().split(QLatin1Char('\n'))) {
            if (!l.startsWith(QStringLiteral("stock:")) && !l.startsWith(QStringLiteral("retprod2:")))
                rows << l;
        }
        EXPECT_EQ(rows.join(QLatin1Char('\n')).toStdString(), std::string(c.rows));
        // The goods are back, the service keeps no stock.
        EXPECT_EQ(tableRows("stock").toStdString(), "1|10.0\n2|90.0\n3|0.0");
        // Bread started at 50 in stock, so the 40 brought back make the 90 above; the repair has a
        // return line but its stock stays 0.
        EXPECT_EQ(tableRows("retprod2").toStdString(), "1|0|2|Bread|2.5|100.0|40.0\n1|0|3|Repair|30.0|30.0|1.0");
    }
}

// 1.23456 is cut to 1.234, where rounding would give 1.235. The line total follows the cut
// quantity, 1.234 * 2.5 = 3.085, and the stock rises by the same 1.234 from 50, so the return line
// and the stock agree.
TEST_F(BasketReturnTest, ALongQuantityIsStoredAndStockedCutToThreeDecimals)
{
    returns::BasketReturnInput in = basket("Amina");
    in.lines = {line(Bread, 1.23456)};
    ASSERT_TRUE(returns::returnBasket(m_db, in).ok());
    EXPECT_EQ(tableRows("stock").toStdString(), "1|10.0\n2|51.234\n3|0.0");
    EXPECT_EQ(tableRows("retprod2").toStdString(), "1|0|2|Bread|2.5|3.085|1.234");
}

TEST_F(BasketReturnTest, ABasketThatCannotBePostedSoundlyIsRefusedAndWritesNothing)
{
    // The key is the failure's message key, which tells the refusals apart; checking only that the
    // return failed would let one refusal stand in for another.
    struct Refusal {
        const char* name;
        std::function<void(returns::BasketReturnInput&)> change;
        const char* key;
    };
    // The changes cover both ends of the basket, the last line and the first, so one bad line
    // among good ones refuses the whole. In the last case the name Amina does exist, yet the
    // picked id 42 decides and no client is looked up by name instead.
    const QList<Refusal> refusals{
        {"no client and no cash refund: the money would reach nobody",
         [](returns::BasketReturnInput& in) { in.clientName.clear(); }, "returnNeedsClient"},
        {"a name of blanks names nobody", [](returns::BasketReturnInput& in) { in.clientName = QStringLiteral("   "); },
         "returnNeedsClient"},
        {"a line of quantity 0", [](returns::BasketReturnInput& in) { in.lines.last().quantity = 0; },
         "saleQuantityInvalid"},
        {"a line of a negative quantity", [](returns::BasketReturnInput& in) { in.lines.first().quantity = -2; },
         "saleQuantityInvalid"},
        {"an empty basket", [](returns::BasketReturnInput& in) { in.lines.clear(); }, "Emptycart"},
        {"a new client the user may not add, credited", [](returns::BasketReturnInput& in) {
             // The same input with cashRefund set is accepted in the test of the tables above;
             // only crediting needs the client to exist.
             in.clientName = QStringLiteral("Karim");
             in.mayAddClient = false;
         },
         "Notacess"},
        {"a picked client deleted meanwhile", [](returns::BasketReturnInput& in) { in.pickedClientId = 42; },
         "clientNotFound"},
    };
    // Taken once for all the cases, with no new file between them: each refusal must leave these
    // rows alone, so the next case starts from the same file.
    const QString before = returnTables();
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        returns::BasketReturnInput in = basket("Amina");
        r.change(in);
        const auto done = returns::returnBasket(m_db, in);
        ASSERT_FALSE(done.ok());
        EXPECT_EQ(done.failure().key.toStdString(), r.key);
        EXPECT_EQ(returnTables().toStdString(), before.toStdString());
    }
}

// An insert is made to fail part of the way through the posting, and whatever was written before
// it must be undone with it.
TEST_F(BasketReturnTest, AFailureAtAnyStepLeavesEveryTableAsItWas)
{
    addInvoice(4, 50, 0, 50, Amina);
    for (const char* table : {"retprod2", "editboxmoney"}) {
        SCOPED_TRACE(table);
        failNextInsertInto(table);
        // Read after the failing trigger is in place and just before the return, so it holds the
        // open invoice and the state that must come back.
        const QString before = returnTables();
        // Karim is not in the file yet, so a client added by the failed return would show up as a
        // row too many.
        returns::BasketReturnInput in = basket("Karim");
        // The cash box row is written only for a cash refund; with a credit the trigger on
        // editboxmoney would never fire and the return would succeed.
        in.cashRefund = QByteArray(table) == "editboxmoney";
        EXPECT_FALSE(returns::returnBasket(m_db, in).ok());
        EXPECT_EQ(returnTables().toStdString(), before.toStdString());
        // The file is kept for the next round, so the trigger has to go, or the first table's
        // failure would still be set when the second one is tried.
        exec("DROP TRIGGER injected");
    }
}

} // namespace
