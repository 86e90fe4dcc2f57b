// The counter's product pickers driven offscreen on a real data file: the
// all-products button shows the floating panel, whose cards add lines and
// whose chips, filter, zoom buttons, handle and free area do what they say
// (and are stored); with `ison15` it opens the list, driven by the keys;
// the favourites button loads before its panel opens; the menu's
// calculator takes typed keys and keeps its place.
#include "ui/counter/shop.h"

#include "base/prefs.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/counter/counterstartup.h"
#include "domain/counter/productcards.h"
#include "platform/barcode/barcodescannerservice.h"
#include "support/builders.h"
#include "support/countingbeeps.h"
#include "support/datafile.h"
#include "support/modal.h"
#include "support/shopscreen.h"
#include "ui/counter/countermenu.h"
#include "ui/counter/favouritesbutton.h"
#include "ui/counter/favouritespanel.h"
#include "ui/counter/productpickers.h"
#include "ui/products/allproductslist.h"
#include "ui/products/categorychips.h"
#include "ui/products/floatingproductpanel.h"
#include "ui/scanning/carttablemodel.h"
#include "ui/shell/screens.h"
#include "ui/widgets/barcodeawaretextfield.h"
#include "ui/widgets/calculatorpanel.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using Column = CartTableModel::Column;

// Products are put into the data file before open(), and input goes through the counter's real
// child widgets, so an expectation covers the way from a click or key to the cart row and the
// stored stock. The accessors ask m_shop afresh at every call, because a test may open a second
// counter; a pointer kept from the first would then belong to the old one.
class ProductPickersTest : public ShopScreenFixture {
protected:
    // Runs ahead of the test body, so a test that wants the list instead of the panel sets
    // `ison15` to 1 itself, before its open().
    void SetUp() override
    {
        ShopScreenFixture::SetUp();
        // The all-products button shows the floating panel unless told.
        support::setShopSwitch(QStringLiteral("ison15"), 0);
    }

    // Inserts a product priced 10 and gives its id. A null QVariant() as `classname` puts the
    // product under the uncategorised chip, as the chips test does with bread. `isfav` set to 1
    // makes it one of the cards of the favourites panel.
    qint64 item(const QString& name, qint64 barcode, double stock, const QVariant& classname = QStringLiteral(""),
                int isfav = 0)
    {
        return support::newProduct({.name = name, .barcode = barcode, .price = 10.0, .stock = stock,
                                    .classname = classname, .isfav = isfav});
    }

    // Reads the stock from the data file, not from a card: the two can differ while a panel is
    // open, and the pack test depends on seeing that.
    static double stockOf(qint64 id)
    {
        return support::scalarReal(QStringLiteral("SELECT product_quantity FROM products2 WHERE product_id = ?"), {id});
    }

    ProductPickers* pickers() const { return m_shop->pickers(); }
    FloatingProductPanel* panel() const { return pickers()->panel(); }

    // Goes by the button's object name. With `ison15` on, the click opens a modal list and comes
    // back once that list is closed, so onNextModal() has to be registered before this call, and
    // what the handler gathered can be checked right after it.
    void tapAllProducts()
    {
        QTest::mouseClick(m_shop->findChild<QWidget*>(QStringLiteral("allProducts")), Qt::LeftButton);
    }

    // A tap on the card at `place` of the grid.
    void tapCard(int place)
    {
        // Cards fill the grid row by row, so a place splits into row and column by the column
        // count: with 8 columns, place 9 is row 9 / 8 = 1 and column 9 % 8 = 1. The click goes to
        // the viewport because visualRect() is in its coordinates; a card scrolled out of view
        // would be missed.
        QTableView* grid = panel()->grid();
        const int columns = grid->model()->columnCount();
        const QRect rect = grid->visualRect(grid->model()->index(place / columns, place % columns));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // The names row by row, the same order in which tapCard() counts, so an index in this list can
    // be handed to it as a place. Cells without a name are skipped: they are the unfilled rest of
    // the last row, six of them when two products stand in a grid of eight columns.
    QStringList cardNames() const
    {
        QStringList out;
        QAbstractItemModel* model = panel()->grid()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c)
                if (QString name = model->index(r, c).data().toString(); !name.isEmpty())
                    out << name;
        return out;
    }

    void tapChip(CategoryChips* chips, int index)
    {
        QPushButton* chip = chips->chip(index);
        // A failed ASSERT leaves this helper alone, not the test that called it. It is here so
        // that a missing chip is reported instead of being clicked through a null pointer.
        ASSERT_NE(chip, nullptr);
        QTest::mouseClick(chip, Qt::LeftButton);
    }

    // A drag of `widget` by `by` from a point of it.
    static void drag(QWidget* widget, QPoint from, QPoint by)
    {
        // One press, one move over the whole distance, one release. The move is built by hand so
        // that it names the left button as held, which is what makes it a drag. Its global
        // position is worked out before it is sent: once a panel follows the drag, the same local
        // point maps to another place on the screen.
        QTest::mousePress(widget, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(from + by), widget->mapToGlobal(QPointF(from + by)),
                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, from + by);
    }

    // A member of the fixture, which gtest builds anew for every test, so a count belongs to one
    // test.
    support::CountingBeeps m_beeps;
};

TEST_F(ProductPickersTest, TheButtonShowsThePanelAndACardTapAddsItsLine)
{
    support::setShopSwitch(QStringLiteral("ison17"), 1);
    item(QStringLiteral("سكر"), 12, 5);
    item(QStringLiteral("شاي"), 34, 5);
    open();
    // The panel exists as soon as the counter is open and is merely hidden; the accessor is used
    // here without a null check.
    EXPECT_FALSE(panel()->isVisible());

    tapAllProducts();
    ASSERT_TRUE(panel()->isVisible());
    EXPECT_TRUE(m_shop->state().panelOpen);
    EXPECT_EQ(cardNames(), (QStringList{QStringLiteral("سكر"), QStringLiteral("شاي")}));
    // The filter has the keyboard; the reader waits.
    EXPECT_EQ(QApplication::focusWidget(), panel()->filterField());
    EXPECT_FALSE(m_shop->barcodeService()->isListening());
    // The width goes with the number of columns: one more column, in the zoom test, makes it 1164,
    // which is 130 wider.
    EXPECT_EQ(panel()->width(), 1034);

    // Two taps on the same card raise the quantity of one line instead of adding a second line.
    // The list test shows the other outcome, with `ison24` on.
    tapCard(1);
    tapCard(1);
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(0, Column::Product), QStringLiteral("شاي"));
    EXPECT_EQ(cell(0, Column::Quantity), QStringLiteral("2"));
    // Lets pending events run before the beeps are counted, one for each of the two taps.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_beeps.count(), 2);
    // The panel stays open for the next product.
    EXPECT_TRUE(panel()->isVisible());

    // The button again hides it, as does its close button.
    tapAllProducts();
    EXPECT_FALSE(panel()->isVisible());
    tapAllProducts();
    QTest::mouseClick(panel()->findChild<QToolButton*>(QStringLiteral("panelClose")), Qt::LeftButton);
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_FALSE(m_shop->state().panelOpen);
}

TEST_F(ProductPickersTest, ACardShortOfStockAsksForAPackEachTap)
{
    support::setShopSwitch(QStringLiteral("ison2"), 1);
    // A box holds 12 pieces (`unitval`), and the piece names the box as its `superunit`. The piece
    // gets no stock here, so selling one needs a box to be opened; two boxes allow that twice.
    support::Product box;
    box.name = QStringLiteral("علبة سكر");
    box.barcode = 900;
    box.unit = QStringLiteral("علبة");
    box.stock = 2;
    box.unitval = 12.0;
    const qint64 boxId = support::newProduct(box);
    const qint64 pieceId = support::newProduct({.name = QStringLiteral("سكر"), .barcode = 100, .superunit = boxId});
    open();
    tapAllProducts();
    ASSERT_EQ(cardNames().size(), 2);
    // Looked up by name, so the test does not lean on the order of the cards. indexOf() compares
    // whole strings, so the box, whose name contains the piece's name, is not taken for it.
    const int pieceCard = cardNames().indexOf(QStringLiteral("سكر"));
    ASSERT_GE(pieceCard, 0);

    QString asked;
    // Return answers through the message box's default button, so this also checks that agreeing
    // is the default. The text is copied out while the box still exists.
    const auto answerOk = [&](QWidget* dialog) {
        asked = qobject_cast<QMessageBox*>(dialog)->text();
        press(Qt::Key_Return);
    };
    support::onNextModal(answerOk);
    tapCard(pieceCard);
    // The question ends with the unit of the box, not with its product name.
    EXPECT_EQ(asked, QStringLiteral(" ") + S::LessQunt2() + QStringLiteral("علبة"));
    // Opening a box takes 1 from the box and adds 12 to the piece: 2 boxes become 1, and 0 pieces
    // become 12. The piece now in the cart is not deducted, so the stock reads 12 and not 11.
    EXPECT_DOUBLE_EQ(stockOf(pieceId), 12.0);
    EXPECT_DOUBLE_EQ(stockOf(boxId), 1.0);
    ASSERT_EQ(rows(), 1);

    // The card still shows the stock it was read with: it asks again.
    asked.clear();
    // Registered again because a handler serves one dialog, the next to open.
    support::onNextModal(answerOk);
    tapCard(pieceCard);
    EXPECT_FALSE(asked.isEmpty());
    // The second box goes the same way: 12 + 12 = 24 pieces and no box left, although 12 pieces
    // were in stock before the tap.
    EXPECT_DOUBLE_EQ(stockOf(pieceId), 24.0);
    EXPECT_DOUBLE_EQ(stockOf(boxId), 0.0);
    EXPECT_EQ(cell(0, Column::Quantity), QStringLiteral("2"));

    // No box left: the shortage notice, and nothing added.
    QString notice;
    support::onNextModal([&](QWidget* dialog) {
        notice = qobject_cast<QMessageBox*>(dialog)->text();
        press(Qt::Key_Return);
    });
    tapCard(pieceCard);
    EXPECT_EQ(notice, S::LessQunt());
    EXPECT_EQ(cell(0, Column::Quantity), QStringLiteral("2"));
}

TEST_F(ProductPickersTest, ChipsAndTheFilterNarrowTheGrid)
{
    item(QStringLiteral("tea green"), 1, 5, QStringLiteral("drinks"));
    item(QStringLiteral("tea black"), 2, 5, QStringLiteral("drinks"));
    item(QStringLiteral("bread"), 3, 5, QVariant());
    item(QStringLiteral("rice"), 4, 5, QStringLiteral("grocery"));
    open();
    tapAllProducts();
    CategoryChips* chips = panel()->chips();
    // Four chips for three kinds of product: all, drinks, grocery and the one for products without
    // a category.
    ASSERT_EQ(chips->chipCount(), 4);
    // The chips are searched by their text, so their order may change. A missing one gives -1,
    // which the ASSERT_GE below turns into a failure before it is used as an index.
    const int drinks = [&] {
        for (int i = 0; i < chips->chipCount(); ++i)
            if (chips->chip(i)->text() == QStringLiteral("drinks"))
                return i;
        return -1;
    }();
    int uncategorised = -1;
    for (int i = 0; i < chips->chipCount(); ++i)
        if (chips->chip(i)->text() == QStringLiteral("غير مصنف"))
            uncategorised = i;
    ASSERT_GE(drinks, 0);
    ASSERT_GE(uncategorised, 0);
    EXPECT_EQ(chips->highlighted(), 0);

    tapChip(chips, drinks);
    EXPECT_EQ(chips->highlighted(), drinks);
    EXPECT_EQ(cardNames(), (QStringList{QStringLiteral("tea green"), QStringLiteral("tea black")}));
    // A chip tapped leaves the keyboard in the filter.
    EXPECT_EQ(QApplication::focusWidget(), panel()->filterField());
    // The filter works inside the chosen category and matches in the middle of a name: "bla" finds
    // "tea black".
    QTest::keyClicks(panel()->filterField(), QStringLiteral("bla"));
    EXPECT_EQ(cardNames(), QStringList{QStringLiteral("tea black")});

    // The chosen chip tapped off: no chip, every category, the filter kept.
    tapChip(chips, drinks);
    // With no chip chosen the index is -1, not 0, which is the "all" chip; both leave every
    // category in the grid.
    EXPECT_EQ(chips->highlighted(), -1);
    EXPECT_EQ(cardNames(), QStringList{QStringLiteral("tea black")});
    panel()->filterField()->clear();
    EXPECT_EQ(cardNames().size(), 4);

    // The chip of the products without a category finds them.
    tapChip(chips, uncategorised);
    EXPECT_EQ(cardNames(), QStringList{QStringLiteral("bread")});
}

// The counter reads its categories after its first paint, once for the
// opening (as it read them at its open): a category added later shows at
// the next opening. A panel opened before the first paint reads them itself.
TEST_F(ProductPickersTest, TheCategoriesAreReadOnceAfterTheFirstPaintOrWhenAPanelOpensFirst)
{
    const auto chipTexts = [&] {
        QStringList out;
        CategoryChips* chips = panel()->chips();
        for (int i = 0; i < chips->chipCount(); ++i)
            out << chips->chip(i)->text();
        return out;
    };
    item(QStringLiteral("tea"), 1, 5, QStringLiteral("drinks"));
    open();
    // The read comes some time after the first paint, so the test waits for the flag. Adding rice
    // earlier could let its category slip into that first read.
    QTRY_VERIFY(m_shop->state().categoriesRead);
    item(QStringLiteral("rice"), 2, 5, QStringLiteral("grocery"));
    tapAllProducts();
    ASSERT_TRUE(panel()->isVisible());
    EXPECT_EQ(chipTexts(), (QStringList{counter::allCategories, QStringLiteral("drinks")}));
    // The products are read when the panel opens, later than the categories: rice has its card
    // although its category has no chip yet.
    EXPECT_EQ(cardNames().size(), 2);

    // Never shown: nothing is read until the panel opens.
    m_shop.reset(qobject_cast<Shop*>(screens::make(ScreenId::Shop, {0, {}})));
    ASSERT_NE(m_shop, nullptr);
    // Gives a read that was wrongly queued the chance to run, so that the two checks below would
    // catch it.
    QApplication::processEvents();
    EXPECT_FALSE(m_shop->state().categoriesRead);
    EXPECT_TRUE(m_shop->state().categoryRows.isEmpty());
    // Called directly, since this counter is not on screen to be clicked.
    m_shop->pickers()->allProductsTapped();
    EXPECT_TRUE(m_shop->state().categoriesRead);
    // In the order the file gives them, as the counter read them at its open.
    counter::ShopState read;
    // The expected labels are built with the counter's own query and chip functions instead of
    // being spelled out, so the check is about the order and not about a fixed list.
    ASSERT_TRUE(counter::classes(pos::sqldb(), read).ok());
    ASSERT_EQ(read.categoryRows.size(), 3);
    EXPECT_EQ(chipTexts(), counter::categoryChips(read, counter::ChipStrip::Panel).labels);
}

TEST_F(ProductPickersTest, MovesResizesAndColumnsAreStoredAndComeBack)
{
    for (int i = 0; i < 20; ++i)
        item(QStringLiteral("item %1").arg(i), 100 + i, 5);
    open();
    tapAllProducts();
    ASSERT_TRUE(panel()->isVisible());

    QTest::mouseClick(panel()->findChild<QToolButton*>(QStringLiteral("panelZoomIn")), Qt::LeftButton);
    EXPECT_EQ(prefs::integer(QStringLiteral("cross_axis_count")), 9);
    EXPECT_EQ(panel()->width(), 1164);
    EXPECT_EQ(panel()->grid()->model()->columnCount(), 9);
    EXPECT_EQ(panel()->findChild<QLabel*>(QStringLiteral("panelColumns"))->text(), QStringLiteral("9/صف"));

    // The handle: a taller panel, both shares stored when it is let go.
    const int before = panel()->height();
    drag(panel()->resizeHandle(), QPoint(12, 12), QPoint(40, 77));
    EXPECT_GT(panel()->height(), before);
    // The shares are of the 1366 x 768 window. Dragging by (40, 77) adds 77 / 768, about 0.100, to
    // the starting height of 0.46, and 40 / 1366, about 0.029, to the starting width of 0.62. They
    // are compared with a tolerance because they are floating-point sums.
    EXPECT_NEAR(*prefs::real(QStringLiteral("container_height")), 0.46 + 77.0 / 768, 1e-9);
    EXPECT_NEAR(*prefs::real(QStringLiteral("container_width")), 0.62 + 40.0 / 1366, 1e-9);
    // The width share is stored, yet the panel stays as wide as its nine columns make it.
    EXPECT_EQ(panel()->width(), 1164);

    // The free area of the panel drags it, out of the window too.
    drag(panel(), QPoint(4, 4), QPoint(-300, 20));
    // The panel started at (100, 350); moved by (-300, 20) it lands at (-200, 370). The negative x
    // is kept and stored as it is, not pulled back to the window's edge.
    EXPECT_EQ(panel()->pos(), QPoint(-200, 370));
    EXPECT_EQ(*prefs::real(QStringLiteral("offset_dx")), -200);
    EXPECT_EQ(*prefs::real(QStringLiteral("offset_dy")), 370);

    // A new counter opens the panel where it was left.
    open();
    tapAllProducts();
    EXPECT_EQ(panel()->pos(), QPoint(-200, 370));
    EXPECT_EQ(panel()->width(), 1164);
}

TEST_F(ProductPickersTest, TheListIsDrivenByTheKeysAndStaysOpen)
{
    support::setShopSwitch(QStringLiteral("ison15"), 1);
    item(QStringLiteral("one"), 1, 5);
    item(QStringLiteral("two"), 2, 5);
    const qint64 three = item(QStringLiteral("three"), 3, 5);

    // Run once with `ison24` off and once on. Every pass opens a new counter, so its cart starts
    // empty and the row counts below belong to that pass.
    for (int duplicate : {0, 1}) {
        SCOPED_TRACE(duplicate);
        support::setShopSwitch(QStringLiteral("ison24"), duplicate);
        open();
        QList<int> selected;
        bool stayedOpen = false;
        support::onNextModal([&](QWidget* dialog) {
            auto* list = qobject_cast<AllProductsList*>(dialog);
            ASSERT_NE(list, nullptr);
            selected << list->selectedRow();
            press(Qt::Key_Up);   // from the first to the last
            selected << list->selectedRow();
            press(Qt::Key_Down); // and round to the first
            selected << list->selectedRow();
            // Up again goes from row 0 to row 2, the product "three", and the two Returns then add
            // it twice. Visibility is noted before Escape, which would close the list in any case.
            press(Qt::Key_Up);
            press(Qt::Key_Return);
            press(Qt::Key_Return);
            stayedOpen = dialog->isVisible();
            press(Qt::Key_Escape);
        });
        tapAllProducts();
        EXPECT_EQ(selected, (QList<int>{0, 2, 0}));
        EXPECT_TRUE(stayedOpen);
        EXPECT_FALSE(panel()->isVisible());
        if (duplicate == 0) {
            // With `ison24` off the two Returns share one line of quantity 2; with it on they make
            // two lines, the second of quantity 1.
            ASSERT_EQ(rows(), 1);
            EXPECT_EQ(cell(0, Column::Quantity), QStringLiteral("2"));
        } else {
            ASSERT_EQ(rows(), 2);
            EXPECT_EQ(cell(1, Column::Quantity), QStringLiteral("1"));
        }
        EXPECT_EQ(m_shop->state().cartLines.first().productId(), three);
    }
}

TEST_F(ProductPickersTest, TheChosenRowOfTheListComesIntoView)
{
    support::setShopSwitch(QStringLiteral("ison15"), 1);
    for (int i = 0; i < 15; ++i)
        item(QStringLiteral("item %1").arg(i), 100 + i, 5);
    open();
    bool lastShown = false;
    bool firstShown = false;
    support::onNextModal([&](QWidget* dialog) {
        auto* list = qobject_cast<AllProductsList*>(dialog);
        ASSERT_NE(list, nullptr);
        QListView* rows = list->list();
        // The whole rectangle of the row has to lie in the viewport; a row cut off at the edge
        // does not count as shown.
        const auto inView = [rows](int row) {
            return rows->viewport()->rect().contains(rows->visualRect(rows->model()->index(row, 0)));
        };
        // From the first row up to the last: the list scrolls to its end.
        press(Qt::Key_Up);
        // The scroll need not be finished when the key press returns, so the position is polled
        // while events run, for up to five seconds. Row 14 is the last of the fifteen.
        lastShown = QTest::qWaitFor([&] { return inView(14); }, 5000);
        press(Qt::Key_Down);
        firstShown = QTest::qWaitFor([&] { return inView(0); }, 5000);
        press(Qt::Key_Escape);
    });
    tapAllProducts();
    EXPECT_TRUE(lastShown);
    EXPECT_TRUE(firstShown);
}

TEST_F(ProductPickersTest, TheListSearchesByNameAndAddsATappedRow)
{
    support::setShopSwitch(QStringLiteral("ison15"), 1);
    item(QStringLiteral("tea"), 1, 5);
    item(QStringLiteral("rice"), 2, 5);
    open();
    int shown = -1;
    support::onNextModal([&](QWidget* dialog) {
        auto* list = qobject_cast<AllProductsList*>(dialog);
        ASSERT_NE(list, nullptr);
        QTest::mouseClick(list->searchField(), Qt::LeftButton);
        QTest::keyClicks(list->searchField(), QStringLiteral("ric"));
        // Noted while the list is still open. With "ric" typed, rice moves up from the second row
        // to row 0, so the tap below also proves that a row is matched to its product after
        // filtering, not by its old position.
        shown = list->list()->model()->rowCount();
        const QRect first = list->list()->visualRect(list->list()->model()->index(0, 0));
        QTest::mouseClick(list->list()->viewport(), Qt::LeftButton, {}, first.center());
        dialog->close();
    });
    tapAllProducts();
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(0, Column::Product), QStringLiteral("rice"));
}

TEST_F(ProductPickersTest, FavouritesLoadBeforeThePanelOpensAndTheirCardsAdd)
{
    support::setShopSwitch(QStringLiteral("ison35"), 1);
    support::setShopSwitch(QStringLiteral("ison2"), 1);
    item(QStringLiteral("tea"), 1, 5, QStringLiteral("drinks"), 1);
    item(QStringLiteral("juice"), 2, 0, QStringLiteral("drinks"), 1);
    item(QStringLiteral("bread"), 3, 5, QStringLiteral("bakery"), 1);
    item(QStringLiteral("rice"), 4, 5);
    open();
    FavouritesButton* button = pickers()->favouritesButton();
    ASSERT_NE(button, nullptr);
    // The favourites are not loaded with the counter: the count is 0 until the button's first tap
    // and must be 3 by the time the panel shows. Rice, not a favourite, stays out.
    EXPECT_EQ(button->count(), 0);
    FavouritesPanel* favourites = pickers()->favouritesPanel();
    EXPECT_FALSE(favourites->isVisible());

    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(favourites->isVisible());
    EXPECT_EQ(button->count(), 3);
    EXPECT_EQ(favourites->cards()->model()->rowCount(), 3);

    tapChip(favourites->chips(), 1 + 0); // the first category after "all"
    const QString chosen = favourites->chips()->chip(1)->text();
    // The test leaves open which category comes first: drinks has two favourites, bakery one.
    const int inCategory = chosen == QStringLiteral("drinks") ? 2 : 1;
    EXPECT_EQ(favourites->cards()->model()->rowCount(), inCategory);
    // The panel's grid follows the choice.
    EXPECT_EQ(m_shop->state().gridProducts.count(), inCategory);
    // Back to all categories, or tea and juice might have no card to tap below.
    tapChip(favourites->chips(), 0);

    // A favourite card adds its product; one out of stock is refused with
    // the shortage notice.
    QListView* cards = favourites->cards();
    // A name that is not among the cards leads to no click at all; the checks after each call are
    // what would notice.
    const auto tapFavourite = [&](const QString& name) {
        for (int i = 0; i < cards->model()->rowCount(); ++i) {
            if (cards->model()->index(i, 0).data().toString() == name)
                QTest::mouseClick(cards->viewport(), Qt::LeftButton, {},
                                  cards->visualRect(cards->model()->index(i, 0)).center());
        }
    };
    tapFavourite(QStringLiteral("tea"));
    ASSERT_EQ(rows(), 1);
    QString notice;
    support::onNextModal([&](QWidget* dialog) {
        notice = qobject_cast<QMessageBox*>(dialog)->text();
        press(Qt::Key_Return);
    });
    tapFavourite(QStringLiteral("juice"));
    EXPECT_EQ(notice, S::LessQunt());
    EXPECT_EQ(rows(), 1);

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(favourites->isVisible());
}

TEST_F(ProductPickersTest, TheCalculatorTakesTypedKeysAndKeepsItsPlace)
{
    open();
    countermenu::handlePopupSelection(*m_shop, countermenu::Calculator);
    CalculatorPanel* calculator = pickers()->calculator();
    ASSERT_NE(calculator, nullptr);
    ASSERT_TRUE(calculator->isVisible());
    EXPECT_EQ(calculator->pos(), QPoint(100, 100));
    // Whole-number division drops the fraction: 1366 * 30 / 100 is 409 and 768 * 76 / 100 is 583.
    EXPECT_EQ(calculator->size(), QSize(1366 * 30 / 100, 768 * 76 / 100));
    // Its display has the keyboard: the barcode reader waits.
    EXPECT_EQ(QApplication::focusWidget(), calculator->display());
    EXPECT_FALSE(m_shop->barcodeService()->isListening());
    QTest::keyClicks(calculator->display(), QStringLiteral("12+30"));
    QTest::keyClick(calculator->display(), Qt::Key_Return);
    EXPECT_EQ(calculator->display()->text(), QStringLiteral("42"));
    // The result stays in the display as the first number of the next sum, so the buttons × 2 =
    // turn 42 into 84.
    QTest::mouseClick(calculator->keyButton(QStringLiteral("×")), Qt::LeftButton);
    QTest::mouseClick(calculator->keyButton(QStringLiteral("2")), Qt::LeftButton);
    QTest::mouseClick(calculator->keyButton(QStringLiteral("=")), Qt::LeftButton);
    EXPECT_EQ(calculator->display()->text(), QStringLiteral("84"));

    // Taken near the top right corner, where the calculator can be dragged. From (100, 100), a
    // move by (50, 30) leads to (150, 130).
    drag(calculator, QPoint(calculator->width() - 10, 6), QPoint(50, 30));
    EXPECT_EQ(calculator->pos(), QPoint(150, 130));
    QTest::mouseClick(calculator->findChild<QPushButton*>(QStringLiteral("calculatorExit")), Qt::LeftButton);
    EXPECT_FALSE(calculator->isVisible());
    EXPECT_FALSE(m_shop->state().calculatorOpen);

    // Exit hides the calculator without destroying it, so the pointer taken above still serves and
    // the place it was dragged to is kept.
    countermenu::handlePopupSelection(*m_shop, countermenu::Calculator);
    EXPECT_TRUE(calculator->isVisible());
    EXPECT_EQ(calculator->pos(), QPoint(150, 130));
}

} // namespace
