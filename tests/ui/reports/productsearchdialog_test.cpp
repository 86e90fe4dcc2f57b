// The search-and-pick dialog offscreen: the delayed search, the empty
// states, a pick that hands the whole row over after the dialog closed,
// the ways out without a pick, and the four report pickers over their
// tables, the product list read further as it is scrolled.
#include "base/texts/s.h"
#include "support/clientfile.h"
#include "support/screentest.h"
#include "support/supplierrows.h"
#include "ui/reports/newrapportscreen.h"
#include "ui/reports/productsearchdialog.h"
#include "ui/reports/reportpickers.h"

#include <QGraphicsOpacityEffect>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

namespace {

// How long a test waits for a search or a page to come. A wait ends as soon
// as the rows are there: the bound only has to outlast a loaded machine.
constexpr int kSearchBoundMs = 30000;

// Gives the dialog a made-up search and records what it asks for and hands over, so its behaviour
// can be checked without a table. PickerTest builds on it for the pickers that read the database.
class SearchDialogTest : public support::ScreenTest {
protected:
    // The dialog's callbacks keep a reference to this object, so a test declares it before the
    // dialog and must keep it alive as long as a search or pick can still come.
    struct Calls {
        QStringList searched;
        QList<Row> picked;
    };

    // A dialog over the window whose search gives a row per letter typed
    // (the text in `name`), or fails when asked to.
    ProductSearchDialog* dialog(Calls& calls, bool fail = false, QSize screen = QSize(1200, 800))
    {
        auto* d = ProductSearchDialog::show(
            nav().top(), QStringLiteral("name"), QStringLiteral("ابحث"),
            [&calls, fail](const QString& text) -> Result<Rows> {
                // Noted before the failure is returned, so waitForSearches() also ends for a
                // search that fails.
                calls.searched << text;
                if (fail)
                    return Failure::technical(QStringLiteral("no such table"));
                Rows rows;
                for (int i = 0; i < text.size(); ++i) {
                    // Typing "ab" gives {1, "ab0"} and {2, none}. The second row has no name on
                    // purpose, to test an entry without text.
                    rows << Row::of({{QStringLiteral("id"), i + 1},
                                     {QStringLiteral("name"), i == 1 ? QVariant() : QVariant(text + QString::number(i))}});
                }
                return rows;
            },
            [&calls](const Row& r) { calls.picked << r; }, screen);
        QApplication::processEvents();
        return d;
    }

    static bool waitForSearches(const Calls& calls, int count)
    {
        // Waits for at least this many, so a search too many does not hang the test but shows up
        // in the caller's exact comparison.
        return QTest::qWaitFor([&] { return calls.searched.size() >= count; }, kSearchBoundMs);
    }

    static void clickRow(ProductSearchDialog* d, int row)
    {
        QListView* list = d->resultsList();
        const QRect r = list->visualRect(list->model()->index(row, 0));
        // visualRect() is in the coordinates of the viewport, so the click has to go there and not
        // to the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
    }
};

TEST_F(SearchDialogTest, OneSearchRunsAPauseAfterTheLastKeystroke)
{
    Calls calls;
    ProductSearchDialog* d = dialog(calls);
    EXPECT_EQ(d->emptyText(), QStringLiteral("ابدأ الكتابة للبحث\nاكتب في مربع البحث أعلاه للعثور على العناصر"));
    EXPECT_TRUE(d->searchField()->hasFocus());
    // Three keystrokes must lead to one search for the whole word. None may have run right after
    // the typing, which the check below relies on by not processing events in between.
    support::typeText(d->searchField(), QStringLiteral("abc"));
    // Before the search: the no-results words already.
    EXPECT_EQ(d->emptyText(), QStringLiteral("لا توجد نتائج\nجرب كلمات مختلفة أو تحقق من الإملاء"));
    EXPECT_TRUE(calls.searched.isEmpty());
    ASSERT_TRUE(waitForSearches(calls, 1));
    EXPECT_EQ(calls.searched, QStringList{QStringLiteral("abc")});
    EXPECT_EQ(d->resultCount(), 3);
    EXPECT_TRUE(d->emptyText().isEmpty());
    EXPECT_FALSE(d->isLoading());

    // Blanks only: no search, no rows, the no-results words.
    d->searchField()->setText(QStringLiteral("   "));
    // The old three rows may stay for the length of the pause, so their going is waited for. The
    // number of searches must then still be 1.
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->resultCount() == 0; }, kSearchBoundMs));
    EXPECT_EQ(calls.searched.size(), 1);
    EXPECT_EQ(d->emptyText(), QStringLiteral("لا توجد نتائج\nجرب كلمات مختلفة أو تحقق من الإملاء"));

    // Cleared: the first words again.
    d->searchField()->clear();
    // Read without a wait: clearing the field has to change the words at once.
    EXPECT_EQ(d->emptyText(), QStringLiteral("ابدأ الكتابة للبحث\nاكتب في مربع البحث أعلاه للعثور على العناصر"));
    d->reject();
}

TEST_F(SearchDialogTest, AFailedSearchShowsNoRows)
{
    Calls calls;
    ProductSearchDialog* d = dialog(calls, true);
    support::typeText(d->searchField(), QStringLiteral("x"));
    ASSERT_TRUE(waitForSearches(calls, 1));
    // To the user a failure looks the same as a search without a match: no rows, loading over, the
    // no-results words.
    EXPECT_EQ(d->resultCount(), 0);
    EXPECT_FALSE(d->isLoading());
    EXPECT_EQ(d->emptyText(), QStringLiteral("لا توجد نتائج\nجرب كلمات مختلفة أو تحقق من الإملاء"));
    d->reject();
}

TEST_F(SearchDialogTest, APickHandsTheWholeRowOverAfterTheDialogClosed)
{
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        Calls calls;
        // A QPointer turns null when the dialog is deleted, which the last check of the loop
        // needs.
        QPointer<ProductSearchDialog> d = dialog(calls);
        support::typeText(d->searchField(), QStringLiteral("ab"));
        ASSERT_TRUE(waitForSearches(calls, 1));
        // Row 1's shown column is none: an entry without text, still picked.
        EXPECT_EQ(d->resultsList()->model()->index(row, 0).data().toString(),
                  row == 0 ? QStringLiteral("ab0") : QString());
        // Set from within finished(): it becomes true only if the signal comes while no pick has
        // been recorded. It stays false if the pick came first or the signal never came.
        bool closedFirst = false;
        ProductSearchDialog* raw = d;
        QObject::connect(raw, &QDialog::finished, [&] { closedFirst = calls.picked.isEmpty(); });
        clickRow(d, row);
        ASSERT_EQ(calls.picked.size(), 1);
        EXPECT_EQ(calls.picked[0].integer(QStringLiteral("id")), row + 1);
        // The key must be there even for row 1, whose name has no value: the row is handed over
        // whole, not just the columns with content.
        EXPECT_TRUE(calls.picked[0].contains(QStringLiteral("name")));
        EXPECT_TRUE(closedFirst);
        // No outer event loop runs in the test to carry out a deferred delete, so it is sent by
        // hand before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(d.isNull());
    }
}

TEST_F(SearchDialogTest, TheCrossAndCancelCloseWithoutAPickAndTheWidthFollowsTheScreen)
{
    for (const char* way : {"closeSearch", "cancelSearch"}) {
        SCOPED_TRACE(way);
        Calls calls;
        QPointer<ProductSearchDialog> d = dialog(calls, false, QSize(1600, 900));
        EXPECT_EQ(d->panel()->width(), 480);
        support::typeText(d->searchField(), QStringLiteral("ab"));
        // Leaves only once there are rows to pick, so that an empty pick list means something.
        ASSERT_TRUE(waitForSearches(calls, 1));
        press(d->findChild<QAbstractButton*>(QString::fromLatin1(way)));
        // The dialog may be deleted already at this point, so the pointer is tested before it is
        // asked.
        EXPECT_FALSE(d && d->isVisible());
        EXPECT_TRUE(calls.picked.isEmpty());
    }
}

TEST_F(SearchDialogTest, TheDialogFadesInAndRisesIntoItsPlace)
{
    Calls calls;
    ProductSearchDialog* d = dialog(calls);
    auto* fade = qobject_cast<QGraphicsOpacityEffect*>(d->panel()->graphicsEffect());
    ASSERT_NE(fade, nullptr);
    // Read straight after opening, while the animation is still on its way, so nothing slow may be
    // put before it.
    EXPECT_LT(fade->opacity(), 1.0);
    auto belowPlace = [d] { return d->panel()->geometry().center().y() - d->rect().center().y(); };
    EXPECT_GT(belowPlace(), d->panel()->height() / 10);
    // In place and drawn plainly once both have run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !d->panel()->graphicsEffect() && qAbs(belowPlace()) <= 1; }, kSearchBoundMs))
        << belowPlace();
    EXPECT_TRUE(d->searchField()->hasFocus());
    d->reject();
}

class PickerTest : public SearchDialogTest {
protected:
    void SetUp() override
    {
        SearchDialogTest::SetUp();
        // Opened before any picker, because run() reads the context and the runner from it.
        m_centre = open<NewRapportScreen>(ScreenId::NewRapportScreen);
        ASSERT_NE(m_centre, nullptr);
    }

    // Types into the picker and waits for its first answer.
    static void search(ProductSearchDialog* d, const QString& text, int expected)
    {
        support::typeText(d->searchField(), text);
        // The expected number is a lower bound, so exact counts are checked by the caller. A
        // failed assert leaves only this helper, and the test itself goes on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return d->resultCount() >= expected && !d->isLoading(); }, kSearchBoundMs))
            << d->resultCount();
        // Lets the list lay out its new rows before a test asks where one of them is to click it.
        QApplication::processEvents();
    }

    ReportRun run() { return ReportRun{m_centre, m_db, m_centre->context(), QSize(1366, 768), m_centre->runner()}; }

    SqlDb m_db;
    NewRapportScreen* m_centre = nullptr;
};

TEST_F(PickerTest, ClientsAndSuppliersAreFoundByNameAndPickedByNumber)
{
    support::addClient(QStringLiteral("Karim Haddad"), 0);
    const qint64 karima = support::addClient(QStringLiteral("karima"), 0);
    support::addClient(QStringLiteral("Salim"), 0);
    support::addSupplier(QStringLiteral("Atlas"));
    const qint64 atlasPlus = support::addSupplier(QStringLiteral("ATLAS plus"));

    qint64 pickedId = 0;
    QString pickedName;
    ProductSearchDialog* d = reportpickers::pickClient(run(), [&](qint64 id, const QString& name) {
        pickedId = id;
        pickedName = name;
    });
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("searchTitle"))->text(), S::Findclient());
    // Capitals typed against mixed and small letters: both matching names must be found and the
    // third customer left out.
    search(d, QStringLiteral("KARIM"), 2);
    EXPECT_EQ(d->resultCount(), 2);
    // Row 1 is the second match, so a picker that ignored the clicked row and gave the first would
    // be noticed.
    clickRow(d, 1);
    EXPECT_EQ(pickedId, karima);
    EXPECT_EQ(pickedName, QStringLiteral("karima"));

    d = reportpickers::pickSupplier(run(), [&](qint64 id, const QString& name) {
        pickedId = id;
        pickedName = name;
    });
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("searchTitle"))->text(), S::Suppliersearch());
    search(d, QStringLiteral("atlas"), 2);
    clickRow(d, 1);
    EXPECT_EQ(pickedId, atlasPlus);
    EXPECT_EQ(pickedName, QStringLiteral("ATLAS plus"));
}

TEST_F(PickerTest, ProductsComeAPageAtATimeAsTheListIsScrolled)
{
    // Makes 250 products named 'Tea 1' to 'Tea 250'. i % 2 gives every other one state 1, so 125
    // of them are frozen and must be found as well.
    support::query(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 250) "
                                  "INSERT INTO products2 (product_name, product_brc, product_price, price_cost, state) "
                                  "SELECT 'Tea ' || i, i, 1, 1, i % 2 FROM n"));
    qint64 pickedId = 0;
    ProductSearchDialog* d = reportpickers::pickProduct(run(), [&](qint64 id, const QString&) { pickedId = id; });
    search(d, QStringLiteral("tea"), 100);
    // The first page stops at 100 although 250 match; the rest must come from scrolling alone.
    EXPECT_EQ(d->resultCount(), 100);
    QScrollBar* bar = d->resultsList()->verticalScrollBar();
    // Each scroll to the end reads the next page once the list has laid out
    // the rows before it (its scroll range grows on a later turn of the
    // event loop).
    (void)QTest::qWaitFor(
        [&] {
            // The wait calls this again and again, each time with the maximum as it is by then. A
            // single jump to the end would reach only the end of the rows loaded so far.
            bar->setValue(bar->maximum());
            return d->resultCount() >= 250;
        },
        kSearchBoundMs);
    EXPECT_EQ(d->resultCount(), 250) << "frozen products too, none twice";
    // The first row must still be the first product after the later pages were added behind it.
    clickRow(d, 0);
    EXPECT_EQ(pickedId, 1);
}

TEST_F(PickerTest, ExpenseAccountsAreFoundEachOnce)
{
    // Three of the four rows match "ren". The repeated "Rent" counts once, while "rent" stays an
    // account of its own, which leaves two.
    for (const char* account : {"Rent", "Electricity", "rent", "Rent"})
        support::query(QStringLiteral("INSERT INTO Masrofat (foracc, byn, date, time, amount) "
                                      "VALUES (?, 'b', '2024-03-01', '10:00:00', 5)"),
                       {QString::fromLatin1(account)});
    QString picked;
    ProductSearchDialog* d = reportpickers::pickExpenseAccount(run(), [&](const QString& a) { picked = a; });
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("searchTitle"))->text(), S::type());
    search(d, QStringLiteral("ren"), 2);
    EXPECT_EQ(d->resultCount(), 2);
    // The second entry is the one in small letters, so the pick must return the spelling exactly
    // as stored.
    clickRow(d, 1);
    EXPECT_EQ(picked, QStringLiteral("rent"));
}

} // namespace
