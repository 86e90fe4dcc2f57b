// The clients' opening balances in the program's window on a real data
// file, driven by keys offscreen: from the hub's tile through a tapped client,
// the typed operation, its save and the saved-voucher dialog to the voucher a
// printer received; the dialog's refusals, its switch and a failed save; the
// reprint by number; the working date; the filter, the search and the report.
#include "base/pos.h"
#include "base/prefs.h"
#include "data/sqldb.h"
#include "platform/printing/printerapp.h"
#include "support/cashboxfile.h"
#include "support/clientfile.h"
#include "support/datafile.h"
#include "support/documentsfolder.h"
#include "support/keys.h"
#include "support/laterclock.h"
#include "support/openedfiles.h"
#include "support/pdfprinter.h"
#include "support/pdftools.h"
#include "support/qtprinters.h"
#include "support/screentest.h"
#include "support/users.h"
#include "ui/clients/amilras.h"
#include "ui/clients/balanceoperationdialog.h"
#include "ui/clients/cleint.h"
#include "ui/parties/partybalancemodel.h"
#include "ui/parties/voucherprint.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/myapp.h"
#include "ui/shell/navigator.h"
#include "ui/shell/screens.h"
#include "ui/shell/switchprovider.h"
#include "ui/widgets/calendardialog.h"
#include "ui/widgets/customswitch.h"
#include "ui/widgets/hubtile.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

class AmilrasTest : public support::ScreenTest {
protected:
    void SetUp() override
    {
        support::ScreenTest::SetUp();
        support::query(QStringLiteral("INSERT INTO iadadat (mas_id, omla, omlapart, numpart, Storename, phone, address) "
                                      "VALUES (1, 'دينار', 'سنتيم', 2, 'متجر النور', '0550 11 22 33', 'الجزائر')"));
        support::query(QStringLiteral("INSERT INTO notif (id) VALUES (1)"));
        support::setCashBalance(100.0);
        // The workstation's switch for client cash is off: the dialog's own
        // switch decides.
        ASSERT_TRUE(SwitchProvider::instance().toggleSwitch(false).ok());
        m_ali = support::addClient(QStringLiteral("علي"), -20);
        m_omar = support::addClient(QStringLiteral("عمر"), 0);
        m_sara = support::addClient(QStringLiteral("Sara"), 75);
        m_first = support::addInvoice(m_ali, 30);
        m_second = support::addInvoice(m_ali, 50);
        printerapp::invoicePrinter = support::PdfPrinter::record();
        m_previousSender = voucherprint::setSender(m_printer.sender());
    }

    void TearDown() override
    {
        support::ScreenTest::TearDown();
        voucherprint::setSender(m_previousSender);
        printerapp::invoicePrinter.reset();
    }

    Amilras* openScreen() { return open<Amilras>(ScreenId::Amilras); }

    // A button of a dialog pressed with the space bar.
    template <typename Button = QPushButton>
    static void click(QWidget* dialog, const char* name)
    {
        ASSERT_NE(dialog, nullptr);
        press(dialog->findChild<Button*>(QString::fromLatin1(name)));
    }
    static QString shownError(QWidget* dialog, const char* name)
    {
        auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
        return label && label->isVisible() ? label->text() : QString();
    }
    static QString textOf(QWidget* dialog)
    {
        auto* label = dialog ? dialog->findChild<QLabel*>(QStringLiteral("content")) : nullptr;
        return label ? label->text() : QString();
    }

    // The client on row `row` tapped by keys: the row selected, then Return.
    BalanceOperationDialog* tapClient(Amilras* screen, int row)
    {
        QTableView* view = screen->view();
        pressKey(view, Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
        return shown<BalanceOperationDialog>(QStringLiteral("balanceOperationDialog"));
    }

    // The list as "number name له عليه".
    static QStringList listed(Amilras* screen)
    {
        QStringList out;
        const PartyBalanceModel* m = screen->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < PartyBalanceModel::ColumnCount; ++c)
                cells << m->index(r, c).data().toString();
            out << cells.join(QLatin1Char(' '));
        }
        return out;
    }

    // The text of the voucher job n as the printer received it.
    QString job(int n) const
    {
        const QStringList& files = m_printer.files();
        return n >= 1 && n <= files.size() ? support::pdfPlainText(files.at(n - 1)) : QString();
    }

    // The reprint dialog of the main menu's entry (1 receipts, 2 payments)
    // with `number` typed, then Enter.
    void reprint(Amilras* screen, int entry, const QString& number)
    {
        screen->menuAction(entry)->trigger();
        QDialog* dialog = shown(QStringLiteral("voucherReprint"));
        ASSERT_NE(dialog, nullptr);
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("voucherNumber"));
        typeInto(field, number);
        pressKey(field, Qt::Key_Return);
    }

    support::DocumentsFolder m_documents;
    support::OpenedFiles m_opened;
    support::PdfPrinter m_printer;
    printjob::Sender m_previousSender;
    qint64 m_ali = 0;
    qint64 m_omar = 0;
    qint64 m_sara = 0;
    qint64 m_first = 0;
    qint64 m_second = 0;
};

TEST_F(AmilrasTest, FromTheHubTileAReceiptIsSavedSpreadAndItsVoucherPrinted)
{
    screens::pushAndRemoveAll(nav().top(), ScreenId::Cleint);
    QApplication::processEvents();
    auto* hub = qobject_cast<Cleint*>(nav().top());
    ASSERT_NE(hub, nullptr);
    pressKey(hub->tile(2), Qt::Key_Return);
    auto* screen = qobject_cast<Amilras*>(nav().top());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(listed(screen), (QStringList{"1 علي 0.00 20.00", "2 عمر 0.00 0.00", "3 Sara 75.00 0.00"}));
    // The vouchers are saved 45 s after the screen opened: each carries the
    // moment it was saved.
    const QString openedAt = screen->time();
    moment::ClockOverride clock(support::clockLaterThan(openedAt, 45));
    const QString savedAt = moment::timeNow();
    ASSERT_NE(savedAt, openedAt);

    BalanceOperationDialog* dialog = tapClient(screen, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("clientName"))->text(), "علي");
    // The amount has the focus with its "0" selected: typing replaces it.
    EXPECT_EQ(QApplication::focusWidget(), dialog->amountField());
    EXPECT_EQ(dialog->amountField()->selectedText(), "0");
    support::typeText(dialog->amountField(), QStringLiteral("12.3456"));
    typeInto(dialog->statementField(), QStringLiteral("دفعة"));
    pressKey(dialog->statementField(), Qt::Key_Return);

    // Written, the amount cut to the shop's decimals: the first invoice
    // paid in part, the box.
    EXPECT_EQ(shown<BalanceOperationDialog>(QStringLiteral("balanceOperationDialog")), nullptr);
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT rest, paye FROM fact ORDER BY fact_id")),
              (QStringList{"17.66|12.34", "50.0|0.0"}));
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT sand_id, sand_type, type_daf, mlgh, fid, byn, time, amil_id "
                                               "FROM sandam")),
              QStringList{QStringLiteral("1|1|3|12.34|0|دفعة|%1|1").arg(savedAt)});
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT fact_id, amount, sandid FROM tasdidfact")),
              QStringList{"1|12.34|1"});
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT rasif FROM amil WHERE amil_num = 1")), -20);
    EXPECT_DOUBLE_EQ(support::cashBalance(), 112.34);
    EXPECT_EQ(support::journalRows().size(), 1);

    // The saved-voucher dialog after the commit, then the roll.
    QDialog* saved = shown(QStringLiteral("savedVoucher"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(textOf(saved), " تم حفظ سند قبض رقم 1   ");
    click(saved, "roll");
    EXPECT_EQ(shown(QStringLiteral("savedVoucher")), nullptr);
    ASSERT_EQ(m_printer.files().size(), 1);
    // The roll has the amount as posted, and the debt read after the
    // posting: 17.66 + 50 owed less a balance of -20.
    const QString roll = job(1);
    for (const char* expected : {"12.34", "87.66", "متجر النور", "0550 11 22 33"})
        EXPECT_TRUE(roll.contains(QString::fromUtf8(expected))) << expected << "\n" << roll.toStdString();
    EXPECT_FALSE(roll.contains(QStringLiteral("12.35"))) << roll.toStdString();
    // The fields are reset for the next operation, the list shows what was written.
    EXPECT_EQ(screen->operationTexts().statement, QString());
    EXPECT_EQ(screen->operationTexts().amount, "0.00");
    EXPECT_EQ(listed(screen).first(), "1 علي 0.00 20.00");

    // A second operation of the same visit: a payment in cash with the box
    // switch turned off, printed on A4.
    dialog = tapClient(screen, 2);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->amountField()->text(), "0");
    click(dialog, "debit");
    auto* boxSwitch = dialog->findChild<CustomSwitch*>(QStringLiteral("boxSwitch"));
    ASSERT_TRUE(boxSwitch->isVisible());
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("switchText"))->text(), "خصم من الصندوق");
    pressKey(boxSwitch, Qt::Key_Space);
    EXPECT_FALSE(dialog->boxSwitch());
    typeInto(dialog->amountField(), QStringLiteral("25"));
    typeInto(dialog->statementField(), QStringLiteral("سلفة"));
    click(dialog, "save");
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT rasif FROM amil WHERE amil_num = 3")), 50);
    EXPECT_DOUBLE_EQ(support::cashBalance(), 112.34);
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT sand_type, mlgh, time FROM sandam WHERE sand_id = 2")),
              QStringList{QStringLiteral("2|25.0|%1").arg(savedAt)});
    saved = shown(QStringLiteral("savedVoucher"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(textOf(saved), "  تم حفظ سند صرف رقم 2   ");
    click(saved, "a4");
    ASSERT_EQ(m_printer.files().size(), 2);
    const QString a4 = job(2);
    for (const char* expected : {"سند صرف عميل", "25.0", "50.0", "Time: " })
        EXPECT_TRUE(a4.contains(QString::fromUtf8(expected))) << expected << "\n" << a4.toStdString();
    EXPECT_TRUE(a4.contains(savedAt)) << a4.toStdString();
    EXPECT_EQ(listed(screen).last(), "3 Sara 50.00 0.00");
}

TEST_F(AmilrasTest, TheDialogRefusesWhatItCannotPostAndKeepsItsStatementAcrossOpenings)
{
    Amilras* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    const QString before = support::clientAccountTables();
    BalanceOperationDialog* dialog = tapClient(screen, 1);
    ASSERT_NE(dialog, nullptr);

    // Save at once: the amount is "0"; the statement is not looked at.
    click(dialog, "save");
    EXPECT_EQ(shownError(dialog, "amountError"), "يرجى ملئ الحقل");
    EXPECT_EQ(shownError(dialog, "statementError"), QString());
    // Typing clears the error; a lone "." and a second point are refused as typed.
    typeInto(dialog->amountField(), QStringLiteral("."));
    EXPECT_EQ(shownError(dialog, "amountError"), QString());
    click(dialog, "save");
    EXPECT_EQ(shownError(dialog, "amountError"), "يرجى ملئ الحقل");
    typeInto(dialog->amountField(), QStringLiteral("1.5.2x"));
    EXPECT_EQ(dialog->amountField()->text(), "1.52");
    click(dialog, "save");
    EXPECT_EQ(shownError(dialog, "amountError"), QString());
    EXPECT_EQ(shownError(dialog, "statementError"), "يرجى ملئ الحقل");
    EXPECT_EQ(support::clientAccountTables(), before);

    // Below the shop's last decimal: the dialog's own word under the
    // amount, before the statement is looked at, and nothing posted.
    typeInto(dialog->statementField(), QStringLiteral("رصيد"));
    typeInto(dialog->amountField(), QStringLiteral("0.004"));
    click(dialog, "save");
    EXPECT_EQ(shownError(dialog, "amountError"), S::amountBelowPlaces().arg(QStringLiteral("0.01")));
    EXPECT_EQ(shownError(dialog, "statementError"), QString());
    EXPECT_EQ(shownError(dialog, "failure"), QString()) << "not the posting's refusal";
    EXPECT_EQ(support::clientAccountTables(), before);

    // Card or cheque: no box switch, and the box does not move.
    click<QToolButton>(dialog, "card");
    EXPECT_FALSE(dialog->findChild<CustomSwitch*>(QStringLiteral("boxSwitch"))->isVisible());
    click<QToolButton>(dialog, "cash");
    EXPECT_TRUE(dialog->findChild<CustomSwitch*>(QStringLiteral("boxSwitch"))->isVisible());

    // Cancelled with a statement typed: it is there again, for any client,
    // with the amount back at "0".
    typeInto(dialog->statementField(), QStringLiteral("رصيد"));
    click(dialog, "cancel");
    EXPECT_EQ(shown<BalanceOperationDialog>(QStringLiteral("balanceOperationDialog")), nullptr);
    dialog = tapClient(screen, 2);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->statementField()->text(), "رصيد");
    EXPECT_EQ(dialog->amountField()->text(), "0");
    EXPECT_EQ(dialog->operation(), clients::VoucherType::Receipt);
    EXPECT_EQ(dialog->method(), clients::BalanceMethod::Cash);
    EXPECT_TRUE(dialog->boxSwitch());
    click<QToolButton>(dialog, "cheque");
    typeInto(dialog->amountField(), QStringLiteral("40"));
    click(dialog, "save");
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT rasif FROM amil WHERE amil_num = 3")), 115);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT type_daf FROM sandam")), 1);
    EXPECT_DOUBLE_EQ(support::cashBalance(), 100);
    EXPECT_TRUE(support::journalRows().isEmpty());
    click(shown(QStringLiteral("savedVoucher")), "exit");
    EXPECT_TRUE(m_printer.files().isEmpty());
    EXPECT_EQ(screen->operationTexts().statement, QString());
}

TEST_F(AmilrasTest, AFailedSaveIsShownAndLeavesTheDialogOpenWithNothingWritten)
{
    Amilras* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    const QString before = support::clientAccountTables();
    support::query(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tasdidfact "
                                  "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END"));
    BalanceOperationDialog* dialog = tapClient(screen, 0);
    ASSERT_NE(dialog, nullptr);
    typeInto(dialog->amountField(), QStringLiteral("60"));
    typeInto(dialog->statementField(), QStringLiteral("دفعة"));
    click(dialog, "save");

    EXPECT_EQ(shown<BalanceOperationDialog>(QStringLiteral("balanceOperationDialog")), dialog);
    EXPECT_FALSE(shownError(dialog, "failure").isEmpty());
    EXPECT_EQ(shown(QStringLiteral("savedVoucher")), nullptr);
    EXPECT_EQ(support::clientAccountTables(), before);

    // Once the file takes it again, the same press posts once.
    support::query(QStringLiteral("DROP TRIGGER refuse"));
    click(dialog, "save");
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM sandam")), 1);
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT rest FROM fact ORDER BY fact_id")),
              (QStringList{"0.0", "20.0"}));
    EXPECT_NE(shown(QStringLiteral("savedVoucher")), nullptr);
}

TEST_F(AmilrasTest, AVoucherIsReprintedByItsNumberAndTypeWithItsOwnDateAndTime)
{
    support::query(QStringLiteral("INSERT INTO sandam (sand_type, type_daf, mlgh, date, fid, byn, time, amil_id) "
                                  "VALUES (1, 3, 45.5, '2024-02-03', 0, 'قديم', '8:04:05', 1), "
                                  "(2, 3, 10, '2024-02-04', 0, 'سلفة', '09:00:00', 2)"));
    Amilras* screen = openScreen();
    ASSERT_NE(screen, nullptr);

    // A number that does not exist, a payment's number in the receipt
    // dialog, and Save before typing (number 0): the same message, and the
    // number dialog stays for another try.
    const auto notFound = [&](int entry, const QString& number) {
        if (number.isEmpty()) {
            screen->menuAction(entry)->trigger();
            click(shown(QStringLiteral("voucherReprint")), "save");
        } else {
            reprint(screen, entry, number);
        }
        QDialog* message = shown(QStringLiteral("voucherNotFound"));
        if (!message)
            return QString();
        const QString text = textOf(message);
        click(message, "exit");
        QDialog* numberDialog = shown(QStringLiteral("voucherReprint"));
        EXPECT_NE(numberDialog, nullptr);
        if (numberDialog)
            numberDialog->reject();
        return text;
    };
    EXPECT_EQ(notFound(1, QStringLiteral("9")), "لايوجد سند قبض بهذا الرقم");
    EXPECT_EQ(notFound(1, QStringLiteral("2")), "لايوجد سند قبض بهذا الرقم");
    EXPECT_EQ(notFound(2, QString()), "لايوجد سند قبض بهذا الرقم");
    EXPECT_TRUE(m_printer.files().isEmpty());

    // Found: the paper choice, and the voucher as stored.
    reprint(screen, 1, QStringLiteral("1"));
    EXPECT_EQ(shown(QStringLiteral("voucherReprint")), nullptr);
    QDialog* paper = shown(QStringLiteral("voucherPaper"));
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(textOf(paper), "اختر نوع ورقة لطباعة السند");
    click(paper, "a4");
    ASSERT_EQ(m_printer.files().size(), 1);
    const QString a4 = job(1);
    // Its own date and time, the amount, and the debt read now: 80 owed
    // less a balance of -20.
    for (const char* expected : {"2024-02-03", "08:04:05", "45.5", "100.0", "قديم"})
        EXPECT_TRUE(a4.contains(QString::fromUtf8(expected))) << expected << "\n" << a4.toStdString();

    reprint(screen, 2, QStringLiteral("2"));
    click(shown(QStringLiteral("voucherPaper")), "roll");
    ASSERT_EQ(m_printer.files().size(), 2);
    const QString roll = job(2);
    for (const char* expected : {"2024-02-04", "10.0", "عمر", "سند صرف"})
        EXPECT_TRUE(roll.contains(QString::fromUtf8(expected))) << expected << "\n" << roll.toStdString();
}

TEST_F(AmilrasTest, EveryPaperOfOneVoucherPrintsTheSameAmount)
{
    Amilras* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // The amount of the sheets' figure boxes: what follows the caption
    // that names it on each paper is checked by its text alone.
    const auto amountsOf = [](const QString& text) {
        QStringList found;
        for (const char* a : {"12.34", "12.35", "12.3456"})
            if (text.contains(QString::fromUtf8(a)))
                found << QString::fromUtf8(a);
        return found.join(QLatin1Char(' ')).toStdString();
    };
    // A receipt of 12.3456 to Omar, who owes nothing: the roll at saving.
    BalanceOperationDialog* dialog = tapClient(screen, 1);
    ASSERT_NE(dialog, nullptr);
    typeInto(dialog->amountField(), QStringLiteral("12.3456"));
    typeInto(dialog->statementField(), QStringLiteral("قبض"));
    click(dialog, "save");
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT mlgh FROM sandam")), QStringList{"12.34"});
    click(shown(QStringLiteral("savedVoucher")), "roll");
    // The same voucher reprinted on A4 and on the roll.
    reprint(screen, 1, QStringLiteral("1"));
    click(shown(QStringLiteral("voucherPaper")), "a4");
    reprint(screen, 1, QStringLiteral("1"));
    click(shown(QStringLiteral("voucherPaper")), "roll");
    // A second one of the same amount, on A4 from the saved dialog.
    dialog = tapClient(screen, 1);
    ASSERT_NE(dialog, nullptr);
    typeInto(dialog->amountField(), QStringLiteral("12.3456"));
    typeInto(dialog->statementField(), QStringLiteral("قبض"));
    click(dialog, "save");
    click(shown(QStringLiteral("savedVoucher")), "a4");
    // A voucher an older version stored finer than the shop's decimals,
    // reprinted on both papers.
    support::query(QStringLiteral("INSERT INTO sandam (sand_type, type_daf, mlgh, date, fid, byn, time, amil_id) "
                                  "VALUES (1, 3, 12.3456, '2024-02-03', 0, 'قديم', '08:00:00', 2)"));
    reprint(screen, 1, QStringLiteral("3"));
    click(shown(QStringLiteral("voucherPaper")), "a4");
    reprint(screen, 1, QStringLiteral("3"));
    click(shown(QStringLiteral("voucherPaper")), "roll");

    ASSERT_EQ(m_printer.files().size(), 6);
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(amountsOf(job(n)), "12.34") << job(n).toStdString();
    }
}

TEST_F(AmilrasTest, ThePickedDayIsTheWorkingDateUntilTheCalendarsCancel)
{
    Amilras* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    const QString today = CalendarDialog::dateText(QDate::currentDate());
    EXPECT_EQ(screen->workingDate(), today);

    BalanceOperationDialog* dialog = tapClient(screen, 1);
    ASSERT_NE(dialog, nullptr);
    click<QToolButton>(dialog, "date");
    auto* calendar = shown<CalendarDialog>(QStringLiteral("calendarDialog"));
    ASSERT_NE(calendar, nullptr);
    // A week earlier, chosen with Enter.
    QWidget* days = calendar->calendar()->focusProxy();
    ASSERT_NE(days, nullptr);
    QTest::keyClick(days, Qt::Key_Up);
    QTest::keyClick(days, Qt::Key_Return);
    const QDate picked = QDate::currentDate().addDays(-7);
    EXPECT_EQ(screen->workingDate(), CalendarDialog::dateText(picked));
    click(calendar, "saveDate");
    EXPECT_EQ(dialog->findChild<QToolButton*>(QStringLiteral("date"))->text(), CalendarDialog::dateText(picked));
    typeInto(dialog->amountField(), QStringLiteral("5"));
    typeInto(dialog->statementField(), QStringLiteral("x"));
    click(dialog, "save");
    click(shown(QStringLiteral("savedVoucher")), "exit");
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT date FROM sandam")),
              QStringList{CalendarDialog::dateText(picked)});

    // The picked day stays for the next operation; Cancel in the calendar
    // brings today back.
    dialog = tapClient(screen, 1);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(screen->workingDate(), CalendarDialog::dateText(picked));
    click<QToolButton>(dialog, "date");
    click(shown<CalendarDialog>(QStringLiteral("calendarDialog")), "todayDate");
    EXPECT_EQ(screen->workingDate(), today);
}

TEST_F(AmilrasTest, TheFilterAndTheSearchChooseTheRowsAndTheReportPrintsThoseListed)
{
    Amilras* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->filterCaption()->isVisible());

    screen->filterAction(clients::MenuAction::about)->trigger();
    EXPECT_EQ(listed(screen), QStringList{"1 علي 0.00 20.00"});
    EXPECT_TRUE(screen->filterCaption()->isVisible());
    EXPECT_EQ(screen->filterCaption()->text(), "تصفية حسب: عليه");

    screen->filterAction(clients::MenuAction::settings)->trigger();
    EXPECT_EQ(listed(screen), QStringList{"3 Sara 75.00 0.00"});
    EXPECT_EQ(screen->filterCaption()->text(), "تصفية حسب: له");
    EXPECT_TRUE(screen->filterAction(clients::MenuAction::settings)->isChecked());

    screen->filterAction(clients::MenuAction::logout)->trigger();
    EXPECT_FALSE(screen->filterCaption()->isVisible());
    typeInto(screen->searchField(), QStringLiteral("ع"));
    EXPECT_EQ(listed(screen), (QStringList{"1 علي 0.00 20.00", "2 عمر 0.00 0.00"}));
    typeInto(screen->searchField(), QStringLiteral("zz"));
    EXPECT_TRUE(screen->showsEmpty());
    EXPECT_TRUE(shown<QLabel>(QStringLiteral("emptyText")) != nullptr);

    // The report of what is listed now: the clients with "ع".
    typeInto(screen->searchField(), QStringLiteral("ع"));
    screen->menuAction(0)->trigger();
    const QStringList opened = m_opened.take();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().endsWith(QStringLiteral("3.pdf")));
    const QString report = support::pdfPlainText(opened.first());
    for (const char* expected : {"علي", "عمر", "20.0"})
        EXPECT_TRUE(report.contains(QString::fromUtf8(expected))) << expected << "\n" << report.toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("Sara")));
}

} // namespace
