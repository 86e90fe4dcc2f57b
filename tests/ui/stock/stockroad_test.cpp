// The ways into the stock tools from the home screen, by keys: the stock
// card opens the hub, whose tiles open their tools behind their rights;
// the categories are added and deleted there; the drawer's entry opens the
// write-off, which takes a damaged quantity out of stock.
#include "stockscreens.h"

#include "base/texts/s.h"
#include "ui/home/featurecard.h"
#include "ui/home/homedrawer.h"
#include "ui/home/homeentries.h"
#include "ui/stock/addclass.h"
#include "ui/stock/deletedprod.h"
#include "ui/stock/exproduct.h"
#include "ui/stock/iventory.h"
#include "ui/widgets/hubtile.h"

#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace {

using stocktest::StockScreenTest;

// Index handed to ModernHomeScreen::card(); it has to follow the order of the cards on the home
// screen.
constexpr int stockCard = 6;

class StockRoadTest : public StockScreenTest {
protected:
    // Works for cards and tiles alike, by focus and Return instead of the mouse. Events are
    // processed before it returns, so the caller can look at once at the screen or dialog that has
    // opened.
    static void tap(QWidget* cardOrTile)
    {
        cardOrTile->setFocus();
        QTest::keyClick(cardOrTile, Qt::Key_Return);
        QApplication::processEvents();
    }

    // Takes the button from whichever screen is on top, so it leaves one level per call and needs
    // a top screen that has a "back" button.
    void back()
    {
        press(child<QToolButton>(nav().top(), "back"));
    }

    // Finds the entry by the screen it opens, so a change in the drawer's order does not break the
    // tests. The first match counts, and -1 means that no entry opens the screen.
    static int drawerEntryOf(ScreenId screen)
    {
        const auto& entries = homeentries::drawerEntries();
        for (int i = 0; i < entries.size(); ++i) {
            if (entries[i].screen == screen)
                return i;
        }
        return -1;
    }
};

TEST_F(StockRoadTest, TheCardOpensTheHubWhoseTilesFollowTheirRights)
{
    // Only the product carries this category name; nothing is put into the class table for it.
    // That is why the list holds a single name after the first save below.
    const qint64 milk = product(QStringLiteral("حليب"), 11, 5, QStringLiteral(" "), QStringLiteral("ألبان"));
    // Two rights are given, and the tiles show their effect: 2 and 3 open, 1 and 4 are refused.
    ModernHomeScreen* home = logIn({"ison31", "ison33"});
    ASSERT_NE(home, nullptr);

    tap(home->card(stockCard));
    auto* hub = qobject_cast<Iventory*>(nav().top());
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->tile(1)->label(), S::addnprd());
    EXPECT_EQ(hub->tile(5)->label(), QStringLiteral("إستيراد ملف بيانات المنتجات من ملف اكسل"));
    EXPECT_EQ(hub->tile(6)->label(), S::DeletedProductBasket());

    // Without the rights to add products and to change prices.
    for (int tile : {1, 4}) {
        SCOPED_TRACE(tile);
        tap(hub->tile(tile));
        // refused() does more than ask: it closes the dialog and makes the window active again,
        // which the next key press relies on.
        EXPECT_TRUE(refused());
        EXPECT_EQ(nav().top(), hub);
    }
    // Open to everyone: the spreadsheets (still to come) and the basket.
    tap(hub->tile(5));
    EXPECT_EQ(topScreen(), QStringLiteral("exc"));
    back();
    tap(hub->tile(6));
    EXPECT_NE(qobject_cast<Deletedprod*>(nav().top()), nullptr);
    back();
    tap(hub->tile(2));
    EXPECT_EQ(topScreen(), QStringLiteral("Myprd"));
    back();

    // The categories: a name added once, then the one with products deleted.
    tap(hub->tile(3));
    auto* classes = qobject_cast<Addclass*>(nav().top());
    ASSERT_NE(classes, nullptr);
    // The name can be typed at once, without a click into the field.
    EXPECT_EQ(QApplication::focusWidget(), classes->nameField());
    support::typeText(classes->nameField(), QStringLiteral("خضر"));
    press(classes->saveButton());
    EXPECT_EQ(classes->categories(), QStringList({QStringLiteral("خضر")}));
    EXPECT_TRUE(classes->nameField()->text().isEmpty());
    EXPECT_FALSE(classes->takenShown());
    support::typeText(classes->nameField(), QStringLiteral("خضر"));
    press(classes->saveButton());
    // The second save of the same name shows the notice, and the count below confirms that the
    // table still holds one row. The next character typed takes the notice away.
    EXPECT_TRUE(classes->takenShown());
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM class WHERE classname = 'خضر'")), 1);
    support::typeText(classes->nameField(), QStringLiteral("x"));
    EXPECT_FALSE(classes->takenShown());
    // Enter empties the field and saves nothing.
    QTest::keyClick(classes->nameField(), Qt::Key_Return);
    EXPECT_TRUE(classes->nameField()->text().isEmpty());
    EXPECT_EQ(classes->categories().size(), 1);
    // A blank name is refused.
    support::typeText(classes->nameField(), QStringLiteral("   "));
    press(classes->saveButton());
    EXPECT_EQ(snackbarText(), S::fillfield());
    EXPECT_EQ(classes->categories().size(), 1);

    // Written straight to the table, behind the open screen. The name shows up after the next
    // save, which proves that the list is read again from the file and not just extended by the
    // name typed.
    support::query(QStringLiteral("INSERT INTO class (classname) VALUES ('ألبان')"));
    // Emptied first, so that nothing left of the refused blanks stands before the new name.
    classes->nameField()->clear();
    support::typeText(classes->nameField(), QStringLiteral("لحوم"));
    press(classes->saveButton());
    // Fatal, because the delete buttons below are addressed by position: index 1 is the second of
    // these three names.
    ASSERT_EQ(classes->categories(), QStringList({QStringLiteral("خضر"), QStringLiteral("ألبان"), QStringLiteral("لحوم")}));
    // "إلغاء" keeps it, "حذف" deletes it.
    support::onNextModal([](QWidget* dialog) { support::clickButton(dialog, QStringLiteral("إلغاء")); });
    press(classes->deleteButton(1));
    EXPECT_EQ(classes->categories().size(), 3);
    // Set inside the handler and checked after the press: it stays false if the question never
    // appeared or did not name the category in quotes.
    bool asked = false;
    support::onNextModal([&](QWidget* dialog) {
        asked = dialog->findChild<QLabel*>(QStringLiteral("confirmText"))->text().contains(QStringLiteral("\"ألبان\""));
        support::clickButton(dialog, QStringLiteral("حذف"));
    });
    press(classes->deleteButton(1));
    EXPECT_TRUE(asked);
    EXPECT_EQ(classes->categories(), QStringList({QStringLiteral("خضر"), QStringLiteral("لحوم")}));
    EXPECT_EQ(snackbarText(), QStringLiteral("تم حذف التصنيف بنجاح"));
    // Deleting a category keeps its products. The milk is still found by its id, and only its
    // category name now reads as empty.
    EXPECT_EQ(support::query(QStringLiteral("SELECT classname FROM products2 WHERE product_id = ?"), {milk})
                  .first()
                  .text("classname"),
              QString());
    back();
    // Going back reaches the very hub and home objects met on the way in, so the screens below
    // were kept and not built anew.
    EXPECT_EQ(nav().top(), hub);
    back();
    EXPECT_EQ(nav().top(), home);
}

TEST_F(StockRoadTest, TheDrawerOpensTheWriteOffWhichTakesTheQuantityOutOfStock)
{
    // Two names share a beginning and the third does not, so the search has something to leave
    // out. Only the first has a real unit, which lets the suggestions be checked with and without
    // one.
    const qint64 milk = product(QStringLiteral("حليب"), 11, 10, QStringLiteral("علبة"));
    product(QStringLiteral("حليب مجفف"), 12, 4);
    product(QStringLiteral("شاي"), 13, 4);
    ModernHomeScreen* home = logIn({"ison45"});
    ASSERT_NE(home, nullptr);

    home->openDrawer();
    const int entry = drawerEntryOf(ScreenId::exproduct);
    // Stops the test on -1, before the value is used as a position in the drawer.
    ASSERT_GE(entry, 0);
    EXPECT_EQ(home->drawer()->entryButton(entry)->text(), S::procesprdct());
    press(home->drawer()->entryButton(entry));
    auto* screen = qobject_cast<exproduct*>(nav().top());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), screen->nameField());

    // A quantity without a product: asked to fill the field, nothing written.
    typeInto(screen->quantityField(), QStringLiteral("2"));
    press(screen->writeOffButton());
    EXPECT_EQ(snackbarText(), S::fillfield());

    // The name finds both milks; Down and Enter pick the first.
    screen->nameField()->setFocus();
    support::typeText(screen->nameField(), QStringLiteral("حليب"));
    ASSERT_TRUE(screen->suggestions()->isVisible());
    ASSERT_EQ(screen->suggestions()->count(), 2);
    EXPECT_EQ(screen->suggestions()->item(0)->text(), QStringLiteral("حليب[علبة]\nID: %1").arg(milk));
    // Only the line before the ID is compared. The unit of this product is a single space, and the
    // name stands without brackets.
    EXPECT_EQ(screen->suggestions()->item(1)->text().section(QLatin1Char('\n'), 0, 0), QStringLiteral("حليب مجفف"));
    // Down goes to the name field and Return to the list, which is the path of a user who never
    // touches the mouse.
    QTest::keyClick(screen->nameField(), Qt::Key_Down);
    QTest::keyClick(screen->suggestions(), Qt::Key_Return);
    EXPECT_FALSE(screen->suggestions()->isVisible());
    EXPECT_EQ(screen->nameField()->text(), QStringLiteral("حليب[علبة]"));
    EXPECT_EQ(screen->stockLabel()->text(), QStringLiteral("10"));
    EXPECT_EQ(screen->pickedProduct(), milk);

    // Only digits go into the quantity.
    typeInto(screen->quantityField(), QStringLiteral("3.x"));
    // The point is dropped as well as the letter, so "3.x" leaves 3 and the field takes whole
    // quantities only.
    EXPECT_EQ(screen->quantityField()->text(), QStringLiteral("3"));
    QTest::keyClick(screen->quantityField(), Qt::Key_Tab);
    // Typed into whatever has the focus after Tab, so this also checks the order of the fields;
    // the reason found in expproducts below shows that the text landed in the right one.
    support::typeText(QApplication::focusWidget(), QStringLiteral("مكسور"));
    QString alert;
    support::onNextModal([&](QWidget* dialog) {
        alert = support::allLabels(dialog);
        support::clickButton(dialog, QStringLiteral("متابعة"));
    });
    press(screen->writeOffButton());
    EXPECT_TRUE(alert.contains(QStringLiteral("تم إتلاف 3.0 وحدة من المنتج حليب[علبة]"))) << alert.toStdString();
    // 10 in stock less the 3 written off leaves 7.
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT product_quantity FROM products2 WHERE product_id = ?"),
                                         {milk}),
                     7);
    // One write-off leaves two records: here the quantity is positive and comes with its reason,
    // while the stock movement in addtomagaza below holds it as -3 with state -1.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM expproducts WHERE product_id = ? AND "
                                                "product_quantity = 3 AND sabab = 'مكسور'"),
                                 {milk}),
              1);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM addtomagaza WHERE product_id = ? AND "
                                                "product_quantity = -3 AND state = -1"),
                                 {milk}),
              1);
    // Ready for the next product.
    EXPECT_TRUE(screen->nameField()->text().isEmpty());
    EXPECT_TRUE(screen->reasonField()->text().isEmpty());
    // The quantity goes back to "0" and not to an empty text. The next step depends on it: it
    // picks a product and presses the button without typing a quantity.
    EXPECT_EQ(screen->quantityField()->text(), QStringLiteral("0"));
    EXPECT_EQ(screen->stockLabel()->text(), QStringLiteral("0"));
    EXPECT_EQ(screen->pickedProduct(), 0);

    // 0 writes nothing and empties the form; an empty quantity does nothing.
    support::typeText(screen->nameField(), QStringLiteral("شاي"));
    QTest::keyClick(screen->nameField(), Qt::Key_Down);
    QTest::keyClick(screen->suggestions(), Qt::Key_Return);
    press(screen->writeOffButton());
    EXPECT_TRUE(screen->nameField()->text().isEmpty());
    support::typeText(screen->nameField(), QStringLiteral("شاي"));
    QTest::keyClick(screen->nameField(), Qt::Key_Down);
    QTest::keyClick(screen->suggestions(), Qt::Key_Return);
    // Empty is not the same as 0: after 0 the form was cleared, whereas here the name and the
    // product picked stay.
    screen->quantityField()->clear();
    press(screen->writeOffButton());
    EXPECT_EQ(screen->nameField()->text(), QStringLiteral("شاي"));
    EXPECT_NE(screen->pickedProduct(), 0);
    // Typing another name forgets the product picked.
    screen->nameField()->setFocus();
    support::typeText(screen->nameField(), QStringLiteral("x"));
    // 0 stands for no product. Dropping the pick as soon as the name changes keeps a write-off
    // from reaching a product whose name is no longer in the field.
    EXPECT_EQ(screen->pickedProduct(), 0);
    // Still the single row of the first write-off, so neither the 0 nor the empty quantity added
    // one.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM expproducts")), 1);
}

// The user holds ison31 but not ison45, the right with which the test above opens the same entry.
TEST_F(StockRoadTest, TheWriteOffEntryIsRefusedWithoutItsRight)
{
    ModernHomeScreen* home = logIn({"ison31"});
    ASSERT_NE(home, nullptr);
    home->openDrawer();
    press(home->drawer()->entryButton(drawerEntryOf(ScreenId::exproduct)));
    EXPECT_NE(shown(QStringLiteral("notacces")), nullptr);
    // A depth of 1 means that the home screen is alone on the stack, so the write-off was not
    // opened behind the dialog.
    EXPECT_EQ(nav().depth(), 1);
}

} // namespace
