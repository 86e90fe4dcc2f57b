// The expense, stock and cash reports from the report centre, offscreen
// and by keys: the cash movement tile writes its document; the
// one-category tile opens the category picker, whose card writes that
// category's document; the product movement and one account's expenses
// go through their search-and-pick dialogs; and every tile of the family
// runs its report or opens its dialog, none saying that it is not there.
#include "base/prefs.h"
#include "base/texts/s.h"
#include "data/startup/startsequence.h"
#include "support/builders.h"
#include "support/documentsfolder.h"
#include "support/openedfiles.h"
#include "support/pdftools.h"
#include "support/screentest.h"
#include "ui/reports/categorypicker.h"
#include "ui/reports/newrapportscreen.h"
#include "ui/reports/productsearchdialog.h"
#include "ui/reports/reportcatalogue.h"
#include "ui/reports/reportregistry.h"
#include "ui/shell/loadingdialogmanager.h"

#include <QListView>
#include <QPushButton>
#include <QTest>

namespace {

// Keys the last test walks in this order. Each has to be in the catalogue, in the registry and
// among the centre's tiles, or that test stops at it.
const QStringList familyKeys{QStringLiteral("t270"),        QStringLiteral("expenses01"),  QStringLiteral("expenses02"),
                             QStringLiteral("expenses03"),  QStringLiteral("detaiinven1"), QStringLiteral("detaiinven3"),
                             QStringLiteral("detaiinven4"), QStringLiteral("detaiinven5"), QStringLiteral("detaiinven6"),
                             QStringLiteral("detaiinven7")};

// Fixture with one small data set of March 2024, kept so small that each expected figure can be
// worked out by hand from its rows. A test opens the centre, taps a tile by its key and then reads
// what came out through m_opened, as plain text or as a page count.
class StockCashReportsTest : public support::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The settings row, the cash box and the columns the start adds.
        SqlDb db;
        // This has to run before the inserts below, which write to what it prepares. A fatal
        // failure anywhere in SetUp keeps the test body from running on half the data.
        ASSERT_TRUE(startup::runAll(db, QStringLiteral("null")).isEmpty());
        prefs::setText(QStringLiteral("selectedEndDate"), QStringLiteral("2024-03-01"));
        // The ids are asserted because the sale line and the write-off below name products 1 and 2
        // by number. This is the one product with a category, so its name must be absent from the
        // uncategorised inventory.
        ASSERT_EQ(support::newProduct({.name = QStringLiteral("سكر"),
                                       .barcode = 111,
                                       .price = 10,
                                       .cost = 4,
                                       .stock = 20,
                                       .classname = QStringLiteral("Food"),
                                       .expiry = QStringLiteral("2024-03-10")}),
                  1);
        // The null category is set outright here, while the next product leaves the builder's
        // default. Both are expected under the same uncategorised card: stocks of 8 and 6 make 14,
        // and at a cost of 1 each the value is 14 too.
        ASSERT_EQ(support::newProduct(
                      {.name = QStringLiteral("صابون"), .barcode = 222, .price = 5, .cost = 1, .stock = 8, .classname = QVariant()}),
                  2);
        ASSERT_EQ(support::newProduct({.name = QStringLiteral("ملح"), .barcode = 333, .price = 2, .cost = 1, .stock = 6}), 3);
        support::query(QStringLiteral("INSERT INTO fact (fact_id, fact_type, total, paye, rest, state, amil_id, date, time) "
                                      "VALUES (1, 5, 30, 30, 0, 0, 0, '2024-03-05', '10:00:00')"));
        // Three pieces at 10 make the 30 of invoice 1, which is what ties the line to the row
        // above.
        support::query(QStringLiteral("INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, product_price, "
                                      "price_total, product_quantity) VALUES (0, 1, 1, 'سكر', 10, 30, 3)"));
        // Type 1 is the sale's money coming in and type 2 the expense going out, so the balance is
        // 30 - 12.5 = 17.5. The tablee_id of each row points at its source: invoice 1 and expense
        // 1.
        support::query(QStringLiteral("INSERT INTO editboxmoney (amount, date, time, couse, typename, tablee_id, type) VALUES "
                                      "(30, '2024-03-05', '10:00:00', '', 'fact', 1, 1), "
                                      "(12.5, '2024-03-06', '9:5', '', 'masrof', 1, 2)"));
        // The second expense has no cash row, so it must not lower the 17.50 of the movement
        // report. It serves the test that picks one account.
        support::query(QStringLiteral("INSERT INTO Masrofat (mas_id, foracc, byn, date, time, mas_type, amount) VALUES "
                                      "(1, 'كهرباء', 'شهر مارس', '2024-03-06', '09:05:00', 1, 12.5), "
                                      "(2, 'ماء', 'فاتورة', '2024-03-07', '09:05:00', 1, 7)"));
        support::query(QStringLiteral("INSERT INTO expproducts (product_id, product_quantity, date, time, sabab) VALUES "
                                      "(2, 2, '2024-03-08', '10:00:00', 'تالف')"));
    }

    NewRapportScreen* openCentre() { return open<NewRapportScreen>(ScreenId::NewRapportScreen); }

    // Opens the tile's section when it is closed, then presses the tile.
    void tap(NewRapportScreen* centre, const QString& key)
    {
        QPushButton* tile = centre->tile(key);
        // An ASSERT in a helper leaves the helper and not the test, so the key is printed to show
        // which tile was missing.
        ASSERT_NE(tile, nullptr) << key.toStdString();
        // A tile in a closed section is not visible, so the section that lists the key is opened
        // by its header before the tile is pressed.
        if (!tile->isVisible()) {
            for (const reportcatalogue::Section& s : reportcatalogue::sections()) {
                if (s.entries.contains(key))
                    press(centre->sectionHeader(s.key));
            }
        }
        press(tile);
    }

    // Types into the picker's field, waits for its rows and takes the
    // first with the arrow and Enter.
    void pickFirst(ProductSearchDialog* dialog, const QString& text)
    {
        ASSERT_NE(dialog, nullptr);
        support::typeText(dialog->searchField(), text);
        // Rows alone are not enough: the search must also have finished, or the list could still
        // change under the pick. The wait keeps the event loop running and gives up after three
        // seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->resultCount() > 0 && !dialog->isLoading(); }, 3000));
        QListView* list = dialog->resultsList();
        list->setFocus();
        // Row 0 is made current directly, so that Return has an item to act on.
        list->setCurrentIndex(list->model()->index(0, 0));
        QTest::keyClick(list, Qt::Key_Return);
        QApplication::processEvents();
    }

    // The one document opened since the last look, as plain text.
    QString openedText()
    {
        const QStringList opened = m_opened.take();
        // EXPECT and an early return stand in for ASSERT, which cannot be used in a function that
        // returns a value. The snackbar text is printed because it may say why no document came.
        EXPECT_EQ(opened.size(), 1) << snackbarText().toStdString();
        if (opened.size() != 1)
            return {};
        // The name is 1.pdf for each report, also for the second one in the same test, so the text
        // has to be read before the next tile is tapped.
        EXPECT_EQ(opened[0], m_documents.path() + QStringLiteral("/1.pdf"));
        return support::pdfPlainText(opened[0]);
    }

    support::DocumentsFolder m_documents;
    support::OpenedFiles m_opened;
};

TEST_F(StockCashReportsTest, TheCashMovementTileWritesTheMovementsOfThePeriod)
{
    NewRapportScreen* centre = openCentre();
    ASSERT_NE(centre, nullptr);
    tap(centre, QStringLiteral("t270"));
    const QString text = openedText();
    // 30.00 came in, 12.50 went out and 17.50 is left. The account name is not in the cash row,
    // whose couse is empty; it has to be fetched from the expense the row points at.
    for (const QString& e : {QStringLiteral("30.00"), QStringLiteral("12.50"), QStringLiteral("17.50"),
                             QStringLiteral("كهرباء")})
        EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
}

TEST_F(StockCashReportsTest, TheCategoryPickersCardWritesThatCategorysInventory)
{
    NewRapportScreen* centre = openCentre();
    ASSERT_NE(centre, nullptr);
    tap(centre, QStringLiteral("detaiinven4"));
    CategoryPicker* picker = shown<CategoryPicker>(QStringLiteral("categoryPicker"));
    ASSERT_NE(picker, nullptr);
    // The cards come once the picker has been drawn.
    ASSERT_TRUE(QTest::qWaitFor([picker] { return !picker->loading(); }, 5000));
    ASSERT_EQ(picker->cards().size(), 2) << "Food, and one card for the products without a category";
    EXPECT_EQ(picker->cards()[1]->findChild<QLabel*>(QStringLiteral("categoryLabel"))->text(), QStringLiteral("غير مصنف"));

    press(picker->cards()[1]);
    // The loading dialog must be gone by the time the press returns, with the document already
    // handed over.
    EXPECT_FALSE(LoadingDialogManager::isShowing());
    const QString text = openedText();
    for (const QString& e : {QStringLiteral("غير مصنف"), QStringLiteral("صابون"), QStringLiteral("ملح"), QStringLiteral("14.0")})
        EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("سكر")));
    EXPECT_EQ(shown<CategoryPicker>(QStringLiteral("categoryPicker")), nullptr) << "closed once written";
}

TEST_F(StockCashReportsTest, TheProductAndAccountPickersWriteTheirReports)
{
    NewRapportScreen* centre = openCentre();
    ASSERT_NE(centre, nullptr);
    tap(centre, QStringLiteral("detaiinven6"));
    // The name typed matches product 1, whose one sale of 3 pieces on 2024-03-05 is what the
    // report must show.
    pickFirst(shown<ProductSearchDialog>(QStringLiteral("productSearchDialog")), QStringLiteral("سكر"));
    EXPECT_EQ(shown<ProductSearchDialog>(QStringLiteral("productSearchDialog")), nullptr);
    QString text = openedText();
    for (const QString& e : {QStringLiteral("سكر"), QStringLiteral("3.0"), QStringLiteral("3.00"), QStringLiteral("2024-03-05")})
        EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();

    tap(centre, QStringLiteral("expenses03"));
    // Accounts are picked through the same dialog class as products. The two letters occur in the
    // name of the second account and not in the first, so row 0 is the account with the expense of
    // 7.
    pickFirst(shown<ProductSearchDialog>(QStringLiteral("productSearchDialog")), QStringLiteral("ما"));
    text = openedText();
    EXPECT_TRUE(text.contains(QStringLiteral("7.0"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("12.5"))) << "the other account's expense";
}

TEST_F(StockCashReportsTest, EveryTileOfTheFamilyRunsItsReportOrOpensItsDialog)
{
    NewRapportScreen* centre = openCentre();
    ASSERT_NE(centre, nullptr);
    for (const QString& key : familyKeys) {
        SCOPED_TRACE(key.toStdString());
        ASSERT_TRUE(reportcatalogue::isCatalogued(key));
        // The entry's kind decides below which outcome to expect, so a key without an entry stops
        // the test before its tile is tapped.
        const ReportRegistry::Entry* entry = centre->registry().find(key);
        ASSERT_NE(entry, nullptr);
        tap(centre, key);
        EXPECT_NE(snackbarText(), S::notAvailableYet());
        if (entry->kind == ReportRegistry::Kind::Document) {
            // Taking the list on each turn empties it, so the count of 1 belongs to this tile
            // alone.
            const QStringList opened = m_opened.take();
            ASSERT_EQ(opened.size(), 1) << snackbarText().toStdString();
            EXPECT_GE(support::pdfInfo(opened[0]).pages, 1);
        } else {
            QDialog* dialog = nullptr;
            // Dialogs of earlier turns may still be children of the window after they were closed,
            // so visibility picks out the one this tile opened.
            for (QDialog* d : m_window->findChildren<QDialog*>()) {
                if (d->isVisible())
                    dialog = d;
            }
            ASSERT_NE(dialog, nullptr) << "a dialog over the report centre";
            // The dialog is closed before the next turn, or it would still cover the centre when
            // the next tile is pressed.
            dialog->reject();
            QApplication::processEvents();
        }
    }
}

} // namespace
