// Card and cheque sales, which move no cash, and price quotes, which move
// nothing but their own two tables, on a real data file.
#include "salefixture.h"

#include "domain/sales/postsale.h"

#include <functional>

namespace {

using namespace salestest;

// Adds what these tests need beyond the shared fixture: sales built for a given way of paying, and
// a dump of the two quote tables. The dump has to be separate because snapshot() does not show
// bonc or bonlist; the quote tests rely on it staying the same after a quote is saved.
class CardQuoteTest : public SaleFileTest {
public:
    // Takes a cash sale and changes its pay type, so the other fields keep what cashSale() gave
    // them. It is static so that the lambdas in the case tables, which capture nothing, can call
    // it without a fixture object.
    static sales::SaleInput paidBy(sales::PayType type, QList<CartLine> lines, double paid)
    {
        sales::SaleInput in = cashSale(std::move(lines), paid);
        in.payType = type;
        return in;
    }

    // Puts the headers first, by quote number, then the lines by rowid, so they come in the order
    // they were inserted. A table without rows adds no text, so with both empty the result equals
    // QString().
    static QString quotes()
    {
        QStringList lines;
        for (const QString& r : rowsOf(QStringLiteral("SELECT bon_id, total, time, date, amil_id FROM bonc ORDER BY bon_id")))
            lines << QStringLiteral("bonc: ") + r;
        for (const QString& r : rowsOf(QStringLiteral("SELECT bey_id, bon_id, product_id, product_name, product_cost, "
                                                      "cost_total, product_quantity FROM bonlist ORDER BY rowid")))
            lines << QStringLiteral("bonlist: ") + r;
        return lines.join(QLatin1Char('\n'));
    }
};

TEST_F(CardQuoteTest, CardAndChequeWriteTheInvoiceAndItsStockOnly)
{
    // rows is the whole snapshot expected after the sale. A table with no rows leaves no line in
    // that text, which is how the absence of an editboxmoney or latamilprix row is checked.
    struct Case {
        const char* name;
        std::function<sales::SaleInput()> sale;
        const char* rows;
        qint64 clientId;
        bool created;
    };
    // The second column of fact is 3 for a card and 2 for a cheque. In the first case Milk is 100
    // plus 19 tax and Repair 30 untaxed, so 149 is due; saledprod keeps the 100 before tax, and
    // money stays at 0.0.
    const QList<Case> cases{
        {"card with the box on: no cash movement and no journal row",
         [] { return paidBy(sales::PayType::Card, {line(Milk, 1), line(Repair, 1)}, 149); },
         "fact: 1|3|149.0|149.0|0.0|0.0|0.0|19.0|0|n|7|0|2024-05-01|10:15:00\n"
         "saledprod: 1|1|1|Milk|100.0|100.0|1.0|19.0|0.0\n"
         "saledprod: 1|1|3|Repair|30.0|30.0|1.0|0.0|0.0\n"
         "stock: 1|9.0\nstock: 2|50.0\nstock: 3|0.0\n"
         "amil: 1|Amina|0.0|1|0.0\n"
         "money: 0.0",
         0, false},
        {"cheque for the name of an existing client typed: that client and its last price",
         [] {
             sales::SaleInput in = paidBy(sales::PayType::Cheque, {line(Bread, 4)}, 10);
             // No picked id is set here, so client 1 in the fact row is found from the name alone.
             // Having a client also brings the latamilprix row with the price 2.5.
             in.clientName = QStringLiteral("Amina");
             return in;
         },
         "fact: 1|2|10.0|10.0|0.0|0.0|0.0|0.0|1|n|7|0|2024-05-01|10:15:00\n"
         "saledprod: 1|1|2|Bread|2.5|10.0|4.0|0.0|0.0\n"
         "stock: 1|10.0\nstock: 2|46.0\nstock: 3|0.0\n"
         "latamilprix: 1|2|2024-05-01|10:15:00|2.5\n"
         "amil: 1|Amina|0.0|1|0.0\n"
         "money: 0.0",
         Amina, false},
        {"card after a client was picked and the field emptied: no client",
         [] {
             sales::SaleInput in = paidBy(sales::PayType::Card, {line(Bread, 4)}, 10);
             // The id is set but no name is, and the sale is stored with client 0 and without a
             // last price.
             in.pickedClientId = Amina;
             return in;
         },
         "fact: 1|3|10.0|10.0|0.0|0.0|0.0|0.0|0|n|7|0|2024-05-01|10:15:00\n"
         "saledprod: 1|1|2|Bread|2.5|10.0|4.0|0.0|0.0\n"
         "stock: 1|10.0\nstock: 2|46.0\nstock: 3|0.0\n"
         "amil: 1|Amina|0.0|1|0.0\n"
         "money: 0.0",
         0, false},
        {"card for a new name: the client is made",
         [] {
             sales::SaleInput in = paidBy(sales::PayType::Card, {line(Bread, 4)}, 10);
             // Karim gets the next number, 2, which must agree in fact, latamilprix and amil.
             in.clientName = QStringLiteral("Karim");
             return in;
         },
         "fact: 1|3|10.0|10.0|0.0|0.0|0.0|0.0|2|n|7|0|2024-05-01|10:15:00\n"
         "saledprod: 1|1|2|Bread|2.5|10.0|4.0|0.0|0.0\n"
         "stock: 1|10.0\nstock: 2|46.0\nstock: 3|0.0\n"
         "latamilprix: 2|2|2024-05-01|10:15:00|2.5\n"
         "amil: 1|Amina|0.0|1|0.0\n"
         "amil: 2|Karim|0.0|1|0.0\n"
         "money: 0.0",
         2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives the case a new data file, which is why the invoice number checked below is 1
        // whatever ran before.
        freshFile();
        const auto posted = sales::postSale(m_db, c.sale());
        // A failed ASSERT leaves the test function, so value() is not reached for a refused sale
        // and the remaining cases are not run.
        ASSERT_TRUE(posted.ok()) << posted.failure().detail.toStdString();
        EXPECT_EQ(snapshot().toStdString(), std::string(c.rows));
        EXPECT_EQ(posted.value().factId, 1);
        EXPECT_EQ(posted.value().clientId, c.clientId);
        EXPECT_EQ(posted.value().clientCreated, c.created);
    }
}

TEST_F(CardQuoteTest, CardAndChequeMustBePaidExactly)
{
    struct Case {
        const char* name;
        sales::PayType type;
        double paid;
        const char* text;
    };
    // Four Bread at 2.5 make 10 due, so 9.99 already counts as too little. The texts are compared
    // as UTF-8 bytes, so this source has to stay in UTF-8.
    const Case cases[] = {
        {"card paid less", sales::PayType::Card, 9.99, "المبلغ المدفوع أصغر من الإجمالي"},
        {"cheque paid less", sales::PayType::Cheque, 0, "المبلغ المدفوع أصغر من الإجمالي"},
        // Paid more is said as such, not as paid less.
        {"card paid one more", sales::PayType::Card, 11, "المبلغ المدفوع أكبر من أو يساوي الإجمالي"},
        {"cheque paid more", sales::PayType::Cheque, 20, "المبلغ المدفوع أكبر من أو يساوي الإجمالي"},
    };
    // Taken once for the whole table: the file is not renewed between cases, so anything a refused
    // sale wrote would also fail the cases after it.
    const QString before = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto posted = sales::postSale(m_db, paidBy(c.type, {line(Bread, 4)}, c.paid));
        ASSERT_FALSE(posted.ok());
        EXPECT_EQ(posted.failure().text.toStdString(), c.text);
        EXPECT_EQ(snapshot().toStdString(), before.toStdString());
    }
}

TEST_F(CardQuoteTest, AQuoteWritesItsTablesAndNothingElse)
{
    struct Case {
        const char* name;
        std::function<sales::SaleInput()> sale;
        const char* quoteRows;
        qint64 clientId;
        bool created;
    };
    const QList<Case> cases{
        {"walk-in quote of two lines, the quantity cut to 3 decimals, whatever was paid",
         [] {
             sales::SaleInput in = paidBy(sales::PayType::Quote, {line(Milk, 2), line(Bread, 2.0005, 0.5)}, 7);
             // The stored total leaves this discount out: 238 for two Milk with tax, plus 5 for
             // Bread, less 1 for its line discount of 0.5 on two, gives 242. The lines keep 200
             // and 5, before tax and discount, and the 7 paid is not held against the total.
             in.headerDiscount = 3;
             return in;
         },
         "bonc: 1|242.0|2024-05-01|10:15:00|0\n"
         "bonlist: 1|1|1|Milk|100.0|200.0|2.0\n"
         "bonlist: 1|1|2|Bread|2.5|5.0|2.0",
         0, false},
        {"quote for a new name: the client is made, with nothing owed",
         [] {
             sales::SaleInput in = paidBy(sales::PayType::Quote, {line(Bread, 4)}, 0);
             // Unlike a card sale for a new name, this leaves no latamilprix row behind, only the
             // client.
             in.clientName = QStringLiteral("Karim");
             return in;
         },
         "bonc: 1|10.0|2024-05-01|10:15:00|2\n"
         "bonlist: 1|1|2|Bread|2.5|10.0|4.0",
         2, true},
        {"quote for a client picked", [] {
             sales::SaleInput in = paidBy(sales::PayType::Quote, {line(Bread, 4)}, 0);
             in.pickedClientId = Amina;
             in.clientName = QStringLiteral("Amina");
             return in;
         },
         "bonc: 1|10.0|2024-05-01|10:15:00|1\n"
         "bonlist: 1|1|2|Bread|2.5|10.0|4.0",
         Amina, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshFile();
        const QString invoicesBefore = snapshot();
        const auto posted = sales::postSale(m_db, c.sale());
        ASSERT_TRUE(posted.ok()) << posted.failure().detail.toStdString();
        EXPECT_EQ(quotes().toStdString(), std::string(c.quoteRows));
        // For a quote this is the number of its bonc row, not of an invoice.
        EXPECT_EQ(posted.value().factId, 1);
        EXPECT_EQ(posted.value().clientId, c.clientId);
        EXPECT_EQ(posted.value().clientCreated, c.created);
        // No invoice, no stock, no money, no last price; only a client made
        // for a new name.
        QString expected = invoicesBefore;
        // The new client's row is spliced in after Amina's, where the snapshot lists it. The text
        // searched for must match her row in a new file exactly; otherwise nothing is replaced and
        // the check below fails.
        if (c.created)
            expected.replace(QStringLiteral("amil: 1|Amina|0.0|1|0.0"),
                             QStringLiteral("amil: 1|Amina|0.0|1|0.0\namil: 2|Karim|0.0|1|0.0"));
        EXPECT_EQ(snapshot().toStdString(), expected.toStdString());
    }
}

TEST_F(CardQuoteTest, AQuoteSavedWhileAnInvoiceIsEditedLeavesTheInvoiceAlone)
{
    const auto sale = sales::postSale(m_db, cashSale({line(Bread, 4)}, 10));
    ASSERT_TRUE(sale.ok());
    const QString before = snapshot();

    sales::SaleInput quote = paidBy(sales::PayType::Quote, {line(Bread, 8)}, 0);
    // The invoice's number is passed along, yet the sale must become a new bonc row, eight Bread
    // for 20. Invoice 1 keeps its four Bread, and no editedfact row appears in the snapshot.
    quote.editedFactId = sale.value().factId;
    const auto posted = sales::postSale(m_db, quote);
    ASSERT_TRUE(posted.ok()) << posted.failure().detail.toStdString();
    EXPECT_EQ(snapshot().toStdString(), before.toStdString());
    EXPECT_EQ(quotes().toStdString(), "bonc: 1|20.0|2024-05-01|10:15:00|0\nbonlist: 1|1|2|Bread|2.5|20.0|8.0");
}

// The quote's lines go with its header or not at all.
TEST_F(CardQuoteTest, AQuoteWhoseLinesFailLeavesNoHeader)
{
    // ABORT undoes just the failing insert and leaves an open transaction open, so a header
    // written before it disappears only if postSale() rolls the whole sale back.
    exec("CREATE TRIGGER refuse_line BEFORE INSERT ON bonlist BEGIN SELECT RAISE(ABORT, 'disk trouble'); END");
    sales::SaleInput quote = paidBy(sales::PayType::Quote, {line(Bread, 4)}, 0);
    // A new name brings the amil table into the test: the client must not stay behind when the
    // quote fails, and snapshot() would show it.
    quote.clientName = QStringLiteral("Karim");
    const QString before = snapshot();
    const auto posted = sales::postSale(m_db, quote);
    ASSERT_FALSE(posted.ok());
    EXPECT_EQ(quotes(), QString());
    EXPECT_EQ(snapshot().toStdString(), before.toStdString());
}

} // namespace
