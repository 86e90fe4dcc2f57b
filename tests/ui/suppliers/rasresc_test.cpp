// The supplier opening balances in the program's window on a real data
// file, driven by keys: the cut balance cells, the search and the sign
// filter, the document of the rows listed, and the operation dialog with
// its refusals, what it keeps for the next dialog, a failed save that keeps
// it open, and a saved voucher printed onto a printer writing PDF files.
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/startup/startsequence.h"
#include "support/cashboxfile.h"
#include "support/documentsfolder.h"
#include "support/openedfiles.h"
#include "support/pdftools.h"
#include "support/screentest.h"
#include "support/supplierrows.h"
#include "support/voucherprinter.h"
#include "ui/parties/partybalancemodel.h"
#include "ui/parties/paymentdialog.h"
#include "ui/suppliers/rasresc.h"
#include "ui/widgets/calendardialog.h"
#include "ui/widgets/customswitch.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

// Checks the balances list and its operation dialog against exact figures, on the screen and in
// the tables. SetUp stores 100 in cash and three suppliers, and the amounts expected later derive
// from their balances and the one part-paid invoice. The tests reach a dialog through operationOn,
// read its messages with errorUnder and read the list with rows. What a dialog is left with, by
// cancel or by save, decides how the next one opens, so the order of steps inside a test matters.
// Vouchers and the report are read back as PDF text.
class RasrescTest : public support::ScreenTest {
protected:
    // The order of adding gives the suppliers the numbers 1 to 3 and the rows 0 to 2 that the
    // tests use. An ASSERT that fails here makes GoogleTest skip the test body, but TearDown still
    // runs.
    void SetUp() override
    {
        support::ScreenTest::SetUp();
        SqlDb db;
        ASSERT_TRUE(startup::runAll(db, QStringLiteral("null")).isEmpty());
        pos::decimalplaces = 2;
        support::setCashBalance(100);
        m_nour = support::addSupplier(QStringLiteral("مؤسسة النور"), -12.345);
        // The third decimal tells cutting from rounding: 250.999 has to be listed as 250.99, where
        // rounding would give 251.00.
        support::addSupplier(QStringLiteral("Alpha"), 250.999);
        support::addSupplier(QStringLiteral("Nova"));
        // The first supplier owes on an open credit invoice as well.
        support::addPurchase(m_nour, 100, 60);
        m_printer = std::make_unique<support::VoucherPrinter>();
    }
    void TearDown() override
    {
        m_printer.reset();
        support::ScreenTest::TearDown();
    }

    Rasresc* openScreen()
    {
        auto* screen = open<Rasresc>(ScreenId::Rasresc);
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    // One text per listed row, with the number, the name, the credit side and the debit side
    // parted by blanks. Names can hold blanks too, so only the leading number can be split off
    // reliably.
    static QStringList rows(Rasresc* screen)
    {
        return support::rowTexts(screen->model(), PartyBalanceModel::ColumnCount);
    }

    static void choose(QMenu* menu, int value)
    {
        for (QAction* a : menu->actions()) {
            if (a->data().toInt() == value)
                a->trigger();
        }
        QApplication::processEvents();
    }

    // The operation dialog of the row, opened by keys.
    PaymentDialog* operationOn(Rasresc* screen, int row)
    {
        QTableView* view = screen->view();
        view->setFocus();
        // Ctrl+Home returns to the first row wherever an earlier step left the selection, so the
        // number of Down presses equals the row. The row is a position among the rows listed now,
        // not a supplier number.
        QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(view, Qt::Key_Down);
        pressKey(view, Qt::Key_Return);
        return shown<PaymentDialog>(QStringLiteral("operationDialog"));
    }

    // A missing label and a hidden one both give an empty text, so an expected empty text means
    // that no message is visible, whatever the hidden label may still hold.
    static QString errorUnder(PaymentDialog* d, const char* line)
    {
        auto* label = d->findChild<QLabel*>(QString::fromLatin1(line));
        return label && label->isVisible() ? label->text() : QString();
    }

    qint64 m_nour = 0;
    // Held by pointer so that TearDown can end it before the base class tears down; a plain member
    // would live on until after that.
    std::unique_ptr<support::VoucherPrinter> m_printer;
    support::DocumentsFolder m_documents;
    support::OpenedFiles m_opened;
};

TEST_F(RasrescTest, ListsCutBalancesBySearchAndSignAndReportsTheRowsListed)
{
    Rasresc* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // Cut, not rounded.
    EXPECT_EQ(rows(screen), QStringList({"1 مؤسسة النور 0.00 12.34", "2 Alpha 250.99 0.00", "3 Nova 0.00 0.00"}));
    auto* line = child<QLabel>(screen, "filterLine");
    struct Case {
        int filter;
        const char* text;
        QStringList numbers;
        const char* line;
    };
    // Filter and search apply together: "عليه" with "نور" leaves supplier 1, whose balance is
    // negative, and "له" with the same word leaves nobody. Nova's zero has neither sign, so only
    // All lists it.
    const Case cases[] = {
        {int(suppliers::BalanceFilter::Credit), "", {"2"}, "تصفية  حسب: له"},
        {int(suppliers::BalanceFilter::Debit), "", {"1"}, "تصفية  حسب: عليه"},
        {int(suppliers::BalanceFilter::Debit), "نور", {"1"}, "تصفية  حسب: عليه"},
        {int(suppliers::BalanceFilter::Credit), "نور", {}, "تصفية  حسب: له"},
        {int(suppliers::BalanceFilter::All), "a", {"2", "3"}, ""},
        {int(suppliers::BalanceFilter::All), "", {"1", "2", "3"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        choose(screen->filterMenu(), c.filter);
        typeInto(child<QLineEdit>(screen, "search"), QString::fromUtf8(c.text));
        QStringList numbers;
        for (const QString& r : rows(screen))
            numbers << r.section(QLatin1Char(' '), 0, 0);
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(line->isVisible() ? line->text() : QString(), QString::fromUtf8(c.line));
    }

    // The report lists the rows shown, dated with the operation date chosen last.
    choose(screen->filterMenu(), int(suppliers::BalanceFilter::Credit));
    // Under the credit filter row 0 is Alpha, the only supplier with a positive balance.
    PaymentDialog* d = operationOn(screen, 0);
    ASSERT_NE(d, nullptr);
    // A week earlier, chosen with Enter in the calendar, then its save.
    pressKey(child<QToolButton>(d, "date"), Qt::Key_Space);
    auto* calendar = shown<CalendarDialog>(QStringLiteral("calendarDialog"));
    ASSERT_NE(calendar, nullptr);
    // QCalendarWidget hands its focus to the inner day grid, which is what takes the arrow keys. A
    // grid row is one week, so a single Up goes back seven days.
    QWidget* days = calendar->calendar()->focusProxy();
    QTest::keyClick(days, Qt::Key_Up);
    QTest::keyClick(days, Qt::Key_Return);
    press(child<QPushButton>(calendar, "saveDate"));
    const QString weekAgo = CalendarDialog::dateText(QDate::currentDate().addDays(-7));
    EXPECT_EQ(child<QToolButton>(d, "date")->text(), weekAgo);
    // The operation is cancelled, yet the chosen date stays with the screen and appears in the
    // report.
    press(child<QPushButton>(d, "cancel"));
    EXPECT_EQ(screen->operationDate(), weekAgo);
    choose(screen->menu(), Rasresc::Report);
    const QStringList opened = m_opened.take();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QFileInfo(opened.first()).fileName(), QStringLiteral("33.pdf"));
    const QString text = support::pdfPlainText(opened.first());
    EXPECT_TRUE(text.contains(QStringLiteral("Alpha"))) << text.toStdString();
    EXPECT_TRUE(text.contains(weekAgo)) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Nova"))) << text.toStdString();
}

TEST_F(RasrescTest, TheOperationDialogRefusesBadEntriesAndKeepsWhatWasTypedForTheNext)
{
    Rasresc* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // Text snapshot of the account tables; the refusals, the cancel and the failed save are each
    // compared with it to show that nothing was written.
    const QString before = support::supplierAccountTables();
    PaymentDialog* d = operationOn(screen, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(child<QLabel>(d, "supplierName")->text(), QStringLiteral("مؤسسة النور"));
    QPushButton* save = child<QPushButton>(d, "pay");
    struct Case {
        const char* amount;
        const char* statement;
        const char* amountError;
        const char* statementError;
    };
    const QString fill = S::fillfield();
    // One message shows at a time and the amount comes first: with both fields empty only the
    // amount is marked, and 0.004 without a statement reports only the places. A lone "." gives no
    // message, yet the dialog stays open and nothing is written.
    const Case cases[] = {
        {"", "", "fill", ""},
        {"", "b", "fill", ""},
        {"20", "", "", "fill"},
        {".", "b", "", ""},
        {"0", "b", "invalid", ""},
        {"0.001", "b", "places", ""},
        {"0.004", "", "places", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + "/" + c.statement);
        typeInto(d->amountField(), QString::fromLatin1(c.amount));
        typeInto(d->statementField(), QString::fromLatin1(c.statement));
        press(save);
        EXPECT_EQ(shown(QStringLiteral("operationDialog")), d);
        const auto expected = [&](const char* e) {
            return QString::fromLatin1(e) == QStringLiteral("fill")      ? fill
                : QString::fromLatin1(e) == QStringLiteral("invalid") ? S::InvalidAmountEntered()
                : QString::fromLatin1(e) == QStringLiteral("places")  ? S::amountBelowPlaces().arg(QStringLiteral("0.01"))
                                                                          : QString();
        };
        EXPECT_EQ(errorUnder(d, "amountError"), expected(c.amountError));
        EXPECT_EQ(errorUnder(d, "statementError"), expected(c.statementError));
    }
    EXPECT_EQ(support::supplierAccountTables(), before);

    // Card, "عليه", an amount and a statement, then Cancel: the next dialog,
    // for another supplier, opens with them; the switch is on again.
    press(child<QPushButton>(d, "debit"));
    press(qobject_cast<QAbstractButton*>(child<QToolButton>(d, "card")));
    // The box switch is visible for cash and hidden for card, so the test returns to cash before
    // it can turn the switch.
    EXPECT_FALSE(child<CustomSwitch>(d, "boxSwitch")->isVisible());
    typeInto(d->amountField(), QStringLiteral("35"));
    typeInto(d->statementField(), QStringLiteral("رصيد"));
    pressKey(child<QToolButton>(d, "cash"), Qt::Key_Space);
    auto* sw = child<CustomSwitch>(d, "boxSwitch");
    ASSERT_TRUE(sw->isVisible());
    pressKey(sw, Qt::Key_Space);
    EXPECT_FALSE(sw->value());
    EXPECT_EQ(child<QLabel>(d, "switchText")->text(), QStringLiteral("خصم من الصندوق"));
    press(child<QPushButton>(d, "cancel"));
    EXPECT_EQ(support::supplierAccountTables(), before);

    PaymentDialog* next = operationOn(screen, 2);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(child<QLabel>(next, "supplierName")->text(), QStringLiteral("Nova"));
    EXPECT_EQ(next->amountText(), QStringLiteral("35"));
    EXPECT_EQ(next->statement(), QStringLiteral("رصيد"));
    EXPECT_EQ(next->method(), 3);
    // The switch was off when the dialog was cancelled; unlike the amount and the statement, that
    // is not carried over.
    EXPECT_TRUE(child<CustomSwitch>(next, "boxSwitch")->value());
    EXPECT_EQ(child<QLabel>(next, "switchText")->text(), QStringLiteral("خصم من الصندوق"));

    // A save that fails keeps the dialog and what was typed, and says so.
    SqlDb db;
    // SQLite fires the trigger ahead of the insert, and ABORT makes that insert fail, so the save
    // breaks off at the cash box row. The comparison with the snapshot then shows that no part of
    // the posting stays in the account tables.
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON editboxmoney "
                                          "BEGIN SELECT RAISE(ABORT, 'disk full'); END"))
                    .ok());
    press(child<QPushButton>(next, "pay"));
    EXPECT_EQ(shown(QStringLiteral("operationDialog")), next);
    EXPECT_FALSE(errorUnder(next, "failure").isEmpty());
    EXPECT_TRUE(child<QPushButton>(next, "pay")->isEnabled());
    EXPECT_EQ(next->amountText(), QStringLiteral("35"));
    EXPECT_EQ(support::supplierAccountTables(), before);
}

TEST_F(RasrescTest, ASavedVoucherIsOfferedForPrintAndTheFieldsAreEmptiedAfterwards)
{
    Rasresc* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    struct Case {
        const char* what;
        int row;
        bool debit;
        const char* paper; // "a4", "roll" or "exit"
        const char* saved;
        QStringList printed;
        const char* balances;
    };
    // The order matters, since each case builds on the one before. Nova gets 0 + 80 = 80. The
    // first debit of 80 settles the 60 open on the invoice and takes the other 20 off the balance:
    // -12.345 - 20 = -32.345. The second debit finds no open invoice and takes off all 80, giving
    // -112.345. Voucher numbers run on across both kinds.
    const Case cases[] = {
        {"له in cash, printed on A4", 2, false, "a4", " تم حفظ سند قبض رقم 1   ",
         {"سند قبض مورد", "#80.00#", "رصيد افتتاحي"}, "3|80"},
        {"عليه paying the open invoice first, on the roll", 0, true, "roll", "  تم حفظ سند صرف رقم 2   ",
         {"سند صرف", "80"}, "1|-32.345"},
        {"عليه again, not printed", 0, true, "exit", "  تم حفظ سند صرف رقم 3   ", {}, "1|-112.345"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int jobs = int(m_printer->files().size());
        PaymentDialog* d = operationOn(screen, c.row);
        ASSERT_NE(d, nullptr);
        press(child<QPushButton>(d, c.debit ? "debit" : "credit"));
        typeInto(d->amountField(), QStringLiteral("80"));
        typeInto(d->statementField(), QStringLiteral("رصيد افتتاحي"));
        pressKey(d->amountField(), Qt::Key_Return);
        EXPECT_EQ(shown(QStringLiteral("operationDialog")), nullptr);
        QDialog* offer = shown(QStringLiteral("voucherPaper"));
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(child<QLabel>(offer, "content")->text(), QString::fromUtf8(c.saved));
        EXPECT_EQ(child<QPushButton>(offer, "roll")->text(), QStringLiteral("80/50 طباعة سند  قياس"));
        EXPECT_EQ(child<QPushButton>(offer, "exit")->text(), QStringLiteral("إنهاء"));
        press(child<QPushButton>(offer, c.paper));
        EXPECT_EQ(shown(QStringLiteral("voucherPaper")), nullptr);
        ASSERT_EQ(m_printer->files().size(), jobs + (c.printed.isEmpty() ? 0 : 1));
        if (!c.printed.isEmpty()) {
            const QString text = support::pdfPlainText(m_printer->files().last());
            for (const QString& expected : c.printed)
                EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " not in:\n" << text.toStdString();
        }
        // The list shows the balance as it is now.
        const QString listed = rows(screen).value(c.row);
        // No filter is set, so row n holds supplier n + 1. The stored balance keeps the third
        // decimal that the list cuts.
        EXPECT_EQ(stored("SELECT resc_num, rasrec FROM resc WHERE resc_num = ?", {c.row + 1}),
                  QString::fromUtf8(c.balances));
        EXPECT_TRUE(listed.startsWith(QString::number(c.row + 1))) << listed.toStdString();
        // The next dialog opens empty.
        PaymentDialog* again = operationOn(screen, c.row);
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->amountText().isEmpty());
        EXPECT_TRUE(again->statement().isEmpty());
        press(child<QPushButton>(again, "cancel"));
    }
    // The debit paid the open invoice first: 60 of the first 80, 20 off the balance.
    EXPECT_EQ(stored("SELECT factb_id, rest, paye FROM factb"), QStringLiteral("1|0|100"));
    EXPECT_EQ(stored("SELECT factb_id, amount, sandid FROM tasdidfactb"), QStringLiteral("1|60|2"));
    // Each voucher carries its full 80, even the one split between invoice and balance. sand_type
    // is 1 for the credit and 2 for the debits.
    EXPECT_EQ(stored("SELECT sand_id, sand_type, type_daf, mlgh, fid FROM sandmo"),
              QStringLiteral("1|1|3|80|0\n2|2|3|80|0\n3|2|3|80|0"));
    // The credit brings 80 in and each debit takes 80 out, printed or not, which leaves 20.
    EXPECT_DOUBLE_EQ(support::cashBalance(), 100 + 80 - 80 - 80);
}

} // namespace
