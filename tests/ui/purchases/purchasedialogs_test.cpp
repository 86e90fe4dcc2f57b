// The dialogs that end a purchase save, the reprint by number and the
// label dialogs, driven by keys over the program's window on a real data
// file, their jobs going to printers that write PDF files.
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/startup/startsequence.h"
#include "platform/printing/printerapp.h"
#include "support/builders.h"
#include "support/documentsfolder.h"
#include "support/modal.h"
#include "support/pdfprinter.h"
#include "support/pdftools.h"
#include "support/screentest.h"
#include "ui/purchases/newbuyscreen.h"
#include "ui/purchases/purchaselabeldialogs.h"
#include "ui/purchases/purchaseprinter.h"
#include "ui/purchases/purchasereprint.h"
#include "ui/purchases/savedpurchasedialog.h"
#include "ui/shell/screenappbar.h"
#include "ui/widgets/barcodeawaretextfield.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

// Drives the dialogs that follow a purchase save by pressing their buttons and keys, then checks
// what reached the printers. SetUp seeds a supplier, two products and two invoices, and routes the
// print jobs to a recorder whose PDF files the tests read back. A test arms its answers with
// onNextModal before the call that opens the dialog, because that call returns only after the
// dialog has closed. The hooks feed two shared records, the count of leaves and the list of
// balances, which show how the dialog reported back to its screen.
class PurchaseDialogsTest : public support::ScreenTest {
protected:
    // The order matters: the startup steps must succeed before rows can be inserted, and the
    // printers and the sender are replaced before a test can print. The file starts without
    // purchases, so the two factb rows become numbers 1 and 2, which the tests type as literals.
    void SetUp() override
    {
        support::ScreenTest::SetUp();
        SqlDb db;
        ASSERT_TRUE(startup::runAll(db, QStringLiteral("null")).isEmpty());
        pos::decimalplaces = 2;
        printerapp::invoicePrinter = support::PdfPrinter::record();
        printerapp::barcodePrinter = support::PdfPrinter::record(QStringLiteral("labels"));
        // setSender hands back the sender it replaces. It is kept so that TearDown can put it back
        // and later tests do not print into this test's recorder.
        m_before = purchaseprinter::setSender(m_printer.sender());
        m_supplier =
            support::newSupplier({.name = QStringLiteral("Nour"), .balance = 30, .phone = QStringLiteral("0661")});
        m_sugar = support::newProduct({.name = QStringLiteral("sucre"), .barcode = 6130001, .price = 55, .price2 = {},
                                       .price3 = {}, .cost = 40});
        m_milk = support::newProduct({.name = QStringLiteral("lait"), .barcode = 6130002, .price = 30, .price2 = {},
                                      .price3 = {}, .cost = 20});
        // 1: a live credit invoice of the supplier, 2: the same returned.
        m_invoice = add("INSERT INTO factb (fact_type, total, paye, rest, rimis, state, tax, byn, moard_id, date, time) "
                        "VALUES (4, 130, 20, 100, 10, 0, 0, 'bon 17', ?, '2023-11-20', '16:45:01')",
                        {m_supplier});
        add("INSERT INTO factb (fact_type, total, paye, rest, rimis, state, tax, byn, moard_id, date, time) "
            "VALUES (5, 60, 60, 0, 0, 1, 0, '', ?, '2023-11-21', '10:00:00')",
            {m_supplier});
        // ?1 is bound twice, so bey_id and factb_id both hold the invoice number. The line is 3
        // sugars at 40, hence a cost_total of 120.
        support::query(QStringLiteral("INSERT INTO buyprod (bey_id, factb_id, product_id, product_name, product_cost, cost_total, "
                                      "product_quantity) VALUES (?1, ?1, ?2, 'sucre', 40, 120, 3)"),
                       {m_invoice, m_sugar});
    }
    // The sender and the two printers are global, so they are undone here, before the base class
    // takes down its own part.
    void TearDown() override
    {
        purchaseprinter::setSender(m_before);
        printerapp::invoicePrinter.reset();
        printerapp::barcodePrinter.reset();
        support::ScreenTest::TearDown();
    }

    // Returns the id of the new row, or 0 when the insert fails. A failed seed therefore shows up
    // later as a wrong invoice number, not here.
    static qint64 add(const char* sql, const QVariantList& args = {})
    {
        SqlDb db;
        return db.insertData(QString::fromUtf8(sql), args).valueOr(0);
    }

    // Builds what the purchase screen would pass on after a save, under the number of seeded
    // invoice 1 but with a date, time and footer of its own. That difference lets a test tell a
    // page printed from these values from one read out of the data file. Its rest is again 130 -
    // 10 - 20 = 100.
    purchases::SavedPurchase saved(int type) const
    {
        purchases::SavedPurchase s;
        s.number = m_invoice;
        s.paymentType = type;
        s.lines = {{m_sugar, QStringLiteral("sucre"), 3, 40, 55}, {m_milk, QStringLiteral("lait"), 2, 20, 30}};
        s.supplierId = m_supplier;
        s.supplierName = QStringLiteral("Nour");
        s.total = 130;
        s.discount = 10;
        s.rest = 100;
        s.paid = 20;
        s.date = QStringLiteral("2024-03-01");
        s.time = QStringLiteral("09:15:30");
        s.footer = QStringLiteral("Merci");
        s.shopName = QStringLiteral("Dar");
        s.currency = QStringLiteral("DA");
        return s;
    }

    // The hooks write into the fixture through this, so they must not be called after the test has
    // ended. A balance is appended, not overwritten, so the list also tells how many times one was
    // computed.
    savedpurchase::Hooks hooks()
    {
        savedpurchase::Hooks h;
        h.leave = [this] { ++m_left; };
        h.balanceAfter = [this](double b) { m_balances << b; };
        return h;
    }

    static QPushButton* button(QWidget* dialog, const char* name) { return child<QPushButton>(dialog, name); }

    support::DocumentsFolder m_documents;
    support::PdfPrinter m_printer;
    printjob::Sender m_before;
    qint64 m_supplier = 0, m_invoice = 0, m_sugar = 0, m_milk = 0;
    int m_left = 0;
    QList<double> m_balances;
};

TEST_F(PurchaseDialogsTest, AfterASaveThePrintsAreAlikeAndExitOrEscapeLeaves)
{
    QString message;
    // Runs while the dialog is open, inside the blocking call below. The label is copied out here
    // because the dialog is no longer there to ask once that call returns.
    support::onNextModal([&](QWidget* d) {
        message = child<QLabel>(d, "savedMessage")->text();
        press(button(d, "print"));
        press(button(d, "print"));
        EXPECT_TRUE(d->isVisible()) << "Print leaves the dialog open";
        EXPECT_EQ(m_left, 0);
        QTest::keyClick(d, Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible()) << "Escape leaves as Exit does";
    });
    savedpurchase::showSavedPurchaseDialog(m_window.get(), saved(purchases::Term), hooks());
    EXPECT_EQ(message, QStringLiteral(" ") + S::Savedbill() + QStringLiteral(" 1 "));
    EXPECT_EQ(m_left, 1);
    ASSERT_EQ(m_printer.files().size(), 2);
    // One balance for each of the two prints. 130 is the supplier's seeded 30 plus the 100 left
    // unpaid, and the second print gives the same figure, so printing again does not add the debt
    // twice.
    EXPECT_EQ(m_balances, QList<double>({-130, -130}));
    EXPECT_EQ(support::pdfText(m_printer.files().at(0)), support::pdfText(m_printer.files().at(1)));
    EXPECT_TRUE(support::pdfPlainText(m_printer.files().at(0)).contains(QStringLiteral("sucre")));
}

TEST_F(PurchaseDialogsTest, AnOrderLeavesAfterItsFirstPrintAndStillPrintsTheOrder)
{
    SqlDb db;
    // An order is numbered by its own table, bonc2, and not by factb, so the dialog is given this
    // row's id in place of the invoice number.
    const qint64 order = db.insertData(QStringLiteral("INSERT INTO bonc2 (total, time, date, amil_id) VALUES (130, 'd', 'd', 0)")).valueOr(0);
    purchases::SavedPurchase s = saved(purchases::Order);
    s.number = order;
    QString message;
    support::onNextModal([&](QWidget* d) {
        message = child<QLabel>(d, "savedMessage")->text();
        press(button(d, "print"));
        // For an order the first print already calls leave, while the dialog stays open. The
        // second print and Exit must not call it again, so the count is still 1 after the dialog
        // has closed.
        EXPECT_EQ(m_left, 1);
        EXPECT_TRUE(d->isVisible());
        press(button(d, "print"));
        press(button(d, "exit"));
    });
    savedpurchase::showSavedPurchaseDialog(m_window.get(), s, hooks());
    EXPECT_EQ(message, QStringLiteral(" %1 : ").arg(order) + S::purchaseordenumberbeensaved() + QStringLiteral(" "));
    EXPECT_EQ(m_left, 1);
    ASSERT_EQ(m_printer.files().size(), 2);
    // The second print comes after the screen has been left, yet it must carry the same text: the
    // dialog prints the purchase it was given, not what the screen holds by then.
    EXPECT_EQ(support::pdfText(m_printer.files().at(0)), support::pdfText(m_printer.files().at(1)));
    EXPECT_TRUE(m_balances.isEmpty());
}

TEST_F(PurchaseDialogsTest, APrintWithNoPrinterSaysSoAndAnOrderStaysOnTheScreen)
{
    printerapp::invoicePrinter.reset();
    SqlDb db;
    purchases::SavedPurchase order = saved(purchases::Order);
    order.number = db.insertData(QStringLiteral("INSERT INTO bonc2 (total, time, date, amil_id) VALUES (130, 'd', 'd', 0)")).valueOr(0);
    // Cash and order are both tried because they differ when a print succeeds: only the order
    // leaves the screen on it. Without a printer neither may leave before Exit.
    for (const purchases::SavedPurchase& s : {saved(purchases::Cash), order}) {
        SCOPED_TRACE(s.paymentType);
        QString said;
        support::onNextModal([&](QWidget* d) {
            press(button(d, "print"));
            // Read while the dialog is still open, so the message has to appear at the press and
            // not after the dialog has gone.
            said = snackbarText();
            EXPECT_EQ(m_left, 0) << "nothing printed, nothing reset";
            press(button(d, "exit"));
        });
        // The pass before ended with one leave, so the count starts again from 0 for the check
        // inside the dialog.
        m_left = 0;
        savedpurchase::showSavedPurchaseDialog(m_window.get(), s, hooks());
        EXPECT_TRUE(said.contains(S::printerNotChosen())) << said.toStdString();
        EXPECT_EQ(m_left, 1);
    }
    EXPECT_TRUE(m_printer.files().isEmpty());
}

TEST_F(PurchaseDialogsTest, TheConfirmKeysDialogClosesBeforeItsActionAndOnlyExitLeaves)
{
    for (const char* pressed : {"print", "exit"}) {
        SCOPED_TRACE(pressed);
        m_left = 0;
        bool closedFirst = false;
        const int jobs = m_printer.files().size();
        support::onNextModal([&](QWidget* d) {
            EXPECT_TRUE(child<QLabel>(d, "savedMessage")->text() == QStringLiteral("#1"));
            // When the dialog finishes, the number of jobs is compared with the number before it
            // opened. If they are equal, the print had not started yet. Should the dialog print
            // first and close afterwards, the counts would differ and closedFirst would stay
            // false.
            QObject::connect(static_cast<QDialog*>(d), &QDialog::finished, d, [&] { closedFirst = m_printer.files().size() == jobs; });
            press(button(d, pressed));
        });
        purchases::SavedPurchase s = saved(purchases::Cash);
        s.fromConfirmKey = true;
        savedpurchase::showInvoiceSuccessDialog(m_window.get(), s, hooks());
        EXPECT_TRUE(closedFirst);
        // Exit calls leave once. Print closes the dialog too but leaves the count at 0, unlike the
        // dialog after an ordinary save, where Print keeps it open.
        EXPECT_EQ(m_left, QByteArray(pressed) == "exit" ? 1 : 0);
    }
    // Two passes, one job: only the pass that pressed Print produced a page.
    ASSERT_EQ(m_printer.files().size(), 1);
    EXPECT_TRUE(m_balances.isEmpty()) << "F2 computes no balance";
}

TEST_F(PurchaseDialogsTest, TheReprintReadsTheLastNumberTypedOrScanned)
{
    purchasereprint::ScreenValues screen;
    screen.paperType = 1;
    screen.shopName = QStringLiteral("Dar");
    screen.balanceAfter = [this](double b) { m_balances << b; };

    // "1" then a letter keeps 1; save prints invoice 1.
    support::onNextModal([&](QWidget* d) {
        auto* field = child<BarcodeAwareTextField>(d, "numberField");
        typeInto(field, QStringLiteral("1a"));
        press(button(d, "numberDialogSave"));
    });
    purchasereprint::reprint(m_window.get(), screen);
    ASSERT_EQ(m_printer.files().size(), 1);
    const QString page = support::pdfPlainText(m_printer.files().last());
    // These values exist only in the seeded row and its supplier; the date given by saved() is
    // 2024-03-01. Finding them shows that the reprint reads the invoice back from the data file.
    for (const char* s : {"2023-11-20", "16:45:01", "bon 17", "Nour"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(s))) << s;
    EXPECT_EQ(m_balances, QList<double>({-130}));

    // Enter on a text that reads no number does nothing; a scanned ticket
    // barcode reads as the number.
    support::onNextModal([&](QWidget* d) {
        auto* field = child<BarcodeAwareTextField>(d, "numberField");
        typeInto(field, QStringLiteral("abc"));
        pressKey(field, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        // Twelve digits with leading zeros read as the number 1, so the ticket's barcode finds the
        // same invoice as typing 1.
        typeInto(field, QStringLiteral("000000000001"));
        pressKey(field, Qt::Key_Return);
    });
    screen.paperType = 2;
    purchasereprint::reprint(m_window.get(), screen);
    ASSERT_EQ(m_printer.files().size(), 2);
    // Paper type 2 gives a narrow page: 80 mm in PDF points is 80 / 25.4 x 72 = 226.77, accepted
    // within 1 point.
    EXPECT_NEAR(support::pdfPageSize(m_printer.files().last(), 1).width(), 226.77, 1);

    // A returned invoice: the not-found alert, nothing printed.
    QString alert;
    support::onNextModal([&](QWidget* d) {
        typeInto(child<BarcodeAwareTextField>(d, "numberField"), QStringLiteral("2"));
        // Armed from inside the first answer, since the alert opens during the press on save
        // below. Arming it after that press would be too late, and arming it before the number
        // dialog opened would meet the wrong dialog.
        support::onNextModal([&](QWidget* box) {
            alert = support::allLabels(box);
            support::clickButton(box, S::OK());
        });
        press(button(d, "numberDialogSave"));
    });
    purchasereprint::reprint(m_window.get(), screen);
    EXPECT_TRUE(alert.contains(S::Returnedfact())) << alert.toStdString();
    // Still the two files of the earlier reprints, so the refused invoice produced no page.
    EXPECT_EQ(m_printer.files().size(), 2);

    // No invoice printer: the reprint says so.
    printerapp::invoicePrinter.reset();
    support::onNextModal([&](QWidget* d) {
        typeInto(child<BarcodeAwareTextField>(d, "numberField"), QStringLiteral("1"));
        press(button(d, "numberDialogSave"));
    });
    purchasereprint::reprint(m_window.get(), screen);
    EXPECT_TRUE(snackbarText().contains(S::printerNotChosen())) << snackbarText().toStdString();
    EXPECT_EQ(m_printer.files().size(), 2);
}

TEST_F(PurchaseDialogsTest, TheLabelDialogsPrintTheTickedLinesAndRefuseACountThatIsNoNumber)
{
    const QList<purchases::SavedPurchaseLine> lines = saved(purchases::Cash).lines;
    QString error;
    // The answers are nested as the dialogs are: the settings dialog opens from the press on
    // labelPickSave, so its answer is armed inside this one, before that press.
    support::onNextModal([&](QWidget* pick) {
        press(child<QCheckBox>(pick, "selectAll"));
        EXPECT_TRUE(child<QCheckBox>(pick, "line0")->isChecked());
        press(child<QCheckBox>(pick, "line1")); // untick the milk
        EXPECT_FALSE(child<QCheckBox>(pick, "line1")->isChecked());
        support::onNextModal([&](QWidget* settings) {
            auto* count = child<BarcodeAwareTextField>(settings, "labelCount");
            EXPECT_TRUE(count->hasFocus());
            EXPECT_EQ(count->text(), QStringLiteral("0"));
            // isVisibleTo asks whether the option itself is hidden within the dialog. The shop
            // name option is offered for 50x40 labels but not for the 40x20 size the dialog starts
            // with.
            EXPECT_FALSE(child<QWidget>(settings, "hideShopName")->isVisibleTo(settings)) << "40x20 first";
            press(button(settings, "size50x40"));
            EXPECT_TRUE(child<QWidget>(settings, "hideShopName")->isVisibleTo(settings));
            typeInto(count, QStringLiteral("1.5"));
            press(button(settings, "labelsGo"));
            auto* under = child<QLabel>(settings, "labelError");
            // The error is copied while the dialog is open, and only if its label is showing, so a
            // text that is set but hidden would leave it empty and fail the check below.
            error = under->isVisible() ? under->text() : QString();
            EXPECT_TRUE(settings->isVisible());
            typeInto(count, QStringLiteral("2"));
            press(button(settings, "labelsGo"));
        });
        press(button(pick, "labelPickSave"));
    });
    purchaselabels::printLabelsAction(m_window.get(), lines, nullptr, QStringLiteral("DA"), QStringLiteral("Dar"));
    EXPECT_EQ(error, S::labelRepetitionsInvalid());
    // One ticked line times a count of 2 makes two jobs. The unticked milk adds none, and neither
    // does the refused 1.5.
    ASSERT_EQ(m_printer.files().size(), 2) << "two labels of the sugar alone";
    const QString label = support::pdfPlainText(m_printer.files().last());
    // The lines from saved() are built without a barcode, so the one on the label has to come from
    // the stored product.
    EXPECT_TRUE(label.contains(QStringLiteral("6130001")));
    EXPECT_TRUE(label.contains(QStringLiteral("Dar")));
}

// The main road on the real purchase screen, by keys: a scan, F2, Print in
// its success dialog; then the menu's first entry reprints the invoice.
TEST_F(PurchaseDialogsTest, ThePurchaseScreenPrintsAfterF2AndReprintsFromItsMenu)
{
    auto* screen = open<NewBuyScreen>(ScreenId::NewBuyScreen);
    ASSERT_NE(screen, nullptr);
    // Finds where a real key press would land: the focused widget of an open modal dialog, or else
    // of the main window, which is activated first if needed. It is asked again for each key
    // because focus can move between two presses.
    const auto keyTarget = [this]() -> QWidget* {
        if (QWidget* dialog = QApplication::activeModalWidget())
            return dialog->focusWidget() ? dialog->focusWidget() : dialog;
        if (QApplication::activeWindow() != m_window.get()) {
            m_window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        }
        return QApplication::focusWidget() ? QApplication::focusWidget() : m_window.get();
    };
    for (const QChar c : QStringLiteral("6130001"))
        QTest::keyClick(keyTarget(), c.toLatin1());
    QTest::keyClick(keyTarget(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(screen->state().basket.size(), 1);

    support::onNextModal([&](QWidget* d) { press(button(d, "print")); });
    QTest::keyClick(keyTarget(), Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_EQ(m_printer.files().size(), 1);
    const QString page = support::pdfPlainText(m_printer.files().last());
    EXPECT_TRUE(page.contains(QStringLiteral("sucre")));
    // One scanned sugar at its cost of 40, written with the two decimals set in SetUp. The sale
    // price of 55 is not what a purchase pays.
    EXPECT_TRUE(page.contains(QStringLiteral("40.00"))) << page.toStdString();
    // 595.28 points is the 210 mm width of an A4 page.
    EXPECT_NEAR(support::pdfPageSize(m_printer.files().last(), 1).width(), 595.28, 1);

    // The menu by keys: its first entry, then the number and Enter.
    support::onNextModal([&](QWidget* d) {
        auto* field = child<BarcodeAwareTextField>(d, "numberField");
        // SetUp already stored invoices 1 and 2, so the purchase just saved with F2 is number 3.
        typeInto(field, QStringLiteral("3"));
        pressKey(field, Qt::Key_Return);
    });
    // Both answers, for the menu and for the number dialog its entry opens, are armed before the
    // click that starts the chain. Down moves to the first entry and Return chooses it.
    support::onNextPopup([](QWidget* menu) {
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    auto* bar = screen->findChild<ScreenAppBar*>();
    ASSERT_NE(bar, nullptr);
    bar->menuButton()->click();
    QApplication::processEvents();
    ASSERT_EQ(m_printer.files().size(), 2);
    EXPECT_TRUE(support::pdfPlainText(m_printer.files().last()).contains(QStringLiteral("sucre")));
}

} // namespace
