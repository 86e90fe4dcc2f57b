// The purchase screen through its real views on a real data file, driven by
// keys: the main road from the home screen's purchases card (two scans, a
// row's line dialog, the figures under the basket), the function keys and
// their guards, the table's edits, a saved purchase opened for editing, the
// supplier panel, the quick product, the product lists and the date.
#include "support/purchasescreen.h"

#include "base/texts/s.h"
#include "domain/purchases/basket.h"
#include "support/builders.h"
#include "support/modal.h"
#include "support/supplierrows.h"
#include "ui/parties/partypanel.h"
#include "ui/products/allproductslist.h"
#include "ui/products/floatingproductpanel.h"
#include "ui/purchases/moderninventorydialog.h"
#include "ui/purchases/purchasepickers.h"
#include "ui/purchases/purchasesuppliers.h"
#include "ui/purchases/quickproductdialog.h"
#include "ui/purchases/renamedialog.h"
#include "ui/scanning/carttablemodel.h"
#include "ui/scanning/quickeditdialog.h"
#include "ui/widgets/advancedbutton.h"
#include "ui/widgets/alertsound.h"
#include "ui/widgets/barcodeawaretextfield.h"
#include "ui/widgets/calendardialog.h"
#include "ui/widgets/digitalclock.h"
#include "ui/widgets/openinganimation.h"

#include <QCalendarWidget>
#include <QHeaderView>
#include <QStyleHints>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QToolButton>
#include <QWindow>

namespace {

using Column = CartTableModel::Column;
using Field = ModernInventoryDialog::Field;

class NewBuyScreenTest : public PurchaseScreenFixture {
protected:
    qint64 product(const QString& name, qint64 barcode, double cost, double price = 10)
    {
        return support::newProduct({.name = name, .barcode = barcode, .price = price, .price2 = 0.0, .price3 = 0.0,
                                    .cost = cost, .stock = 5});
    }

    // Replaces a field's text as a user would: everything selected, then
    // typed over.
    void retype(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        support::typeText(field, text);
    }

    QString figure(const char* name) const { return labelText(QString::fromLatin1(name)); }

    bool dialogShown(const QString& name)
    {
        QApplication::processEvents();
        for (QDialog* d : m_window->findChildren<QDialog*>(name))
            if (d->isVisible()) {
                d->done(QDialog::Rejected);
                QApplication::processEvents();
                return true;
            }
        return false;
    }
};

TEST_F(NewBuyScreenTest, MainRoadFromTheHomeCard)
{
    product(QStringLiteral("Milk"), 111, 2.5, 4);
    product(QStringLiteral("Bread"), 222, 0.29, 1);
    ASSERT_NE(openFromHome(), nullptr);
    EXPECT_EQ(labelText(QStringLiteral("purchaseTitle")), S::purchases());
    EXPECT_EQ(labelText(QStringLiteral("billKind")), S::Purchaseinvoice());
    EXPECT_EQ(labelText(QStringLiteral("factNumber")), QStringLiteral("1"));
    // The search field has the focus: a code keyed or scanned goes into it,
    // and the reader waits.
    ASSERT_EQ(QApplication::focusWidget(), m_screen->searchField());
    EXPECT_FALSE(m_screen->barcodeService()->isListening());
    // The clock: hours and minutes in the seven-segment face.
    auto* clock = m_screen->findChild<DigitalClock*>(QStringLiteral("clock"));
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$")).match(clock->timeText()).hasMatch())
        << clock->timeText().toStdString();
    EXPECT_FALSE(DigitalClock::faceFamily().isEmpty()) << "the font asset assets/fonts/digital.ttf";
    EXPECT_EQ(clock->font().family(), DigitalClock::faceFamily());
    EXPECT_EQ(clock->font().pointSize(), 30);
    scan(QStringLiteral("111"));
    EXPECT_TRUE(m_screen->searchField()->text().isEmpty());
    // In the search field, a code scanned goes into the field and is looked
    // up on its Enter.
    m_screen->searchField()->setFocus(Qt::MouseFocusReason);
    scan(QStringLiteral("222"));
    EXPECT_TRUE(m_screen->searchField()->text().isEmpty());
    tapEmptyArea();
    scan(QStringLiteral("222"));
    ASSERT_EQ(rows(), 2);
    EXPECT_EQ(cell(0, Column::Product), QStringLiteral("Milk"));
    EXPECT_EQ(cell(0, Column::Price), QStringLiteral("2.50"));
    EXPECT_EQ(cell(1, Column::Quantity), QStringLiteral("2"));
    EXPECT_EQ(cell(1, Column::Total), QStringLiteral("0.58"));
    EXPECT_EQ(figure("totalTax"), QStringLiteral("3.08"));
    EXPECT_EQ(figure("productCount"), QStringLiteral("2"));
    EXPECT_EQ(figure("pieceCount"), QStringLiteral("3"));
    EXPECT_EQ(labelText(QStringLiteral("totalTaxLabel")), S::Total());

    // The row's line dialog: 4 pieces at 3; a first price below the cost is
    // refused, then 5 is taken.
    QString warning;
    bool answered = false;
    support::ModalWatch watch = support::onNextModal([&](QWidget* d) {
        auto* dialog = qobject_cast<ModernInventoryDialog*>(d);
        ASSERT_NE(dialog, nullptr);
        // The panel opens growing and fading in; then the new quantity has
        // the focus, its text selected.
        EXPECT_TRUE(openinganimation::running(dialog->panel()));
        EXPECT_NE(dialog->panel()->graphicsEffect(), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !openinganimation::running(dialog->panel()); }, 3000));
        EXPECT_EQ(dialog->panel()->graphicsEffect(), nullptr);
        EXPECT_EQ(dialog->focusWidget(), dialog->field(Field::NewQuantity));
        EXPECT_EQ(dialog->field(Field::NewQuantity)->selectedText(), QStringLiteral("1"));
        EXPECT_EQ(dialog->field(Field::CurrentStock)->text(), QStringLiteral("5"));
        EXPECT_EQ(dialog->field(Field::NewQuantity)->text(), QStringLiteral("1"));
        EXPECT_EQ(dialog->field(Field::TotalCost)->text(), QStringLiteral("2.50"));
        // No expiry: an empty field, not the stored "null".
        EXPECT_EQ(dialog->expiryButton()->text(), QString());
        retype(dialog->field(Field::NewQuantity), QStringLiteral("4"));
        EXPECT_EQ(dialog->field(Field::TotalCost)->text(), QStringLiteral("10.00"));
        retype(dialog->field(Field::NewCost), QStringLiteral("3a"));
        EXPECT_EQ(dialog->field(Field::NewCost)->text(), QStringLiteral("3"));
        EXPECT_EQ(dialog->field(Field::TotalCost)->text(), QStringLiteral("12.00"));
        retype(dialog->field(Field::NewPrice), QStringLiteral("2"));
        support::onNextModal([&](QWidget* w) {
            warning = support::allLabels(w);
            if (auto* box = qobject_cast<QDialog*>(w))
                box->done(QDialog::Accepted);
        });
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("saveLineButton")), Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible());
        retype(dialog->field(Field::NewPrice), QStringLiteral("5"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("saveLineButton")), Qt::LeftButton);
        answered = true;
    });
    tapCell(0, Column::Product);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 3000));
    watch.cancel();
    EXPECT_TRUE(warning.contains(QStringLiteral("سعر البيع 1 أقل من التكلفة!"))) << warning.toStdString();
    EXPECT_EQ(cell(0, Column::Quantity), QStringLiteral("4"));
    EXPECT_EQ(cell(0, Column::Price), QStringLiteral("3.00"));
    EXPECT_EQ(cell(0, Column::Total), QStringLiteral("12.00"));
    EXPECT_DOUBLE_EQ(m_screen->state().basket.at(0).price(1), 5.0);
    EXPECT_EQ(m_screen->state().basket.at(0).expiry(), QStringLiteral("null")) << "still stored as none";
    EXPECT_EQ(figure("totalTax"), QStringLiteral("12.58"));
    EXPECT_EQ(figure("pieceCount"), QStringLiteral("6"));
}

TEST_F(NewBuyScreenTest, FunctionKeysAndTheirGuards)
{
    product(QStringLiteral("Milk"), 111, 2.5);
    ASSERT_NE(openFromHome(), nullptr);
    // F6 does nothing; F2 and F7 on an empty basket say so.
    EXPECT_TRUE(noteOfKey(Qt::Key_F6).isEmpty());
    for (Qt::Key key : {Qt::Key_F2, Qt::Key_F7}) {
        SCOPED_TRACE(int(key));
        press(key);
        EXPECT_TRUE(dialogShown(QStringLiteral("emptyBasket")));
    }
    // F3 asks for the number of the purchase to cancel, F5 for the supplier
    // to pay.
    for (const auto& [key, dialog] : {std::pair{Qt::Key_F3, "invoiceNumberDialog"}, std::pair{Qt::Key_F5, "partyPicker"}}) {
        SCOPED_TRACE(int(key));
        press(key);
        EXPECT_TRUE(dialogShown(QString::fromLatin1(dialog)));
    }
    // F4 asks for the number of the invoice to edit.
    support::onNextModal([](QWidget* d) {
        EXPECT_EQ(d->objectName(), QStringLiteral("invoiceNumberDialog"));
        QTest::keyClick(d, Qt::Key_Escape);
    });
    press(Qt::Key_F4);
    scan(QStringLiteral("111"));
    ASSERT_EQ(rows(), 1);
    m_screen->state().productPanelVisible = true;
    m_screen->rebuild();
    press(Qt::Key_F7);
    EXPECT_TRUE(dialogShown(QStringLiteral("purchasePayDialog")));
    // Pay hides the product panel.
    EXPECT_FALSE(m_screen->state().productPanelVisible);
    // In return mode F2 is refused whatever the basket holds.
    m_screen->state().returnMode = true;
    m_screen->rebuild();
    EXPECT_EQ(labelText(QStringLiteral("purchaseTitle")), QLatin1Char(' ') + S::rtrnpurchbil());
    press(Qt::Key_F2);
    EXPECT_TRUE(dialogShown(QStringLiteral("emptyBasket")));
}

TEST_F(NewBuyScreenTest, TableEditsQuantityNameDeleteAndClear)
{
    product(QStringLiteral("Milk"), 111, 2.5);
    product(QStringLiteral("Bread"), 222, 1);
    support::query(QStringLiteral("INSERT INTO factb (factb_id, fact_type, total, paye, rest, state, date, time) "
                                  "VALUES (7, 5, 1, 1, 0, 0, '2026-01-01', '10:00:00')"));
    ASSERT_NE(openFromHome(), nullptr);
    EXPECT_EQ(labelText(QStringLiteral("factNumber")), QStringLiteral("8"));
    scan(QStringLiteral("111"));
    scan(QStringLiteral("222"));
    scan(QStringLiteral("111"));
    ASSERT_EQ(rows(), 2);

    // The quantity dialog cuts to 3 decimals, as every quantity, whatever
    // the decimals of money.
    bool answered = false;
    support::onNextModal([&](QWidget* d) {
        auto* dialog = qobject_cast<QuickEditDialog*>(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->field()->text(), QStringLiteral("2"));
        retype(dialog->field(), QStringLiteral("1.2399"));
        QTest::keyClick(dialog->field(), Qt::Key_Return);
        answered = true;
    });
    tapCell(0, Column::Quantity);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 3000));
    EXPECT_EQ(cell(0, Column::Quantity), QStringLiteral("1.239"));

    // A row held down renames the line, blanks kept.
    answered = false;
    support::onNextModal([&](QWidget* d) {
        auto* dialog = qobject_cast<RenameDialog*>(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->field()->text(), QStringLiteral("Milk"));
        retype(dialog->field(), QStringLiteral(" Milk 1L "));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("renameSave")), Qt::LeftButton);
        answered = true;
    });
    QTableView* view = basketView();
    const QPoint at = view->visualRect(view->model()->index(0, Column::Product)).center();
    // Held until the long press has opened the rename dialog and it has been answered.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 5000));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 3000));
    EXPECT_EQ(cell(0, Column::Product), QStringLiteral(" Milk 1L "));
    // The product keeps its name until a posting.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM products2 WHERE product_name = 'Milk'")), 1);

    // The delete cell takes the product's line and every id of it.
    tapCell(0, Column::Action);
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(0, Column::Product), QStringLiteral("Bread"));
    EXPECT_EQ(m_screen->state().basketProductIds.size(), 1);

    // The clear cell of the header empties the basket and leaves edit mode.
    m_screen->state().editMode = true;
    QHeaderView* header = view->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(Column::Action) + 10, header->height() / 2));
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(m_screen->state().editMode);
    EXPECT_EQ(figure("totalTax"), QStringLiteral("0.00"));
    EXPECT_EQ(figure("pieceCount"), QStringLiteral("0"));
}

TEST_F(NewBuyScreenTest, SavedPurchasesOpenForEditingOnlyWhenLiveAndPermitted)
{
    const qint64 supplier = support::addSupplier(QStringLiteral("مورد"));
    const qint64 live = support::addPurchase(supplier, 10, 0, 5, 0);
    const qint64 cancelled = support::addPurchase(supplier, 10, 0, 5, 2);
    const qint64 milk = product(QStringLiteral("Milk"), 111, 2.5);
    support::query(QStringLiteral("INSERT INTO buyprod (bey_id, factb_id, product_id, product_name, product_cost, "
                                  "cost_total, product_quantity) VALUES (?, ?, ?, 'Milk', 2.5, 5, 2)"),
                   {live, live, milk});

    ASSERT_NE(openOn(live), nullptr);
    EXPECT_EQ(labelText(QStringLiteral("billKind")), S::modslbill());
    EXPECT_EQ(labelText(QStringLiteral("factNumber")), QString::number(live));
    EXPECT_TRUE(labelText(QStringLiteral("clientName")).contains(QStringLiteral("مورد")));
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(0, Column::Quantity), QStringLiteral("2"));
    // A scan adds to the loaded line.
    scan(QStringLiteral("111"));
    EXPECT_EQ(cell(0, Column::Quantity), QStringLiteral("3"));

    // A cancelled purchase: the screen closes and says why.
    support::ModalWatch watch = support::onNextModal([&](QWidget* d) {
        EXPECT_TRUE(support::allLabels(d).contains(S::Returnedfact()));
        if (auto* box = qobject_cast<QDialog*>(d))
            box->done(QDialog::Accepted);
    });
    openOn(cancelled);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topScreen() != QStringLiteral("NewBuyScreen"); }, 3000));
    watch.cancel();

    // A user without the edit right gets a new purchase.
    support::addUser(QStringLiteral("مشتري"), QStringLiteral("buyer"), QStringLiteral("pw"), 0, {"ison11"});
    support::resetLoginState();
    logInAtHome(QStringLiteral("buyer"), QStringLiteral("pw"));
    screens::push(nav().top(), ScreenId::NewBuyScreen, {live, {}});
    QApplication::processEvents();
    EXPECT_TRUE(closeShown(QStringLiteral("notacces")));
    m_screen = qobject_cast<NewBuyScreen*>(nav().top());
    ASSERT_NE(m_screen, nullptr);
    EXPECT_FALSE(m_screen->state().editMode);
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(labelText(QStringLiteral("factNumber")), QString::number(cancelled + 1));
}

// A code that no product carries adds nothing and is said, in the red bar
// with the code and with the alert sound; typed into the search field, it
// stays there to be corrected. A name is no code: it stays, unsaid.
TEST_F(NewBuyScreenTest, AnUnknownCodeIsSaidAndStaysInTheField)
{
    product(QStringLiteral("Milk"), 111, 2.5);
    ASSERT_NE(openFromHome(), nullptr);
    const auto redBar = [this] {
        const QLabel* bar = m_window->findChild<QLabel*>(QStringLiteral("snackbar"));
        return bar && bar->isVisible() ? bar->text() : QString();
    };
    int alerts = alertsound::played();
    scan(QStringLiteral("999"));
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(m_screen->searchField()->text(), QStringLiteral("999"));
    EXPECT_EQ(redBar(), S::codeNotFound().arg(QStringLiteral("999")));
    EXPECT_EQ(alertsound::played(), alerts + 1);

    // Corrected, it lands and the field empties.
    m_screen->searchField()->selectAll();
    scan(QStringLiteral("111"));
    ASSERT_EQ(rows(), 1);
    EXPECT_TRUE(m_screen->searchField()->text().isEmpty());

    alerts = alertsound::played();
    scan(QStringLiteral("Mil"));
    EXPECT_EQ(m_screen->searchField()->text(), QStringLiteral("Mil"));
    EXPECT_EQ(alertsound::played(), alerts);
    m_screen->searchField()->clear();

    // Scanned to the reader, it is said too.
    tapEmptyArea();
    scan(QStringLiteral("998"));
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(redBar(), S::codeNotFound().arg(QStringLiteral("998")));
    EXPECT_EQ(alertsound::played(), alerts + 1);
}

TEST_F(NewBuyScreenTest, AProductScannedWhileTheSavedPurchaseOpensIsKept)
{
    const qint64 supplier = support::addSupplier(QStringLiteral("مورد"));
    const qint64 live = support::addPurchase(supplier, 10, 0, 5, 0);
    const qint64 milk = product(QStringLiteral("Milk"), 111, 2.5);
    product(QStringLiteral("Bread"), 222, 0.5);
    support::query(QStringLiteral("INSERT INTO buyprod (bey_id, factb_id, product_id, product_name, product_cost, "
                                  "cost_total, product_quantity) VALUES (?, ?, ?, 'Milk', 2.5, 5, 2)"),
                   {live, live, milk});
    if (pos::iduser == 0)
        pos::islogin = 1;
    open<ModernHomeScreen>(ScreenId::ModernHomeScreen);

    // The scanner types a code while the screen opens on the saved
    // purchase: its keys wait until the screen has loaded the purchase, and
    // go, as the window system's do, to what then has the focus.
    QWindow* window = m_window->windowHandle();
    ASSERT_NE(window, nullptr);
    for (const char c : {'2', '2', '2'}) {
        const auto key = Qt::Key(Qt::Key_0 + (c - '0'));
        QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar::fromLatin1(c))));
        QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(QChar::fromLatin1(c))));
    }
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
    screens::push(nav().top(), ScreenId::NewBuyScreen, {live, {}});
    QApplication::processEvents();
    m_screen = qobject_cast<NewBuyScreen*>(nav().top());
    ASSERT_NE(m_screen, nullptr);
    ASSERT_TRUE(m_screen->state().editMode);

    // Both the saved line and the product scanned.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows() == 2; }, 2000)) << rows();
    EXPECT_EQ(cell(0, Column::Product), QStringLiteral("Milk"));
    EXPECT_EQ(cell(0, Column::Quantity), QStringLiteral("2"));
    EXPECT_EQ(cell(1, Column::Product), QStringLiteral("Bread"));
    EXPECT_EQ(m_screen->state().basketProductIds.size(), 2);
}

TEST_F(NewBuyScreenTest, AddsOfSuppliersAndProductsNeedTheirRights)
{
    support::addSupplier(QStringLiteral("Alpha"), 0, QStringLiteral("0550"));
    support::addUser(QStringLiteral("مشتري"), QStringLiteral("buyer"), QStringLiteral("pw"), 0, {"ison11"});
    logInAtHome(QStringLiteral("buyer"), QStringLiteral("pw"));
    ASSERT_NE(openFromHome(), nullptr);
    auto* button = m_screen->findChild<AdvancedButton*>(QStringLiteral("suppliers"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    PartyPanel* panel = m_screen->suppliers()->panel();
    ASSERT_TRUE(panel->isVisible());
    const QPoint corner = button->mapTo(button->window(), QPoint(0, 0));
    EXPECT_EQ(m_screen->state().supplierPanelOffset, QPointF(corner.x() - 270, corner.y()));
    EXPECT_EQ(panel->list()->model()->rowCount(), 1);

    // Blanks only are no name to add: no add button.
    support::typeText(panel->searchField(), QStringLiteral("   "));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_screen->state().supplierSearchController.text == QStringLiteral("   "); },
                                2000));
    EXPECT_FALSE(panel->addButton()->isVisible());
    panel->searchField()->clear();

    support::typeText(panel->searchField(), QStringLiteral("Beta"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->addButton()->isVisible(); }, 2000));
    const QString before = support::supplierAccountTables();
    QTest::mouseClick(panel->addButton(), Qt::LeftButton);
    EXPECT_TRUE(closeShown(QStringLiteral("notacces")));
    EXPECT_EQ(support::supplierAccountTables(), before);

    // With the right to add suppliers.
    support::setRight(pos::salison22, true);
    QTest::mouseClick(panel->addButton(), Qt::LeftButton);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM resc WHERE resc_name = 'Beta'")), 1);
    EXPECT_TRUE(panel->searchField()->text().isEmpty());
    EXPECT_FALSE(panel->addButton()->isVisible());
    EXPECT_EQ(m_screen->state().idmom, 0);
    ASSERT_EQ(panel->list()->model()->rowCount(), 1);
    QListView* list = panel->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(m_screen->state().supplierName, QStringLiteral("Beta"));
    EXPECT_TRUE(labelText(QStringLiteral("clientName")).contains(QStringLiteral("Beta")));

    // Nor may this user add products: F1 says so.
    press(Qt::Key_F1);
    EXPECT_TRUE(closeShown(QStringLiteral("notacces")));
    EXPECT_EQ(rows(), 0);
}

TEST_F(NewBuyScreenTest, QuickProductGoesIntoTheBasket)
{
    product(QStringLiteral("Milk"), 111, 2.5);
    ASSERT_NE(openFromHome(), nullptr);
    bool answered = false;
    QString error;
    support::onNextModal([&](QWidget* d) {
        auto* dialog = qobject_cast<QuickProductDialog*>(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->barcodeField()->text().size(), 12);
        EXPECT_EQ(dialog->barcodeField()->selectedText(), dialog->barcodeField()->text());
        // No expiry until a day is picked.
        EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("quickProductExpiry"))->text(), S::noExpiry());
        // A code in use is refused under the field.
        retype(dialog->barcodeField(), QStringLiteral("111"));
        support::typeText(dialog->nameField(), QStringLiteral("Juice"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("quickProductSave")), Qt::LeftButton);
        error = dialog->barcodeError()->text();
        EXPECT_TRUE(dialog->isVisible());
        retype(dialog->barcodeField(), QStringLiteral("333"));
        EXPECT_FALSE(dialog->barcodeError()->isVisible());
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("quickProductSave")), Qt::LeftButton);
        answered = true;
    });
    press(Qt::Key_F1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 3000));
    EXPECT_EQ(error, QStringLiteral("هذا الباركود مرتبط بمنتج اخر"));
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(0, Column::Product), QStringLiteral("Juice"));
    EXPECT_EQ(cell(0, Column::Price), QStringLiteral("0.00"));
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM Barcode WHERE barcode = 333")), 1);
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT Date_lim FROM products2 WHERE product_name = 'Juice'")),
              QStringList{QStringLiteral("null")});
}

TEST_F(NewBuyScreenTest, PanelAndListAddByTheirRows)
{
    support::setShopSwitch(QStringLiteral("ison15"), 0);
    product(QStringLiteral("Milk"), 111, 2.5);
    const qint64 cheese = product(QStringLiteral("Cheese"), 333, 4);
    support::query(QStringLiteral("UPDATE products2 SET classname = 'ألبان' WHERE product_id = ?"), {cheese});
    ASSERT_NE(openFromHome(), nullptr);
    auto* all = m_screen->findChild<AdvancedButton*>(QStringLiteral("allProducts"));
    QTest::mouseClick(all, Qt::LeftButton);
    FloatingProductPanel* panel = m_screen->pickers()->panel();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->geometry().topLeft(), QPoint(100, 350));
    QTableView* grid = panel->grid();
    ASSERT_GE(grid->model()->rowCount(), 1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(0, Column::Quantity), QStringLiteral("2"));
    EXPECT_EQ(m_screen->state().basketProductIds.size(), 1);
    // A chip narrows the grid to its category; the columns are kept under
    // the purchase screen's own key.
    const int cheeseChip = int(m_screen->state().categories.indexOf(
        QVariantMap{{QStringLiteral("classname"), QStringLiteral("ألبان")}}));
    ASSERT_GT(cheeseChip, 0);
    Q_EMIT panel->categoryTapped(cheeseChip);
    EXPECT_EQ(grid->model()->rowCount(), 1);
    QTest::mouseClick(panel->findChild<QToolButton*>(QStringLiteral("panelZoomIn")), Qt::LeftButton);
    EXPECT_EQ(prefs::integerOr(QStringLiteral("bey_cross_axis_count"), 0), 9);
    EXPECT_EQ(prefs::integerOr(QStringLiteral("cross_axis_count"), 0), 0);
    // The second press hides the panel.
    QTest::mouseClick(all, Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());

    // With `ison15` = 1 the button opens the list; Enter adds its row.
    m_screen->state().productListMode = 1;
    bool answered = false;
    support::onNextModal([&](QWidget* d) {
        EXPECT_NE(qobject_cast<AllProductsList*>(d), nullptr);
        QTest::keyClick(d, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        if (auto* dialog = qobject_cast<QDialog*>(d))
            dialog->reject();
        answered = true;
    });
    QTest::mouseClick(all, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 3000));
    EXPECT_EQ(cell(0, Column::Quantity), QStringLiteral("3"));
}

TEST_F(NewBuyScreenTest, NameSearchAddsTheRowTapped)
{
    product(QStringLiteral("Milk"), 111, 2.5);
    product(QStringLiteral("Mint's tea"), 222, 1);
    ASSERT_NE(openFromHome(), nullptr);
    // The user taps the search field, then types.
    QTest::mouseClick(m_screen->searchField(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), m_screen->searchField());
    support::typeText(m_screen->searchField(), QStringLiteral("'s"));
    auto* results = m_screen->findChild<QTableView*>(QStringLiteral("searchResultsTable"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return results->isVisible(); }, 2000));
    ASSERT_EQ(results->model()->rowCount(), 1);
    EXPECT_EQ(results->model()->index(0, 2).data().toString(), QStringLiteral("1.00"));
    EXPECT_EQ(results->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("السعر الشراء"));
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {},
                      results->visualRect(results->model()->index(0, 0)).center());
    EXPECT_FALSE(results->isVisible());
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(0, Column::Product), QStringLiteral("Mint's tea"));
}

TEST_F(NewBuyScreenTest, NameSearchReachesEveryMatch)
{
    for (int i = 1; i <= 120; ++i)
        product(QStringLiteral("Tea %1").arg(i, 3, 10, QLatin1Char('0')), 1000 + i, 1);
    ASSERT_NE(openFromHome(), nullptr);
    // The user taps the search field, then types.
    QTest::mouseClick(m_screen->searchField(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), m_screen->searchField());
    support::typeText(m_screen->searchField(), QStringLiteral("Tea"));
    auto* results = m_screen->findChild<QTableView*>(QStringLiteral("searchResultsTable"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return results->isVisible(); }, 2000));
    // The list reads on each time it is scrolled to its end, until the
    // last match is in it.
    EXPECT_LT(results->model()->rowCount(), 120);
    for (int scrolls = 0; scrolls < 10 && results->model()->rowCount() < 120; ++scrolls) {
        results->scrollToBottom();
        QApplication::processEvents();
    }
    ASSERT_EQ(results->model()->rowCount(), 120);
    const QModelIndex last = results->model()->index(119, 0);
    results->scrollTo(last);
    EXPECT_EQ(last.data().toString(), QStringLiteral("Tea 120"));
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualRect(last).center());
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(0, Column::Product), QStringLiteral("Tea 120"));
}

TEST_F(NewBuyScreenTest, DatePickedShowsAtOnceForAPermittedUser)
{
    ASSERT_NE(openFromHome(), nullptr);
    auto* date = m_screen->findChild<QPushButton*>(QStringLiteral("dateText"));
    ASSERT_NE(date, nullptr);
    const QString weekAgo = CalendarDialog::dateText(QDate::currentDate().addDays(-7));
    bool answered = false;
    support::onNextModal([&](QWidget* d) {
        auto* dialog = qobject_cast<CalendarDialog*>(d);
        ASSERT_NE(dialog, nullptr);
        QWidget* days = dialog->calendar()->focusProxy();
        QTest::keyClick(days, Qt::Key_Up);
        QTest::keyClick(days, Qt::Key_Return);
        EXPECT_EQ(m_screen->state().purchaseDate, weekAgo);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("saveDate")), Qt::LeftButton);
        answered = true;
    });
    QTest::mouseClick(date, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 3000));
    EXPECT_EQ(m_screen->state().dateStr, weekAgo);
    EXPECT_TRUE(date->text().contains(weekAgo));
}

} // namespace
