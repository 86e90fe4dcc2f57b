// The sales reports from the report centre, offscreen and by keys: the
// tile opens the dialog of eleven entries; each report entry writes its
// document and leaves the dialog open; the second pushes the product-sales
// screen over it; the tenth closes it for the user chooser, whose lines
// write each user's document; the eleventh writes the workbook in the
// folder picked, or nothing with its notices after a cancel. Then the
// tiles of the sales section that write at once.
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
#include "ui/reports/userchooser.h"
#include "ui/widgets/exportfiles.h"
#include "ui/widgets/reportitemtile.h"
#include "ui/widgets/reportmenudialog.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QListWidget>
#include <QToolButton>

namespace {

// Seeds a shop with two live sales, a cancelled one, a return and an edited invoice, then checks
// what the report centre makes of them. tapTile works on the centre that centre() opens once and
// remembers, and openDialog uses it to reach the dialog of sales reports. After a press,
// openedText takes the single new PDF from m_opened and returns its text. Entries that lead
// elsewhere, to a screen, the user chooser or a workbook, have tests of their own, and the last
// test covers tiles that write without a dialog.
class SalesReportsRoadTest : public support::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        SqlDb db;
        const auto failures = startup::runAll(db, QString());
        // The text after << is evaluated only when the assertion fails, so first() is never called
        // on an empty list.
        ASSERT_TRUE(failures.isEmpty()) << failures.first().failure.detail.toStdString();
        // The chooser reads the users' names, which needs the key of their records.
        QFile env(m_dir.filePath(QStringLiteral("test.env")));
        ASSERT_TRUE(env.open(QIODevice::WriteOnly));
        env.write("USERS_CIPHER_KEY=" + support::testCipherKey.toUtf8() + "\n");
        // Closing flushes the buffered line to disk; loadFrom opens the file by name and would
        // otherwise find it without the key.
        env.close();
        ASSERT_TRUE(config::loadFrom(env.fileName()).ok());
        prefs::setText(QStringLiteral("selectedEndDate"), QStringLiteral("2024-03-01"));
        // The store name set here is looked for in the first report's document.
        support::query(QStringLiteral("UPDATE iadadat SET omla = 'دينار', omlapart = 'سنتيم', Storename = 'متجري' WHERE mas_id = 1"));
        // The inserts below refer to products 1 and 2 and to client 1 by number, so the order of
        // these calls matters.
        support::newProduct({.name = QStringLiteral("سكر"), .barcode = 501, .price = 10, .cost = 4, .classname = QStringLiteral("Food")});
        support::newProduct({.name = QStringLiteral("صابون"),
                             .barcode = 502,
                             .price = 5,
                             .cost = 1,
                             .unit = QStringLiteral("kg"),
                             .classname = QVariant()});
        support::newClient({.name = QStringLiteral("سامي"), .phone = QStringLiteral("0555")});
        // The seller's id is kept and bound into the sale below, not assumed to be a fixed number.
        m_seller = support::addUser(QStringLiteral("مريم"), QStringLiteral("maryam"), QStringLiteral("pw"));
        // A cash sale of Sami by the seller, a credit sale without client,
        // a cancelled one, and a return.
        support::query(QStringLiteral("INSERT INTO fact (fact_type, total, paye, rest, rimis, tax, state, amil_id, userid, date, "
                                      "time) VALUES (5, 33, 33, 0, 2, 3, 0, 1, ?, '2024-03-05', '10:00:00'), "
                                      "(4, 10, 4, 6, 0, 0, 0, 0, 0, '2024-03-06', '11:00:00'), "
                                      "(5, 99, 99, 0, 0, 0, 2, 0, 0, '2024-03-07', '12:00:00')"),
                       {m_seller});
        // The discount and the tax are per unit: the two sugar carry 0.5 x 2 = 1 off and 1.5 x 2 =
        // 3 in tax. The cancelled sale has no line here.
        support::query(QStringLiteral("INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, product_price, "
                                      "product_tax, price_total, product_quantity, rimis) VALUES "
                                      "(1, 1, 1, 'سكر', 10, 1.5, 20, 2, 0.5), (1, 1, 2, 'صابون', 5, 0, 10, 2, 0), "
                                      "(2, 2, 2, 'صابون', 5, 0, 10, 2, 0)"));
        // The cancelled sale's line lives in its own table: 9.9 units at 10 make its 99.
        support::query(QStringLiteral("INSERT INTO canceldsla (fact_id, product_id, product_name, product_price, price_total, "
                                      "product_quantity) VALUES (3, 1, 'سكر', 10, 99, 9.9)"));
        // The return of 7.25 belongs to client 1, so it also shows in the report on clients.
        support::query(QStringLiteral("INSERT INTO freturn (f_id, fact_type, total, state, momid, date, time) "
                                      "VALUES (1, 0, 7.25, 0, 1, '2024-03-08', '13:00:00')"));
        support::query(QStringLiteral("INSERT INTO retprod2 (fr_id, type, product_id, product_name, product_cost, cost_total, "
                                      "product_quantity) VALUES (1, 0, 2, 'صابون', 5, 5, 1)"));
        // Records that invoice 2 was changed from 10 to 12; only the list of edited invoices is
        // tested against it.
        support::query(QStringLiteral("INSERT INTO editedfact (factid, timeedit, dayedit, totalafter, totalbefor, typeafter, "
                                      "typebefor) VALUES (2, '09:00:00', '2024-03-06', 12, 10, 4, 5)"));
    }

    void TearDown() override
    {
        // Puts the system's dialogs back even after a failed test, as the workbook test installs
        // one that refers to its own local variable.
        exportfiles::setFileDialogs(exportfiles::systemFileDialogs());
        ScreenTest::TearDown();
    }

    NewRapportScreen* centre()
    {
        // Opened on the first call and reused, so a test can tap several tiles and read the print
        // context of the same screen.
        if (!m_centre)
            m_centre = open<NewRapportScreen>(ScreenId::NewRapportScreen);
        return m_centre;
    }

    // Taps a tile of the report centre, its section opened first.
    void tapTile(const QString& key)
    {
        QPushButton* tile = centre()->tile(key);
        // Leaves only tapTile on failure. openDialog then goes on and finds no dialog, which its
        // callers assert on.
        ASSERT_NE(tile, nullptr) << key.toStdString();
        for (const reportcatalogue::Section& s : reportcatalogue::sections()) {
            // The section's header is pressed only while the tile is hidden; a section left open
            // by an earlier tap stays open.
            if (s.entries.contains(key) && !tile->isVisible())
                press(centre()->sectionHeader(s.key));
        }
        press(tile);
    }

    ReportMenuDialog* openDialog()
    {
        tapTile(QStringLiteral("Rapoortbey"));
        return shown<ReportMenuDialog>(QStringLiteral("salesReportsDialog"));
    }

    // The order of this list is the order of the menu, checked by title in the first test; the
    // others rely on it for their indexes.
    static QList<ReportItemTile*> tilesOf(ReportMenuDialog* d) { return d->findChildren<ReportItemTile*>(); }

    // The one document the last step opened, as text.
    QString openedText()
    {
        // take() also empties the list, so a document left over from an earlier step would make
        // the next count wrong.
        const QStringList opened = m_opened.take();
        EXPECT_EQ(opened.size(), 1) << snackbarText().toStdString();
        // ASSERT cannot be used in a function that returns a value; the empty text lets the
        // caller's searches fail instead.
        if (opened.size() != 1)
            return QString();
        EXPECT_EQ(opened[0], m_documents.path() + QStringLiteral("/1.pdf"));
        return support::pdfPlainText(opened[0]);
    }

    qint64 m_seller = 0;
    // A plain pointer to the opened screen, null until centre() is first called.
    NewRapportScreen* m_centre = nullptr;
    support::DocumentsFolder m_documents;
    support::OpenedFiles m_opened;
};

TEST_F(SalesReportsRoadTest, TheDialogsReportsEachWriteTheirDocumentAndTheDialogStays)
{
    ReportMenuDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("reportMenuTitle"))->text(), S::r1());
    const QList<ReportItemTile*> tiles = tilesOf(dialog);
    ASSERT_EQ(tiles.size(), 11);
    const QStringList titles{S::r02(), S::r03(), S::r10(), S::r12(), S::r13(), S::r14(), S::r15(), S::r015(), S::r16(),
                             QStringLiteral("تقرير بالمبيعات حسب المستخدم"), S::r17()};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(tiles[i]->title(), titles[i]);

    // Entries 1, 9 and 10 are left out because they do not write a document on the press. Entry 3
    // holds the cash sale of 33 and entry 4 the credit sale of 10, while 5 and 6 have no sales and
    // show 0.00. Entry 7 adds up the live ones: 33 + 10 = 43 sold, 33 + 4 = 37 paid and 6 owed.
    // The cancelled 99 must stay out.
    const struct {
        int tile;
        QStringList expected;
        QStringList absent;
    } cases[] = {
        // 20 - 0.5 x 2 and 10; the lines before their discounts 40, the tax
        // 1.5 x 2, and the lines' charged total 40 - 1 + 3.
        {0, {QStringLiteral("19.00"), QStringLiteral("40.00"), QStringLiteral("3.00"), QStringLiteral("42.00"), QStringLiteral("متجري")}, {}},
        {2, {QStringLiteral("Food"), QStringLiteral("غير مصنف"), QStringLiteral("20.00")}, {}},
        {3, {QStringLiteral("سامي"), QStringLiteral("33.00")}, {QStringLiteral("99.00")}},
        {4, {QStringLiteral("10.00")}, {QStringLiteral("33.00")}},
        {5, {QStringLiteral("0.00")}, {QStringLiteral("33.00")}},
        {6, {QStringLiteral("0.00")}, {QStringLiteral("10.00")}},
        {7, {QStringLiteral("43.00"), QStringLiteral("37.00"), QStringLiteral("6.00")}, {QStringLiteral("99.00")}},
        {8, {QStringLiteral("سامي"), QStringLiteral("0555"), QStringLiteral("7.25"), QStringLiteral("43.00")}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tile);
        press(tiles[c.tile]);
        // Read at once, because the next report is written under the same file name.
        const QString text = openedText();
        for (const QString& e : c.expected)
            EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
        for (const QString& a : c.absent)
            EXPECT_FALSE(text.contains(a)) << a.toStdString();
        EXPECT_TRUE(dialog->isVisible());
    }
    press(dialog->findChild<QToolButton*>(QStringLiteral("reportMenuClose")));
    EXPECT_EQ(shown<ReportMenuDialog>(QStringLiteral("salesReportsDialog")), nullptr);
}

TEST_F(SalesReportsRoadTest, AFailedFetchOpensNoDocument)
{
    ReportMenuDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // Renamed after the dialog is open, so the failure comes from the report's fetch.
    support::query(QStringLiteral("ALTER TABLE saledprod RENAME TO saledprod_gone"));
    press(tilesOf(dialog)[0]);
    EXPECT_TRUE(m_opened.take().isEmpty()) << "no document from a failed fetch";
    EXPECT_FALSE(snackbarText().isEmpty());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(SalesReportsRoadTest, TheProductSalesScreenOpensOverTheDialogWhichComesBack)
{
    ReportMenuDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    press(tilesOf(dialog)[1]);
    EXPECT_EQ(topScreen(), QStringLiteral("Mibasclass"));
    // Hidden, not closed: the same pointer is used again after the screen is popped.
    EXPECT_FALSE(dialog->isVisible());
    nav().pop();
    // Keeps the event loop running until the dialog is visible, so its return need not happen
    // within pop() itself.
    QTRY_VERIFY(dialog->isVisible());
}

TEST_F(SalesReportsRoadTest, TheUserChooserListsNamesAndWritesEachUsersInvoices)
{
    ReportMenuDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    press(tilesOf(dialog)[9]);
    EXPECT_EQ(shown<ReportMenuDialog>(QStringLiteral("salesReportsDialog")), nullptr);
    auto* chooser = shown<UserChooser>(QStringLiteral("userChooser"));
    ASSERT_NE(chooser, nullptr);
    QListWidget* list = chooser->list();
    // One line for the sales without a user and one for the seller.
    ASSERT_EQ(list->count(), 2);
    EXPECT_TRUE(list->item(0)->text().contains(QStringLiteral("1")));
    EXPECT_TRUE(list->item(0)->text().contains(UserChooser::nobody()));
    EXPECT_TRUE(list->item(1)->text().contains(QStringLiteral("مريم")));
    // The login name must not be shown beside the user's display name.
    EXPECT_FALSE(list->item(1)->text().contains(QStringLiteral("maryam"))) << "names only";

    // Enter on the first line: the sales saved with nobody logged in.
    pressKey(list, Qt::Key_Return);
    QString text = openedText();
    EXPECT_TRUE(text.contains(UserChooser::nobody()));
    EXPECT_TRUE(text.contains(QStringLiteral("10.00")));
    // The first line covers userid 0, which has the live credit sale of 10; the seller's 33 must
    // not leak into it.
    EXPECT_FALSE(text.contains(QStringLiteral("33.00")));
    EXPECT_TRUE(chooser->isVisible()) << "stays for another pick";

    // Moves on from the first line, where the selection stands after the previous pick, to the
    // seller's.
    pressKey(list, Qt::Key_Down);
    pressKey(list, Qt::Key_Return);
    text = openedText();
    EXPECT_TRUE(text.contains(QStringLiteral("مريم")));
    EXPECT_TRUE(text.contains(QStringLiteral("33.00")));
    EXPECT_FALSE(text.contains(QStringLiteral("10.00")));
}

TEST_F(SalesReportsRoadTest, TheWorkbookGoesToThePickedFolderAndACancelWritesNothing)
{
    QTemporaryDir folder;
    QString picked;
    // picked is captured by reference: empty it stands for a cancel, and once set to the folder it
    // is what the same dialog function returns.
    exportfiles::setFileDialogs({[](QWidget*) { return QString(); }, [&picked](QWidget*) { return picked; }});
    ReportMenuDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);

    // A cancel: its notice, then the empty result; no file.
    press(tilesOf(dialog)[10]);
    EXPECT_EQ(snackbarText(), QStringLiteral("The operation canceled"));
    // Waits until the cancel notice has given way, so that the check after the second press cannot
    // meet a message left from the first.
    QTRY_VERIFY_WITH_TIMEOUT(snackbarText() != QStringLiteral("The operation canceled"), 8000);
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());

    picked = folder.path();
    // The same dialog is pressed again: here a cancel leaves it open.
    press(tilesOf(dialog)[10]);
    // Rebuilds the file name from the centre's own print date and time, so the check does not
    // depend on the clock. The time is copied before its colons are removed, turning for example
    // 09:30:00 into 093000.
    const QString path = folder.path() + QStringLiteral("/allbi3_") + centre()->context().printDate + QLatin1Char('_') +
                         QString(centre()->context().printTime).remove(QLatin1Char(':')) + QStringLiteral(".xlsx");
    EXPECT_EQ(snackbarText(), QStringLiteral("Excel file generated and saved at: ") + path);
    ASSERT_TRUE(QFile::exists(path));
    const QJsonArray rows = support::openpyxlCells(path);
    // The heading and the two live sales; the cancelled one gets no row.
    ASSERT_EQ(rows.size(), 3);
    // The heading is expected with exactly this spelling.
    EXPECT_EQ(rows[0].toArray()[4].toObject()[QStringLiteral("v")].toString(), QStringLiteral("costumer"));
    const QJsonArray first = rows[1].toArray();
    EXPECT_EQ(first[0].toObject()[QStringLiteral("t")].toString(), QStringLiteral("int"));
    EXPECT_EQ(first[0].toObject()[QStringLiteral("v")].toInt(), 1);
    EXPECT_EQ(first[3].toObject()[QStringLiteral("v")].toString(), S::Cash());
    EXPECT_EQ(first[4].toObject()[QStringLiteral("v")].toString(), QStringLiteral("سامي"));
    EXPECT_DOUBLE_EQ(first[6].toObject()[QStringLiteral("v")].toDouble(), 33);
    // The second sale is of type 4, written as the word for credit.
    EXPECT_EQ(rows[2].toArray()[3].toObject()[QStringLiteral("v")].toString(), S::cdidi());
    // A second notice follows the first and holds the bare path; it is waited for because it
    // appears only after a while.
    QTRY_COMPARE_WITH_TIMEOUT(snackbarText(), path, 8000);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(SalesReportsRoadTest, TheSectionsTilesWriteTheirDocumentAtOnce)
{
    // The figures point to the seeded rows: the return of 7.25 on 2024-03-08, the cancelled 9.9
    // units for 99.00, and the edit that brought invoice 2 to 12.00 at 09:00:00.
    const struct {
        const char* key;
        QStringList expected;
    } cases[] = {
        {"r4", {QStringLiteral("سامي"), QStringLiteral("7.25"), QStringLiteral("2024-03-08")}},
        {"r0402", {QStringLiteral("99.00"), QStringLiteral("9.9")}},
        {"r019", {QStringLiteral("501"), QStringLiteral("3.00"), QStringLiteral("kg")}},
        {"t27", {QStringLiteral("سامي"), QStringLiteral("7.25"), QStringLiteral("3.00")}},
        {"r010", {QStringLiteral("12.00"), QStringLiteral("09:00:00")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The tiles lie in one report centre that stays open between passes, so tapTile opens a
        // section only when its tile is still hidden.
        tapTile(QString::fromLatin1(c.key));
        const QString text = openedText();
        for (const QString& e : c.expected)
            EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
    }
}

} // namespace
