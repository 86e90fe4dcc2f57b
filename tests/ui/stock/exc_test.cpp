// The product spreadsheets by keys on a real data file: reached from the
// home screen through tile 5 of the stock hub, a workbook is picked, its
// columns mapped and its rows imported; the catalogue is exported to a
// picked folder; each action behind its rights, and the files and failures
// it refuses said in the red bar.
#include "stockscreens.h"

#include "base/texts/s.h"
#include "data/sqldb.h"
#include "support/countingbeeps.h"
#include "support/workbooks.h"
#include "ui/home/featurecard.h"
#include "ui/stock/exc.h"
#include "ui/stock/iventory.h"
#include "ui/widgets/exportfiles.h"
#include "ui/widgets/hubtile.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QPushButton>

namespace {

using stocktest::StockScreenTest;

// Reaches the screen by keys from the home screen and replaces the file dialogs with two fields,
// so a test picks a file or folder by assigning m_pick or m_folder before pressing the button. The
// catalogue starts with one product, which is why an import that writes nothing leaves a count of
// 1.
class ExcTest : public StockScreenTest {
protected:
    void SetUp() override
    {
        StockScreenTest::SetUp();
        // The lambdas read the fields when a dialog would open, so each new assignment takes
        // effect at the next press. A folder that was never set acts as a cancelled pick.
        exportfiles::setFileDialogs({[this](QWidget*) { return m_pick; }, [this](QWidget*) { return m_folder; }});
        // Has the same barcode as the first data row of the workbook, so that row is already known
        // at import.
        product(QStringLiteral("حليب"), 6111245, 5);
        m_workbook = m_dir.filePath(QStringLiteral("products.xlsx"));
        // Each data row is one case: a known product, a plain new one, a code that is no number
        // with its figures stored as text, a row without a code, and a row without a name.
        support::openpyxlWorkbook(m_workbook, QStringLiteral(R"([{"name": "Feuil1", "rows": [
            ["Code", "Désignation", "Prix", "Achat", "Stock"],
            [6111245, "حليب", 12, 9, 3],
            [7001, "Café 250g", 350.5, 300, 12],
            ["XY-7", "Thé", "80", "60", "4.5"],
            [null, "Sucre", 90, 75, 0],
            [7002, null, 1, 1, 1]]}])"));
    }

    void TearDown() override
    {
        // The replaced dialogs hold a pointer to this fixture and are not part of it, so they must
        // be put back before it is destroyed.
        exportfiles::setFileDialogs(exportfiles::systemFileDialogs());
        StockScreenTest::TearDown();
    }

    // Activates a card or tile with the Return key. The focus is set first because the key is
    // meant for the focused widget.
    static void tap(QWidget* cardOrTile)
    {
        cardOrTile->setFocus();
        QTest::keyClick(cardOrTile, Qt::Key_Return);
        QApplication::processEvents();
    }

    // The spreadsheets screen through the home screen and the hub.
    exc* openFromHome(const QStringList& rights)
    {
        // Returns null when a step on the way does not open, so a caller must assert the result
        // before using it.
        ModernHomeScreen* home = logIn(rights);
        if (!home)
            return nullptr;
        tap(home->card(6));
        auto* hub = qobject_cast<Iventory*>(nav().top());
        // ASSERT cannot be used in a function that returns a value, so the check is recorded here
        // and the null return follows by hand.
        EXPECT_NE(hub, nullptr);
        if (!hub)
            return nullptr;
        tap(hub->tile(5));
        return qobject_cast<exc*>(nav().top());
    }

    // Chooses the header by keys: the list from no choice down to it.
    static void choose(QComboBox* list, const QString& header)
    {
        // An ASSERT here ends only this helper and not the calling test.
        ASSERT_NE(list, nullptr);
        const int at = list->findText(header);
        ASSERT_GE(at, 0) << header.toStdString();
        list->setFocus();
        // Moves down only, so the wanted header must lie at or below the present choice. Choosing
        // again the one already selected sends no key.
        while (list->currentIndex() < at)
            QTest::keyClick(list, Qt::Key_Down);
        QApplication::processEvents();
        ASSERT_EQ(list->currentText(), header);
    }

    // Maps the five roles in the fixed order code, name, price, cost, stock. The headers go
    // through fromUtf8 because "Désignation" is not plain ASCII.
    static void mapAll(exc* screen)
    {
        const char* headers[] = {"Code", "Désignation", "Prix", "Achat", "Stock"};
        for (int role = 0; role < 5; ++role)
            choose(screen->columnList(role), QString::fromUtf8(headers[role]));
    }

    QString m_pick;
    QString m_folder;
    QString m_workbook;
    support::CountingBeeps m_beeps;
};

TEST_F(ExcTest, TileFiveOpensTheScreenWhereAPickedWorkbookIsMappedAndImported)
{
    exc* screen = openFromHome({"ison31", "ison32", "ison35"});
    ASSERT_NE(screen, nullptr);
    // Nothing to import before a file is chosen.
    EXPECT_FALSE(screen->importButton()->isEnabled());

    m_pick = m_workbook;
    press(screen->chooseButton());
    EXPECT_EQ(child<QLabel>(screen, "selectedFile")->text(), QStringLiteral("الملف المحدد: products.xlsx"));
    EXPECT_EQ(screen->headers(), (QStringList{"Code", "Désignation", "Prix", "Achat", "Stock"}));
    ASSERT_TRUE(screen->importButton()->isEnabled());

    // Four columns mapped: the import does nothing yet.
    for (int role = 0; role < 4; ++role)
        choose(screen->columnList(role), screen->headers()[role]);
    // The button is enabled as soon as a file is read, so the press itself has to hold back while
    // the stock column is unmapped.
    press(screen->importButton());
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM products2")), 1);

    choose(screen->columnList(4), QStringLiteral("Stock"));
    press(screen->importButton());
    // Three of the five data rows are new and complete: Café, Thé and Sucre.
    EXPECT_EQ(screen->uploadedCount(), 3);
    EXPECT_EQ(child<QLabel>(screen, "uploadedCount")->text(), QStringLiteral("عدد المنتجات المرفوعة: 3"));
    EXPECT_EQ(snackbarText(), QStringLiteral("تم حفظ  3 منتجات بنجاح"));
    // The known milk and the nameless row are said apart.
    EXPECT_EQ(child<QLabel>(screen, "skippedRows")->text(), S::importRowsSkipped().arg(1).arg(1));
    // Id 1 is the milk from SetUp, so the filter leaves just the imported rows. The text cells
    // "80", "60" and "4.5" must arrive as the numbers 80, 60 and 4.5.
    EXPECT_EQ(stored("SELECT product_name, product_price, price_cost, product_quantity FROM products2 "
                     "WHERE product_id > 1 ORDER BY product_id"),
              QStringLiteral("Café 250g|350.5|300|12\nThé|80|60|4.5\nSucre|90|75|0"));
    // Counts the products whose main barcode also has its row in Barcode. All 4 must have one,
    // even Thé, whose code "XY-7" is no number, and Sucre, which came without a code.
    EXPECT_EQ(stored("SELECT COUNT(*) FROM Barcode b JOIN products2 p ON p.product_id = b.product_id "
                     "AND b.barcode = p.product_brc"),
              QStringLiteral("4"));

    // The same file again adds nothing, and says why.
    press(screen->importButton());
    EXPECT_EQ(screen->uploadedCount(), 0);
    // The milk and the three products just imported are now known, 4 in all, and the nameless row
    // is still counted apart. Sucre has no code in the file, so a code cannot be what makes it
    // known.
    EXPECT_EQ(child<QLabel>(screen, "skippedRows")->text(), S::importRowsSkipped().arg(4).arg(1));
    EXPECT_EQ(snackbarText(), QStringLiteral("تم حفظ  0 منتجات بنجاح"));
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM products2")), 4);
}

TEST_F(ExcTest, TheCatalogueIsExportedToThePickedFolderAndACancelledPickWritesNothing)
{
    exc* screen = openFromHome({"ison31", "ison33"});
    ASSERT_NE(screen, nullptr);

    // No folder is set yet, so this press is a cancelled pick: it is announced and sounds once,
    // but leaves no export path.
    press(screen->exportButton());
    EXPECT_EQ(snackbarText(), QStringLiteral("The operation canceled"));
    EXPECT_EQ(m_beeps.count(), 1);
    EXPECT_TRUE(screen->exportPath().isEmpty());

    m_folder = m_dir.filePath(QStringLiteral("exports"));
    ASSERT_TRUE(QDir().mkpath(m_folder));
    press(screen->exportButton());
    // The name is built from the day and the opening time kept by the screen, which the test asks
    // for because it cannot know it beforehand.
    const QString expected = m_folder + QStringLiteral("/Myproducts") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))
                             + screen->openedTime() + QStringLiteral(".xlsx");
    EXPECT_EQ(screen->exportPath(), expected);
    EXPECT_EQ(snackbarText(), QStringLiteral("Excel file generated and saved at: ") + expected);
    EXPECT_EQ(m_beeps.count(), 2);
    const QJsonArray rows = support::openpyxlCells(expected);
    // One header row and the single product from SetUp.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toArray()[0].toObject().value(QStringLiteral("v")).toString(), QStringLiteral("product_id"));
    // The column headed product_id holds the barcode 6111245 and not the row id, which is 1 for
    // this product.
    EXPECT_EQ(rows[1].toArray()[0].toObject().value(QStringLiteral("v")).toInteger(), 6111245);
    EXPECT_EQ(rows[1].toArray()[1].toObject().value(QStringLiteral("v")).toString(), QStringLiteral("حليب"));

    // A folder that cannot be written says so and sounds nothing.
    m_folder = m_dir.filePath(QStringLiteral("missing"));
    // The folder was never created and the export does not create it. The sound count stays at 2,
    // so a failed write is silent, unlike a cancelled pick.
    press(screen->exportButton());
    EXPECT_EQ(snackbarText(), S::spreadsheetNotWritten());
    EXPECT_EQ(m_beeps.count(), 2);
}

TEST_F(ExcTest, ImportAndExportFollowTheRightsOfTheToolsThatDoTheSame)
{
    // The screen opens for everyone; a user who may not change prices may
    // not import, and one who may not display products may not export.
    exc* screen = openFromHome({"ison31", "ison32"});
    ASSERT_NE(screen, nullptr);
    m_pick = m_workbook;
    press(screen->chooseButton());
    // All five columns are mapped, so the import cannot stop for want of a column and the missing
    // right is the only reason left.
    mapAll(screen);
    press(screen->importButton());
    EXPECT_TRUE(refused());
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM products2")), 1);

    // An existing folder is set for the same reason: without it, the export could end as a
    // cancelled pick and hide the check of the right.
    m_folder = m_dir.path();
    press(screen->exportButton());
    EXPECT_TRUE(refused());
    EXPECT_TRUE(screen->exportPath().isEmpty());
    // A refusal makes no sound, whereas a cancelled pick does.
    EXPECT_EQ(m_beeps.count(), 0);
}

TEST_F(ExcTest, AFileThatIsNoWorkbookIsSaidAndTheHeadersBeforeStay)
{
    exc* screen = openFromHome({"ison31", "ison32", "ison35"});
    ASSERT_NE(screen, nullptr);
    m_pick = m_workbook;
    press(screen->chooseButton());
    // This mapping has to last through the whole test: the columns are not chosen again after
    // either of the later picks.
    mapAll(screen);

    const QString text = m_dir.filePath(QStringLiteral("prices.xlsx"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Plain text under an .xlsx name, so the content has to be looked at and not just the
    // extension.
    f.write("Code;Prix\n1;2\n");
    f.close();
    m_pick = text;
    press(screen->chooseButton());
    EXPECT_EQ(snackbarText(), S::spreadsheetUnreadable());
    // The new name is shown although the headers are still those of the earlier workbook. The
    // import below therefore goes to the unreadable file and not to the good one.
    EXPECT_EQ(screen->selectedFileName(), QStringLiteral("prices.xlsx"));
    EXPECT_EQ(screen->headers().size(), 5);

    // Importing it says so again and writes nothing.
    press(screen->importButton());
    EXPECT_EQ(snackbarText(), S::spreadsheetUnreadable());
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM products2")), 1);

    // A workbook whose rows cannot all be written: nothing is, and it is said.
    support::query(QStringLiteral("CREATE TRIGGER refuse_code BEFORE INSERT ON Barcode WHEN NEW.barcode = 7001 "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // The trigger refuses barcode 7001, the Café row, which is the first new product since the
    // milk before it is known. The mapping made at the start still applies to the workbook picked
    // again.
    m_pick = m_workbook;
    press(screen->chooseButton());
    press(screen->importButton());
    EXPECT_EQ(snackbarText(), S::productImportFailed());
    // Thé and Sucre could have been written, and Café fails only at its barcode. A count of 1
    // shows that neither they nor a Café without its barcode stay behind.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM products2")), 1);
}

TEST_F(ExcTest, ADateOrAFormulaWithoutItsResultAsAPriceAndAnOverlongNameAreRefusedWithTheirRows)
{
    exc* screen = openFromHome({"ison31", "ison32", "ison35"});
    ASSERT_NE(screen, nullptr);
    // openpyxl writes a date as a number in a date format, and a formula
    // without the value it computes.
    m_pick = m_dir.filePath(QStringLiteral("dated.xlsx"));
    // The script gets the path as its first argument. The header is row 1 of the sheet, so the
    // date is in row 2, the formula in row 3, the name of 1000 letters in row 4 and the one good
    // product in row 5.
    support::python(QStringLiteral(R"(
import sys, datetime, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.append(["Code", "Désignation", "Prix", "Achat", "Stock"])
ws.append([7101, "Daté", datetime.date(2026, 1, 2), 9, 3])
ws.append([7102, "Formule", "=E3*2", 9, 3])
ws.append([7103, "n" * 1000, 5, 4, 3])
ws.append([7104, "Bon", 5, 4, 3])
wb.save(sys.argv[1])
)"),
                    {m_pick});
    press(screen->chooseButton());
    mapAll(screen);
    press(screen->importButton());
    // Refused rows do not hold back the good one. This differs from a failed write, which undoes
    // the whole import.
    EXPECT_EQ(screen->uploadedCount(), 1);
    // Rows are named by their number in the sheet, header included. Prices that cannot be read
    // share one line, 2 and 3; the name over the limit of 200 gets a line of its own with row 4.
    EXPECT_EQ(child<QLabel>(screen, "refusedRows")->text(),
              S::importRowsRefused().arg(QStringLiteral("2, 3")) + QLatin1Char('\n')
                  + S::importNamesTooLong().arg(200).arg(QStringLiteral("4")));
    EXPECT_EQ(stored("SELECT product_name FROM products2 WHERE product_id > 1"), QStringLiteral("Bon"));
}

TEST_F(ExcTest, CellsPastTheirBoundsRefuseTheirRowsAndNothingOfThemReachesTheDataFile)
{
    exc* screen = openFromHome({"ison31", "ison32", "ison35"});
    ASSERT_NE(screen, nullptr);
    // Written part by part: a barcode, a name, a price, a category and a
    // unit of 20 million characters each, packed into a small file.
    m_pick = m_dir.filePath(QStringLiteral("long.xlsx"));
    // Builds the workbook by hand so that the long cells can be streamed in 20 blocks of a million
    // characters. Cells carry no reference, so their order in the row decides the column. Row 2
    // has the long code, row 3 the long name, and row 4 the long price, category and unit. One
    // repeated character compresses well, which keeps the file small.
    support::python(QStringLiteral(R"(
import sys, zipfile
main = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
rel = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
def text(t):
    return b'<c t="inlineStr"><is><t>' + t + b'</t></is></c>'
def number(v):
    return b'<c><v>' + v + b'</v></c>'
def huge(f, before, char, after, kind):
    f.write(before + (b'<c t="inlineStr"><is><t>' if kind == 't' else b'<c><v>'))
    for _ in range(20):
        f.write(char * 1000000)
    f.write((b'</t></is></c>' if kind == 't' else b'</v></c>') + after)
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('xl/workbook.xml', '<workbook xmlns="%s" xmlns:r="%s"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>' % (main, rel))
    z.writestr('xl/_rels/workbook.xml.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/></Relationships>' % rel)
    with z.open('xl/worksheets/sheet1.xml', 'w', force_zip64=True) as f:
        f.write(('<worksheet xmlns="%s"><sheetData><row r="1">' % main).encode())
        f.write(b''.join(text(h.encode()) for h in ['Code', 'Désignation', 'Prix', 'Achat', 'Stock', 'Catégorie', 'Unité']))
        f.write(b'</row><row r="2">')
        huge(f, b'', b'7', text(b'Code immense') + number(b'5') + number(b'4') + number(b'3'), 't')
        f.write(b'</row><row r="3">' + number(b'7301'))
        huge(f, b'', b'n', number(b'5') + number(b'4') + number(b'3'), 't')
        f.write(b'</row><row r="4">' + number(b'7302') + text(b'Prix immense'))
        huge(f, b'', b'1', number(b'4') + number(b'3'), 'v')
        huge(f, b'', b'c', b'', 't')
        huge(f, b'', b'u', b'', 't')
        f.write(b'</row></sheetData></worksheet>')
)"),
                    {m_pick});
    const QString dataFile = SqlDb::boundPath();
    // Taken after the screen is open and before the file is read, so any later growth comes from
    // the pick or the import.
    const qint64 sizeBefore = QFileInfo(dataFile).size();
    press(screen->chooseButton());
    EXPECT_EQ(screen->headers(), (QStringList{"Code", "Désignation", "Prix", "Achat", "Stock", "Catégorie", "Unité"}));
    // Only the five main columns are chosen here; Catégorie and Unité are left as the screen has
    // them.
    mapAll(screen);
    press(screen->importButton());
    EXPECT_EQ(screen->uploadedCount(), 0);
    // Each bound has its own line, in a fixed order: the price in row 4, the name over 200
    // characters in row 3, then the code over 48 in row 2. A row appears once, under the bound
    // that refused it.
    EXPECT_EQ(child<QLabel>(screen, "refusedRows")->text(),
              S::importRowsRefused().arg(QStringLiteral("4")) + QLatin1Char('\n')
                  + S::importNamesTooLong().arg(200).arg(QStringLiteral("3")) + QLatin1Char('\n')
                  + S::importCodesTooLong().arg(48).arg(QStringLiteral("2")));
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM products2")), 1);
    // The product count alone would miss long text left in another table, so the size of the data
    // file is compared as well.
    EXPECT_EQ(QFileInfo(dataFile).size(), sizeBefore);
}

} // namespace

