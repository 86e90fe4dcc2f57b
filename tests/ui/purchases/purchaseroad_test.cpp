// The main road of a purchase through the real purchase screen, by keys on
// a real data file: scans into the basket, F7, the amount paid, the
// supplier and save; F2 at once; F4 on the saved invoice and F2 again.
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/startup/startsequence.h"
#include "support/builders.h"
#include "support/cashboxfile.h"
#include "support/modal.h"
#include "support/screentest.h"
#include "ui/purchases/newbuyscreen.h"
#include "ui/purchases/paydialog.h"
#include "ui/shell/switchprovider.h"

#include <QAbstractButton>

namespace {

// Plays a buyer's keystrokes into the purchase screen and compares the basket, the saved rows, the
// stock and the cash box after each save. Keys go to whatever holds the focus, a modal dialog
// first. Posting does not return until the dialog that ends a save has been answered, so its
// handler must be set before the key or click that posts. The screen empties itself some time
// later, and a test calls settle() once per save before it relies on the new state.
class PurchaseRoadTest : public support::ScreenTest {
protected:
    void SetUp() override
    {
        support::ScreenTest::SetUp();
        SqlDb db;
        ASSERT_TRUE(startup::runAll(db, QStringLiteral("null")).isEmpty());
        m_milk = support::newProduct(
            {.name = QStringLiteral("Milk"), .barcode = 111, .price = 20, .price2 = 21, .price3 = 22, .cost = 10, .stock = 5});
        m_bread = support::newProduct(
            {.name = QStringLiteral("Bread"), .barcode = 222, .price = 3, .price2 = 3, .price3 = 3, .cost = 2, .stock = 8});
        support::setCashBalance(500);
        ASSERT_TRUE(SwitchProvider::instance().toggleSwitch1(true).ok());
        m_screen = open<NewBuyScreen>(ScreenId::NewBuyScreen);
        ASSERT_NE(m_screen, nullptr);
        // With the screen as context object, the connection ends when the screen is destroyed.
        // settle() compares this count with the resets it has already taken in.
        QObject::connect(m_screen, &NewBuyScreen::resetDone, m_screen, [this] { ++m_resets; });
        QApplication::processEvents();
    }

    // QTest sends a key to the widget it is given, not to the focus, so the target is worked out
    // here. Without an active window QApplication::focusWidget() is null, hence the activation
    // first and the window itself as the last resort.
    QWidget* keyTarget()
    {
        if (QWidget* dialog = QApplication::activeModalWidget())
            return dialog->focusWidget() ? dialog->focusWidget() : dialog;
        if (QApplication::activeWindow() != m_window.get()) {
            m_window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        }
        return QApplication::focusWidget() ? QApplication::focusWidget() : m_window.get();
    }
    void press(Qt::Key key)
    {
        QTest::keyClick(keyTarget(), key);
        QApplication::processEvents();
    }
    // The target is looked up again for each character, since a key may move the focus or open a
    // dialog. Only Latin-1 text works, because toLatin1() gives 0 for other characters.
    void type(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClick(keyTarget(), c.toLatin1());
        QApplication::processEvents();
    }
    void scan(const QString& code)
    {
        type(code);
        press(Qt::Key_Return);
    }
    // Call this before the step that saves. The text is read before the click, as Exit closes the
    // dialog, and the pointer given must stay valid until then.
    static void exitSavedDialog(QString* message = nullptr)
    {
        support::onNextModal([message](QWidget* d) {
            if (message)
                *message = d->findChild<QLabel*>(QStringLiteral("savedMessage"))->text();
            d->findChild<QAbstractButton*>(QStringLiteral("exit"))->click();
        });
    }
    // Waits for the reset that the saved dialog's Exit asks for.
    void settle()
    {
        // A reset that came before this call counts too, so there is no race with a quick one. The
        // assertion leaves only this helper, and the calling test goes on after a failure.
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_resets > m_settled; }, 5000)) << "no reset";
        m_settled = m_resets;
    }

    void TearDown() override
    {
        (void)SwitchProvider::instance().toggleSwitch1(false);
        support::ScreenTest::TearDown();
    }

    NewBuyScreen* m_screen = nullptr;
    qint64 m_milk = 0;
    qint64 m_bread = 0;
    int m_resets = 0;
    int m_settled = 0;
};

TEST_F(PurchaseRoadTest, ScansPaidWithF7ForANewSupplier)
{
    scan(QStringLiteral("111"));
    scan(QStringLiteral("111"));
    scan(QStringLiteral("222"));
    // The second scan of 111 raises the quantity of the first line, so three scans make two lines.
    ASSERT_EQ(m_screen->state().basket.size(), 2);
    press(Qt::Key_F7);
    auto* pay = shown<PurchasePayDialog>(QStringLiteral("purchasePayDialog"));
    ASSERT_NE(pay, nullptr);
    // The paid field has the focus with its text selected.
    type(QStringLiteral("22"));
    EXPECT_EQ(pay->findChild<QLineEdit*>(QStringLiteral("rest"))->text(), QStringLiteral("0.00"));
    // type() follows the focus, so the field must have it before the name is typed.
    QLineEdit* supplier = pay->findChild<QLineEdit*>(QStringLiteral("supplier"));
    supplier->setFocus();
    type(QStringLiteral("Nour"));
    QString message;
    exitSavedDialog(&message);
    pay->findChild<QAbstractButton*>(QStringLiteral("save"))->click();
    settle();

    EXPECT_EQ(message, QStringLiteral(" ") + S::Savedbill() + QStringLiteral(" 1 "));
    // 2 x 10 + 1 x 2 = 22, all paid. The join finds a row only if saving also created the
    // supplier, who was not on file before.
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT f.fact_type, f.total, f.paye, f.rest, r.resc_name FROM factb f "
                                               "JOIN resc r ON r.resc_num = f.moard_id")),
              QStringList{QStringLiteral("5|22.0|22.0|0.0|Nour")});
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT product_id, product_quantity FROM buyprod ORDER BY rowid")),
              (QStringList{QStringLiteral("%1|2.0").arg(m_milk), QStringLiteral("%1|1.0").arg(m_bread)}));
    // Milk goes from 5 to 7 and bread from 8 to 9, in the order the products were created.
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT product_quantity FROM products2 ORDER BY product_id")),
              (QStringList{QStringLiteral("7.0"), QStringLiteral("9.0")}));
    // 500 - 22 = 478.
    EXPECT_DOUBLE_EQ(support::cashBalance(), 478);
    EXPECT_TRUE(m_screen->state().basket.isEmpty());
    EXPECT_EQ(m_screen->state().invoiceNumber, 2);
    EXPECT_EQ(m_screen->state().idmom, 0);
}

// The buyer goes on to the next purchase without touching the dialog that
// ends a save: Escape or Enter leave it as Exit does, and a code scanned
// into it leaves it so and goes, whole, into the next purchase, which the
// reset that Exit asked for does not empty again.
TEST_F(PurchaseRoadTest, TheSavedDialogGivesWayToTheNextPurchase)
{
    // An empty code means that key is pressed alone. Otherwise the code is typed and key goes
    // unused.
    struct Case {
        const char* name;
        Qt::Key post;
        Qt::Key key;   // pressed alone, or
        QString code;  // scanned
    };
    const QList<Case> cases{
        {"confirm and print, Escape", Qt::Key_F2, Qt::Key_Escape, {}},
        {"confirm and print, a code", Qt::Key_F2, Qt::Key_unknown, QStringLiteral("222")},
        {"pay, Enter", Qt::Key_F7, Qt::Key_Return, {}},
        {"pay, a code", Qt::Key_F7, Qt::Key_unknown, QStringLiteral("222")},
    };
    // The rounds share one screen and one data file, so saved invoices add up from round to round.
    int invoices = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scan(QStringLiteral("111"));
        ASSERT_EQ(m_screen->state().basket.size(), 1);
        bool answered = false;
        const auto answer = [&] {
            support::onNextModal([&](QWidget* d) {
                answered = true;
                // The target is taken once, so the whole code goes to the dialog's widget, and the
                // dialog itself has to pass it on to the next purchase.
                QWidget* target = d->focusWidget() ? d->focusWidget() : d;
                if (c.code.isEmpty()) {
                    QTest::keyClick(target, c.key);
                    return;
                }
                for (const QChar ch : c.code)
                    QTest::keyClick(target, ch.toLatin1());
                QTest::keyClick(target, Qt::Key_Return);
            });
        };
        if (c.post == Qt::Key_F2) {
            answer();
            press(Qt::Key_F2);
        } else {
            press(Qt::Key_F7);
            auto* pay = shown<PurchasePayDialog>(QStringLiteral("purchasePayDialog"));
            ASSERT_NE(pay, nullptr);
            type(QStringLiteral("10"));
            // Set only once the pay dialog is up, so that the next modal is the one that ends the
            // save.
            answer();
            pay->findChild<QAbstractButton*>(QStringLiteral("save"))->click();
        }
        // Checked before any waiting: the post returns only after the dialog was answered, and the
        // invoice must already be stored by then.
        ASSERT_TRUE(answered);
        EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM factb")), ++invoices);
        settle();
        EXPECT_EQ(m_screen->state().invoiceNumber, invoices + 1);
        // No second reset is still to come that would empty the next purchase.
        EXPECT_FALSE(m_screen->resetPending());
        if (c.code.isEmpty()) {
            EXPECT_TRUE(m_screen->state().basket.isEmpty());
            continue;
        }
        // The single bread line shows that the reset came before the code was entered. The other
        // way round, the basket would be empty.
        ASSERT_EQ(m_screen->state().basket.size(), 1);
        EXPECT_EQ(m_screen->state().basket.first().productId(), m_bread);
        // Clears the scanned bread and waits for that reset too, because the next round expects
        // one line after its own scan.
        m_screen->awa();
        settle();
    }
}

TEST_F(PurchaseRoadTest, F2PostsAtOnceAndF4ThenF2PostsTheSameInvoiceAgain)
{
    scan(QStringLiteral("111"));
    QString message;
    exitSavedDialog(&message);
    press(Qt::Key_F2);
    settle();
    EXPECT_EQ(message, QStringLiteral("#1"));
    // F2 asks for no amount and takes the full total of 10 as paid.
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT factb_id, fact_type, total, paye, rest FROM factb")),
              QStringList{QStringLiteral("1|5|10.0|10.0|0.0")});
    EXPECT_DOUBLE_EQ(support::cashBalance(), 490);
    EXPECT_TRUE(m_screen->state().basket.isEmpty());

    // The number dialog also has to be answered from a handler set before F4 is pressed.
    support::onNextModal([](QWidget* d) {
        auto* number = d->findChild<QLineEdit*>(QStringLiteral("numberField"));
        support::typeText(number, QStringLiteral("1"));
        QTest::keyClick(number, Qt::Key_Return);
    });
    press(Qt::Key_F4);
    ASSERT_TRUE(m_screen->state().editMode);
    ASSERT_EQ(m_screen->state().basket.size(), 1);
    scan(QStringLiteral("222"));
    ASSERT_EQ(m_screen->state().basket.size(), 2);
    exitSavedDialog();
    press(Qt::Key_F2);
    settle();
    // There is still a single row under number 1, now 10 + 2 = 12, so the second post replaced the
    // invoice and did not add another.
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT factb_id, total, paye, rest FROM factb")),
              QStringList{QStringLiteral("1|12.0|12.0|0.0")});
    // Milk stands at 5 + 1 = 6. It would be 7 if the first posting had not been undone before the
    // second.
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT product_quantity FROM products2 ORDER BY product_id")),
              (QStringList{QStringLiteral("6.0"), QStringLiteral("9.0")}));
    // 490 + 10 - 12 = 488, the same as paying 12 once out of 500.
    EXPECT_DOUBLE_EQ(support::cashBalance(), 488);
    EXPECT_FALSE(m_screen->state().editMode);
}

} // namespace
