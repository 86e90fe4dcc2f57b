// The voucher list by keys on a real data file: the kinds, the search and
// the pages over the loaded vouchers, the details, and the cancellation
// behind its confirmation with and without the cash switch; a failed read
// or cancellation said in the red bar.
#include "cashboxscreens.h"

#include "base/moment.h"
#include "domain/clients/balanceoperation.h"
#include "domain/suppliers/supplieroperation.h"
#include "support/clientfile.h"
#include "support/supplierrows.h"
#include "ui/cashbox/actiondialog.h"
#include "ui/cashbox/unifiedsandsmanagementscreen.h"
#include "ui/cashbox/voucherlistmodel.h"
#include "ui/widgets/customswitch.h"

#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>

namespace {

using cashboxtest::CashBoxScreenTest;
using cashbox::Party;

// The set-up gives a client with an invoice and a supplier with a purchase, so that vouchers have
// something to settle. clientVoucher and supplierVoucher write through the domain functions,
// mostly before the screen opens, since the screen works on the vouchers it loaded until it
// changes kind or is refreshed. askDelete goes as far as the confirmation, and the balances,
// journal and tables are then read straight from the data file.
class VouchersScreenTest : public CashBoxScreenTest {
protected:
    void SetUp() override
    {
        CashBoxScreenTest::SetUp();
        m_client = support::addClient(QStringLiteral("أحمد"), 0);
        // The 30 of this invoice is what a client receipt settles first; the tests count on that
        // split.
        m_invoice = support::addInvoice(m_client, 30.0);
        m_supplier = support::addSupplier(QStringLiteral("Atlas"), 0);
        m_purchase = support::addPurchase(m_supplier, 80.0, 80.0);
    }

    // Gives the voucher's number, or 0 when the save failed, so callers can check for a number
    // above 0.
    qint64 clientVoucher(bool receipt, double amount, bool cash)
    {
        clients::BalanceOperation o;
        o.clientId = m_client;
        o.operation = receipt ? clients::VoucherType::Receipt : clients::VoucherType::Payment;
        o.boxSwitch = cash;
        o.amount = amount;
        o.statement = QStringLiteral("opening");
        o.date = QStringLiteral("2024-06-03");
        // The operation carries a date but is given no time here, so the clock is fixed to make
        // 10:05:09 predictable. The override is a named local because it has to last until
        // saveOperation has returned.
        moment::ClockOverride at([] { return QDateTime(QDate(2024, 6, 3), QTime(10, 5, 9)); });
        SqlDb db;
        const auto saved = clients::saveOperation(db, o);
        return saved.ok() ? saved.value().voucher : 0;
    }

    qint64 supplierVoucher(bool receipt, double amount, bool cash)
    {
        suppliers::SupplierOperation o;
        o.supplierId = m_supplier;
        o.kind = receipt ? suppliers::OperationKind::Credit : suppliers::OperationKind::Debit;
        o.boxSwitch = cash;
        o.amount = amount;
        o.statement = QStringLiteral("paid");
        o.date = QStringLiteral("2024-06-04");
        // The supplier's operation takes its time as a field, so the clock needs no fixing here.
        o.time = QStringLiteral("11:00:00");
        SqlDb db;
        const auto posted = suppliers::saveOperation(db, o);
        return posted.ok() ? posted.value().voucher : 0;
    }

    UnifiedSandsManagementScreen* openScreen()
    {
        auto* screen = open<UnifiedSandsManagementScreen>(ScreenId::UnifiedSandsManagementScreen);
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    // Reads the rows of the page shown, so a list of eleven vouchers gives ten texts at first.
    static QStringList column(UnifiedSandsManagementScreen* screen, int column)
    {
        QStringList out;
        QAbstractItemModel* m = screen->table()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, column).data().toString();
        return out;
    }

    static QString areaShown(UnifiedSandsManagementScreen* screen)
    {
        return screen->findChild<QStackedWidget*>()->currentWidget()->objectName();
    }

    static QString text(UnifiedSandsManagementScreen* screen, const char* name)
    {
        return child<QLabel>(screen, name)->text();
    }

    ActionDialog* askDelete(UnifiedSandsManagementScreen* screen, int row)
    {
        QTableView* table = screen->table();
        table->setFocus();
        table->setCurrentIndex(table->model()->index(row, 0));
        QTest::keyClick(table, Qt::Key_Delete);
        // Null when no confirmation is visible, as happens when the user lacks the right.
        return shown<ActionDialog>(screen, QStringLiteral("voucherDeleteConfirmation"));
    }

    qint64 m_client = 0, m_invoice = 0, m_supplier = 0, m_purchase = 0;
};

TEST_F(VouchersScreenTest, KindsSearchAndPagesOverTheLoadedVouchers)
{
    // Eleven vouchers, one more than a page holds, with amounts from 10 to 20. The newest, #11, is
    // the one of 20 that the first row must show.
    for (int i = 0; i < 11; ++i)
        ASSERT_GT(clientVoucher(false, 10 + i, false), 0);
    ASSERT_GT(supplierVoucher(true, 1500, false), 0);

    UnifiedSandsManagementScreen* screen = openScreen();
    EXPECT_EQ(screen->shownParty(), Party::Client);
    // The counter gives the vouchers that match, 11, and not the 10 on the page.
    EXPECT_EQ(text(screen, "counter").toStdString(), "11 سند");
    // Newest first, ten to a page.
    EXPECT_EQ(column(screen, VoucherListModel::Number).first().toStdString(), "#11");
    EXPECT_EQ(screen->model()->rowCount(), 10);
    EXPECT_EQ(column(screen, VoucherListModel::Type).first(), QStringLiteral("صرف"));
    EXPECT_EQ(column(screen, VoucherListModel::Amount).first().toStdString(), "20.00 ");
    EXPECT_EQ(column(screen, VoucherListModel::Payments).first(), QStringLiteral("0 فاتورة"));
    EXPECT_EQ(column(screen, VoucherListModel::Date).first().toStdString(), "2024-06-03\n10:05:09");
    auto* pageBar = child<QWidget>(screen, "pageNavigation");
    ASSERT_TRUE(pageBar->isVisible());
    EXPECT_EQ(text(screen, "pageText"), QStringLiteral("الصفحة 1 من 2"));
    EXPECT_FALSE(child<QToolButton>(screen, "previousPage")->isEnabled());
    press(child<QToolButton>(screen, "nextPage"));
    EXPECT_EQ(column(screen, VoucherListModel::Number), QStringList{"#1"});
    EXPECT_EQ(text(screen, "pageText"), QStringLiteral("الصفحة 2 من 2"));
    EXPECT_FALSE(child<QToolButton>(screen, "nextPage")->isEnabled());

    // Any change of the search goes back to the first page; nothing is read
    // again (a voucher written meanwhile does not show).
    ASSERT_GT(clientVoucher(false, 99, false), 0);
    typeInto(child<QLineEdit>(screen, "search"), QStringLiteral("1"));
    // Vouchers 2 to 9 have amounts from 11 to 18 and still do not match "1", so the search looks
    // at the number and leaves the amount out.
    EXPECT_EQ(column(screen, VoucherListModel::Number), (QStringList{"#11", "#10", "#1"}));
    EXPECT_FALSE(pageBar->isVisible());
    EXPECT_EQ(text(screen, "counter").toStdString(), "3 سند");
    typeInto(child<QLineEdit>(screen, "search"), QStringLiteral("zz"));
    EXPECT_EQ(areaShown(screen).toStdString(), "emptyView");
    EXPECT_EQ(text(screen, "emptyText"), QStringLiteral("لا توجد سندات عملاء"));

    // The other kind keeps the search text and starts on its first page.
    typeInto(child<QLineEdit>(screen, "search"), QStringLiteral("atl"));
    press(child<QPushButton>(screen, "supplierVouchers"));
    EXPECT_EQ(screen->shownParty(), Party::Supplier);
    EXPECT_EQ(screen->model()->headerData(VoucherListModel::PartyName, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("المورد"));
    EXPECT_EQ(column(screen, VoucherListModel::PartyName), QStringList{"Atlas"});
    EXPECT_EQ(column(screen, VoucherListModel::Type), QStringList{QStringLiteral("قبض")});
    EXPECT_EQ(column(screen, VoucherListModel::Amount), QStringList{"1,500.00 "});
    EXPECT_EQ(child<QLineEdit>(screen, "search")->text().toStdString(), "atl");
    EXPECT_EQ(child<QWidget>(screen, "pageNavigation")->isVisible(), false);

    // A change of kind reads again: back on the clients, the new voucher shows.
    press(child<QPushButton>(screen, "clientVouchers"));
    // The search still holds "atl", so it is cleared before counting: the first 11 and the one
    // written meanwhile.
    typeInto(child<QLineEdit>(screen, "search"), QString());
    EXPECT_EQ(text(screen, "counter").toStdString(), "12 سند");
}

TEST_F(VouchersScreenTest, DetailsShowTheVoucherAndItsPayments)
{
    // A receipt of 50 against an invoice of 30 settles it with 30, and the other 20 goes to the
    // client's balance. The details must therefore show both 50.00 and 30.00, and a single payment
    // entry.
    const qint64 id = clientVoucher(true, 50, true);
    UnifiedSandsManagementScreen* screen = openScreen();
    screen->table()->setFocus();
    screen->table()->setCurrentIndex(screen->table()->model()->index(0, 0));
    QTest::keyClick(screen->table(), Qt::Key_Return);
    QDialog* details = shown(screen, QStringLiteral("voucherDetails"));
    ASSERT_NE(details, nullptr);
    const QString labels = support::allLabels(details);
    // The moment is looked for in two forms: the time alone, and the date and time in one line,
    // which the list splits over two.
    for (const QString& t : {QStringLiteral("السند رقم %1").arg(id), QStringLiteral("قبض"), QStringLiteral("أحمد"),
                             QStringLiteral("10:05:09"), QStringLiteral("50.00 "), QStringLiteral("30.00 "),
                             QStringLiteral("التسديدات:"), QStringLiteral("رقم الفاتورة %1").arg(m_invoice),
                             QStringLiteral("المبلغ 30.00 "), QStringLiteral("2024-06-03 10:05:09")})
        EXPECT_TRUE(labels.contains(t)) << t.toStdString() << "\n" << labels.toStdString();
    EXPECT_EQ(details->findChildren<QWidget*>(QStringLiteral("paymentEntry")).size(), 1);
    press(child<QToolButton>(details, "closeDetails"));
    EXPECT_EQ(shown(screen, QStringLiteral("voucherDetails")), nullptr);
}

TEST_F(VouchersScreenTest, CancellingWithAndWithoutTheCashSwitch)
{
    const qint64 receipt = clientVoucher(true, 50, true); // 30 on the invoice, 20 on the balance
    const qint64 noCash = clientVoucher(false, 15, false);
    // 100 and the receipt of 50; the payment of 15 was made without cash and does not count.
    ASSERT_DOUBLE_EQ(support::cashBalance(), 150.0);
    UnifiedSandsManagementScreen* screen = openScreen();

    // A voucher that never moved the box asks no cash question.
    ActionDialog* ask = askDelete(screen, 0);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(child<CustomSwitch>(ask, "cashSwitch"), nullptr);
    EXPECT_TRUE(support::allLabels(ask).contains(QStringLiteral("هل أنت متأكد من حذف السند رقم %1؟").arg(noCash)));
    press(buttonOf(ask, QStringLiteral("حذف")));
    EXPECT_EQ(snackbarText().toStdString(), "تم حذف السند بنجاح");
    EXPECT_EQ(column(screen, VoucherListModel::Number), QStringList{QStringLiteral("#%1").arg(receipt)});
    // With the payment of 15 cancelled, what remains is the part of the receipt above the invoice:
    // 50 - 30 = 20.
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT rasif FROM amil WHERE amil_num = ?"), {m_client}), 20);

    // "إلغاء" changes nothing; then the switch turned on takes the cash out.
    ask = askDelete(screen, 0);
    ASSERT_NE(ask, nullptr);
    press(buttonOf(ask, QStringLiteral("إلغاء")));
    EXPECT_EQ(screen->model()->rowCount(), 1);
    ask = askDelete(screen, 0);
    ASSERT_NE(ask, nullptr);
    EXPECT_TRUE(support::allLabels(ask).contains(QStringLiteral("خصم المبلغ من الصندوق")));
    auto* cashSwitch = child<CustomSwitch>(ask, "cashSwitch");
    ASSERT_NE(cashSwitch, nullptr);
    // The switch starts off, so the cash stays where it is unless the user asks for it to move.
    EXPECT_FALSE(cashSwitch->value());
    cashSwitch->setFocus();
    QTest::keyClick(cashSwitch, Qt::Key_Space);
    EXPECT_TRUE(cashSwitch->value());
    press(buttonOf(ask, QStringLiteral("حذف")));
    EXPECT_EQ(snackbarText().toStdString(), "تم حذف السند بنجاح");
    // Cancelling the receipt undoes its three effects: the box goes from 150 to 100, the client's
    // balance from 20 to 0, and the invoice has its 30 open again.
    EXPECT_DOUBLE_EQ(support::cashBalance(), 100.0);
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT rasif FROM amil WHERE amil_num = ?"), {m_client}), 0);
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT rest FROM fact WHERE fact_id = ?"), {m_invoice}), 30);
    // Without an end index, section takes everything from the sixth field on: the kind of entry
    // and the number of the cancelled voucher.
    EXPECT_EQ(support::journalRows().last().section(QLatin1Char('|'), 5), QStringLiteral("cancelsandam|%1").arg(receipt));
    EXPECT_EQ(areaShown(screen).toStdString(), "emptyView");
}

TEST_F(VouchersScreenTest, FailuresAreSaidInTheRedBarAndChangeNothing)
{
    // The number returned is not looked at; a failed save would show in the row count checked
    // below.
    supplierVoucher(false, 80, true);
    UnifiedSandsManagementScreen* screen = openScreen();
    press(child<QPushButton>(screen, "supplierVouchers"));
    ASSERT_EQ(screen->model()->rowCount(), 1);
    const QString before = support::supplierAccountTables();

    // The payment of 80 was set against the purchase, so cancelling it has to update factb, and
    // the trigger makes that step fail. The snapshot taken before must still match, which means
    // that nothing done earlier in the cancellation may remain.
    support::query(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON factb BEGIN SELECT RAISE(ABORT, 'disk'); END"));
    ActionDialog* ask = askDelete(screen, 0);
    ASSERT_NE(ask, nullptr);
    // For a payment the switch offers to add the amount to the box, the opposite of what it offers
    // for a receipt.
    EXPECT_TRUE(support::allLabels(ask).contains(QStringLiteral("إضافة المبلغ للصندوق")));
    press(buttonOf(ask, QStringLiteral("حذف")));
    EXPECT_TRUE(snackbarText().startsWith(QStringLiteral("خطأ في حذف السند: "))) << snackbarText().toStdString();
    EXPECT_EQ(support::supplierAccountTables(), before);
    EXPECT_EQ(screen->model()->rowCount(), 1);
    support::query(QStringLiteral("DROP TRIGGER refuse"));

    // Without the cash-box right the delete asks nothing.
    userWith({&pos::salison39});
    EXPECT_EQ(askDelete(screen, 0), nullptr);
    EXPECT_NE(shown(screen, QStringLiteral("notacces")), nullptr);
    // The full rights are put back, so that the refresh below can fail only because of the read.
    support::resetLoginState();

    // A read that fails is said, never shown as "no vouchers".
    support::query(QStringLiteral("DROP TABLE tasdidfactb"));
    press(child<QToolButton>(screen, "refresh"));
    EXPECT_EQ(areaShown(screen).toStdString(), "failedView");
    EXPECT_TRUE(snackbarText().startsWith(QStringLiteral("خطأ في تحميل البيانات: "))) << snackbarText().toStdString();
}

} // namespace
