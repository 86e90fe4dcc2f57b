// The purchase reports from the report centre, offscreen by keys: the r30
// tile opens the dialog of ten entries; each of the nine documents is
// written and opened and the dialog closes; a failed one keeps the dialog
// and says so once; the spreadsheet entry writes the workbook into the
// folder picked (read back with openpyxl) or, cancelled, writes nothing;
// the returns, cancelled purchases and orders tiles write theirs.
#include "base/prefs.h"
#include "base/texts/s.h"
#include "data/startup/startsequence.h"
#include "support/builders.h"
#include "support/documentsfolder.h"
#include "support/openedfiles.h"
#include "support/pdftools.h"
#include "support/screentest.h"
#include "support/workbooks.h"
#include "ui/reports/newrapportscreen.h"
#include "ui/reports/reportcatalogue.h"
#include "ui/shell/loadingdialogmanager.h"
#include "ui/widgets/exportfiles.h"
#include "ui/widgets/reportitemtile.h"
#include "ui/widgets/reportmenudialog.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Seeds two live purchase invoices, a cancelled one, a return and an order, then checks the
// documents and the workbook made from them. tap reaches a tile from whatever screen is on top, by
// way of centre, and openDialog builds on it for the r30 dialog. A press on an entry is followed
// by openedText, which takes the one new PDF from m_opened and gives its text for expectAll to
// search. The dialog closes after a successful document, so the tests open it again for each
// entry, whereas a failure leaves it usable.
class PurchaseReportsRoadTest : public support::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The file as the program opens it: the start-time steps run.
        SqlDb db;
        // A fatal failure in SetUp keeps the test body from running, so no test works on a file
        // whose start steps failed.
        ASSERT_TRUE(startup::runAll(db, QStringLiteral("null")).isEmpty());
        prefs::setText(QStringLiteral("selectedEndDate"), QStringLiteral("2024-03-01"));
        // The returned ids are asserted because the inserts below write product 1, product 2 and
        // supplier 1 as literals.
        ASSERT_EQ(support::newProduct({.name = QStringLiteral("سكر"),
                                       .barcode = 501,
                                       .price = 10,
                                       .cost = 4,
                                       .unit = QStringLiteral("kg"),
                                       .classname = QStringLiteral("Food")}),
                  1);
        // It has no category, which the report by category is expected to list as "غير مصنف".
        ASSERT_EQ(support::newProduct({.name = QStringLiteral("صابون"), .barcode = 502, .price = 5, .cost = 1, .classname = QVariant()}),
                  2);
        ASSERT_EQ(support::newSupplier({.name = QStringLiteral("Atlas"), .phone = QStringLiteral("0555")}), 1);
        // Invoice 1 is a cash purchase of 40 from Atlas, fully paid. Invoice 2 is on credit
        // without a supplier: 2 of 12 paid, 10 owed, and a NULL tax that the workbook test relies
        // on. Invoice 3 has state 2, the cancelled one, and its 900 is large enough to stand out
        // wherever it should not be counted.
        support::query(QStringLiteral("INSERT INTO factb (factb_id, fact_type, total, paye, rest, rimis, tax, state, moard_id, "
                             "date, time) VALUES (1, 5, 40, 40, 0, 1.25, 0.5, 0, 1, '2024-03-05', '10:00:00'), "
                             "(2, 4, 12, 2, 10, 0, NULL, 0, 0, '2024-03-06', '11:00:00'), "
                             "(3, 5, 900, 900, 0, 0, 0, 2, 1, '2024-03-07', '12:00:00')"));
        // The lines add up to their invoices, 10 x 4 = 40 and 12 x 1 = 12. Invoice 3 has no line
        // here; its line goes into canceldbey.
        support::query(QStringLiteral("INSERT INTO buyprod (bey_id, factb_id, product_id, product_name, product_cost, cost_total, "
                             "product_quantity) VALUES (1, 1, 1, 'سكر', 4, 40, 10), (2, 2, 2, 'صابون', 1, 12, 12)"));
        support::query(QStringLiteral("INSERT INTO canceldbey (factb_id, product_id, product_name, product_cost, product_tax, "
                             "cost_total, product_quantity) VALUES (3, 1, 'سكر', 9, 0, 900, 100)"));
        // The supplier's name is stored with the return itself, beside his id.
        support::query(QStringLiteral("INSERT INTO fbreturn (fbr_id, f_id, fact_type, total, state, momid, momname, date, time) "
                             "VALUES (1, 0, 1, 8, 0, 1, 'Atlas', '2024-03-08', '09:00:00')"));
        support::query(QStringLiteral("INSERT INTO retprod (fbr_id, type, product_id, product_name, product_cost, cost_total, "
                             "product_quantity, linekind) VALUES (1, 1, 1, 'سكر', 4, 8, 2, 2)"));
        // The order's total matches its single line below, 11 x 7 = 77.
        support::query(QStringLiteral("INSERT INTO bonc2 (bon_id, total, time, amil_id) VALUES (1, 77, '2024-03-09', 1)"));
        support::query(QStringLiteral("INSERT INTO bonlist2 (bey_id, bon_id, product_id, product_name, product_cost, cost_total, "
                             "product_quantity) VALUES (1, 1, 2, 'صابون', 7, 77, 11)"));
    }

    void TearDown() override
    {
        // The file dialogs are set for the whole process, and the spreadsheet test's replacement
        // refers to a local variable of that test. TearDown runs even after a failed assertion, so
        // the replacement never outlives its test.
        exportfiles::setFileDialogs(exportfiles::systemFileDialogs());
        ScreenTest::TearDown();
    }

    NewRapportScreen* centre()
    {
        // Reuses the report centre when it is already on top, so the loops that tap several tiles
        // stay on one screen.
        auto* c = qobject_cast<NewRapportScreen*>(nav().top());
        return c ? c : open<NewRapportScreen>(ScreenId::NewRapportScreen);
    }

    // Taps a tile of the report centre, opening its section first.
    void tap(const QString& key)
    {
        NewRapportScreen* c = centre();
        // ASSERT returns from tap alone, not from the test that called it; openDialog then finds
        // no dialog and its callers stop on the null.
        ASSERT_NE(c, nullptr);
        QPushButton* tile = c->tile(key);
        ASSERT_NE(tile, nullptr) << key.toStdString();
        for (const reportcatalogue::Section& s : reportcatalogue::sections()) {
            // On later taps the section may still be open from an earlier one, and its header is
            // then left alone.
            if (s.entries.contains(key) && !tile->isVisible())
                press(c->sectionHeader(s.key));
        }
        press(tile);
    }

    ReportMenuDialog* openDialog()
    {
        tap(QStringLiteral("r30"));
        return shown<ReportMenuDialog>(QStringLiteral("purchaseReportsDialog"));
    }

    // Tests pick entries by index, so this relies on the dialog creating its tiles in menu order;
    // the first test checks that order by title.
    static QList<ReportItemTile*> tilesOf(ReportMenuDialog* d) { return d->findChildren<ReportItemTile*>(); }

    // The one document opened since the last call, read as plain text.
    QString openedText()
    {
        const QStringList opened = m_opened.take();
        EXPECT_EQ(opened.size(), 1) << snackbarText().toStdString();
        // The function returns a value, so it cannot assert. The empty text makes the caller's
        // search for expected words fail as well.
        if (opened.size() != 1)
            return {};
        EXPECT_EQ(opened[0], m_documents.path() + QStringLiteral("/1.pdf"));
        return support::pdfPlainText(opened[0]);
    }

    // Uses EXPECT, so one run names every missing string and prints the document's text beside
    // each.
    static void expectAll(const QString& text, const QStringList& expected)
    {
        for (const QString& e : expected)
            EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
    }

    support::DocumentsFolder m_documents;
    support::OpenedFiles m_opened;
};

TEST_F(PurchaseReportsRoadTest, TheDialogHasItsTenEntriesTheLastWithTheExcelBadge)
{
    ReportMenuDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("reportMenuTitle"))->text(), S::r30());
    const QList<ReportItemTile*> tiles = tilesOf(dialog);
    ASSERT_EQ(tiles.size(), 10);
    const QStringList titles{S::r30(),  S::r030(), S::r031(), S::r032(), S::r033(),
                             S::r034(), S::r035(), S::r036(), S::r037(), S::r038()};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(tiles[i]->title(), titles[i]);
        // Only the last entry is a spreadsheet; the nine others must carry the PDF sign instead.
        EXPECT_EQ(tiles[i]->findChild<QLabel*>(QStringLiteral("excelBadge")) != nullptr, i == 9) << i;
        EXPECT_EQ(tiles[i]->findChild<QLabel*>(QStringLiteral("pdfSign")) != nullptr, i != 9) << i;
    }
    // The close button runs nothing.
    press(dialog->findChild<QToolButton*>(QStringLiteral("reportMenuClose")));
    EXPECT_EQ(shown<ReportMenuDialog>(QStringLiteral("purchaseReportsDialog")), nullptr);
    EXPECT_TRUE(m_opened.take().isEmpty());
}

TEST_F(PurchaseReportsRoadTest, EachDocumentIsWrittenAndOpenedAndTheDialogCloses)
{
    // Expected strings come from the seeded rows. Live purchases total 40 + 12 = 52, of which 40 +
    // 2 = 42 is paid and 10 owed. The cash report holds invoice 1 alone and the credit report
    // invoice 2 alone, which has no supplier, so Atlas must be absent there. No invoice was paid
    // by card or cheque, so those two reports show 0.00.
    struct Case {
        int tile;
        QStringList expected;
        QStringList absent;
    };
    // Invoice 3 is cancelled: in none of them.
    const QList<Case> cases{
        {0, {"حركة المشتريات", "سكر", "4.00", "10.0", "52.00", "1.25", "0.50"}, {"900.00"}},
        {1, {"حسب الصنف", "سكر", "[kg", "501", "40.00", "صابون"}, {"900.00"}},
        {2, {"حسب التصنيف", "Food", "غير مصنف", "52.00"}, {"900.00"}},
        {3, {"المشتريات نقدا", "Atlas", "40.00"}, {"12.00", "900.00"}},
        {4, {"المشتريات اجل", "12.00"}, {"Atlas", "900.00"}},
        {5, {"المشتريات بطاقة", "0.00"}, {"40.00"}},
        {6, {"المشتريات شيك", "0.00"}, {"40.00"}},
        {7, {"كل طرق الدفع", "42.00", "10.00", "52.00"}, {"900.00"}},
        {8, {"حسب المورد", "Atlas", "0555", "40.0", "12.0", "52.00"}, {"900"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        // Opened anew on each pass, since the dialog of the previous pass closed once its document
        // was written.
        ReportMenuDialog* dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        press(tilesOf(dialog).value(c.tile));
        // There is no wait after the press, so the report must be complete and its loading dialog
        // gone when press returns.
        EXPECT_FALSE(LoadingDialogManager::isShowing());
        const QString text = openedText();
        expectAll(text, c.expected);
        for (const QString& a : c.absent)
            EXPECT_FALSE(text.contains(a)) << a.toStdString();
        EXPECT_EQ(shown<ReportMenuDialog>(QStringLiteral("purchaseReportsDialog")), nullptr) << "closed once written";
    }
}

TEST_F(PurchaseReportsRoadTest, AFailedReportOpensNothingKeepsTheDialogAndSaysSoOnce)
{
    ReportMenuDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // Done after the dialog is up, so that what fails is the report's own fetch.
    support::query(QStringLiteral("ALTER TABLE buyprod RENAME TO buyprod_gone"));
    press(tilesOf(dialog)[0]);
    EXPECT_FALSE(LoadingDialogManager::isShowing());
    EXPECT_TRUE(m_opened.take().isEmpty());
    EXPECT_EQ(snackbarText(), QStringLiteral("حدث خطأ أثناء إنشاء التقرير"));
    // The pointer must be the one from before the failure: the dialog stayed open and was not
    // replaced.
    EXPECT_EQ(shown<ReportMenuDialog>(QStringLiteral("purchaseReportsDialog")), dialog);

    // Another pick once the file is whole again.
    support::query(QStringLiteral("ALTER TABLE buyprod_gone RENAME TO buyprod"));
    press(tilesOf(dialog)[1]);
    EXPECT_EQ(m_opened.take().size(), 1);
}

TEST_F(PurchaseReportsRoadTest, TheSpreadsheetGoesIntoTheFolderPickedOrNowhere)
{
    QTemporaryDir folder;
    QString picked;
    // The lambda captures picked by reference, so setting it later changes the answer without
    // installing new dialogs. While it is empty the folder choice counts as cancelled.
    exportfiles::setFileDialogs({{}, [&picked](QWidget*) { return picked; }});

    // Cancelled: nothing written, the dialog closes, the bar says so.
    ReportMenuDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    press(tilesOf(dialog)[9]);
    EXPECT_FALSE(LoadingDialogManager::isShowing());
    EXPECT_EQ(snackbarText(), QStringLiteral("The operation canceled"));
    EXPECT_EQ(shown<ReportMenuDialog>(QStringLiteral("purchaseReportsDialog")), nullptr);
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());

    picked = folder.path();
    // The cancel closed the first dialog, so the second try needs a new one.
    dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    press(tilesOf(dialog)[9]);
    const QStringList files = QDir(folder.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    // allshop, the print date, the print time without its colons.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^allshop\\d{4}-\\d{2}-\\d{2}\\d{6}\\.xlsx$")).match(files[0]).hasMatch())
        << files[0].toStdString();
    const QString path = folder.filePath(files[0]);
    // The path in the notice is compared with the file found on disk, so the message must name the
    // file really written.
    EXPECT_EQ(snackbarText(), QStringLiteral("Excel file generated and saved at: ") + path);
    EXPECT_EQ(shown<ReportMenuDialog>(QStringLiteral("purchaseReportsDialog")), nullptr);

    const QJsonArray rows = support::openpyxlCells(path);
    ASSERT_EQ(rows.size(), 3) << "the head row and the two live invoices";
    // Joins a cell's type and value, as in "int:40", so one comparison catches a number written as
    // text as well as a wrong number.
    auto cell = [&](int r, int c) {
        const QJsonObject o = rows[r].toArray()[c].toObject();
        return o.value(QStringLiteral("t")).toString() + QLatin1Char(':') + o.value(QStringLiteral("v")).toVariant().toString();
    };
    EXPECT_EQ(cell(0, 0), QStringLiteral("str:invoice_id"));
    EXPECT_EQ(cell(0, 4), QStringLiteral("str:suppiler"));
    EXPECT_EQ(cell(0, 6), QStringLiteral("str:Total"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("int:1"));
    // Type 5 is written as the word for cash, not as its number.
    EXPECT_EQ(cell(1, 3), QStringLiteral("str:") + S::Cash());
    EXPECT_EQ(cell(1, 4), QStringLiteral("str:Atlas"));
    EXPECT_EQ(cell(1, 5), QStringLiteral("float:0.5"));
    EXPECT_EQ(cell(1, 6), QStringLiteral("int:40"));
    // Takes the part before the first colon, the type alone. NoneType is Python's type for an
    // empty cell, so a missing supplier or a NULL tax must leave the cell blank and not write 0.
    EXPECT_EQ(cell(2, 4).section(QLatin1Char(':'), 0, 0), QStringLiteral("NoneType")) << "no supplier";
    EXPECT_EQ(cell(2, 5).section(QLatin1Char(':'), 0, 0), QStringLiteral("NoneType")) << "no tax";
}

TEST_F(PurchaseReportsRoadTest, TheReturnsCancelledAndOrdersTilesWriteOnePartPerEntry)
{
    // The figures come from tables apart from the live invoices: 8.00 from the return, 900.00 from
    // the cancelled line, and 77.00 with its 11 units from the order.
    struct Case {
        const char* key;
        QStringList expected;
    };
    const QList<Case> cases{
        {"r041", {"مشتريات -مرتجع", "Atlas", "سكر", "[kg", "8.00", "2024-03-08"}},
        {"r042", {"تم إالغائها", "Atlas", "سكر", "900.00"}},
        {"r043", {"طلب شراء", "Atlas", "صابون", "77.00", "11.0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // These tiles have no dialog between them and the document, so the PDF is expected as soon
        // as tap returns.
        tap(QString::fromLatin1(c.key));
        expectAll(openedText(), c.expected);
    }
}

} // namespace
