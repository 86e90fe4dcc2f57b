// The Pay dialog's arithmetic and choices on the counter's state, without
// a window: what the remainder, the discount texts and the surplus box show
// after each thing the cashier types, and what a press of save hands on.
#include "salefixture.h"

#include "domain/counter/payform.h"
#include "domain/counter/shopstate.h"

#include "base/helpers.h"

#include <functional>

namespace {

using namespace salestest;
using payform::PayValues;
using sales::PayType;

// Drives the dialog's functions directly on a ShopState and a PayValues. Both have to be the same
// pair from opening to save, because each handler reads what the earlier ones left in them.
class PayFormTest : public SaleFileTest {
public:
    // A counter holding Bread worth 200, the dialog just opened.
    counter::ShopState opened(PayValues& values, bool payAll = false)
    {
        // Bread is 2.5 apiece, so 80 of them make the round 200 on which the expected amounts
        // below rest.
        counter::ShopState s;
        s.cartLines = {line(Bread, 80)};
        s.cartProductIds = {Bread};
        s.taxRows = {{19.0, 1}};
        s.payAllDefault = payAll;
        // A function that returns a value cannot use an ASSERT macro, so a failed opening is
        // reported here but does not stop the test.
        EXPECT_EQ(payform::open(m_db, s, values), payform::Opening::Pay);
        return s;
    }

    // A fixed date and time, so that what a save hands on can be compared exactly.
    static payform::SaveMoment moment() { return {saleDate, saleTime}; }
};

// Each case opens a new dialog and plays its steps in order. What is owed is 200 less the discount
// less the amount paid: 10 % after 50 paid gives 200 - 20 - 50 = 130. A negative remainder means
// overpaid.
TEST_F(PayFormTest, TheRemainderFollowsEveryAmountTyped)
{
    using Step = std::function<void(counter::ShopState&, PayValues&)>;
    // Each of these helpers wraps one thing the cashier can do as a step to be run later. The text
    // is held as a bare pointer, which is enough because the cases pass string literals.
    const auto paid = [](const char* t) {
        return Step([t](counter::ShopState& s, PayValues& v) { payform::typePaid(s, v, QString::fromUtf8(t)); });
    };
    const auto discount = [](const char* t) {
        return Step([t](counter::ShopState& s, PayValues& v) { payform::typeDiscount(s, v, QString::fromUtf8(t)); });
    };
    const auto percent = [](const char* t) {
        return Step([t](counter::ShopState& s, PayValues& v) { payform::typePercent(s, v, QString::fromUtf8(t)); });
    };
    const auto chip = [](PayType type) {
        return Step([type](counter::ShopState& s, PayValues& v) { payform::chooseType(s, v, type); });
    };
    const Step full = [](counter::ShopState& s, PayValues& v) { payform::payFull(s, v); };

    struct Case {
        const char* name;
        QList<Step> steps;
        // The fields are compared as text, since their form tells who wrote them: a typed discount
        // stays "20", while one worked out from 10 % reads "20.00".
        const char* paidText;
        const char* discountText;
        const char* percentText;
        const char* restText;
        // Expected only when cash is overpaid; a card or quote with the same remainder of -50.0
        // does not offer it.
        bool surplusBox;
    };
    // Texts are shortened while the sum keeps its decimals. For 0.3333 % the discount is 0.6666,
    // shown as 0.66, and 199.3334 is left, shown as 199.33. After a discount of 20.555 the full
    // payment of 179.445 is shown as 179.45, yet the remainder reads 0.0. A lone point leaves the
    // earlier discount of 20 in force, so 130 is still owed.
    const QList<Case> cases{
        {"opened: nothing paid, the whole total owed", {}, "0", "0", "0", "200.0", false},
        // The percentage takes the amount paid off as well: a credit sale
        // saved now must owe 130, not 180.
        {"10 % after 50 paid", {paid("50"), percent("10")}, "50", "20.00", "10", "130.0", false},
        {"a discount of 20 after 50 paid", {paid("50"), discount("20")}, "50", "20", "10.00", "130.0", false},
        {"a third of a percent keeps its decimals in the discount, its text is cut", {percent("0.3333")}, "0",
         "0.66", "0.3333", "199.33", false},
        {"a lone point in the discount changes nothing", {paid("50"), discount("20"), discount(".")}, "50", ".",
         "10.00", "130.0", false},
        {"the amount paid emptied becomes 0", {paid("50"), paid("")}, "0", "0", "0", "200.0", false},
        {"an amount paid that is no number counts as nothing paid", {paid("50"), paid("abc")}, "abc", "0", "0",
         "200.0", false},
        {"Arabic-Indic digits are read as digits", {paid("١٥٠")}, "١٥٠", "0", "0", "50.0", false},
        {"overpaid cash offers the surplus box", {paid("250")}, "250", "0", "0", "-50.0", true},
        {"paying exactly again hides it", {paid("250"), paid("200")}, "200", "0", "0", "0.0", false},
        {"the quote chip hides it", {paid("250"), chip(PayType::Quote)}, "250", "0", "0", "-50.0", false},
        {"overpaid by card: no surplus box", {chip(PayType::Card), paid("250")}, "250", "0", "0", "-50.0", false},
        {"the credit chip empties the amount paid", {paid("120"), discount("20"), chip(PayType::Credit)}, "0", "20",
         "10.00", "180.0", false},
        {"pay the full amount after a discount of 20.555", {discount("20.555"), full}, "179.45", "20.555", "10.27",
         "0.0", false},
        {"a discount that, with the amount paid, passes the total overpays", {paid("200"), discount("20")}, "200",
         "20", "10.00", "-20.0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PayValues v;
        // The state is rebuilt for every case, so no amount or chip carries over from the one
        // before.
        counter::ShopState s = opened(v);
        for (const Step& step : c.steps)
            step(s, v);
        EXPECT_EQ(s.paidController.text.toStdString(), c.paidText);
        EXPECT_EQ(s.discountController.text.toStdString(), c.discountText);
        EXPECT_EQ(s.discountPercentController.text.toStdString(), c.percentText);
        EXPECT_EQ(s.restController.text.toStdString(), c.restText);
        EXPECT_EQ(s.showSurplusBox, c.surplusBox);
    }
}

// Opening either fills the dialog or says why it does not open. The setting that pays all by
// default fills in the whole 200 and leaves nothing owed.
TEST_F(PayFormTest, OpeningFollowsTheCartTheSettingAndTheCountersClient)
{
    PayValues v;
    counter::ShopState all = opened(v, true);
    EXPECT_EQ(all.paidController.text.toStdString(), "200.0");
    EXPECT_EQ(all.restController.text.toStdString(), "0");
    EXPECT_DOUBLE_EQ(all.cartTotal, 200);
    EXPECT_EQ(all.payType, int(PayType::Cash));

    // The counter's client comes into the dialog with its balance; what the
    // invoice being edited owes is added back.
    const qint64 edited = addInvoice(4, 100, 0, 60, Amina);
    addInvoice(4, 30, 0, 30, Amina);
    // The 10 is the client's own starting balance, to which open invoices are added as debts;
    // amil_sqf is what the dialog takes as the credit limit.
    exec("UPDATE amil SET rasif = 10, amil_sqf = 500 WHERE amil_num = 1");
    counter::ShopState s;
    s.cartLines = {line(Bread, 4)};
    s.cartProductIds = {Bread};
    s.counterClientId = Amina;
    s.amilname = QStringLiteral("Amina");
    // Edit mode together with the invoice number tells the opening which debt to leave out of the
    // balance.
    s.editMode = true;
    s.factNumber = edited;
    PayValues withClient;
    ASSERT_EQ(payform::open(m_db, s, withClient), payform::Opening::Pay);
    EXPECT_EQ(s.idamil, Amina);
    EXPECT_EQ(s.clientNameController.text.toStdString(), "Amina");
    // Start of 10, less the debts of 60 and 30, plus the 60 of the invoice being edited: -20.
    // Without the last term that invoice would count against the client a second time when it is
    // saved.
    EXPECT_DOUBLE_EQ(withClient.shownClientBalance, 10 - 60 - 30 + 60);
    EXPECT_DOUBLE_EQ(s.creditLimit, 500);

    counter::ShopState empty;
    PayValues none;
    EXPECT_EQ(payform::open(m_db, empty, none), payform::Opening::EmptyCart);
    // The copy still has its cart and client, so return mode alone is what turns the opening away.
    counter::ShopState returning = s;
    returning.returnMode = true;
    EXPECT_EQ(payform::open(m_db, returning, none), payform::Opening::ReturnMode);
}

// The picked client's id and the typed name must not drift apart: any typing sets the id to 0, and
// only a pick from the suggestions sets it again.
TEST_F(PayFormTest, TypingAClientDropsThePickAndPickingShowsItsBalance)
{
    exec("INSERT INTO amil (amil_name, amil_number, rasif, dmm) VALUES ('Karim', '0550', -40, 0)");
    PayValues v;
    counter::ShopState s = opened(v);
    // A pick made earlier, which the first letter typed must drop.
    s.idamil = Amina;

    ASSERT_TRUE(payform::typeClient(m_db, s, QStringLiteral("a")).ok());
    EXPECT_EQ(s.idamil, 0);
    EXPECT_TRUE(s.clientSuggestionsOpen);
    // Both names match because the letter is looked for inside the name and not just at its start:
    // "Amina" and "Karim" each contain an "a".
    ASSERT_EQ(s.clientSuggestions.size(), 2);

    payform::pickClient(m_db, s, v, s.clientSuggestions.at(1));
    EXPECT_EQ(s.idamil, 2);
    EXPECT_EQ(s.clientNameController.text.toStdString(), "Karim");
    EXPECT_DOUBLE_EQ(v.shownClientBalance, -40);
    EXPECT_FALSE(s.clientSuggestionsOpen);

    // An empty field closes the list instead of offering every client.
    ASSERT_TRUE(payform::typeClient(m_db, s, QString()).ok());
    EXPECT_FALSE(s.clientSuggestionsOpen);
    // Credit needs somebody to owe the money. An empty name counts as missing, while "Zed", who is
    // not on file and brings no suggestions, is enough.
    payform::chooseType(s, v, PayType::Credit);
    EXPECT_TRUE(payform::clientMissing(s));
    ASSERT_TRUE(payform::typeClient(m_db, s, QStringLiteral("Zed")).ok());
    EXPECT_FALSE(payform::clientMissing(s));
    EXPECT_FALSE(s.clientSuggestionsOpen);
}

// The check before saving either gives the input to post or raises one of the error flags and
// gives nothing. Cash short of the total passes on purpose, since the posting itself refuses it.
TEST_F(PayFormTest, APressOfSaveIsCheckedBeforeAnythingIsPosted)
{
    struct Case {
        const char* name;
        PayType type;
        const char* paid;
        bool posts;
        // The flags the dialog should show afterwards; a case that posts raises none of them.
        bool paidLess, paidNotLess, paidInvalid;
    };
    const Case cases[] = {
        {"an empty amount paid", PayType::Quote, "", false, true, false, false},
        {"an amount paid that is no number", PayType::Cash, "12a", false, false, false, true},
        {"overpaid by card", PayType::Card, "201", false, false, true, false},
        {"exact cash", PayType::Cash, "200", true, false, false, false},
        {"cash paid less goes on to the posting, which refuses it", PayType::Cash, "150", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PayValues v;
        counter::ShopState s = opened(v);
        payform::chooseType(s, v, c.type);
        // The text is set directly, after the chip, because typing through typePaid turns an
        // emptied field into 0 and choosing a type may rewrite the amount; the empty case could
        // not be reached that way.
        s.paidController.text = QString::fromUtf8(c.paid);
        s.noteController.text = QStringLiteral("note");
        const std::optional<sales::SaleInput> input = payform::prepareSave(s, v, moment());
        EXPECT_EQ(input.has_value(), c.posts);
        EXPECT_EQ(v.paidLessError, c.paidLess);
        EXPECT_EQ(v.paidNotLessError, c.paidNotLess);
        EXPECT_EQ(v.paidInvalidError, c.paidInvalid);
        if (input) {
            EXPECT_EQ(input->payType, c.type);
            EXPECT_DOUBLE_EQ(input->paid, QString::fromUtf8(c.paid).toDouble());
            EXPECT_EQ(input->note.toStdString(), "note");
            EXPECT_EQ(input->date, saleDate);
            EXPECT_EQ(input->time, saleTime);
            // A successful check also leaves the time of the save in the counter's state.
            EXPECT_EQ(s.hour, saleTime);
        }
    }
}

// The result of showRefusal says whether the dialog has dealt with the message; false leaves it to
// the caller, as with the technical failure below.
TEST_F(PayFormTest, ARefusedOrPostedChequeLeavesTheCounterWithoutAClient)
{
    PayValues v;
    counter::ShopState s = opened(v);
    payform::chooseType(s, v, PayType::Cheque);
    s.idamil = Amina;
    s.amilname = QStringLiteral("Amina");
    s.clientNameController.text = QStringLiteral("Amina");

    // This refusal carries plain text and no key, and it still ends up as the dialog's
    // paidLessError.
    EXPECT_TRUE(payform::showRefusal(s, v, Failure::ofText(QStringLiteral("المبلغ المدفوع أصغر من الإجمالي"))));
    EXPECT_TRUE(v.paidLessError);
    EXPECT_EQ(s.idamil, 0);
    EXPECT_TRUE(s.amilname.isEmpty());
    EXPECT_EQ(s.clientNameController.text.toStdString(), "Amina") << "the field keeps the name typed";

    EXPECT_TRUE(payform::showRefusal(s, v, Failure::ofKey(QStringLiteral("clientNameRequired"))));
    EXPECT_FALSE(payform::showRefusal(s, v, Failure::technical(QStringLiteral("disk"))));

    // The answer of a posting is built by hand, so the clean-up after it is tested without writing
    // a sale.
    sales::SaleInput input;
    input.payType = PayType::Cheque;
    sales::SalePosted posted;
    posted.clientId = Amina;
    posted.balanceBefore = -5;
    posted.balanceAfter = -5;
    s.noteController.text = QStringLiteral("note");
    payform::afterPosting(s, input, posted);
    // The id was already 0 after the refusal, so this shows that the posted client is not put back
    // into the counter.
    EXPECT_EQ(s.idamil, 0);
    EXPECT_TRUE(s.noteController.text.isEmpty());
    EXPECT_TRUE(s.cartProductIds.isEmpty());
    EXPECT_DOUBLE_EQ(s.raskabla, -5);
}

// The client is held in several places: the dialog's pick, the counter's own client, both names
// and the balance shown. All are cleared together, since one left behind would tie the next
// attempt to a client that no longer exists.
TEST_F(PayFormTest, AClientRemovedMeanwhileIsDroppedFromTheSaleAndTheCounter)
{
    PayValues v;
    counter::ShopState s = opened(v);
    s.counterClientId = Amina;
    s.priceMode = 2;
    s.amilname = QStringLiteral("Amina");
    s.idamil = Amina;
    s.clientNameController.text = QStringLiteral("Amina");
    v.shownClientBalance = -30;

    EXPECT_FALSE(payform::showRefusal(s, v, Failure::ofKey(QStringLiteral("clientNotFound"))))
        << "the message is the caller's to show";
    EXPECT_EQ(s.idamil, 0);
    EXPECT_EQ(s.counterClientId, 0);
    // The price mode goes back to 0 along with the client.
    EXPECT_EQ(s.priceMode, 0);
    EXPECT_TRUE(s.amilname.isEmpty());
    EXPECT_TRUE(s.clientNameController.text.isEmpty());
    EXPECT_DOUBLE_EQ(v.shownClientBalance, 0);
    EXPECT_EQ(s.cartLines.size(), 1) << "the cart stays";
}

// The limit lies at thirteen digits before the point: 10000000000000 has fourteen and is refused,
// 9999999999999.99 passes. It passes although only 200 is owed, because the dialog opened on cash,
// which may be overpaid.
TEST_F(PayFormTest, AnAmountPaidOfMoreDigitsThanMoneyKeepsIsRefusedBeforePosting)
{
    PayValues v;
    counter::ShopState s = opened(v);
    for (const QString& typed : {QStringLiteral("1e17"), QStringLiteral("10000000000000")}) {
        payform::typePaid(s, v, typed);
        EXPECT_FALSE(payform::prepareSave(s, v, moment()).has_value()) << typed.toStdString();
        EXPECT_TRUE(v.paidTooLargeError);
    }
    // The error from the loop is still set at this point, so the next check proves that typing
    // removed it.
    payform::typePaid(s, v, QStringLiteral("9999999999999.99"));
    EXPECT_FALSE(v.paidTooLargeError) << "typing clears it";
    EXPECT_TRUE(payform::prepareSave(s, v, moment()).has_value());
}

// The two ways of posting again treat the stored payment differently. The fast-sale keys raise a
// cash or card payment to what is owed now, so 20 becomes 24, but keep a larger one such as 30;
// credit stays at 10. The Pay dialog shows the stored amount unchanged and leaves the correction
// to the cashier.
TEST_F(PayFormTest, AnInvoiceLoadedForEditingOpensAndGoesAgainWithItsStoredPayment)
{
    // Ten breads, 25, less 1 off the whole: 24 owed now, whatever was
    // stored when the invoice was first posted.
    struct Case {
        const char* name;
        PayType type;
        double storedPaid;
        double keysPay; // what the fast-sale keys post as paid
    };
    const Case cases[] = {
        {"cash, change handed back", PayType::Cash, 30, 30},
        {"cash, the cart has grown since", PayType::Cash, 20, 24},
        {"card, paid in full", PayType::Card, 20, 24},
        {"credit keeps what was paid", PayType::Credit, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        counter::ShopState s;
        s.cartLines = {line(Bread, 10)};
        s.cartProductIds = {Bread};
        s.editMode = true;
        s.amilname = QStringLiteral("Amina");
        // The stored payment is filled in by hand here, in the place where loading a saved invoice
        // puts it.
        s.loadedPayment.payType = int(c.type);
        s.loadedPayment.paid = c.storedPaid;
        s.loadedPayment.headerDiscount = 1;
        s.loadedPayment.note = QStringLiteral("as stored");
        // The counter's own payment type does not count.
        s.payType = int(PayType::Quote);

        PayValues v;
        // Taken before the dialog is opened, so the keys' input comes from the loaded payment and
        // not from fields the dialog has filled.
        const sales::SaleInput keys = payform::repostInputOf(s, v, moment());
        EXPECT_EQ(keys.payType, c.type);
        EXPECT_DOUBLE_EQ(keys.paid, c.keysPay);
        EXPECT_DOUBLE_EQ(keys.headerDiscount, 1);
        EXPECT_EQ(keys.note.toStdString(), "as stored");
        EXPECT_EQ(keys.clientName.toStdString(), "Amina");

        // The Pay dialog opens on the stored payment.
        ASSERT_EQ(payform::open(m_db, s, v), payform::Opening::Pay);
        EXPECT_EQ(s.payType, int(c.type));
        EXPECT_DOUBLE_EQ(s.headerDiscount, 1);
        EXPECT_EQ(s.noteController.text.toStdString(), "as stored");
        // Compared with the stored amount and not with keysPay: in the second case the field reads
        // 20 while the keys post 24.
        EXPECT_DOUBLE_EQ(money::safeDouble(s.paidController.text, -1), c.storedPaid);
    }
}

// Two readers with different rules. The discount field keeps the longest usable start, so "12.5x"
// stays 12.5, and it takes neither a sign nor a leading space. A typed number must be readable as
// a whole: "12.5x" gives none, while " 7 " and "-5" are accepted.
TEST(PayFormNumbers, TypedNumbersAreReadAsTheDialogExpects)
{
    struct Case {
        const char* text;
        const char* leading; // what a discount field keeps
        // Empty means that the text is no number, which is kept apart from a typed 0.
        std::optional<double> number;
    };
    const Case cases[] = {
        {"12.5", "12.5", 12.5},     {"12.5x", "12.5", std::nullopt}, {"1.2.3", "1.2", std::nullopt},
        {"abc", "", std::nullopt},  {"٣.٥", "3.5", 3.5},            {" 7 ", "", 7.0},
        {"1,200", "1", std::nullopt}, {".", ".", std::nullopt},      {"-5", "", -5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(payform::keepLeadingNumber(QString::fromUtf8(c.text)).toStdString(), c.leading);
        EXPECT_EQ(pos::typedNumber(QString::fromUtf8(c.text)), c.number);
    }
}

} // namespace
