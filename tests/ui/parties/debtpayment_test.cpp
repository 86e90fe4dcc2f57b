// The debt payment of the counter and the purchase screen, driven by keys
// offscreen over a party kind of the test's own: the picker's search, pick
// and balance block, and the payment form's checks in their order, the
// excess with and without the shop's leave, the keypad, and a posting that
// fails (the form stays) or goes through (the form closes).
#include "ui/parties/debtpayment.h"

#include "base/texts/s.h"
#include "ui/parties/paymentdialog.h"
#include "ui/widgets/barcodeawaretextfield.h"

#include "support/keys.h"
#include "support/modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using debtpayment::BalanceLook;
using debtpayment::Entry;

// No data file is involved. The dialogs get their search, balance and posting from callbacks that
// read and fill the members below, so a test steers them through m_balances and m_failPosting and
// reads the outcome from the recorded lists.
class DebtPaymentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dialogs have this window as their parent, and it is shown before they open.
        m_window.resize(1300, 800);
        m_window.show();
    }

    // Three parties; the balance of each is its number's entry in `balances`.
    debtpayment::PartyKind kind()
    {
        // The callbacks hold a pointer to the fixture, which outlives the dialogs of a test.
        debtpayment::PartyKind k;
        k.title = QStringLiteral("pay");
        // Matches part of the name with regard to case: "Kar" finds Karim and Karima, and an empty
        // text finds nobody.
        k.search = [](const QString& text) -> Result<Rows> {
            Rows rows;
            if (text.isEmpty())
                return rows;
            const Rows all{Row::of({{"num", 1}, {"name", "Karim"}, {"phone", "0550"}}),
                           Row::of({{"num", 2}, {"name", "Karima"}, {"phone", ""}}),
                           Row::of({{"num", 3}, {"name", "Samir"}, {"phone", ""}})};
            for (const Row& r : all)
                if (r.text(QStringLiteral("name")).contains(text))
                    rows.append(r);
            return rows;
        };
        k.idColumn = QStringLiteral("num");
        k.nameColumn = QStringLiteral("name");
        k.phoneColumn = QStringLiteral("phone");
        k.balance = [this](qint64 id) { return m_balances.value(id); };
        // The sign decides the wording and whether a payment is offered: -150 gives "owes" and
        // true, while 20 and also 0 give "owed" and false.
        k.look = [](double b) { return b < 0 ? BalanceLook{QStringLiteral("owes"), true} : BalanceLook{QStringLiteral("owed"), false}; };
        k.textChanged = [this](const QString& t) { m_texts.append(t); };
        return k;
    }

    debtpayment::Payment payment(bool allowExcess)
    {
        debtpayment::Payment p;
        p.total = 150;
        p.places = 2;
        p.allowExcess = allowExcess;
        p.date = QStringLiteral("2024-06-05");
        p.post = [this](const Entry& e) -> Status {
            // The entry is recorded before the failure is decided, so m_entries counts attempts
            // while m_posted counts the successes reported back.
            m_entries.append(e);
            if (m_failPosting)
                return Failure::ofText(QStringLiteral("disk full"));
            return {};
        };
        p.posted = [this](const Entry&) { ++m_posted; };
        return p;
    }

    // Gives the message under the amount as the user sees it: a label that is hidden or absent
    // counts as empty text.
    static QString amountLine(const PaymentDialog& d)
    {
        auto* l = d.findChild<QLabel*>(QStringLiteral("amountError"));
        return l && l->isVisible() ? l->text() : QString();
    }

    // Empties the field by keys before typing, so the result does not depend on what was there or
    // on what was selected.
    static void typeAmount(PaymentDialog& d, const QString& text)
    {
        d.amountField()->setFocus();
        d.amountField()->selectAll();
        QTest::keyClick(d.amountField(), Qt::Key_Backspace);
        support::typeText(d.amountField(), text);
    }

    // Space activates buttons and the surplus switch alike, so the tests need no mouse for them.
    static void press(QWidget* w) { QTest::keyClick(w, Qt::Key_Space); }

    QWidget m_window;
    QHash<qint64, double> m_balances{{1, -150}, {2, 20}, {3, 0}};
    QStringList m_texts;
    QList<Entry> m_entries;
    bool m_failPosting = false;
    int m_posted = 0;
};

TEST_F(DebtPaymentTest, ThePickerShowsTheBalanceAndOffersPaymentOnlyForADebt)
{
    debtpayment::PartyPickerDialog d(&m_window, kind(), nullptr, m_window.size());
    qint64 payId = 0;
    double payBalance = 0;
    QObject::connect(&d, &debtpayment::PartyPickerDialog::payRequested, [&](qint64 id, const QString&, double b) {
        payId = id;
        payBalance = b;
    });
    d.open();
    QApplication::processEvents();
    auto* block = d.findChild<QLabel*>(QStringLiteral("partyBalance"));
    auto* pay = d.findChild<QPushButton*>(QStringLiteral("pay"));
    EXPECT_EQ(QApplication::focusWidget(), d.searchField());
    EXPECT_FALSE(block->isVisible());
    EXPECT_FALSE(pay->isVisible());

    support::typeText(d.searchField(), QStringLiteral("Kar"));
    ASSERT_TRUE(d.suggestions()->isVisible());
    ASSERT_EQ(d.suggestions()->count(), 2);
    // The phone stands on a second line; a party without one shows the name alone, with no empty
    // line.
    EXPECT_EQ(d.suggestions()->item(0)->text(), QStringLiteral("Karim\n0550"));
    EXPECT_EQ(d.suggestions()->item(1)->text(), QStringLiteral("Karima"));

    struct Case {
        int row;
        const char* block;
        bool payShown;
    };
    // Karim comes last on purpose: the checks after the loop rely on his name being in the field.
    const Case cases[] = {
        {1, "owed 20.00", false}, // a balance of 0 or more: nothing to pay
        {0, "owes 150.00", true}, // shown without its sign
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        support::typeText(d.searchField(), QStringLiteral(""));
        d.searchField()->setText(QStringLiteral("Kar"));
        // setText() emits textChanged but not textEdited, which Qt keeps for changes by the user.
        // The signal is sent by hand to stand in for typing.
        Q_EMIT d.searchField()->textEdited(QStringLiteral("Kar"));
        d.pick(c.row);
        EXPECT_FALSE(d.suggestions()->isVisible());
        EXPECT_TRUE(block->isVisible());
        EXPECT_EQ(block->text(), QString::fromLatin1(c.block));
        EXPECT_EQ(pay->isVisible(), c.payShown);
    }
    EXPECT_EQ(d.searchField()->text(), QStringLiteral("Karim"));
    EXPECT_EQ(m_texts.last(), QStringLiteral("Karim"));

    // Typing after a pick forgets it: no block, no buttons.
    support::typeText(d.searchField(), QStringLiteral("a"));
    // The field now reads "Karima", which is another party's full name. A name that merely matches
    // is still not a pick.
    EXPECT_EQ(d.pickedId(), 0);
    EXPECT_FALSE(block->isVisible());
    EXPECT_FALSE(pay->isVisible());
    EXPECT_EQ(m_texts.last(), QStringLiteral("Karima"));
    // Enter hides the list.
    QTest::keyClick(d.searchField(), Qt::Key_Return);
    EXPECT_FALSE(d.suggestions()->isVisible());

    d.searchField()->setText(QStringLiteral("Kar"));
    Q_EMIT d.searchField()->textEdited(QStringLiteral("Kar"));
    // Mouse events of a list go to its viewport, and visualItemRect() is given in the viewport's
    // coordinates.
    QTest::mouseClick(d.suggestions()->viewport(), Qt::LeftButton, {},
                      d.suggestions()->visualItemRect(d.suggestions()->item(0)).center());
    EXPECT_EQ(d.pickedId(), 1);
    press(pay);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(payId, 1);
    // The request carries the balance with its sign, although the block showed 150.00 without it.
    EXPECT_DOUBLE_EQ(payBalance, -150);
}

TEST_F(DebtPaymentTest, PaymentRefusesInOrderAndPostsWhatWasTyped)
{
    // The form may delete itself once it closes. A QPointer turns null then, which the end of the
    // test allows for.
    QPointer<PaymentDialog> d = debtpayment::openPayment(&m_window, payment(false));
    QApplication::processEvents();
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("total"))->text(), QStringLiteral("150.00"));
    // The amount starts as "0", selected: typing replaces it.
    EXPECT_EQ(QApplication::focusWidget(), d->amountField());
    EXPECT_TRUE(d->amountField()->hasSelectedText());
    QPushButton* pay = d->payButton();

    // Payment with the amount 0, then with a lone point: fill the field.
    press(pay);
    EXPECT_EQ(amountLine(*d), S::fillfield());
    // Typing over the selection leaves the point alone in the field, which is text but no number.
    d->amountField()->selectAll();
    support::typeText(d->amountField(), QStringLiteral("."));
    EXPECT_EQ(d->amountText(), QStringLiteral("."));
    EXPECT_EQ(amountLine(*d), S::fillfield()); // a lone point changes nothing
    press(pay);
    EXPECT_EQ(amountLine(*d), S::fillfield());
    // Any number clears it; the statement is next.
    typeAmount(*d, QStringLiteral("100"));
    EXPECT_EQ(amountLine(*d), QString());
    // The amount is valid now, so the refusal moves on to the empty statement.
    press(pay);
    auto* statementError = d->findChild<QLabel*>(QStringLiteral("statementError"));
    EXPECT_TRUE(statementError->isVisible());
    support::typeText(d->statementField(), QStringLiteral("cash paid"));
    EXPECT_FALSE(statementError->isVisible());

    // Above the total while the shop allows no excess: said at once, no
    // switch, and Payment refused.
    typeAmount(*d, QStringLiteral("200"));
    EXPECT_EQ(amountLine(*d), debtpayment::excessText);
    // Without the shop's leave the switch is not merely hidden, it does not exist, so there is no
    // way to accept the excess.
    EXPECT_EQ(d->findChild<QWidget*>(QStringLiteral("surplusSwitch")), nullptr);
    press(pay);
    EXPECT_TRUE(m_entries.isEmpty());
    // Equal to the total passes; a failed posting keeps the form as typed.
    typeAmount(*d, QStringLiteral("150"));
    EXPECT_EQ(amountLine(*d), QString());
    // Choosing the card makes the method 2 in the entry checked below; the next test leaves it
    // alone and gets 1.
    press(d->findChild<QToolButton*>(QStringLiteral("card")));
    m_failPosting = true;
    press(pay);
    ASSERT_EQ(m_entries.size(), 1);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("failure"))->text(), QStringLiteral("disk full"));
    // The button has to be usable again after the failure, or the same payment could not be tried
    // a second time.
    EXPECT_TRUE(pay->isEnabled());
    m_failPosting = false;
    press(pay);
    // The failed attempt is the first of the two. The second carries the same amount, statement
    // and method without anything being typed again.
    ASSERT_EQ(m_entries.size(), 2);
    const Entry& e = m_entries.last();
    EXPECT_DOUBLE_EQ(e.amount, 150);
    EXPECT_EQ(e.method, 2);
    EXPECT_EQ(e.statement, QStringLiteral("cash paid"));
    EXPECT_EQ(e.date, QStringLiteral("2024-06-05"));
    EXPECT_FALSE(e.excess);
    QApplication::processEvents();
    EXPECT_TRUE(d.isNull() || !d->isVisible());
    // The posted callback ran for the success and not for the failed attempt.
    EXPECT_EQ(m_posted, 1);
}

TEST_F(DebtPaymentTest, AnExcessPassesOnlyWithTheSwitchAndTheKeypadTypesLikeKeys)
{
    debtpayment::Payment p = payment(true);
    p.zeroAmountText = debtpayment::excessText; // as the supplier payment says it
    QPointer<PaymentDialog> d = debtpayment::openPayment(&m_window, p);
    QApplication::processEvents();
    // The amount is still 0. With zeroAmountText set, that text is shown where the test above got
    // S::fillfield().
    press(d->payButton());
    EXPECT_EQ(amountLine(*d), debtpayment::excessText);

    // The keypad appends to the "0": 0, 2, 0, 0 reads 200.
    QAction* keys = d->amountField()->findChild<QAction*>(QStringLiteral("keypad"));
    ASSERT_NE(keys, nullptr);
    // Registered before the keypad is triggered, because the sheet is modal and has to be served
    // while it is open.
    support::onNextModal([](QWidget* sheet) {
        for (const char* key : {"key2", "key0", "key0", "keyDone"})
            QTest::mouseClick(sheet->findChild<QAbstractButton*>(QString::fromLatin1(key)), Qt::LeftButton);
    });
    keys->trigger();
    // Typed keys would have replaced the selected "0", but the keypad keeps it. The text is "0200"
    // and its value is still 200.
    EXPECT_EQ(d->amountText(), QStringLiteral("0200"));
    EXPECT_DOUBLE_EQ(d->amount(), 200);
    auto* box = d->findChild<QFrame*>(QStringLiteral("surplusBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    // 200 less the total of 150 leaves 50.00.
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("remaining"))->text(), QStringLiteral("50.00"));
    EXPECT_EQ(amountLine(*d), debtpayment::excessText);
    support::typeText(d->statementField(), QStringLiteral("s"));
    press(d->payButton());
    // Even where the shop allows an excess, it is refused until the user accepts it with the
    // switch. The statement is filled in, so that is not the reason.
    EXPECT_TRUE(m_entries.isEmpty());

    QWidget* sw = d->findChild<QWidget*>(QStringLiteral("surplusSwitch"));
    sw->setFocus();
    press(sw);
    EXPECT_EQ(amountLine(*d), QString());
    press(d->payButton());
    ASSERT_EQ(m_entries.size(), 1);
    EXPECT_TRUE(m_entries.first().excess);
    // The entry tells both that the amount is above the total and that the user agreed to it.
    EXPECT_TRUE(m_entries.first().excessAccepted);
    EXPECT_EQ(m_entries.first().remainingText, QStringLiteral("50.00"));
    EXPECT_EQ(m_entries.first().method, 1);
}

TEST_F(DebtPaymentTest, LoweringTheAmountToTheTotalHidesTheOffer)
{
    QPointer<PaymentDialog> d = debtpayment::openPayment(&m_window, payment(true));
    QApplication::processEvents();
    // The smallest step above 150 with two decimals, so the limit lies exactly at the total.
    typeAmount(*d, QStringLiteral("150.01"));
    auto* box = d->findChild<QFrame*>(QStringLiteral("surplusBox"));
    EXPECT_TRUE(box->isVisible());
    typeAmount(*d, QStringLiteral("150"));
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(amountLine(*d), QString());
    // Nothing was posted, so the form is still open and is closed by hand.
    d->reject();
}

} // namespace
