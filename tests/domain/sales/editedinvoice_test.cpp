// A saved invoice taken back into the counter and posted again, on a real
// data file: the counter's lines are the invoice's own (each saved line at
// its saved price, tax, discount and quantity), so that posting them again
// with nothing changed writes back the same header, lines, tax, stock,
// balances and journal; a load that finds no live invoice leaves the
// counter as it was; an invoice cancelled after it was loaded is not
// posted again.
#include "salefixture.h"

#include "domain/counter/counterstartup.h"
#include "domain/counter/payform.h"
#include "domain/counter/resets.h"
#include "domain/counter/shopstate.h"
#include "domain/sales/postsale.h"

#include <functional>

namespace {

using namespace salestest;
using counter::ShopState;

class EditedInvoiceTest : public SaleFileTest {
public:
    // A counter opened on the file, as a new sale.
    ShopState counterState()
    {
        ShopState s;
        const counter::CounterStart start =
            counter::initState(m_db, s, 0, QDateTime(QDate(2024, 6, 1), QTime(12, 0, 0)));
        EXPECT_TRUE(start.failures.isEmpty());
        return s;
    }

    qint64 post(const sales::SaleInput& in)
    {
        const auto posted = sales::postSale(m_db, in);
        EXPECT_TRUE(posted.ok()) << posted.failure().detail.toStdString();
        return posted.valueOr({}).factId;
    }

    // Saves the counter as the Pay dialog does, with the payment values
    // given and the invoice's own date and time.
    Result<sales::SalePosted> repost(const ShopState& s, double paid, const QString& date, const QString& time)
    {
        payform::PayValues values;
        values.cashBoxOn = true;
        return sales::postSale(m_db, payform::saleInputOf(s, values, paid, {date, time}));
    }

    static CartLine priced(qint64 product, double quantity, double price)
    {
        CartLine l = line(product, quantity);
        l.ppp = price;
        return l;
    }

    static QString withoutEditLog(const QString& snap)
    {
        QStringList kept;
        for (const QString& l : snap.split(QLatin1Char('\n')))
            if (!l.startsWith(QStringLiteral("editedfact:")))
                kept << l;
        return kept.join(QLatin1Char('\n'));
    }
};

TEST_F(EditedInvoiceTest, PostingALoadedInvoiceUnchangedWritesItBackAsItWas)
{
    struct Case {
        const char* name;
        bool newLineOnTop;
        std::function<sales::SaleInput()> sale;
    };
    const std::vector<Case> cases = {
        {"walk-in cash sale, taxed milk and discounted bread, change handed back", false,
         [] { return cashSale({line(Milk, 2), line(Bread, 4, 0.5)}, 300); }},
        {"credit sale to a client with a discount on the whole", false,
         [] {
             sales::SaleInput in = cashSale({line(Milk, 1), line(Bread, 4, 0.5)}, 40);
             in.payType = sales::PayType::Credit;
             in.pickedClientId = Amina;
             in.clientName = QStringLiteral("Amina");
             in.headerDiscount = 6;
             return in;
         }},
        {"one product on two lines at two prices", false,
         [] { return cashSale({priced(Bread, 2, 2.5), priced(Bread, 3, 3.0), line(Repair, 1)}, 44); }},
        {"the same with a new line on top for each scan", true,
         [] { return cashSale({priced(Bread, 2, 2.5), priced(Bread, 3, 3.0), line(Repair, 1)}, 44); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshFile();
        const sales::SaleInput first = c.sale();
        const qint64 id = post(first);
        // Prices have changed since: the invoice keeps its own, and its tax.
        exec("UPDATE products2 SET product_price = product_price + 20");
        const QString before = snapshot();

        ShopState s = counterState();
        s.duplicateLines = c.newLineOnTop;
        QString date;
        const auto loaded = counter::loadSavedInvoice(m_db, s, id, date);
        ASSERT_TRUE(loaded.ok() && loaded.value());
        EXPECT_EQ(date, saleDate);
        ASSERT_EQ(s.cartLines.size(), first.lines.size());
        // The Pay dialog opens on the invoice's own client and payment; it
        // is saved as it stands.
        payform::PayValues values;
        values.cashBoxOn = true;
        ASSERT_EQ(payform::open(m_db, s, values), payform::Opening::Pay);
        EXPECT_EQ(s.payType, int(first.payType));
        const std::optional<sales::SaleInput> input = payform::prepareSave(s, values, {date, saleTime});
        ASSERT_TRUE(input.has_value());
        const auto reposted = sales::postSale(m_db, *input);
        ASSERT_TRUE(reposted.ok()) << reposted.failure().key.toStdString() << " " << reposted.failure().detail.toStdString();
        EXPECT_EQ(reposted.value().factId, id);

        const QString after = snapshot();
        EXPECT_EQ(withoutEditLog(after).toStdString(), before.toStdString());
        EXPECT_TRUE(after.contains(QStringLiteral("editedfact: %1|").arg(id))) << after.toStdString();
    }
}

TEST_F(EditedInvoiceTest, WhatALoadPutsInTheCounter)
{
    // A client invoice on credit; one of its products has left the catalogue
    // since (only a change made outside the program does that).
    sales::SaleInput in = cashSale({line(Milk, 2, 1), line(Bread, 3)}, 50);
    in.payType = sales::PayType::Credit;
    in.pickedClientId = Amina;
    in.clientName = QStringLiteral("Amina");
    in.date = QStringLiteral("2024-03-09");
    const qint64 id = post(in);
    exec("DELETE FROM products2 WHERE product_id = 2");

    ShopState s = counterState();
    s.priceMode = 2;
    s.priceLevel = 3;
    QString date;
    const auto loaded = counter::loadSavedInvoice(m_db, s, id, date);
    ASSERT_TRUE(loaded.ok() && loaded.value());
    EXPECT_TRUE(s.editMode);
    EXPECT_EQ(s.factNumber, id);
    EXPECT_EQ(date.toStdString(), "2024-03-09");
    EXPECT_EQ(s.counterClientId, Amina);
    EXPECT_EQ(s.idamil, Amina);
    EXPECT_EQ(s.amilname.toStdString(), "Amina");
    // The counter's own price mode and level stay.
    EXPECT_EQ(s.priceMode, 2);
    EXPECT_EQ(s.priceLevel, 3);
    ASSERT_EQ(s.cartLines.size(), 2);
    EXPECT_DOUBLE_EQ(s.cartLines[0].ppp, 100);
    EXPECT_DOUBLE_EQ(s.cartLines[0].Tax, 19);
    EXPECT_DOUBLE_EQ(s.cartLines[0].rimis, 1);
    EXPECT_DOUBLE_EQ(s.cartLines[0].quantity, 2);
    // The line of the product that is gone keeps what the line itself says.
    EXPECT_EQ(s.cartLines[1].productName().toStdString(), "Bread");
    EXPECT_DOUBLE_EQ(s.cartLines[1].ppp, 2.5);
    EXPECT_DOUBLE_EQ(s.cartLines[1].quantity, 3);
    EXPECT_EQ(s.cartProductIds, (QList<qint64>{Milk, Bread}));
    EXPECT_EQ(s.editSnapshot.factid, id);
    EXPECT_EQ(s.editSnapshot.typeafter, 4);
    // Its payment as stored, which the counter's payment type follows.
    EXPECT_EQ(s.payType, 4);
    EXPECT_EQ(s.loadedPayment.payType, 4);
    EXPECT_DOUBLE_EQ(s.loadedPayment.paid, 50);
    EXPECT_DOUBLE_EQ(s.loadedPayment.headerDiscount, 0);
    EXPECT_EQ(s.loadedPayment.note, in.note);
}

TEST_F(EditedInvoiceTest, NoLiveInvoiceLeavesTheCounterAsItWas)
{
    const qint64 live = post(cashSale({line(Bread, 2)}, 5));
    const qint64 returned = post(cashSale({line(Bread, 1)}, 2.5));
    const qint64 cancelled = post(cashSale({line(Bread, 1)}, 2.5));
    exec("UPDATE fact SET state = 1 WHERE fact_id = ?", {returned});
    exec("UPDATE fact SET state = 2 WHERE fact_id = ?", {cancelled});

    for (qint64 number : {qint64(0), returned, cancelled, qint64(99)}) {
        SCOPED_TRACE(number);
        // A sale being built, or another invoice under edit.
        ShopState s = counterState();
        QString date = QStringLiteral("2024-06-01");
        ASSERT_TRUE(counter::loadSavedInvoice(m_db, s, live, date).value());
        s.cartLines.append(line(Milk, 1));
        s.cartProductIds.append(Milk);
        const auto loaded = counter::loadSavedInvoice(m_db, s, number, date);
        ASSERT_TRUE(loaded.ok());
        EXPECT_FALSE(loaded.value());
        EXPECT_TRUE(s.editMode);
        EXPECT_EQ(s.factNumber, live);
        EXPECT_EQ(s.cartLines.size(), 2);
        EXPECT_EQ(s.cartProductIds, (QList<qint64>{Bread, Milk}));
        EXPECT_EQ(date, saleDate);
    }
}

TEST_F(EditedInvoiceTest, AnInvoiceCancelledAfterItWasLoadedIsNotPostedAgain)
{
    const qint64 id = post(cashSale({line(Milk, 1), line(Bread, 2)}, 124));
    ShopState s = counterState();
    QString date;
    ASSERT_TRUE(counter::loadSavedInvoice(m_db, s, id, date).value());
    s.cartLines[1].quantity = 5;

    // Another workstation cancels it meanwhile.
    exec("UPDATE fact SET state = 2 WHERE fact_id = ?", {id});
    const QString before = snapshot();
    s.payType = int(sales::PayType::Cash);
    const auto reposted = repost(s, 131.5, date, saleTime);
    ASSERT_FALSE(reposted.ok());
    EXPECT_EQ(reposted.failure().key.toStdString(), "invoiceNotLive");
    EXPECT_EQ(snapshot().toStdString(), before.toStdString());
}

} // namespace
