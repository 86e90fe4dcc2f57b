// The payment dialog shared by the party settlements, driven by keys
// offscreen: the parts in the order asked, how the amount is read, when the
// excess offer shows, the keypad typing like the keyboard, and one press
// posting once while the caller's posting runs.
#include "ui/parties/paymentdialog.h"

#include "support/keys.h"
#include "support/modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using Section = PaymentDialog::Section;

// The fixture gives the tests one parent window, a ready setup to adjust and two helpers, one that
// types an amount by key events and one that reads whether the excess offer shows.
class PaymentDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window.resize(1200, 800);
        m_window.show();
    }

    // Only the surplus form varies here; the section order and the keypad keep their defaults
    // unless a test sets them before it builds the dialog. The total of 500 is the threshold the
    // amounts below are chosen around, and method 1 is preselected so that picking the card, 3, is
    // a visible change.
    PaymentDialog::Setup setup(PaymentDialog::Surplus surplus) const
    {
        PaymentDialog::Setup s;
        s.title = QStringLiteral("title");
        s.totalCaption = QStringLiteral("owed");
        s.total = 500;
        s.totalText = QStringLiteral("500.00");
        s.date = QStringLiteral("2024-06-05");
        s.methods = {{QStringLiteral("cash"), icons::Glyph::Banknote, 1, QStringLiteral("cash")},
                     {QStringLiteral("cheque"), icons::Glyph::Receipt, 2, QStringLiteral("cheque")},
                     {QStringLiteral("card"), icons::Glyph::Card, 3, QStringLiteral("card")}};
        s.method = 1;
        s.surplus = surplus;
        s.surplusCaption = QStringLiteral("add the rest");
        s.payText = QStringLiteral("pay");
        s.cancelText = QStringLiteral("cancel");
        return s;
    }

    // Replaces the amount by key events, so the text passes through the field's own input
    // handling. Backspace on the selection empties the field first, so an empty text types nothing
    // more and leaves it blank.
    static void type(PaymentDialog& d, const QString& text)
    {
        QLineEdit* f = d.amountField();
        f->setFocus();
        f->selectAll();
        QTest::keyClick(f, Qt::Key_Backspace);
        support::typeText(f, text);
        QApplication::processEvents();
    }

    // False both when the box was never built and when it is merely hidden; a test that has to
    // tell these apart looks the box up itself.
    static bool surplusShown(const PaymentDialog& d)
    {
        auto* box = d.findChild<QFrame*>(QStringLiteral("surplusBox"));
        return box && box->isVisible();
    }

    QWidget m_window;
};

TEST_F(PaymentDialogTest, TheAmountIsReadAsTypedAndAnExcessOffersTheBalance)
{
    PaymentDialog d(&m_window, setup(PaymentDialog::Surplus::Checkbox));
    d.open();
    QApplication::processEvents();
    // The amount has the focus with its "0" selected: typing replaces it.
    EXPECT_EQ(QApplication::focusWidget(), d.amountField());
    support::typeText(d.amountField(), QStringLiteral("45"));
    EXPECT_EQ(d.amountText(), QStringLiteral("45"));
    struct Case {
        const char* typed;
        const char* shown;
        double amount;
        bool excess;
    };
    // The rows run in order on one dialog and the number carries over: the 600 expected for the
    // empty text and the lone point was left by "6a0-0", so moving those rows changes their
    // result. Around the total of 500, a surplus of 0.004 counts as none while 0.01 is an excess.
    const Case cases[] = {
        {"500", "500", 500, false},
        {"500.004", "500.004", 500.004, false},
        {"500.01", "500.01", 500.01, true},
        {"6a0-0", "600", 600, true},
        {"", "", 600, true},   // an empty text keeps the last number
        {".", ".", 600, true}, // so does a lone point
        {"1.2.3", "1.23", 1.23, false}, // a second point is not taken
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        type(d, QString::fromLatin1(c.typed));
        EXPECT_EQ(d.amountText(), QString::fromLatin1(c.shown));
        EXPECT_DOUBLE_EQ(d.amount(), c.amount);
        EXPECT_EQ(d.excess(), c.excess);
        EXPECT_EQ(surplusShown(d), c.excess);
    }
    // The last row left 1.23, below the total, so 700 is typed to bring the offer and its tick
    // back.
    type(d, QStringLiteral("700"));
    auto* tick = d.findChild<QCheckBox*>(QStringLiteral("surplusTick"));
    ASSERT_NE(tick, nullptr);
    tick->setFocus();
    QTest::keyClick(tick, Qt::Key_Space);
    EXPECT_TRUE(d.excessAccepted());
    // What is owed read again: the same amount is no excess any more.
    d.setTotal(800, QStringLiteral("800.00"));
    // 700 against the new total of 800 falls short, so the offer hides without any edit of the
    // amount.
    EXPECT_FALSE(d.excess());
    EXPECT_FALSE(surplusShown(d));
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("total"))->text(), QStringLiteral("800.00"));

    // A chip chooses its code; an error line goes at the next edit.
    QTest::keyClick(d.findChild<QToolButton*>(QStringLiteral("card")), Qt::Key_Space);
    EXPECT_EQ(d.method(), 3);
    // Both errors are raised together, then cleared one after the other by typing into the field
    // each belongs to.
    d.showAmountError(QStringLiteral("bad"));
    d.showStatementError(QStringLiteral("empty"));
    EXPECT_TRUE(d.findChild<QLabel*>(QStringLiteral("amountError"))->isVisible());
    support::typeText(d.amountField(), QStringLiteral("1"));
    EXPECT_FALSE(d.findChild<QLabel*>(QStringLiteral("amountError"))->isVisible());
    support::typeText(d.statementField(), QStringLiteral("x"));
    EXPECT_FALSE(d.findChild<QLabel*>(QStringLiteral("statementError"))->isVisible());
}

TEST_F(PaymentDialogTest, TheCountersFormTakesTheKeypadAndASwitchInItsOwnOrder)
{
    PaymentDialog::Setup s = setup(PaymentDialog::Surplus::Switch);
    s.order = {Section::Total, Section::Methods, Section::Amount, Section::Surplus, Section::Statement, Section::Date};
    s.keypad = true;
    PaymentDialog d(&m_window, s);
    int edits = 0;
    // The handler reads the amount back inside the signal, so the number must already be updated
    // when it is emitted: 620 - 500 gives the "120" checked below.
    QObject::connect(&d, &PaymentDialog::amountEdited, [&] {
        ++edits;
        d.setRemainingText(QString::number(d.amount() - d.total()));
    });
    d.open();
    QApplication::processEvents();
    // Top to bottom as asked.
    const auto top = [&](const char* name) {
        // Positions are mapped into the dialog because sections may sit in different parents,
        // whose own coordinates could not be compared.
        auto* w = d.findChild<QWidget*>(QString::fromLatin1(name));
        return w ? w->mapTo(&d, QPoint(0, 0)).y() : -1;
    };
    EXPECT_LT(top("totalBox"), top("methodBox"));
    EXPECT_LT(top("methodBox"), top("amountBox"));
    EXPECT_LT(top("amountBox"), top("statement"));
    EXPECT_LT(top("statement"), top("date"));

    QAction* keys = d.amountField()->findChild<QAction*>(QStringLiteral("keypad"));
    ASSERT_NE(keys, nullptr);
    // Registered before the trigger, because the sheet is answered while the trigger is still
    // running. The clear key goes first so that only 6, 2 and 0 remain, and the done key last.
    support::onNextModal([](QWidget* sheet) {
        for (const char* key : {"keyClear", "key6", "key2", "key0", "keyDone"})
            QTest::mouseClick(sheet->findChild<QAbstractButton*>(QString::fromLatin1(key)), Qt::LeftButton);
    });
    keys->trigger();
    EXPECT_EQ(d.amountText(), QStringLiteral("620"));
    EXPECT_DOUBLE_EQ(d.amount(), 620);
    EXPECT_TRUE(d.excess());
    EXPECT_TRUE(surplusShown(d));
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("remaining"))->text(), QStringLiteral("120"));
    // Only that the signal came is checked, not how many times the keypad's entry emits it.
    EXPECT_GT(edits, 0);
    QWidget* sw = d.findChild<QWidget*>(QStringLiteral("surplusSwitch"));
    sw->setFocus();
    QTest::keyClick(sw, Qt::Key_Space);
    EXPECT_TRUE(d.excessAccepted());
}

TEST_F(PaymentDialogTest, OnePressPostsOnceAndAFailureKeepsTheDialog)
{
    PaymentDialog d(&m_window, setup(PaymentDialog::Surplus::None));
    int posted = 0;
    // Runs inside the Return press below, so the count and the failure line are settled when that
    // press returns.
    d.setPay([&](PaymentDialog& dialog) {
        ++posted;
        // Must be set before the nested Return, which would otherwise start this same callback
        // again from within itself.
        dialog.setPosting(true);
        // A second press while this posting runs does nothing.
        QTest::keyClick(dialog.amountField(), Qt::Key_Return);
        EXPECT_FALSE(dialog.payButton()->isEnabled());
        // Posting ends before the failure is shown, leaving the dialog open with its amount.
        dialog.setPosting(false);
        dialog.showFailure(QStringLiteral("disk full"));
    });
    d.open();
    QApplication::processEvents();
    support::typeText(d.amountField(), QStringLiteral("20"));
    QTest::keyClick(d.amountField(), Qt::Key_Return);
    EXPECT_EQ(posted, 1);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.findChild<QLabel*>(QStringLiteral("failure"))->isVisible());
    EXPECT_EQ(d.amountText(), QStringLiteral("20"));
    // With no surplus form the box is not created at all, which is stricter than being hidden.
    EXPECT_EQ(d.findChild<QFrame*>(QStringLiteral("surplusBox")), nullptr);
    QTest::keyClick(d.findChild<QPushButton*>(QStringLiteral("cancel")), Qt::Key_Space);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(posted, 1);
}

} // namespace
