// The invoice lists by keys on a real data file: from the report centre's
// tile to the list of its period, the search and the payment boxes, the
// invoice menu's cancel and return (the row leaves once they are posted),
// the rights that keep the menu open, printing on each paper to a
// recording printer, the document of the period; the purchase list's menu
// and its report button.
#include "base/pos.h"
#include "base/prefs.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "domain/purchases/basketline.h"
#include "domain/purchases/posting.h"
#include "platform/printing/printerapp.h"
#include "support/builders.h"
#include "support/clientfile.h"
#include "support/documentsfolder.h"
#include "support/keys.h"
#include "support/openedfiles.h"
#include "support/pdfprinter.h"
#include "support/pdftools.h"
#include "support/screentest.h"
#include "support/users.h"
#include "ui/parties/settleinvoicemenu.h"
#include "ui/reports/invoicelistmodel.h"
#include "ui/reports/invoicelistscreen.h"
#include "ui/reports/newrapportscreen.h"
#include "ui/reports/reportcatalogue.h"
#include "ui/shell/switchprovider.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Both ends are dates as text. The purchase of 2024-02-02 in the last test falls outside it.
const reportdata::Period january{QStringLiteral("2024-01-01"), QStringLiteral("2024-01-31")};

// Each test starts on a new fixture with four live sales invoices and a cancelled one. The usual
// path is openList(), then menuOf() for a row's menu, then listed() or a query on the tables to
// see what an action left behind.
class InvoiceListScreenTest : public support::ScreenTest {
protected:
    void SetUp() override
    {
        support::ScreenTest::SetUp();
        SqlDb db;
        // An empty result means that the start sequence met no trouble. It has to run before the
        // first query, which needs the tables in place.
        ASSERT_TRUE(startup::runAll(db, QStringLiteral("null")).isEmpty());
        // The amounts expected below, such as 20.00, have the two decimals that go with numpart 2.
        support::query(QStringLiteral("UPDATE iadadat SET numpart = 2, Storename = 'متجر النور' WHERE mas_id = 1"));
        ASSERT_TRUE(SwitchProvider::instance().toggleSwitch(true).ok());
        m_ali = support::addClient(QStringLiteral("علي"), 0);
        m_omar = support::addClient(QStringLiteral("عمر"), 0);
        // Ali owes 30 and 50 on credit; Omar paid 20 cash; a walk-in card sale.
        m_credit = support::addInvoice(m_ali, 30);
        // The arguments are the client, the amount owed, the amount paid, the kind (5 cash, 3
        // card, 4 credit) and the state, 2 being cancelled. Omar's total is therefore 0 + 20 = 20.
        // Client 0 is a sale without a client.
        m_cash = support::addInvoice(m_omar, 0, 20, 5);
        m_card = support::addInvoice(0, 0, 15, 3);
        m_second = support::addInvoice(m_ali, 50);
        support::addInvoice(m_ali, 10, 0, 4, 2); // cancelled: never listed
        printerapp::invoicePrinter = support::PdfPrinter::record();
    }
    void TearDown() override
    {
        // The printer is a variable of the whole process, so one left behind would still be set in
        // the next test.
        printerapp::invoicePrinter.reset();
        support::ScreenTest::TearDown();
    }

    // The side chooses between the two screen ids, and the period travels in the arguments. The
    // print sender is replaced before the list is handed out, so that every job ends up in
    // m_printer. Returns null when the screen did not open, which callers check.
    InvoiceListScreen* openList(reportdata::InvoiceSide side = reportdata::InvoiceSide::Sales)
    {
        ScreenArgs args;
        args.period = january;
        auto* list = open<InvoiceListScreen>(
            side == reportdata::InvoiceSide::Sales ? ScreenId::Showallfact : ScreenId::Showallfactb, args);
        if (list)
            list->setPrintSender(m_printer.sender());
        return list;
    }

    // The ids in the order of the rows, taken from the model after the search and the boxes have
    // narrowed it. Comparing with a list therefore checks the order as well.
    static QList<qint64> listed(const InvoiceListScreen* list)
    {
        QList<qint64> ids;
        for (const auto& r : list->model()->rows())
            ids << r.id;
        return ids;
    }

    // The menu of the row of invoice `id`, opened by keys.
    SettleInvoiceMenu* menuOf(InvoiceListScreen* list, qint64 id)
    {
        // indexOf() gives -1 for an invoice that is not listed. The check is an EXPECT because
        // gtest's ASSERT macros cannot be used in a function that returns a value.
        const int row = int(listed(list).indexOf(id));
        EXPECT_GE(row, 0);
        list->view()->setFocus();
        // Return acts on the current row, so the row is made current before the key is pressed.
        list->view()->setCurrentIndex(list->model()->index(row, InvoiceListModel::Number));
        pressKey(list->view(), Qt::Key_Return);
        return shown<SettleInvoiceMenu>(QStringLiteral("invoiceMenu"));
    }

    // Logs a user in and takes two rights from him, after which Edit and Return are refused.
    // salison2 is the one a test gives back to let Edit through.
    void denyAll()
    {
        support::logInUser();
        support::setRight(pos::salison2, false);
        support::setRight(pos::salison8, false);
    }

    qint64 m_ali = 0, m_omar = 0, m_credit = 0, m_cash = 0, m_card = 0, m_second = 0;
    support::PdfPrinter m_printer;
    support::DocumentsFolder m_documents;
};

TEST_F(InvoiceListScreenTest, FromTheTileToTheListItsSearchAndBoxes)
{
    // Despite its name, the preference sets the start of the period here: the list is expected to
    // run from this date to the centre's toDate().
    prefs::setText(QStringLiteral("selectedEndDate"), QStringLiteral("2024-01-01"));
    auto* centre = open<NewRapportScreen>(ScreenId::NewRapportScreen);
    ASSERT_NE(centre, nullptr);
    QPushButton* tile = centre->tile(QStringLiteral("disp6"));
    for (const reportcatalogue::Section& s : reportcatalogue::sections()) {
        // The header is pressed only while the tile is hidden, to unfold the section that holds
        // it.
        if (s.entries.contains(QStringLiteral("disp6")) && !tile->isVisible())
            press(centre->sectionHeader(s.key));
    }
    press(tile);
    auto* list = qobject_cast<InvoiceListScreen*>(nav().top());
    ASSERT_NE(list, nullptr);
    // The end is asked of the centre, because the test does not set it.
    EXPECT_EQ(list->period(), (reportdata::Period{QStringLiteral("2024-01-01"), centre->toDate()}));
    // The four live invoices in the order they were made; the cancelled one is absent.
    EXPECT_EQ(listed(list), (QList<qint64>{m_credit, m_cash, m_card, m_second}));
    EXPECT_EQ(list->model()->index(1, InvoiceListModel::Party).data().toString(), QStringLiteral("عمر"));
    EXPECT_EQ(list->model()->index(1, InvoiceListModel::Total).data().toString(), QStringLiteral("20.00"));
    // The card sale has no client, so its party cell is empty.
    EXPECT_EQ(list->model()->index(2, InvoiceListModel::Party).data().toString(), QString());

    // The search as typed: a number, a name, a text of nobody, a decimal,
    // signs.
    const struct {
        // As wildcards, % would list every invoice and ع_ر would find عمر, the underscore standing
        // for one letter. The decimal 2.5 must likewise not be taken for invoice number 2.
        QString typed;
        QList<qint64> ids;
    } searches[] = {
        {QString::number(m_cash), {m_cash}},
        {QStringLiteral("علي"), {m_credit, m_second}},
        {QStringLiteral("زيد"), {}},
        {QStringLiteral("2.5"), {}},
        // Signs are letters of a name, no wildcards.
        {QStringLiteral("%"), {}},
        {QStringLiteral("_"), {}},
        {QStringLiteral("ع_ر"), {}},
        {QString(), {m_credit, m_cash, m_card, m_second}},
    };
    // Each text takes the place of the one before. The empty one has to stay last, since the box
    // checks below start from the full list.
    for (const auto& s : searches) {
        SCOPED_TRACE(s.typed.toStdString());
        typeInto(list->searchField(), s.typed);
        EXPECT_EQ(listed(list), s.ids);
    }
    // The credit box off, then the card box: their invoices go.
    press(list->typeBox(1));
    // Box 1 governs credit invoices and box 2 card invoices.
    EXPECT_EQ(listed(list), (QList<qint64>{m_cash, m_card}));
    press(list->typeBox(2));
    EXPECT_EQ(listed(list), QList<qint64>{m_cash});
    // Putting credit back leaves card off: each box acts on its own kind only.
    press(list->typeBox(1));
    EXPECT_EQ(listed(list), (QList<qint64>{m_credit, m_cash, m_second}));
}

// Once the file was found damaged (here by a check off the screen's
// connection), the list says so beside its rows at its next read; the rows
// it could read stay listed.
TEST_F(InvoiceListScreenTest, OnceTheFileIsFoundDamagedTheListSaysSoBesideItsRows)
{
    InvoiceListScreen* list = openList();
    ASSERT_NE(list, nullptr);
    auto* note = list->findChild<QLabel*>(QStringLiteral("reportDataFileDamaged"));
    ASSERT_NE(note, nullptr);
    // isVisibleTo() asks whether the note would show along with the list, so the answer does not
    // depend on the window being on screen.
    EXPECT_FALSE(note->isVisibleTo(list));

    // Marking the file does not refresh the list by itself; the typing that follows causes the
    // read that brings up the note.
    SqlDb::noteDamage(SqlDb::boundPath());
    typeInto(list->searchField(), QStringLiteral("علي"));
    EXPECT_TRUE(note->isVisibleTo(list));
    EXPECT_EQ(note->text(), S::reportDataFileDamaged());
    EXPECT_EQ(listed(list), (QList<qint64>{m_credit, m_second}));
}

TEST_F(InvoiceListScreenTest, CancelAndReturnFromTheMenuThenTheRowLeaves)
{
    InvoiceListScreen* list = openList();
    ASSERT_NE(list, nullptr);
    // Both of Ali's invoices match. Once the first is cancelled, a list of m_second alone shows
    // that the row has gone and that the search still applies.
    typeInto(list->searchField(), QStringLiteral("علي"));

    SettleInvoiceMenu* menu = menuOf(list, m_credit);
    ASSERT_NE(menu, nullptr);
    press(menu->item(SettleInvoiceMenu::Cancel));
    EXPECT_EQ(shown(QStringLiteral("invoiceMenu")), nullptr);
    QDialog* confirm = shown(QStringLiteral("cancelInvoiceDialog"));
    ASSERT_NE(confirm, nullptr);
    press(child<QPushButton>(confirm, "cancelSave"));
    // Asked of the table and not of the list: 2 is the state of a cancelled invoice, and a
    // returned one gets 1 further down.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT state FROM fact WHERE fact_id = ?"), {m_credit}), 2);
    // Read again a moment after, the search kept.
    QTRY_COMPARE(listed(list), QList<qint64>{m_second});
    EXPECT_EQ(list->searchField()->text(), QStringLiteral("علي"));

    // The first menu closed with its action, so another is opened. menuOf() looks the row up
    // again, as m_second has moved up since the cancelled row left.
    menu = menuOf(list, m_second);
    ASSERT_NE(menu, nullptr);
    press(menu->item(SettleInvoiceMenu::Return));
    QDialog* back = shown(QStringLiteral("invoiceReturnDialog"));
    ASSERT_NE(back, nullptr);
    press(child<QPushButton>(back, "returnSave"));
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT state FROM fact WHERE fact_id = ?"), {m_second}), 1);
    // The return ends with a dialog of its own, which has to be closed before the list is looked
    // at again.
    closeShown(QStringLiteral("returnDoneDialog"));
    QTRY_VERIFY(listed(list).isEmpty());
}

TEST_F(InvoiceListScreenTest, ARefusedRightKeepsTheMenuAGrantedOneGoesOn)
{
    InvoiceListScreen* list = openList();
    ASSERT_NE(list, nullptr);
    // The menu still opens without the rights; the refusal comes when an item is pressed.
    denyAll();
    SettleInvoiceMenu* menu = menuOf(list, m_cash);
    ASSERT_NE(menu, nullptr);
    // Both items are pressed in the same open menu. Each refusal is closed before the next press,
    // and the menu must still be there beneath it.
    for (SettleInvoiceMenu::Item item : {SettleInvoiceMenu::Edit, SettleInvoiceMenu::Return}) {
        SCOPED_TRACE(int(item));
        press(menu->item(item));
        EXPECT_TRUE(closeShown(QStringLiteral("notacces")));
        EXPECT_NE(shown(QStringLiteral("invoiceMenu")), nullptr);
    }
    // State 0 is a live invoice: the refused return posted nothing.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT state FROM fact WHERE fact_id = ?"), {m_cash}), 0);
    EXPECT_EQ(nav().top(), list);

    // Granted, edit opens the counter on the invoice above the list.
    support::setRight(pos::salison2, true);
    // The same menu is used without reopening it, so the right has to be looked up at each press
    // and not kept from the moment the menu opened.
    press(menu->item(SettleInvoiceMenu::Edit));
    EXPECT_EQ(shown(QStringLiteral("invoiceMenu")), nullptr);
    EXPECT_EQ(topScreen(), QStringLiteral("Shop"));
    // The counter lies on top of the list and does not replace it, which makes two screens.
    EXPECT_EQ(nav().depth(), 2);
}

TEST_F(InvoiceListScreenTest, PrintGoesOutOnThePaperOfThePreferences)
{
    // A header discount of 7 on Ali's first invoice; Ali's balance is the
    // 80 he owes on his two open invoices.
    support::query(QStringLiteral("UPDATE fact SET rimis = 7 WHERE fact_id = ?"), {m_credit});
    // Widths are in points, 72 to the inch: 595 is A4, 420 is A5, and 227 is a roll of 80 mm (80 /
    // 25.4 x 72 = 226.8).
    const struct {
        int paper;
        int width;
        // Ali owes 30 + 50 = 80, and 80 - 30 = 50 is the balance before this invoice. His
        // cancelled invoice of 10 does not count, or the ticket would read 90.
        QStringList texts;
    } cases[] = {
        {1, 595, {QStringLiteral("30.00")}},
        {4, 420, {QStringLiteral("30.00")}},
        // The ticket: the balances before (50) and after (80) the invoice,
        // and the discount on the whole invoice.
        {2, 227, {QStringLiteral("80.00"), QStringLiteral("50.00"), QStringLiteral("7.00")}},
        {3, 227, {QStringLiteral("80.00"), QStringLiteral("50.00"), QStringLiteral("7.00")}},
    };
    int jobs = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paper);
        // Set before the list opens, and a new list is opened for each paper, so that the list
        // takes up the value.
        prefs::setInteger(QStringLiteral("papertype"), c.paper);
        InvoiceListScreen* list = openList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->paperType(), c.paper);
        SettleInvoiceMenu* menu = menuOf(list, m_credit);
        ASSERT_NE(menu, nullptr);
        press(menu->item(SettleInvoiceMenu::Print));
        EXPECT_EQ(shown(QStringLiteral("invoiceMenu")), nullptr);
        // The recorder keeps the files of all rounds, so the expected count grows by one with each
        // print. Two jobs for one press would fail here.
        ASSERT_EQ(m_printer.files().size(), ++jobs);
        // toSize() rounds to whole points, which lets a fractional paper width be compared with a
        // whole number.
        EXPECT_EQ(support::pdfInfo(m_printer.files().last()).pageSize.toSize().width(), c.width);
        const QString text = support::pdfPlainText(m_printer.files().last());
        for (const QString& t : c.texts)
            EXPECT_TRUE(text.contains(t)) << t.toStdString() << " not in\n" << text.toStdString();
    }

    // No printer: the reason in the red bar, nothing printed, the menu stays.
    printerapp::invoicePrinter.reset();
    InvoiceListScreen* list = openList();
    SettleInvoiceMenu* menu = menuOf(list, m_credit);
    ASSERT_NE(menu, nullptr);
    press(menu->item(SettleInvoiceMenu::Print));
    EXPECT_NE(shown(QStringLiteral("invoiceMenu")), nullptr);
    EXPECT_FALSE(snackbarText().isEmpty());
    // The count is still that of the four papers, so no job reached the sender.
    EXPECT_EQ(m_printer.files().size(), jobs);
}

TEST_F(InvoiceListScreenTest, TheReportButtonWritesEveryLiveInvoiceOfThePeriod)
{
    support::OpenedFiles opened;
    // Only the card sale (1 x 15 = 15) and Ali's first invoice (3 x 10 = 30) get lines. The other
    // two live invoices have none and so get no page.
    support::query(QStringLiteral("INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, product_price, "
                                  "product_quantity, price_total) VALUES (1, ?, 1, 'Milk', 15, 1, 15), "
                                  "(1, ?, 1, 'Milk', 10, 3, 30)"),
                   {m_card, m_credit});
    InvoiceListScreen* list = openList();
    ASSERT_NE(list, nullptr);
    // Omar's only invoice has no lines, so a document narrowed by this search would have nothing
    // to print.
    typeInto(list->searchField(), QStringLiteral("عمر")); // does not narrow the document
    press(list->reportButton());
    ASSERT_EQ(opened.paths().size(), 1);
    const QString path = opened.paths().first();
    // The two invoices with lines, one part each.
    EXPECT_EQ(support::pdfInfo(path).pages, 2);
    // The pages follow the order of the invoices, not that of the lines: the card sale's line was
    // inserted first, yet the credit invoice is on page 1.
    EXPECT_TRUE(support::pdfText(path, 1).contains(QStringLiteral("30.00")));
    EXPECT_TRUE(support::pdfText(path, 2).contains(QStringLiteral("15.00")));
}

TEST_F(InvoiceListScreenTest, ThePurchaseListHasNoPrintAndItsReportPrintsEachInvoiceWithLines)
{
    support::newSupplier({.name = QStringLiteral("Atlas")});
    // The rows name no factb_id and are numbered 1 and 2 in a new table; the line below and
    // menuOf() rely on the 1. The second has neither supplier nor lines.
    support::query(QStringLiteral("INSERT INTO factb (fact_type, total, paye, rest, rimis, tax, state, moard_id, date, "
                                  "time) VALUES (5, 40, 40, 0, 1.5, 0.75, 0, 1, '2024-01-05', '09:00:00'), "
                                  "(4, 9, 0, 9, 0, 0, 0, 0, '2024-01-06', '09:00:00')"));
    support::query(QStringLiteral("INSERT INTO buyprod (bey_id, factb_id, product_id, product_name, product_cost, "
                                  "cost_total, product_quantity) VALUES (1, 1, 0, 'Oil', 20, 40, 2)"));
    support::OpenedFiles opened;
    InvoiceListScreen* list = openList(reportdata::InvoiceSide::Purchases);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objectName(), QStringLiteral("Showallfactb"));
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->model()->index(0, InvoiceListModel::Party).data().toString(), QStringLiteral("Atlas"));
    SettleInvoiceMenu* menu = menuOf(list, 1);
    ASSERT_NE(menu, nullptr);
    // The item is missing from the purchase menu altogether, not merely disabled.
    EXPECT_EQ(menu->item(SettleInvoiceMenu::Print), nullptr);
    denyAll();
    press(menu->item(SettleInvoiceMenu::Edit));
    EXPECT_TRUE(closeShown(QStringLiteral("notacces")));
    EXPECT_NE(shown(QStringLiteral("invoiceMenu")), nullptr);
    // The refusal left the menu open, so it is closed by hand before the button of the list
    // beneath it is pressed.
    menu->reject();
    press(list->reportButton());
    ASSERT_EQ(opened.paths().size(), 1) << snackbarText().toStdString();
    const QString path = opened.paths().first();
    // The invoice without lines is left out.
    EXPECT_EQ(support::pdfInfo(path).pages, 1);
    const QString text = support::pdfPlainText(path, 1);
    // 40.00 is the line of 2 at 20, while 1.50 and 0.75 are the discount and the tax of the
    // invoice's header.
    for (const char* expected : {"فاتورة مشتريات", "المورد", "Atlas", "Oil", "2.0", "1.50", "0.75", "40.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

// Purchases posted as the purchase screen posts them, of two suppliers and
// days and of every way of paying: the report button prints the period's
// live purchase invoices, each on its own page under its own number.
TEST_F(InvoiceListScreenTest, ThePurchaseReportPrintsEveryPostedPurchaseOfThePeriod)
{
    support::newProduct({.name = QStringLiteral("Oil"), .barcode = 555, .price = 30, .cost = 20, .stock = 5});
    // The whole row is read, since a basket line is built from a product's row.
    const Rows oil = support::query(QStringLiteral("SELECT * FROM products2 WHERE product_brc = 555"));
    ASSERT_EQ(oil.size(), 1);
    SqlDb db;
    QList<qint64> numbers;
    // The first three fall in January, in the order of their dates, and the fourth just after. The
    // checks on rows and pages count on the outsider being last.
    const struct {
        const char* supplier;
        const char* date;
        purchases::codes::PayType type;
        double quantity;
    } purchasesMade[] = {
        {"Atlas", "2024-01-05", purchases::codes::PayType::Cash, 2},
        {"Nour", "2024-01-09", purchases::codes::PayType::Term, 3},
        {"Atlas", "2024-01-20", purchases::codes::PayType::Card, 1},
        {"Nour", "2024-02-02", purchases::codes::PayType::Cash, 4}, // after the period
    };
    for (const auto& m : purchasesMade) {
        purchases::BasketLine l = purchases::BasketLine::fromProduct(oil.first());
        l.setQuantity(m.quantity);
        purchases::PurchaseInput in;
        in.lines = {l};
        in.payType = m.type;
        // On term nothing is paid at once. Otherwise the full cost is, at 20 apiece: 2 pieces make
        // 40.
        in.paid = m.type == purchases::codes::PayType::Term ? 0 : 20 * m.quantity;
        in.supplierName = QString::fromLatin1(m.supplier);
        // Neither supplier is in the file at the start, so saving needs leave to add them.
        in.mayAddSupplier = true;
        in.date = QString::fromLatin1(m.date);
        in.time = QStringLiteral("10:00:00");
        in.orderDate = in.date;
        const auto posted = purchases::savePurchase(db, in);
        ASSERT_TRUE(posted.ok()) << posted.failure().detail.toStdString();
        // Kept in posting order, so that entry i belongs to purchase i of the table above.
        numbers << posted.value().savedNumber;
    }
    support::OpenedFiles opened;
    InvoiceListScreen* list = openList(reportdata::InvoiceSide::Purchases);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(listed(list), numbers.mid(0, 3));
    press(list->reportButton());
    ASSERT_EQ(opened.paths().size(), 1) << snackbarText().toStdString();
    const QString path = opened.paths().first();
    ASSERT_EQ(support::pdfInfo(path).pages, 3);
    // Pages count from 1 and the arrays from 0, hence page - 1. Each page has to carry the number
    // and the supplier of the purchase posted in that place.
    for (int page = 1; page <= 3; ++page) {
        const QString text = support::pdfPlainText(path, page);
        SCOPED_TRACE(page);
        EXPECT_TRUE(text.contains(QString::number(numbers[page - 1]))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(purchasesMade[page - 1].supplier))) << text.toStdString();
    }
}

} // namespace
