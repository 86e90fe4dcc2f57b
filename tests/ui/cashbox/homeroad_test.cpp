// The ways into the cash box screens from the home screen, by keys: the
// cash-box and expenses cards and start pages, and the drawer's entry of
// the movement list and of the voucher list, each behind its right; then a
// deposit on the screen the card opened, and a supplier voucher cancelled
// with its cash from the voucher list the drawer opened.
#include "cashboxscreens.h"

#include "base/config.h"
#include "base/texts/s.h"
#include "domain/suppliers/supplieroperation.h"
#include "support/supplierrows.h"
#include "ui/cashbox/actiondialog.h"
#include "ui/cashbox/box.h"
#include "ui/cashbox/expensesscreen.h"
#include "ui/cashbox/masrofat.h"
#include "ui/cashbox/unifiedsandsmanagementscreen.h"
#include "ui/cashbox/voucherlistmodel.h"
#include "ui/home/featurecard.h"
#include "ui/home/homedrawer.h"
#include "ui/home/homeentries.h"
#include "ui/home/logindialog.h"
#include "ui/home/modernhomescreen.h"
#include "ui/widgets/customswitch.h"

#include <QFile>
#include <QTableView>
#include <QToolButton>

namespace {

using cashboxtest::CashBoxScreenTest;

// These are positions handed to the home screen's card(), so they must follow the order of its
// cards: 2 has to open Box and 3 Masrofat.
constexpr int cashCard = 2;
constexpr int expensesCard = 3;

// The tests go through the real login and the home screen instead of opening a cash box screen
// directly. logIn adds a user with the given rights, opens the home screen and fills in its login
// dialog; tap and the drawer buttons then push a screen, and back returns from it. The navigator's
// top page tells which screen was reached, and its depth tells that none was.
class CashBoxHomeRoadTest : public CashBoxScreenTest {
protected:
    void SetUp() override
    {
        CashBoxScreenTest::SetUp();
        QFile env(m_dir.filePath(QStringLiteral("test.env")));
        ASSERT_TRUE(env.open(QIODevice::WriteOnly));
        env.write("USERS_CIPHER_KEY=" + support::testCipherKey.toUtf8() + "\n");
        // Closed before loading, so that what was written is in the file when loadFrom opens it by
        // name. The file lies in the test's temporary directory and goes away with it.
        env.close();
        ASSERT_TRUE(config::loadFrom(env.fileName()).ok());
        prefs::setBoolean(QStringLiteral("isl"), true);
    }

    // The home screen, logged in through its dialog as a user with `flags`.
    ModernHomeScreen* logIn(const QStringList& flags)
    {
        // The user is added before the home screen opens, since the login dialog that comes with
        // it is answered at once with this name and password.
        support::addUser(QStringLiteral("بائع"), QStringLiteral("seller"), QStringLiteral("pw"), 0, flags);
        auto* home = open<ModernHomeScreen>(ScreenId::ModernHomeScreen);
        QApplication::processEvents();
        LoginDialog* dialog = home ? home->loginDialog() : nullptr;
        EXPECT_NE(dialog, nullptr);
        // EXPECT does not stop the function, so this guard keeps a missing dialog from being
        // dereferenced below.
        if (!dialog)
            return home;
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("userName"));
        auto* pass = dialog->findChild<QLineEdit*>(QStringLiteral("password"));
        // Cleared first because keyClicks adds to what the field already holds.
        name->clear();
        QTest::keyClicks(name, QStringLiteral("seller"));
        QTest::keyClicks(pass, QStringLiteral("pw"));
        QTest::keyClick(pass, Qt::Key_Return);
        QApplication::processEvents();
        // A user number other than 0 is the sign that the login went through.
        EXPECT_NE(pos::iduser, 0);
        // The window manager gives the window back its activation once the
        // dialog has closed; the offscreen platform does not.
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        return home;
    }

    // A card is worked with focus and Return, not with the space bar as press does for buttons,
    // and there is no check here that it is visible or enabled.
    static void tap(FeatureCard* card)
    {
        card->setFocus();
        QTest::keyClick(card, Qt::Key_Return);
        QApplication::processEvents();
    }

    void back()
    {
        // Looks for the button on the top page, so it must be called while the screen to leave is
        // on top.
        press(child<QToolButton>(nav().top(), "back"));
    }
};

TEST_F(CashBoxHomeRoadTest, CardsAndDrawerOpenTheCashBoxScreensBehindTheirRights)
{
    ModernHomeScreen* home = logIn({"ison20", "ison38", "ison39"});
    ASSERT_NE(home, nullptr);

    tap(home->card(cashCard));
    auto* box = qobject_cast<Box*>(nav().top());
    ASSERT_NE(box, nullptr);
    QLineEdit* amount = child<QLineEdit>(box, "amount");
    // The amount must have the focus as soon as the screen opens, for the keys below go on from
    // there: Tab leads to the statement, and Return in the statement saves.
    EXPECT_EQ(QApplication::focusWidget(), amount);
    QTest::keyClicks(amount, QStringLiteral("25"));
    QTest::keyClick(amount, Qt::Key_Tab);
    support::typeText(QApplication::focusWidget(), QStringLiteral("إيداع"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // 100 in the box and 25 deposited; the label is refreshed on the same screen without opening
    // it again.
    EXPECT_EQ(child<QLabel>(box, "balance")->text().toStdString(), "125.00");
    ASSERT_EQ(support::depositRows().size(), 1);
    EXPECT_TRUE(support::depositRows().first().endsWith(QStringLiteral("|إيداع|1")));
    back();
    // Compares pointers: going back must give the same home screen, not a new one.
    EXPECT_EQ(nav().top(), home);

    tap(home->card(expensesCard));
    EXPECT_NE(qobject_cast<Masrofat*>(nav().top()), nullptr);
    back();

    home->openDrawer();
    const auto& entries = homeentries::drawerEntries();
    int movementList = -1;
    int voucherList = -1;
    // The position is looked up by target screen, so reordering the drawer does not break the
    // test. It is also the index entryButton takes. An entry that is absent leaves -1, which the
    // checks below stop on.
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].screen == ScreenId::ExpensesScreen)
            movementList = i;
        if (entries[i].screen == ScreenId::UnifiedSandsManagementScreen)
            voucherList = i;
    }
    ASSERT_GE(movementList, 0);
    ASSERT_GE(voucherList, 0);
    EXPECT_EQ(home->drawer()->entryButton(movementList)->text(), S::cancelmon());
    press(home->drawer()->entryButton(movementList));
    EXPECT_NE(qobject_cast<ExpensesScreen*>(nav().top()), nullptr);
    back();

    // Opened again after coming back, because press insists that the button is visible.
    home->openDrawer();
    EXPECT_EQ(home->drawer()->entryButton(voucherList)->text(), S::cancelsand());
    press(home->drawer()->entryButton(voucherList));
    auto* vouchers = qobject_cast<UnifiedSandsManagementScreen*>(nav().top());
    ASSERT_NE(vouchers, nullptr);
    EXPECT_EQ(vouchers->shownParty(), cashbox::Party::Client);
}

TEST_F(CashBoxHomeRoadTest, CardWithoutItsRightOpensNothing)
{
    ModernHomeScreen* home = logIn({"ison39"});
    ASSERT_NE(home, nullptr);
    tap(home->card(cashCard));
    EXPECT_NE(shown(home, QStringLiteral("notacces")), nullptr);
    // A depth of 1 means that the home screen is still the only page; the refusal is a dialog and
    // adds none.
    EXPECT_EQ(nav().depth(), 1);
}

TEST_F(CashBoxHomeRoadTest, StartPagesOfTheCashBoxAndTheExpenses)
{
    struct Case {
        int page;
        const char* screen;
    };
    // Page 5 must lead to Box and page 7 to Masrofat. The preference is stored before the login,
    // since the start page is expected on top as soon as logIn returns.
    for (const Case& c : {Case{5, "Box"}, Case{7, "Masrofat"}}) {
        SCOPED_TRACE(c.screen);
        support::resetLoginState();
        prefs::setBoolean(QStringLiteral("isl"), true);
        prefs::setInteger(QStringLiteral("initalpage"), c.page);
        logIn({"ison20", "ison39"});
        EXPECT_EQ(nav().top()->objectName().toStdString(), c.screen);
        // Both tables are emptied at the end of a pass because the next one adds the same seller
        // again.
        support::query(QStringLiteral("DELETE FROM artists"));
        support::query(QStringLiteral("DELETE FROM salhyat"));
    }
}

} // namespace

namespace {

TEST_F(CashBoxHomeRoadTest, DrawerToTheSupplierVouchersAndACancellationThatPutsTheCashBack)
{
    // A supplier paid 60 in cash from the box: 100 - 60.
    const qint64 supplier = support::addSupplier(QStringLiteral("Atlas"), 0);
    support::addSupplier(QStringLiteral("Nord"), 0);
    suppliers::SupplierOperation pay;
    pay.supplierId = supplier;
    // boxSwitch is left at its default, and the balance checked below shows that the default takes
    // the cash from the box.
    pay.kind = suppliers::OperationKind::Debit;
    pay.amount = 60;
    pay.statement = QStringLiteral("advance");
    pay.date = QStringLiteral("2024-06-03");
    pay.time = QStringLiteral("10:00:00");
    SqlDb db;
    ASSERT_TRUE(suppliers::saveOperation(db, pay).ok());
    // The second supplier is reached as the first number plus one, so the two must be added one
    // right after the other.
    pay.supplierId = supplier + 1;
    ASSERT_TRUE(suppliers::saveOperation(db, pay).ok());
    // Two payments of 60 out of 100 leave -20: saving a supplier payment does not stop at an empty
    // box.
    ASSERT_DOUBLE_EQ(support::cashBalance(), -20.0);

    ModernHomeScreen* home = logIn({"ison20"});
    ASSERT_NE(home, nullptr);
    home->openDrawer();
    int voucherList = -1;
    for (int i = 0; i < homeentries::drawerEntries().size(); ++i) {
        if (homeentries::drawerEntries()[i].screen == ScreenId::UnifiedSandsManagementScreen)
            voucherList = i;
    }
    ASSERT_GE(voucherList, 0);
    press(home->drawer()->entryButton(voucherList));
    auto* screen = qobject_cast<UnifiedSandsManagementScreen*>(nav().top());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->model()->rowCount(), 0); // no client voucher

    press(child<QPushButton>(screen, "supplierVouchers"));
    EXPECT_EQ(screen->model()->rowCount(), 2);
    // "atl" keeps Atlas and drops Nord. From here row 0 means the first row of the filtered list,
    // so the name is checked before anything is deleted.
    typeInto(child<QLineEdit>(screen, "search"), QStringLiteral("atl"));
    ASSERT_EQ(screen->model()->rowCount(), 1);
    EXPECT_EQ(screen->model()->voucherAt(0).partyName.toStdString(), "Atlas");

    QTableView* table = screen->table();
    table->setFocus();
    table->setCurrentIndex(table->model()->index(0, 0));
    QTest::keyClick(table, Qt::Key_Delete);
    auto* ask = shown<ActionDialog>(screen, QStringLiteral("voucherDeleteConfirmation"));
    ASSERT_NE(ask, nullptr);
    auto* cashSwitch = child<CustomSwitch>(ask, "cashSwitch");
    ASSERT_NE(cashSwitch, nullptr);
    // The switch is turned on by hand because the voucher can also be cancelled without moving the
    // cash.
    cashSwitch->setFocus();
    QTest::keyClick(cashSwitch, Qt::Key_Space);
    press(buttonOf(ask, QStringLiteral("حذف")));

    EXPECT_EQ(snackbarText().toStdString(), "تم حذف السند بنجاح");
    // From -20, the 60 paid to Atlas comes back and gives 40; the 60 paid to Nord stays out.
    EXPECT_DOUBLE_EQ(support::cashBalance(), 40.0);
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT rasrec FROM resc WHERE resc_num = ?"), {supplier}), 0);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM sandmo WHERE resc_num = ?"), {supplier}), 0);
    // Fields are counted from 0, so these are the fourth and sixth of the last journal row.
    EXPECT_EQ(support::journalRows().last().section(QLatin1Char('|'), 3, 3), QStringLiteral("1"));
    EXPECT_EQ(support::journalRows().last().section(QLatin1Char('|'), 5, 5), QStringLiteral("cancelsandmo"));
    // The search is still "atl", so nothing is left to show, while the Nord voucher remains among
    // the loaded ones.
    EXPECT_EQ(screen->model()->rowCount(), 0);
    EXPECT_EQ(screen->model()->loadedCount(), 1);
}

} // namespace
