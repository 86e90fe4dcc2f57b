// The purchase Pay dialog's arithmetic by typing sequences: what stays owed
// after every field, the overpaid box, the type chips, the opening and what
// it keeps from one opening to the next, and the save's input.
#include "purchasefixture.h"

#include "domain/purchases/branches.h"
#include "domain/purchases/payform.h"
#include "domain/purchases/posting.h"
#include "domain/purchases/state.h"

#include <functional>

namespace {

using namespace purchasetest;
using purchases::NewBuyScreenState;
using purchases::codes::PayType;
namespace payform = purchases::payform;

// Drives the Pay dialog without a window, by calling the functions behind its fields in the order
// a user would. Two objects are passed along: NewBuyScreenState, which holds the basket and the
// field texts, and PayValues, which holds the payment type, the supplier balance and the error
// marks. A dialog is opened first, which resets most of its fields, then typed into. To save,
// prepareSave turns both objects into a PurchaseInput, savePurchase posts it, and either
// showRefusal or afterPosting brings the outcome back to the screen.
class PurchasePayFormTest : public PurchaseFileTest {
protected:
    // A screen holding one line of Milk worth `total`.
    NewBuyScreenState screen(double total)
    {
        NewBuyScreenState state;
        state.basket = {line(Milk, 1, total)};
        state.basketProductIds = {Milk};
        state.total = total;
        state.purchaseDate = buyDate;
        return state;
    }
};

using Step = std::function<void(NewBuyScreenState&, payform::PayValues&)>;

// Builds a step to be run later. The lambda keeps the pointer and not a copy of the text, so it
// has to be given a string that outlives it, such as a literal; the same holds for discount and
// percent.
Step paid(const char* t)
{
    return [t](NewBuyScreenState& s, payform::PayValues& v) { payform::typePaid(s, v, QString::fromLatin1(t)); };
}
Step discount(const char* t)
{
    return [t](NewBuyScreenState& s, payform::PayValues& v) { payform::typeDiscount(s, v, QString::fromLatin1(t)); };
}
Step percent(const char* t)
{
    return [t](NewBuyScreenState& s, payform::PayValues& v) { payform::typePercent(s, v, QString::fromLatin1(t)); };
}
Step chip(PayType type)
{
    return [type](NewBuyScreenState& s, payform::PayValues& v) { payform::chooseType(s, v, type); };
}
const Step payFull = [](NewBuyScreenState& s, payform::PayValues& v) { payform::payFull(s, v); };

// Each case starts from a fresh screen worth 200 and runs its steps in order. What stays owed is
// the total less the discount less the paid amount: 200 - 15 - 50 = 135. It may go below 0 when
// too much is paid.
TEST_F(PurchasePayFormTest, WhatStaysOwedFollowsEveryField)
{
    struct Case {
        const char* name;
        QList<Step> steps;
        const char* paidText;
        double rest;
        const char* restText;
        // Set when a cash payment exceeds what is owed. A card payment of 250 leaves the same -50
        // without it, and changing the type to Order clears it while the paid text stays.
        bool overpaid;
        // Null means that the case does not check this text.
        const char* discountText = nullptr;
        const char* percentText = nullptr;
    };
    // Discount and percentage fill each other in from the total: 15 of 200 shows 7.50, and 10
    // percent shows 20.00. Paying in full takes the discount off first, 200 - 15 = 185.00, and
    // Term sets the paid amount back to 0.
    const QList<Case> cases{
        {"opening", {}, "0", 200, "200.0", false},
        {"paid less", {paid("150")}, "150", 50, "50.0", false},
        {"paid exactly", {paid("150"), paid("200")}, "200", 0, "0.0", false},
        {"emptied", {paid("150"), paid("")}, "0", 200, "200.0", false},
        {"cash overpaid", {paid("250")}, "250", -50, "-50.0", true},
        {"card overpaid", {chip(PayType::Card), paid("250")}, "250", -50, "-50.0", false},
        {"overpaid then paid less", {paid("250"), paid("20")}, "20", 180, "180.0", false},
        {"discount then paid", {paid("50"), discount("15")}, "50", 135, "135.0", false, "15", "7.50"},
        // The percentage takes the amount paid off too.
        {"percentage after paid", {paid("50"), percent("10")}, "50", 130, "130.0", false, "20.00", "10"},
        {"pay the full amount", {discount("15"), payFull}, "185.00", 0, "0.0", false},
        {"term", {discount("15"), paid("30"), chip(PayType::Term)}, "0", 185, "185.0", false},
        {"order clears the overpaid box", {paid("250"), chip(PayType::Order)}, "250", -50, "-50.0", false},
        {"binary noise", {paid("199.99")}, "199.99", 0.01, "0.01", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewBuyScreenState state = screen(200);
        payform::PayValues values;
        ASSERT_EQ(payform::open(m_db, state, values).value(), payform::Opening::Pay);
        for (const Step& step : c.steps)
            step(state, values);
        EXPECT_EQ(state.paidController.text, QString::fromLatin1(c.paidText));
        // In doubles 200 - 199.99 is slightly under 0.01, by more than EXPECT_DOUBLE_EQ tolerates,
        // so the last case passes only if the rest is rounded.
        EXPECT_DOUBLE_EQ(state.rest, c.rest);
        EXPECT_EQ(state.restController.text, QString::fromLatin1(c.restText));
        EXPECT_EQ(state.cashOverpaid, c.overpaid);
        if (c.discountText) {
            EXPECT_EQ(state.discountController.text, QString::fromLatin1(c.discountText));
        }
        if (c.percentText) {
            EXPECT_EQ(state.discountPercentController.text, QString::fromLatin1(c.percentText));
        }
    }
}

TEST_F(PurchasePayFormTest, TheOpeningStartsAfreshAndKeepsTheNoteTheBoxAndTheSupplier)
{
    NewBuyScreenState state = screen(250);
    payform::PayValues values;
    // With this set the dialog opens as already paid in full, so nothing is left owing. It is
    // switched off further down to see the other opening, with 0 paid and the whole 250 owed.
    state.prefillPaid = true;
    ASSERT_EQ(payform::open(m_db, state, values).value(), payform::Opening::Pay);
    EXPECT_EQ(state.paidController.text, QStringLiteral("250.0"));
    EXPECT_EQ(state.restController.text, QStringLiteral("0"));

    // The negative balance means that the supplier owes the shop. The box shows that as a flag and
    // the plain amount 40.00, and supplierBalance holds 40 without the sign.
    const qint64 s = support::addSupplier(QStringLiteral("Sup"), -40);
    // The lower-case "su" has to find "Sup", so the search ignores case. Typing alone picks
    // nobody; idmom is set by pickSupplier.
    ASSERT_TRUE(payform::typeSupplier(m_db, state, QStringLiteral("su")).ok());
    EXPECT_TRUE(state.showSupplierSuggestions);
    ASSERT_TRUE(payform::pickSupplier(m_db, state, values, state.supplierSuggestions.first()).ok());
    EXPECT_EQ(state.idmom, s);
    EXPECT_EQ(state.supplierController.text, QStringLiteral("Sup"));
    payform::BalanceBox box = payform::balanceBox(state, values);
    EXPECT_TRUE(box.shown);
    EXPECT_TRUE(box.owesShop);
    EXPECT_EQ(box.text, QStringLiteral("40.00"));
    state.noteController.text = QStringLiteral("note");
    state.addSurplusToBalance = true;
    // The type and the discount are changed so that the second opening has something to reset; the
    // note, the surplus choice and the supplier set above must survive it.
    payform::chooseType(state, values, PayType::Card);
    payform::typeDiscount(state, values, QStringLiteral("5"));

    state.prefillPaid = false;
    ASSERT_EQ(payform::open(m_db, state, values).value(), payform::Opening::Pay);
    EXPECT_EQ(values.paymentType, PayType::Cash);
    EXPECT_EQ(state.paidController.text, QStringLiteral("0"));
    EXPECT_EQ(state.discountController.text, QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(state.discount, 0);
    EXPECT_DOUBLE_EQ(state.rest, 250);
    EXPECT_EQ(state.noteController.text, QStringLiteral("note"));
    EXPECT_TRUE(state.addSurplusToBalance);
    EXPECT_EQ(state.idmom, s);
    EXPECT_DOUBLE_EQ(values.supplierBalance, 40);

    // One more letter forgets the pick.
    ASSERT_TRUE(payform::typeSupplier(m_db, state, QStringLiteral("Supx")).ok());
    EXPECT_EQ(state.idmom, 0);
    // The balance box depends on a picked supplier, so it goes away together with the id.
    EXPECT_FALSE(payform::balanceBox(state, values).shown);

    // The basket list still holds its line here; with the product ids cleared and a total of 0 the
    // dialog counts as empty.
    NewBuyScreenState empty = screen(0);
    empty.basketProductIds.clear();
    EXPECT_EQ(payform::open(m_db, empty, values).value(), payform::Opening::EmptyBasket);
    // The basket is filled, but return mode keeps the payment from opening.
    NewBuyScreenState returning = screen(10);
    returning.returnMode = true;
    EXPECT_EQ(payform::open(m_db, returning, values).value(), payform::Opening::ReturnMode);
}

TEST_F(PurchasePayFormTest, SaveTakesTheFieldsOnceAndShowsWhatRefusedIt)
{
    NewBuyScreenState state = screen(100);
    payform::PayValues values;
    // Set before the opening, which leaves it alone; it must arrive in the save's input.
    values.cashBoxOn = true;
    ASSERT_EQ(payform::open(m_db, state, values).value(), payform::Opening::Pay);
    const payform::SaveMoment moment{today, buyTime};

    payform::typePaid(state, values, QStringLiteral("."));
    // A lone point is no number, so no input is built and the reason is left in refusalText.
    EXPECT_FALSE(payform::prepareSave(state, values, moment));
    EXPECT_FALSE(values.refusalText.isEmpty());

    payform::typePaid(state, values, QStringLiteral("60"));
    std::optional<purchases::PurchaseInput> in = payform::prepareSave(state, values, moment);
    ASSERT_TRUE(in);
    EXPECT_EQ(state.hour, buyTime);
    EXPECT_DOUBLE_EQ(in->paid, 60);
    // The date is the screen's purchaseDate, while the hour comes from the moment passed in.
    EXPECT_EQ(in->date, buyDate);
    EXPECT_TRUE(in->cashBoxOn);
    // 60 of 100 in cash with no supplier picked: prepareSave lets it through, and it is
    // savePurchase that refuses it.
    auto refused = purchases::savePurchase(m_db, *in);
    ASSERT_FALSE(refused.ok());
    // True means that the dialog could show the failure itself, here by marking the paid field.
    EXPECT_TRUE(payform::showRefusal(values, refused.failure()));
    EXPECT_TRUE(values.paidBelowTotalError);
    // Typing in the field removes the mark. The input has to be prepared again afterwards, because
    // the one built before still holds 60.
    payform::typePaid(state, values, QStringLiteral("100"));
    EXPECT_FALSE(values.paidBelowTotalError);

    in = payform::prepareSave(state, values, moment);
    ASSERT_TRUE(in);
    auto posted = purchases::savePurchase(m_db, *in);
    ASSERT_TRUE(posted.ok());
    // Both are set by hand to give afterPosting something to change: it leaves edit mode, empties
    // the basket and moves the number from 1 to 2 for the next invoice.
    state.editMode = true;
    state.invoiceNumber = 1;
    payform::afterPosting(m_db, state, posted.value());
    EXPECT_TRUE(state.basket.isEmpty());
    EXPECT_FALSE(state.editMode);
    EXPECT_EQ(state.invoiceNumber, 2);
}

} // namespace
