// The program's window on a real X server with a window manager, as a shop
// runs it: scanner codes and keys typed as the X server delivers them (a
// wedge scanner types its code as key presses, a few milliseconds apart,
// ended by Enter), to whatever window and widget really have the focus. The
// offscreen platform cannot show what these check: which window the window
// manager activates and where the focus goes when a screen or a dialog
// opens. Run by scripts/in-window (ctest does), never offscreen.
#include "window/realwindow.h"

#include "base/config.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/prefs.h"
#include "base/texts/language.h"
#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "platform/barcode/barcodescannerservice.h"
#include "support/clientfile.h"
#include "support/builders.h"
#include "support/datafile.h"
#include "support/modal.h"
#include "support/supplierrows.h"
#include "support/users.h"
#include "ui/clients/tasdidfacts.h"
#include "ui/counter/pay/paydialog.h"
#include "ui/counter/pay/savedsaledialog.h"
#include "ui/counter/shop.h"
#include "ui/home/featurecard.h"
#include "ui/home/logindialog.h"
#include "ui/home/modernhomescreen.h"
#include "ui/parties/paymentdialog.h"
#include "ui/purchases/newbuyscreen.h"
#include "ui/purchases/paydialog.h"
#include "ui/returns/returnentry.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/myapp.h"
#include "ui/shell/navigator.h"
#include "ui/shell/screens.h"
#include "ui/shell/switchprovider.h"
#include "ui/suppliers/tasdidmoard.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace realwindow;

TEST_P(RealWindowTest, TheCounterOpenedFromItsCardTakesTheFirstScans)
{
    Shop* shop = openFromHome<Shop>(salesCard);
    ASSERT_NE(shop, nullptr);
    scan(QStringLiteral("111"), 30);
    scan(QStringLiteral("222"), 5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shop->state().cartLines.size() == 2; }, waitMs))
        << shop->state().cartLines.size() << " lines";
}

TEST_P(RealWindowTest, ThePurchaseScreenOpenedFromItsCardTakesTheFirstScans)
{
    NewBuyScreen* screen = openFromHome<NewBuyScreen>(purchasesCard);
    ASSERT_NE(screen, nullptr);
    scan(QStringLiteral("111"), 30);
    scan(QStringLiteral("222"), 5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->state().basket.size() == 2; }, waitMs))
        << screen->state().basket.size() << " lines";
}

// A login at home first, as a shop with users starts: the user types the
// name and password into the login card and presses Enter, then taps the
// purchase card and scans at once, before any click on the screen.
TEST_P(RealWindowTest, ThePurchaseScreenOpenedAfterALoginAtHomeTakesTheFirstScans)
{
    support::addUser(QStringLiteral("مدير"), QStringLiteral("admin"), QStringLiteral("pw"), 1);
    support::resetLoginState();
    pos::islogin = 0;
    screens::push(nav().top(), ScreenId::ModernHomeScreen);
    auto* h = qobject_cast<ModernHomeScreen*>(nav().top());
    ASSERT_NE(h, nullptr);
    LoginDialog* login = activeDialog<LoginDialog>();
    ASSERT_NE(login, nullptr);
    click(login->findChild<QLineEdit*>(QStringLiteral("userName")));
    keys({QStringLiteral("a"), QStringLiteral("d"), QStringLiteral("m"), QStringLiteral("i"), QStringLiteral("n")});
    click(login->findChild<QLineEdit*>(QStringLiteral("password")));
    keys({QStringLiteral("p"), QStringLiteral("w"), QStringLiteral("Return")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownDialog<LoginDialog>() && m_window->isActiveWindow(); }, waitMs));
    ASSERT_NE(pos::islogin, 0);

    click(h->card(purchasesCard));
    NewBuyScreen* screen = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            screen = qobject_cast<NewBuyScreen*>(nav().top());
            return screen && screen->isVisible();
        },
        waitMs));
    scan(QStringLiteral("111"), 30);
    scan(QStringLiteral("222"), 30);
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->state().basket.size() == 2; }, waitMs))
        << screen->state().basket.size() << " lines";
}

// The next customer is scanned while the saved invoice still shows: the
// dialog closes, the code starts the next cart, and F7 then pays it. Escape
// closes the dialog too.
TEST_P(RealWindowTest, ACodeScannedOverTheSavedInvoiceStartsTheNextCart)
{
    Shop* shop = openFromHome<Shop>(salesCard);
    ASSERT_NE(shop, nullptr);
    int saves = 0;
    // The milk sold and paid, up to the saved invoice shown.
    const auto sell = [&]() -> SavedSaleDialog* {
        scan(QStringLiteral("111"));
        if (!QTest::qWaitFor([&] { return shop->state().cartLines.size() == 1; }, waitMs))
            return nullptr;
        keys({QStringLiteral("F7")});
        PayDialog* pay = activeDialog<PayDialog>();
        if (!pay)
            return nullptr;
        // The amount paid has the focus, its text selected.
        keys({QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")});
        QPushButton* save = pay->findChild<QPushButton*>(QStringLiteral("save"));
        if (!save)
            return nullptr;
        click(save);
        ++saves;
        return activeDialog<SavedSaleDialog>();
    };
    for (const char* leave : {"a code", "Escape"}) {
        SCOPED_TRACE(leave);
        SavedSaleDialog* saved = sell();
        ASSERT_NE(saved, nullptr);

        if (QByteArray(leave) == "Escape") {
            keys({QStringLiteral("Escape")});
            EXPECT_TRUE(QTest::qWaitFor([&] { return !shownDialog<SavedSaleDialog>(); }, waitMs));
            EXPECT_TRUE(shop->state().cartLines.isEmpty());
            continue;
        }
        // The dialog takes a code from a scanner's burst alone; keys the
        // loaded machine held back longer than a scanner ever pauses are
        // no scanner's: the sale is made again and the code scanned over it.
        const auto fresh = [&] {
            for (int i = 0; i < 3 && QApplication::activeModalWidget(); ++i)
                keys({QStringLiteral("Escape")});
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return !QApplication::activeModalWidget() && m_window->isActiveWindow(); }, waitMs));
            shop->state().cartLines.clear();
            shop->rebuild();
            ASSERT_NE(sell(), nullptr);
        };
        ASSERT_TRUE(scanAsBurst(QStringLiteral("222"), 30, BarcodeScannerService::maxGapMs, fresh));
        // F7 goes to the window once it has the keyboard back.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !shownDialog<SavedSaleDialog>() && m_window->isActiveWindow(); }, waitMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return shop->state().cartLines.size() == 1; }, waitMs))
            << shop->state().cartLines.size() << " lines";
        EXPECT_EQ(shop->state().cartLines.first().product.text(QStringLiteral("product_name")), QStringLiteral("Bread"));
        keys({QStringLiteral("F7")});
        PayDialog* next = activeDialog<PayDialog>();
        ASSERT_NE(next, nullptr);
        // In the shop's form of the language shown.
        EXPECT_EQ(next->findChild<QLabel*>(QStringLiteral("total"))->text(), money::moneyText(2, 2.5));
        keys({QStringLiteral("Escape")});
        // The next code is scanned once the window manager has given the
        // window the keyboard back: a key sent before reaches no window.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !shownDialog<PayDialog>() && m_window->isActiveWindow(); }, waitMs));
        shop->state().cartLines.clear();
        shop->rebuild();
    }
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM fact")), saves);
    EXPECT_GE(saves, 2);
}

// The purchase screen's Pay dialog as a shop uses it: codes scanned, F7,
// the amount typed where the dialog puts the focus, Save clicked.
TEST_P(RealWindowTest, ThePurchasePayDialogTakesTheAmountTypedAfterTheScans)
{
    NewBuyScreen* screen = openFromHome<NewBuyScreen>(purchasesCard);
    ASSERT_NE(screen, nullptr);
    scan(QStringLiteral("111"));
    scan(QStringLiteral("222"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->state().basket.size() == 2; }, waitMs));
    keys({QStringLiteral("F7")});
    PurchasePayDialog* pay = activeDialog<PurchasePayDialog>();
    ASSERT_NE(pay, nullptr);
    // The paid amount has the focus: what is typed replaces it.
    keys({QStringLiteral("ctrl+a"), QStringLiteral("1"), QStringLiteral("0")});
    EXPECT_EQ(pay->findChild<QLineEdit*>(QStringLiteral("paid"))->text(), QStringLiteral("10"));
    support::onNextModal([](QWidget* saved) { saved->findChild<QAbstractButton*>(QStringLiteral("exit"))->click(); });
    click(pay->findChild<QPushButton*>(QStringLiteral("save")));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return support::scalarInt(QStringLiteral("SELECT count(*) FROM factb")) == 1 && !shownDialog<PurchasePayDialog>(); },
        waitMs));
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT total, paye, rest FROM factb")), QStringList{QStringLiteral("10.0|10.0|0.0")});
    EXPECT_TRUE(screen->state().basket.isEmpty());
}

// The label dialogs of a saved purchase open over the dialog shown after the
// save: they cover the window, with that dialog where it stands in their
// dimmed backdrop, and their panel stands on its middle.
TEST_P(RealWindowTest, TheLabelDialogOfASavedPurchaseStandsCentredOverTheSavedDialog)
{
    NewBuyScreen* screen = openFromHome<NewBuyScreen>(purchasesCard);
    ASSERT_NE(screen, nullptr);
    scan(QStringLiteral("111"));
    scan(QStringLiteral("222"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->state().basket.size() == 2; }, waitMs));
    keys({QStringLiteral("F7")});
    PurchasePayDialog* pay = activeDialog<PurchasePayDialog>();
    ASSERT_NE(pay, nullptr);
    keys({QStringLiteral("ctrl+a"), QStringLiteral("1"), QStringLiteral("0")});
    QRect saved, overlay, panel;
    bool picked = false;
    support::onNextModal([&](QWidget* after) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(after, waitMs));
        saved = QRect(after->mapToGlobal(QPoint(0, 0)), after->size());
        support::onNextModal([&](QWidget* pick) {
            EXPECT_EQ(pick->objectName(), QStringLiteral("labelPickDialog"));
            EXPECT_TRUE(QTest::qWaitForWindowActive(pick, waitMs));
            QApplication::processEvents();
            overlay = QRect(pick->mapToGlobal(QPoint(0, 0)), pick->size());
            const auto* frame = pick->findChild<QWidget*>(QStringLiteral("overlayPanel"));
            panel = QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size());
            picked = true;
            pick->close();
        });
        after->findChild<QAbstractButton*>(QStringLiteral("labels"))->click();
        after->findChild<QAbstractButton*>(QStringLiteral("exit"))->click();
    });
    click(pay->findChild<QPushButton*>(QStringLiteral("save")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return picked && !shownDialog<PurchasePayDialog>(); }, waitMs));
    EXPECT_EQ(overlay, QRect(m_window->mapToGlobal(QPoint(0, 0)), m_window->size()));
    const QPoint off = panel.center() - saved.center();
    EXPECT_LE(off.manhattanLength(), 2) << off.x() << "," << off.y();
    // Wider and higher than the dialog under it: 30 % and 70 % of the window.
    EXPECT_GE(panel.width(), m_window->width() * 3 / 10);
    EXPECT_GE(panel.height(), m_window->height() * 7 / 10);
}

// Home is the root once the data file is chosen: Escape and Backspace that
// reach it (one meant for a dialog that had just closed) leave it shown.
TEST_P(RealWindowTest, BackKeysOnTheHomeScreenStayThere)
{
    ModernHomeScreen* h = home();
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(nav().depth(), 2);
    keys({QStringLiteral("Escape"), QStringLiteral("Escape"), QStringLiteral("BackSpace"), QStringLiteral("alt+Left")});
    EXPECT_EQ(nav().top(), h);
    EXPECT_EQ(nav().depth(), 2);
    EXPECT_TRUE(h->isVisible());
}

// Both settle screens take a payment typed on the keys as the window
// manager hands them over: the amount, finer than the shop's decimals, is
// posted cut to them. POS_WINDOW_SHOTS=folder keeps a screenshot of each
// screen after its payment.
TEST_P(RealWindowTest, BothSettleScreensTakeAPaymentTypedOnTheKeys)
{
    const qint64 client = support::addClient(QStringLiteral("Amina"), 0);
    support::addInvoice(client, 30);
    const qint64 supplier = support::addSupplier(QStringLiteral("Sahel"));
    support::addPurchase(supplier, 40, 40);
    const QString shots = qEnvironmentVariable("POS_WINDOW_SHOTS");
    const auto shot = [&](const QString& name) {
        if (shots.isEmpty())
            return;
        QApplication::processEvents();
        QProcess::execute(QStringLiteral("import"),
                          {QStringLiteral("-window"), QStringLiteral("root"),
                           QStringLiteral("%1/%2-%3.png").arg(shots, name, QString::fromLatin1(GetParam()))});
    };
    struct Screen {
        ScreenId id;
        qint64 party;
        QString name;
        const char* vouchers;
    };
    for (const Screen& screen : {Screen{ScreenId::Tasdidfacts, client, QStringLiteral("Amina"), "sandam"},
                                 Screen{ScreenId::tasdidmoard, supplier, QStringLiteral("Sahel"), "sandmo"}}) {
        SCOPED_TRACE(screen.vouchers);
        home();
        screens::push(nav().top(), screen.id, {screen.party, {screen.name}});
        auto* settle = qobject_cast<SettleScreen*>(nav().top());
        ASSERT_NE(settle, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return settle->isVisible() && m_window->isActiveWindow(); }, waitMs));
        PaymentDialog* pay = settle->openPayOne(0);
        ASSERT_NE(pay, nullptr);
        ASSERT_EQ(activeDialog<PaymentDialog>(), pay);
        pay->statementField()->setText(QStringLiteral("window"));
        pay->amountField()->setFocus();
        pay->amountField()->selectAll();
        keys({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("period"), QStringLiteral("3"),
              QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")});
        EXPECT_EQ(pay->amountText(), QStringLiteral("12.3456"));
        shot(QStringLiteral("%1-typed").arg(QString::fromLatin1(screen.vouchers)));
        keys({QStringLiteral("Return")});
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return support::scalarReal(QStringLiteral("SELECT TOTAL(mlgh) FROM ") + QString::fromLatin1(screen.vouchers))
                       > 0;
            },
            waitMs));
        EXPECT_DOUBLE_EQ(
            support::scalarReal(QStringLiteral("SELECT TOTAL(mlgh) FROM ") + QString::fromLatin1(screen.vouchers)), 12.34);
        shot(QStringLiteral("%1-paid").arg(QString::fromLatin1(screen.vouchers)));
        // The paper question after the payment is left by its exit.
        QPushButton* exit = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                for (QDialog* d : m_window->findChildren<QDialog*>()) {
                    if (d->isVisible() && (exit = d->findChild<QPushButton*>(QStringLiteral("exit"))))
                        return true;
                }
                return false;
            },
            waitMs));
        if (exit)
            exit->click();
        QApplication::processEvents();
    }
}

// The client's settle screen in the window: the rest its pay-one dialog
// shows and the amounts of the whole-invoice return opened over it read in
// the shop's form of money, as the table behind them does. POS_SHOTS_DIR
// keeps a picture of each.
TEST_P(RealWindowTest, TheClientSettleDialogsShowTheShopsFormOfMoney)
{
    const qint64 client = support::addClient(QStringLiteral("Amina"), 0);
    const qint64 invoice = support::addInvoice(client, 1500, 250);
    const auto money = [](double x) { return money::moneyText(pos::decimalplaces, x); };
    home();
    ScreenArgs args;
    args.id = client;
    args.names = {QStringLiteral("Amina")};
    screens::push(nav().top(), ScreenId::Tasdidfacts, args);
    auto* settle = qobject_cast<SettleScreen*>(nav().top());
    ASSERT_NE(settle, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return settle->isVisible() && m_window->isActiveWindow(); }, waitMs));
    shot(QStringLiteral("client-settle"));

    PaymentDialog* pay = settle->openPayOne(0);
    ASSERT_NE(pay, nullptr);
    ASSERT_EQ(activeDialog<PaymentDialog>(), pay);
    const auto* owed = pay->findChild<QLabel*>(QStringLiteral("total"));
    ASSERT_NE(owed, nullptr);
    EXPECT_EQ(owed->text(), money(1500));
    shot(QStringLiteral("client-pay-one"));
    QPointer<PaymentDialog> left(pay);
    key(QStringLiteral("Escape"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !left || !left->isVisible(); }, waitMs));

    returnentry::returnfactshop(settle, settle->size(), true, invoice, nullptr, [] {});
    QDialog* back = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QDialog* d : settle->findChildren<QDialog*>(QStringLiteral("invoiceReturnDialog"))) {
                if (d->isVisible() && d->isActiveWindow())
                    back = d;
            }
            return back != nullptr;
        },
        waitMs));
    const auto text = [back](const char* name) {
        const auto* l = back->findChild<QLabel*>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("(none)");
    };
    EXPECT_EQ(text("invoiceTotal"), money(1750));
    EXPECT_EQ(text("invoicePaid"), money(250));
    EXPECT_EQ(text("invoiceRest"), money(1500));
    EXPECT_EQ(text("toClient"), money(250));
    shot(QStringLiteral("client-invoice-return"));
    QPointer<QDialog> open(back);
    click(back->findChild<QPushButton*>(QStringLiteral("returnCancel")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !open || !open->isVisible(); }, waitMs));
    // Nothing was returned.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT state FROM fact WHERE fact_id = ?"), {invoice}), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, RealWindowTest, ::testing::Values("ar", "fr"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
