// The party report tiles of the report centre on a real data file
// offscreen, driven by keys: the tiles that run straight to their document
// (payment movements, debts, balances), those that open the party picker
// (statements and the per-party reports: a name typed, the party picked),
// and the payment-method dialogs; each document opened as "1.pdf".
#include "base/texts/s.h"
#include "data/startup/startsequence.h"
#include "support/documentsfolder.h"
#include "support/modal.h"
#include "support/openedfiles.h"
#include "support/pdftools.h"
#include "support/screentest.h"
#include "support/supplierrows.h"
#include "ui/reports/newrapportscreen.h"
#include "ui/reports/paymentmethoddialog.h"
#include "ui/reports/productsearchdialog.h"
#include "ui/reports/reportcatalogue.h"

#include <QListView>

#include <QPushButton>

namespace {

// Each test writes its rows straight into the database, then goes through run(), pick() or tap()
// to press the tile. What the program opened is collected in m_opened, and its text is read back
// from the PDF and compared. Since gtest builds a new fixture for each test, folder and list start
// afresh, while several tiles run within one test share them.
class PartyReportsRoadTest : public support::ScreenTest {
protected:
    void SetUp() override
    {
        support::ScreenTest::SetUp();
        // The file as the program leaves it at start: seeds and repairs.
        SqlDb db;
        // An empty result is what counts as a good start here. The assert is fatal, so with any
        // entry in it the test body is skipped instead of running on a half-prepared file.
        ASSERT_TRUE(startup::runAll(db, QStringLiteral("null")).isEmpty());
        // The period from the first of January 2024 to today.
        prefs::setText(QStringLiteral("selectedEndDate"), QStringLiteral("2024-01-01"));
    }

    // Runs the tile as the user does: its section opened, then the tile
    // pressed; nothing may ask anything on the way.
    QStringList run(const QString& key)
    {
        NewRapportScreen* centre = open<NewRapportScreen>(ScreenId::NewRapportScreen);
        // EXPECT with an early return stands in for ASSERT here, because gtest's fatal asserts
        // only compile in functions returning void. The caller gets an empty list, which its own
        // check on the number of files then reports.
        EXPECT_NE(centre, nullptr);
        if (!centre)
            return {};
        QPushButton* tile = centre->tile(key);
        EXPECT_NE(tile, nullptr);
        if (!tile)
            return {};
        // Declared before the first press and alive to the end of the function, so it covers the
        // section header as well as the tile. Its count must still be 0 after the tile has run.
        support::ModalCloser nothingAsks(centre);
        for (const reportcatalogue::Section& s : reportcatalogue::sections()) {
            // The header is pressed only while the tile is hidden, so a section that is already
            // open is left as it is. The visibility is read again at each turn of the loop, after
            // any earlier press.
            if (s.entries.contains(key) && !tile->isVisible())
                press(centre->sectionHeader(s.key));
        }
        press(tile);
        EXPECT_EQ(nothingAsks.closed(), 0);
        // take() follows without any waiting, so the run has to be over by the time press()
        // returns.
        EXPECT_FALSE(centre->runner().busy());
        // Taking also empties the list: tests that open several documents in a row expect exactly
        // one file from each take().
        return m_opened.take();
    }

    // Presses the tile, its section opened first, and gives the dialog it
    // shows.
    template <typename D>
    D* tap(const QString& key)
    {
        // The same way to the tile as in run(), but without a ModalCloser, since here the dialog
        // is the wanted result and must stay open.
        NewRapportScreen* centre = open<NewRapportScreen>(ScreenId::NewRapportScreen);
        EXPECT_NE(centre, nullptr);
        if (!centre)
            return nullptr;
        QPushButton* tile = centre->tile(key);
        EXPECT_NE(tile, nullptr);
        if (!tile)
            return nullptr;
        for (const reportcatalogue::Section& s : reportcatalogue::sections()) {
            if (s.entries.contains(key) && !tile->isVisible())
                press(centre->sectionHeader(s.key));
        }
        press(tile);
        // The press has to return with the dialog still up, otherwise there would be no active
        // modal widget to find. The cast also gives null when a dialog of another type is shown,
        // and the key in the message tells which tile it was.
        D* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        EXPECT_NE(dialog, nullptr) << key.toStdString();
        return dialog;
    }

    // The picker of the tile: the name typed, the first party found picked
    // with the keys; gives the files opened.
    QStringList pick(const QString& key, const QString& name)
    {
        ProductSearchDialog* picker = tap<ProductSearchDialog>(key);
        if (!picker)
            return {};
        support::typeText(picker->searchField(), name);
        // The search starts some time after the typing, so both conditions are waited for: rows
        // present and loading over. On a timeout the test is marked failed but goes on, and the
        // later checks see no document.
        EXPECT_TRUE(QTest::qWaitFor([&] { return picker->resultCount() > 0 && !picker->isLoading(); }, 3000));
        QListView* list = picker->resultsList();
        list->setFocus();
        // Of the parties the tests add, each typed name matches just one, so the keys have a
        // single row to land on. A test with several matches would have to check which row this
        // reaches.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        // Pending events are worked off first, so that the closing of the picker and the work of
        // the pick are done before the two results are read.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        return m_opened.take();
    }

    // The file as text, once it is the one document opened.
    QString opened(const QStringList& files)
    {
        // Every document is expected under this same name, also the second or tenth one of a test.
        // The text is therefore read at once, before the next tile can write to the same path.
        EXPECT_EQ(files, QStringList{m_documents.path() + QStringLiteral("/1.pdf")});
        // Without exactly one file the text is empty, so the checks after it fail with a message
        // instead of reading a missing list entry.
        return files.size() == 1 ? support::pdfPlainText(files[0]) : QString();
    }

    // The words are plain UTF-8 literals, so Arabic text and amounts can share one list. The check
    // is for a substring: "321" is also met by "321.00". On a miss the whole document text is
    // printed.
    static void expectIn(const QString& text, std::initializer_list<const char*> expected)
    {
        for (const char* e : expected)
            EXPECT_TRUE(text.contains(QString::fromUtf8(e))) << e << "\n" << text.toStdString();
    }

    support::DocumentsFolder m_documents;
    support::OpenedFiles m_opened;
};

// Two payments must appear, three other vouchers must not, and the total has to add up from the
// two alone.
TEST_F(PartyReportsRoadTest, SupplierPaymentMovementOpensThePeriodsPaymentsOnInvoices)
{
    const qint64 east = support::addSupplier(QStringLiteral("مورد الشرق"));
    const qint64 west = support::addSupplier(QStringLiteral("مورد الغرب"));
    // The arguments after the supplier are the voucher type (1 receipt, 2 payment), the amount,
    // the description, the fid, the date and the time. A fid other than 0 marks a payment on an
    // invoice, which is what this report lists.
    support::addSupplierVoucher(east, 2, 1234.5, QStringLiteral("دفعة فاتورة"), 3, QStringLiteral("2024-03-05"),
                                QStringLiteral("10:11:12"));
    // Entered second but dated a month earlier, so the order checked at the end of the test cannot
    // come from the order of entry.
    support::addSupplierVoucher(west, 2, 80, QStringLiteral("تسديد"), 1, QStringLiteral("2024-02-01"),
                                QStringLiteral("09:00:00"));
    // A balance operation (fid 0), a receipt and a payment before the period stay out.
    support::addSupplierVoucher(east, 2, 999, QStringLiteral("رصيد"), 0, QStringLiteral("2024-03-06"));
    support::addSupplierVoucher(east, 1, 777, QStringLiteral("قبض"), 3, QStringLiteral("2024-03-06"));
    // One day before the start of the period set in SetUp, the nearest date that must be left out.
    support::addSupplierVoucher(east, 2, 555, QStringLiteral("قديم"), 3, QStringLiteral("2023-12-31"));

    const QStringList opened = run(QStringLiteral("custsmo08"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], m_documents.path() + QStringLiteral("/1.pdf"));
    const QString text = support::pdfPlainText(opened[0]);
    // 1,314.50 is the total, 1,234.50 + 80.00. Any voucher let in by mistake would change it. The
    // clock time is included because it also serves as a marker for the order of the rows.
    for (const char* expected : {"1,234.50", "80.00", "1,314.50", "2024-01-01", "مورد الشرق", "مورد الغرب", "10:11:12"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    for (const char* absent : {"999", "777", "555"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent;
    // The earlier payment comes first.
    EXPECT_LT(text.indexOf(QStringLiteral("09:00:00")), text.indexOf(QStringLiteral("10:11:12")));
}

TEST_F(PartyReportsRoadTest, CustomerPaymentMovementOpensEveryReceiptAndWhatInvoicesOverpaid)
{
    // The rows below refer to these two customers as amil_id 1 and 2, so they rely on the numbers
    // being given in this order from an empty table.
    support::query(QStringLiteral("INSERT INTO amil (amil_name, rasif) VALUES ('أحمد', 0), ('زينب', 0)"));
    // Receipts whatever their fid, a payment that is no receipt, an invoice
    // paid 50 beyond its total.
    support::query(QStringLiteral(
        "INSERT INTO sandam (sand_type, type_daf, mlgh, amil_id, date, time, byn, fid) VALUES "
        "(1, 1, 300, 1, '2024-04-02', '11:00:00', 'دفعة', 1), "
        "(1, 3, 45.25, 2, '2024-04-01', '08:30:00', 'رصيد', 0), "
        "(2, 1, 666, 1, '2024-04-03', '12:00:00', 'صرف', 0)"));
    // Paid 150 on a total of 100 leaves a rest of 100 - 150 = -50. The report has to show that
    // surplus as a positive 50.00, as if it were a receipt of its own.
    support::query(QStringLiteral("INSERT INTO fact (fact_type, total, paye, rest, amil_id, state, date, time) VALUES "
                                  "(5, 100, 150, -50, 2, 0, '2024-04-05', '16:00:00')"));

    const QStringList opened = run(QStringLiteral("custopenblnc9"));
    ASSERT_EQ(opened.size(), 1);
    const QString text = support::pdfPlainText(opened[0]);
    // 395.25 is 300.00 + 45.25 + 50.00, so the total proves that both receipts and the surplus
    // were counted. 16:00:00 is the time of the invoice and shows it has its own row.
    for (const char* expected : {"300.00", "45.25", "50.00", "395.25", "أحمد", "زينب", "16:00:00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("666")));
    // The receipt of the first of April was entered after that of the second, so this order must
    // come from the dates.
    EXPECT_LT(text.indexOf(QStringLiteral("08:30:00")), text.indexOf(QStringLiteral("11:00:00")));
}

// No rows are added, so both reports run on nothing: the outcome is still one document of a single
// page with a zero amount, not a message or a missing file.
TEST_F(PartyReportsRoadTest, APeriodWithoutPaymentsStillOpensItsPage)
{
    for (const char* key : {"custsmo08", "custopenblnc9"}) {
        SCOPED_TRACE(key);
        const QStringList opened = run(QString::fromLatin1(key));
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(support::pdfInfo(opened[0]).pages, 1);
        EXPECT_TRUE(support::pdfPlainText(opened[0]).contains(QStringLiteral("0.00")));
    }
}

TEST_F(PartyReportsRoadTest, DebtsAndBalancesOpenWhatEachPartyOwes)
{
    // A negative rasif is money the customer owes from before: -50 here becomes 50.00 in the
    // debts.
    support::query(QStringLiteral("INSERT INTO amil (amil_num, amil_name, rasif) VALUES (1, 'سليم', -50), (2, 'كريم', 0)"));
    // The first invoice leaves 100 - 70 = 30 to pay. The second carries state 2, and its 444 must
    // not count although it stands in the rest column.
    support::query(QStringLiteral("INSERT INTO fact (fact_type, total, paye, rest, state, amil_id, date, time) VALUES "
                                  "(4, 100, 70, 30, 0, 1, '2024-02-01', '10:00:00'), "
                                  "(4, 100, 0, 444, 2, 2, '2024-02-01', '10:00:00')"));
    const qint64 east = support::addSupplier(QStringLiteral("مورد الشرق"), 1234.5);
    support::addPurchase(east, 500, 120);
    // Taken after the data is in and before the first report, so the comparison at the end covers
    // both runs.
    const QString before = support::supplierAccountTables();

    const QString debts = opened(run(QStringLiteral("t04")));
    // 80.00 is the customer's whole debt: 30.00 open on the invoice plus 50.00 brought forward.
    expectIn(debts, {"ذمم", "سليم", "30.00", "50.00", "80.00"});
    EXPECT_FALSE(debts.contains(QStringLiteral("444")));
    const QString balances = opened(run(QStringLiteral("r01")));
    // 1,354.50 is the opening balance of 1,234.50 plus the 120.00 from the purchase.
    expectIn(balances, {"المتبقي للموردين", "مورد الشرق", "120.00", "1,234.50", "1,354.50"});
    EXPECT_EQ(support::supplierAccountTables(), before) << "a report writes nothing";
}

TEST_F(PartyReportsRoadTest, StatementsOpenForThePartyPickedByName)
{
    support::query(QStringLiteral("INSERT INTO amil (amil_num, amil_name, rasif) VALUES (1, 'سليم', 0), (2, 'كريم', 0)"));
    // The invoice of 30 December lies before the period and has to come in as the balance brought
    // forward: 100 less the rimis of 10 leaves 90. The March one falls inside the period, and the
    // 777 belongs to the other customer.
    support::query(QStringLiteral("INSERT INTO fact (fact_type, total, paye, rest, rimis, state, amil_id, byn, date, time) "
                                  "VALUES (4, 100, 0, 90, 10, 0, 1, 'n', '2023-12-30', '10:00:00'), "
                                  "(4, 300, 0, 300, 0, 0, 1, 'march', '2024-03-02', '10:00:00'), "
                                  "(4, 777, 0, 777, 0, 0, 2, 'x', '2024-03-02', '10:00:00')"));
    const QString client = opened(pick(QStringLiteral("custstt"), QStringLiteral("سل")));
    // The balance brought forward is dated 2023-12-31, the day before the period starts. It then
    // runs 90.00 + 300.00 = 390.00, with the word for a party that owes.
    expectIn(client, {"كشف حساب عميل", "سليم", "حتى تاريخ", "2023-12-31", "90.00", "300.00", "390.00", "عليكم"});
    EXPECT_FALSE(client.contains(QStringLiteral("777")));

    const qint64 east = support::addSupplier(QStringLiteral("مورد الشرق"));
    // A receipt from the supplier tips the balance the other way, hence the opposite word below.
    // The time is given without leading zeros, and the statement must open with it all the same.
    support::addSupplierVoucher(east, 1, 640, QStringLiteral("قبض"), 0, QStringLiteral("2024-02-02"),
                                QStringLiteral("9:5:0"));
    const QString supplier = opened(pick(QStringLiteral("custsmo"), QStringLiteral("الشرق")));
    expectIn(supplier, {"كشف حساب مورد", "مورد الشرق", "سند ق ر", "640.00", "لكم"});
}

// One customer and one supplier get a row for each kind of document, with amounts that differ, so
// that an amount found in the text tells which row it came from.
TEST_F(PartyReportsRoadTest, EachPerPartyTileOpensItsDocumentForThePick)
{
    support::query(QStringLiteral("INSERT INTO amil (amil_num, amil_name, rasif) VALUES (1, 'سليم', 0)"));
    // The barcode 1001 is entered only here, not on the sale or purchase lines, so the by-product
    // reports can show it only by way of the product.
    support::query(QStringLiteral("INSERT INTO products2 (product_id, product_name, product_brc, price_unit, "
                                  "product_price, price_cost, product_quantity) VALUES (1, 'خبز', '1001', ' ', 2.5, 2, 0)"));
    support::query(QStringLiteral("INSERT INTO fact (fact_id, fact_type, total, paye, rest, state, amil_id, date, time) "
                                  "VALUES (1, 4, 25, 5, 20, 0, 1, '2024-03-02', '10:00:00')"));
    // 10 pieces at 2.5 make the 25 of the invoice, of which 5 is paid and 20 open. The purchase
    // below works the same way: 30 at 2 make 60.
    support::query(QStringLiteral("INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, product_price, "
                                  "product_quantity, price_total) VALUES (0, 1, 1, 'خبز', 2.5, 10, 25)"));
    support::query(QStringLiteral("INSERT INTO sandam (sand_type, type_daf, mlgh, amil_id, date, time, byn, fid) VALUES "
                                  "(1, 1, 321, 1, '2024-03-03', '11:00:00', 'دفعة', 1), "
                                  "(2, 1, 45, 1, '2024-03-04', '11:00:00', 'صرف', 0)"));
    support::query(QStringLiteral("INSERT INTO freturn (f_id, fact_type, total, state, momid, momname, date, time) "
                                  "VALUES (0, 0, 7.5, 0, 1, 'سليم', '2024-03-05', '12:00:00')"));
    const qint64 east = support::addSupplier(QStringLiteral("مورد الشرق"));
    support::query(QStringLiteral("INSERT INTO factb (factb_id, fact_type, total, paye, rest, state, moard_id, date, "
                                  "time) VALUES (1, 4, 60, 0, 60, 0, ?, '2024-03-02', '10:00:00')"),
                   {east});
    support::query(QStringLiteral("INSERT INTO buyprod (bey_id, factb_id, product_id, product_name, product_cost, "
                                  "product_quantity, cost_total) VALUES (0, 1, 1, 'خبز', 2, 30, 60)"));
    support::addSupplierVoucher(east, 2, 654, QStringLiteral("دفعة"), 1, QStringLiteral("2024-03-06"));
    support::addSupplierVoucher(east, 1, 98, QStringLiteral("قبض"), 0, QStringLiteral("2024-03-06"));

    const struct {
        const char* key;
        const char* name;
        std::initializer_list<const char*> expected;
    } cases[] = {
        {"custopenblnc", "سليم", {"بحركة الرصيد", "321", "45"}},
        {"custopenblnc2", "سليم", {"فواتير", "خبز", "25.00"}},
        {"custopenblnc3", "سليم", {"فواتير", "25.00", "20.00"}},
        {"custopenblnc4", "سليم", {"مرتجع", "7.50"}},
        {"custopenblnc5", "سليم", {"سند قبض عميل", "321"}},
        {"custopenblnc6", "سليم", {"سند صرف عميل", "45"}},
        {"custopenblnc7", "سليم", {"بحركة السداد لعميل", "321.00"}},
        {"custopenblnc8", "سليم", {"حسب الصنف لعميل", "1001", "25.00"}},
        {"custsmo01", "الشرق", {"بحركة الرصيد", "654", "98"}},
        {"custsmo02", "الشرق", {"فواتير", "خبز", "60.00"}},
        {"custsmo03", "الشرق", {"فواتير", "60.00"}},
        {"custsmo04", "الشرق", {"سند قبض مورد", "98"}},
        {"custsmo05", "الشرق", {"سند صرف مورد", "654"}},
        {"custsmo06", "الشرق", {"بحركة السداد لمورد", "654.00"}},
        {"custsmo07", "الشرق", {"حسب الصنف لمورد", "1001", "60.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Nothing in the loop is fatal: a tile that fails gives an empty text, its key is named by
        // the trace, and the remaining tiles are still tried.
        const QString text = opened(pick(QString::fromLatin1(c.key), QString::fromUtf8(c.name)));
        expectIn(text, c.expected);
    }
}

TEST_F(PartyReportsRoadTest, PaymentMethodDialogsOpenOneMethodsPaymentsOrSayTheyFailed)
{
    support::query(QStringLiteral("INSERT INTO amil (amil_num, amil_name, rasif) VALUES (1, 'سليم', 0)"));
    // One receipt for each payment method, type_daf 1 to 3. The last belongs to customer 9, who is
    // not in amil.
    support::query(QStringLiteral("INSERT INTO sandam (sand_type, type_daf, mlgh, amil_id, date, time, byn, fid) VALUES "
                                  "(1, 1, 111, 1, '2024-03-03', '11:00:00', 'نقد', 1), "
                                  "(1, 2, 222, 1, '2024-03-03', '11:00:00', 'بطاقة', 1), "
                                  "(1, 3, 333, 9, '2024-03-03', '11:00:00', 'شيك', 1)"));
    PaymentMethodDialog* dialog = tap<PaymentMethodDialog>(QStringLiteral("custopenblnc10"));
    ASSERT_NE(dialog, nullptr);
    // The dialog of custopenblnc10 carries the text of custopenblnc9, so a change to that text
    // shows in both places.
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("paymentMethodTitle"))->text(), S::custopenblnc9());
    ASSERT_EQ(dialog->methodButtons().size(), 3);
    // The buttons count from 0 and type_daf from 1: button 1 opens the receipts of method 2, here
    // the 222.
    press(dialog->methodButtons()[1]);
    const QString card = opened(m_opened.take());
    expectIn(card, {"بحركة السداد", "222.00", "سليم"});
    EXPECT_FALSE(card.contains(QStringLiteral("111")));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the dialog closes with its document";

    // The cheque's customer is gone: the red bar, no document, the dialog
    // kept for another choice.
    dialog = tap<PaymentMethodDialog>(QStringLiteral("custopenblnc10"));
    ASSERT_NE(dialog, nullptr);
    press(dialog->methodButtons()[2]);
    EXPECT_TRUE(m_opened.take().isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), dialog);
    // Pressed in the same dialog after the failure, which shows that a failed choice leaves it
    // usable.
    press(dialog->methodButtons()[0]);
    expectIn(opened(m_opened.take()), {"111.00"});

    const qint64 east = support::addSupplier(QStringLiteral("مورد الشرق"));
    // The 3 is the fid, not the payment method: the voucher is found under the first button below.
    support::addSupplierVoucher(east, 2, 876, QStringLiteral("شيك"), 3, QStringLiteral("2024-03-05"));
    dialog = tap<PaymentMethodDialog>(QStringLiteral("custsmo09"));
    ASSERT_NE(dialog, nullptr);
    press(dialog->methodButtons()[0]);
    expectIn(opened(m_opened.take()), {"بحركة السداد للموردين", "876.00", "مورد الشرق"});
}

} // namespace
