// A client made at the checkout for a name typed in the Pay dialog gets its
// details asked for: before the saved-invoice dialog, over the saved-quote
// dialog.
#include "checkoutfixture.h"
#include "support/users.h"

#include "ui/parties/clientinfodialog.h"

#include <QLabel>

namespace {

using paytest::CheckoutTest;

// Takes a sale through the counter under a client name that is not on file yet, and checks where
// the request for that client's details falls among the dialogs after save. The dialogs are looked
// up on screen while the outcome is read from the tables, so a dialog that looks right but writes
// wrongly still fails. Cash sales go through payCashFor; the quote test walks the steps itself,
// since it picks another payment type.
class NewClientTest : public CheckoutTest {
protected:
    static Row client(qint64 id)
    {
        const Rows rows = support::query(QStringLiteral("SELECT amil_name, amil_address, amil_number, amil_nmmf, "
                                                        "amil_nmrc, amil_nmai, amil_nmnis FROM amil WHERE amil_num = ?"),
                                         {id});
        return rows.isEmpty() ? Row() : rows.first();
    }

    // The cart paid exactly in cash for the name typed in the client field.
    void payCashFor(const QString& name)
    {
        open();
        fillCart();
        PayDialog* pay = openPay();
        // A failed ASSERT returns from this helper only; the calling test goes on and fails at its
        // own next check.
        ASSERT_NE(pay, nullptr);
        typeInto(pay, "paid", QStringLiteral("202.5"));
        typeInto(pay, "client", name);
        click(pay, QStringLiteral("save"));
    }
};

TEST_F(NewClientTest, TheDetailsAreAskedBeforeTheSavedInvoiceAndWrittenWhereTheyBelong)
{
    payCashFor(QStringLiteral("Karim"));

    ClientInfoDialog* details = shown<ClientInfoDialog>();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(shown<SavedSaleDialog>(), nullptr) << "the saved invoice comes after the details";
    // The invoice is already written and carries client 1 while the details are still being asked,
    // so the dialog cannot hold up the posting.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT amil_id FROM fact")), 1);
    activate(details);
    const struct {
        const char* field;
        const char* text;
    } typed[] = {{"address", "Oran"}, {"phone", "0550"}, {"nif", "111"}, {"nis", "222"}, {"ai", "333"}, {"rc", "444"}};
    for (const auto& t : typed)
        typeInto(details, t.field, QString::fromLatin1(t.text));
    click(details, QStringLiteral("save"));
    EXPECT_FALSE(details->isVisible());

    const Row r = client(1);
    EXPECT_EQ(r.text(QStringLiteral("amil_name")).toStdString(), "Karim");
    EXPECT_EQ(r.text(QStringLiteral("amil_address")).toStdString(), "Oran");
    EXPECT_EQ(r.text(QStringLiteral("amil_number")).toStdString(), "0550");
    EXPECT_EQ(r.text(QStringLiteral("amil_nmmf")).toStdString(), "111");
    EXPECT_EQ(r.text(QStringLiteral("amil_nmrc")).toStdString(), "222");
    EXPECT_EQ(r.text(QStringLiteral("amil_nmai")).toStdString(), "333");
    EXPECT_EQ(r.text(QStringLiteral("amil_nmnis")).toStdString(), "444");
    ASSERT_NE(shown<SavedSaleDialog>(), nullptr);
}

TEST_F(NewClientTest, CancellingTheDetailsWritesNothingAndAQuoteAsksOverItsDialog)
{
    support::setShopSwitch(QStringLiteral("ison4"), 1);
    open();
    fillCart();
    PayDialog* pay = openPay();
    ASSERT_NE(pay, nullptr);
    click(pay, QStringLiteral("chip1"));
    typeInto(pay, "client", QStringLiteral("Lina"));
    click(pay, QStringLiteral("save"));

    ASSERT_NE(shown<SavedSaleDialog>(), nullptr);
    ClientInfoDialog* details = shown<ClientInfoDialog>();
    ASSERT_NE(details, nullptr);
    // Both dialogs are visible here, so only the active modal widget tells which one is in front.
    EXPECT_EQ(QApplication::activeModalWidget(), details);
    activate(details);
    // QDialog calls reject() on Escape, so this stands for a stray key.
    details->reject();
    EXPECT_TRUE(details->isVisible()) << "only its own buttons close it";
    // The phone is typed so that the null read below proves cancel dropped it, not that nothing
    // was entered.
    typeInto(details, "phone", QStringLiteral("0770"));
    click(details, QStringLiteral("cancel"));
    EXPECT_FALSE(details->isVisible());
    EXPECT_TRUE(client(1).isNull(QStringLiteral("amil_number")));
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT amil_id FROM bonc")), 1);
}

TEST_F(NewClientTest, ANameTheUserMayNotAddPostsTheSaleWithoutAClientAndSaysSo)
{
    // Under the login lock, a user without the right to add clients.
    support::logInUser();
    payCashFor(QStringLiteral("Karim"));

    EXPECT_EQ(count("amil"), 0);
    EXPECT_EQ(count("fact"), 1);
    // The refused name does not stop the sale: it is posted with 0 as its client.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT amil_id FROM fact")), 0);
    EXPECT_EQ(shown<ClientInfoDialog>(), nullptr);
    EXPECT_NE(shown<SavedSaleDialog>(), nullptr);
    QDialog* denied = m_shop->findChild<QDialog*>(QStringLiteral("notacces"));
    ASSERT_NE(denied, nullptr) << "the cashier is told the name was not kept";
    EXPECT_TRUE(denied->isVisible());
}

} // namespace
