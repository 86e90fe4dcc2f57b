// The counter screen driven offscreen by key events on a real data file: it
// opens with the shop's settings and the workstation's preferences and the
// search field in hand; codes typed or scanned add their lines; a short
// stock asks to open a pack or shows the shortage notice, answered from the
// keyboard; the level buttons price the lines; a saved invoice opens for
// editing; and the main road: three codes, a quantity changed, a cart parked
// and taken back, the function keys dead while a dialog is open.
#include "ui/counter/shop.h"

#include "base/pos.h"
#include "base/prefs.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "platform/barcode/barcodescannerservice.h"
#include "support/builders.h"
#include "support/datafile.h"
#include "support/modal.h"
#include "support/shopscreen.h"
#include "ui/scanning/carttablemodel.h"
#include "ui/widgets/alertsound.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Column = CartTableModel::Column;

class ShopScreenTest : public ShopScreenFixture {
protected:
    static double stockOf(qint64 id)
    {
        return support::scalarReal(QStringLiteral("SELECT product_quantity FROM products2 WHERE product_id = ?"), {id});
    }

    // The keys given to a dialog must have closed it; one left open is
    // closed here, so that the test fails rather than waits.
    static void answered(QWidget* dialog)
    {
        EXPECT_FALSE(dialog->isVisible()) << "the keyboard did not answer the dialog";
        if (dialog->isVisible())
            dialog->close();
    }

    QLineEdit* searchField() const { return m_shop->findChild<QLineEdit*>(QStringLiteral("productSearch")); }

    // The red bar shown, empty when none.
    QString snackbarText() const
    {
        const QLabel* bar = m_shop->window()->findChild<QLabel*>(QStringLiteral("snackbar"));
        return bar && bar->isVisible() ? bar->text() : QString();
    }
};

TEST_F(ShopScreenTest, OpensWithTheSettingsAndPreferencesAndTheSearchFieldInHand)
{
    support::query(QStringLiteral("UPDATE iadadat SET numpart = 3, Storename = 'متجر', ison2 = 1, ison24 = 1, "
                                  "ison15 = 2, omla = 'درهم'"));
    support::query(QStringLiteral("INSERT INTO fact (fact_type, total, state, date, time) "
                                  "VALUES (5, 10, 0, '2024-01-01', '10:00:00')"));
    prefs::setInteger(QStringLiteral("papercount"), 2);
    prefs::setInteger(QStringLiteral("cross_axis_count"), 5);
    open();

    const counter::ShopState& s = m_shop->state();
    EXPECT_EQ(pos::decimalplaces, 3);
    EXPECT_EQ(s.shopName, QStringLiteral("متجر"));
    EXPECT_TRUE(s.blockOutOfStock);
    EXPECT_TRUE(s.duplicateLines);
    EXPECT_EQ(s.verticalList, 2);
    EXPECT_EQ(s.currencyUnit.unit, QStringLiteral("درهم"));
    EXPECT_EQ(s.paperCount, 2);
    EXPECT_EQ(s.panelLayout.gridColumns, 5);
    EXPECT_EQ(s.factNumber, 2);
    EXPECT_EQ(Shop::dateStr(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(labelText(QStringLiteral("factNumber")), QStringLiteral("2"));
    EXPECT_EQ(labelText(QStringLiteral("counterTitle")), S::sales());

    // The search field has the keyboard: the reader waits.
    EXPECT_EQ(QApplication::focusWidget(), searchField());
    EXPECT_FALSE(m_shop->barcodeService()->isListening());
    tapEmptyArea();
    EXPECT_TRUE(m_shop->barcodeService()->isListening());

    // Under another page the counter takes no scans.
    m_shop->hide();
    EXPECT_FALSE(m_shop->barcodeService()->isListening());
    m_shop->show();
    EXPECT_TRUE(m_shop->barcodeService()->isListening());
}

TEST_F(ShopScreenTest, CodesTypedOrScannedAddTheirLines)
{
    product(QStringLiteral("سكر"), 12, 10.5);
    product(QStringLiteral("شاي"), 34, 3);
    open();

    // Into the search field, as a scanner types into it.
    scan(QStringLiteral("12"));
    scan(QStringLiteral("34"));
    EXPECT_TRUE(searchField()->text().isEmpty());
    // To the reader, once the field has let the keyboard go.
    tapEmptyArea();
    scan(QStringLiteral("12"));
    // An unknown code changes nothing but is said, in the red bar and with
    // the alert sound, without a dialog that would take the next scan.
    const int alerts = alertsound::played();
    scan(QStringLiteral("99"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(alertsound::played(), alerts + 1);
    EXPECT_EQ(snackbarText(), S::codeNotFound().arg(QStringLiteral("99")));
    // The bar leaves the total and the pieces in sight.
    {
        QWidget* window = m_shop->window();
        const auto* bar = window->findChild<QLabel*>(QStringLiteral("snackbar"));
        ASSERT_NE(bar, nullptr);
        const QRect barRect(bar->mapTo(window, QPoint(0, 0)), bar->size());
        for (const char* figure : {"statisticsBar", "pieceCount"}) {
            const auto* shown = m_shop->findChild<QWidget*>(QString::fromLatin1(figure));
            ASSERT_NE(shown, nullptr) << figure;
            ASSERT_TRUE(shown->isVisible()) << figure;
            EXPECT_FALSE(barRect.intersects(QRect(shown->mapTo(window, QPoint(0, 0)), shown->size())))
                << figure << " under the bar";
        }
    }

    ASSERT_EQ(rows(), 2);
    EXPECT_EQ(cell(0, Column::Product), QStringLiteral("سكر"));
    EXPECT_EQ(cell(0, Column::Price), QStringLiteral("10.50"));
    EXPECT_EQ(cell(0, Column::Quantity), QStringLiteral("2"));
    EXPECT_EQ(cell(0, Column::Total), QStringLiteral("21.00"));
    EXPECT_EQ(cell(1, Column::Product), QStringLiteral("شاي"));
    EXPECT_EQ(cell(1, Column::Quantity), QStringLiteral("1"));

    // Keys typed slowly are no code.
    qint64 now = 0;
    m_shop->barcodeService()->setClock([&now] { return now; });
    for (const char* key : {"3", "4"}) {
        now += 300000;
        type(QString::fromLatin1(key));
    }
    now += 300000;
    press(Qt::Key_Return);
    EXPECT_EQ(rows(), 2);
    EXPECT_DOUBLE_EQ(m_shop->state().cartLines.at(1).quantity, 1.0);
}

// Each letter a cashier types searches at once; a scanner's burst into the
// field (keys closer than the reader's gap) waits for no search past its
// first key and lands as a scan, with no search left to run after it.
TEST_F(ShopScreenTest, ATypedLetterSearchesAtOnceAndAScannersBurstLandsAsAScan)
{
    product(QStringLiteral("ab one"), 501, 5);
    product(QStringLiteral("ab two"), 502, 6);
    product(QStringLiteral("abc"), 503, 7);
    product(QStringLiteral("box 5"), 504, 8);
    open();
    QWidget* results = m_shop->findChild<QWidget*>(QStringLiteral("searchResults"));
    QTableView* table = m_shop->findChild<QTableView*>(QStringLiteral("searchResultsTable"));
    auto* delay = m_shop->findChild<QTimer*>(QStringLiteral("searchDelay"));
    ASSERT_NE(delay, nullptr);
    qint64 now = 0;
    m_shop->barcodeService()->setClock([&now] { return now; });
    // Keys after a pause, `gapUs` apart on the reader's clock.
    const auto burst = [&](const QString& keys, qint64 gapUs) {
        now += 200000;
        for (const QChar c : keys) {
            now += gapUs;
            type(QString(c));
        }
        now += gapUs;
    };

    // A cashier's letters, 200 ms apart: each shows its rows as it lands.
    const struct {
        const char* key;
        int rows;
    } letters[] = {{"a", 3}, {"b", 3}, {"c", 1}};
    for (const auto& l : letters) {
        SCOPED_TRACE(l.key);
        now += 200000;
        type(QString::fromLatin1(l.key));
        EXPECT_FALSE(delay->isActive());
        ASSERT_TRUE(results->isVisible());
        EXPECT_EQ(table->model()->rowCount(), l.rows);
    }
    press(Qt::Key_Escape);
    searchField()->clear();

    // A scanner's code, 5 ms a key: the first key searched (a name holds
    // its digit), the others wait, and the Enter adds the product of the
    // code and closes the drop-down of that first key.
    burst(QStringLiteral("502"), 5000);
    EXPECT_TRUE(delay->isActive());
    EXPECT_TRUE(results->isVisible());
    press(Qt::Key_Return);
    EXPECT_FALSE(delay->isActive());
    EXPECT_FALSE(results->isVisible());
    EXPECT_TRUE(searchField()->text().isEmpty());
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(0, Column::Product), QStringLiteral("ab two"));

    // Letters typed as fast as a scanner's keys search at once too: only a
    // run of digits waits.
    burst(QStringLiteral("ab"), 20000);
    EXPECT_FALSE(delay->isActive());
    ASSERT_TRUE(results->isVisible());
    EXPECT_EQ(table->model()->rowCount(), 3);

    // A name typed fast and ended by Enter before the pause shows its rows:
    // no code is read from it.
    press(Qt::Key_Escape);
    searchField()->clear();
    burst(QStringLiteral("abc"), 20000);
    press(Qt::Key_Return);
    EXPECT_FALSE(delay->isActive());
    ASSERT_TRUE(results->isVisible());
    EXPECT_EQ(table->model()->rowCount(), 1);
    EXPECT_EQ(rows(), 1);
}

// A scanner's burst (5 ms a key, four keys or more) after a pause is read as
// its code alone at the end of a half-typed name, or of digits the field
// held a while; a digit keyed just before it is its first key, come slower,
// and the text reads whole. A text that no product carries stays in the
// field, selected, said when it reads as a code.
TEST_F(ShopScreenTest, AScannersBurstAfterAHalfTypedNameIsReadAsItsCode)
{
    product(QStringLiteral("Coffee"), 61110066, 5);
    product(QStringLiteral("Cocoa"), 7777, 6);
    open();
    qint64 now = 0;
    m_shop->barcodeService()->setClock([&now] { return now; });
    const struct {
        const char* name;
        const char* typed;  // by hand, 200 ms a key
        const char* burst;  // then, after `pauseMs`, 5 ms a key, and Enter
        int pauseMs;
        const char* added;  // the line's product, none when empty
        const char* kept;   // the field after the Enter
        bool said;
    } cases[] = {
        {"into a half-typed name", "Co", "61110066", 200, "Coffee", "", false},
        {"into an empty field", "", "61110066", 200, "Coffee", "", false},
        {"a code whose first key came slower", "6", "1110066", 200, "Coffee", "", false},
        {"after digits the field held a while", "99", "61110066", 2000, "Coffee", "", false},
        {"too short for a scanner's", "Co", "777", 200, "", "Co777", false},
        {"a code no product carries", "Co", "99999999", 200, "", "99999999", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_shop->state().cartLines.clear();
        m_shop->state().cartProductIds.clear();
        m_shop->rebuild();
        searchField()->clear();
        const int alerts = alertsound::played();
        for (const QChar k : QString::fromLatin1(c.typed)) {
            now += 200000;
            type(QString(k));
        }
        now += qint64(c.pauseMs) * 1000;
        for (const QChar k : QString::fromLatin1(c.burst)) {
            now += 5000;
            type(QString(k));
        }
        now += 5000;
        press(Qt::Key_Return);
        if (*c.added) {
            ASSERT_EQ(rows(), 1);
            EXPECT_EQ(cell(0, Column::Product), QString::fromLatin1(c.added));
        } else {
            EXPECT_EQ(rows(), 0);
        }
        EXPECT_EQ(searchField()->text(), QString::fromLatin1(c.kept));
        // What is kept is typed over by the next keys.
        EXPECT_EQ(searchField()->selectedText(), QString::fromLatin1(c.kept));
        EXPECT_EQ(alertsound::played(), alerts + (c.said ? 1 : 0));
        if (c.said) {
            EXPECT_EQ(snackbarText(), S::codeNotFound().arg(QString::fromLatin1(c.burst)));
        }
    }
}

TEST_F(ShopScreenTest, ShortStockQuestionsAreAnsweredFromTheKeyboard)
{
    support::setShopSwitch(QStringLiteral("ison2"), 1);
    const qint64 boxId = support::newProduct({.barcode = 900, .stock = 3, .unit = QStringLiteral("علبة"),
                                              .unitval = 12.0});
    const qint64 pieceId = support::newProduct({.barcode = 100, .superunit = boxId});
    product(QStringLiteral("وحيد"), 200, 5, 0, 0);
    product(QStringLiteral("آخر"), 300, 5, 0, 5);
    open();
    tapEmptyArea();

    // Escape answers No: nothing changes.
    QString asked;
    support::onNextModal([&](QWidget* dialog) {
        asked = qobject_cast<QMessageBox*>(dialog)->text();
        press(Qt::Key_Escape);
        answered(dialog);
    });
    scan(QStringLiteral("100"));
    EXPECT_EQ(asked, S::LessQunt2() + QStringLiteral("علبة"));
    EXPECT_EQ(rows(), 0);
    EXPECT_DOUBLE_EQ(stockOf(boxId), 3.0);

    // While the question is open the keys are the dialog's: a code scanned
    // then adds nothing, and its Enter answers OK, which opens the pack.
    support::onNextModal([&](QWidget* dialog) {
        EXPECT_FALSE(m_shop->barcodeService()->isListening());
        scan(QStringLiteral("300"));
        answered(dialog);
    });
    scan(QStringLiteral("100"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_DOUBLE_EQ(stockOf(pieceId), 12.0);
    EXPECT_DOUBLE_EQ(stockOf(boxId), 2.0);
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(m_shop->state().cartLines.at(0).productId(), pieceId);

    // No pack to open: the shortage notice, closed by Enter; nothing added.
    QString notice;
    support::onNextModal([&](QWidget* dialog) {
        notice = qobject_cast<QMessageBox*>(dialog)->text();
        press(Qt::Key_Return);
        answered(dialog);
    });
    scan(QStringLiteral("200"));
    EXPECT_EQ(notice, S::LessQunt());
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The dialogs are gone: the reader listens again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_shop->barcodeService()->isListening(); }, 5000));
}

TEST_F(ShopScreenTest, LevelButtonsPriceTheLines)
{
    support::newProduct({.barcode = 12, .price = 10, .price2 = 12, .price3 = 14});
    open();
    scan(QStringLiteral("12"));

    auto* two = m_shop->findChild<QPushButton*>(QStringLiteral("priceLevel2"));
    ASSERT_NE(two, nullptr);
    QTest::mouseClick(two, Qt::LeftButton);
    EXPECT_EQ(cell(0, Column::Price), QStringLiteral("12.00"));
    EXPECT_TRUE(two->property("chosen").toBool());
    EXPECT_EQ(labelText(QStringLiteral("counterTitle")),
              QStringLiteral(" ") + S::sales() + QStringLiteral(" ") + S::Salepri() + QStringLiteral(" 2"));
    QTest::mouseClick(two, Qt::LeftButton);
    EXPECT_EQ(cell(0, Column::Price), QStringLiteral("10.00"));
    EXPECT_FALSE(two->property("chosen").toBool());

    // A new scan takes the level's price.
    QTest::mouseClick(m_shop->findChild<QPushButton*>(QStringLiteral("priceLevel3")), Qt::LeftButton);
    m_shop->state().cartLines.clear();
    scan(QStringLiteral("12"));
    EXPECT_EQ(cell(0, Column::Price), QStringLiteral("14.00"));
}

TEST_F(ShopScreenTest, SavedInvoiceOpensForEditing)
{
    const qint64 id = product(QStringLiteral("سكر"), 12, 10);
    const qint64 invoice =
        m_db.insertData(QStringLiteral("INSERT INTO fact (fact_type, total, state, amil_id, date, time) "
                                       "VALUES (5, 19, 0, 0, '2024-02-03', '10:00:00')"))
            .value();
    ASSERT_TRUE(m_db.insertData(QStringLiteral("INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, "
                                               "product_price, product_tax, price_total, product_quantity, rimis) "
                                               "VALUES (?, ?, ?, 'سكر', 9.5, 0, 19, 2, 0)"),
                                {invoice, invoice, id})
                    .ok());
    open(invoice);

    EXPECT_TRUE(m_shop->state().editMode);
    EXPECT_EQ(Shop::dateStr(), QStringLiteral("2024-02-03"));
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(0, Column::Price), QStringLiteral("9.50"));
    EXPECT_EQ(cell(0, Column::Quantity), QStringLiteral("2"));
    EXPECT_EQ(labelText(QStringLiteral("factNumber")), QString::number(invoice));
    EXPECT_EQ(labelText(QStringLiteral("billKind")), S::modslbill());
}

TEST_F(ShopScreenTest, MainRoadThreeCodesAQuantityAParkedCartAndDeadKeysUnderADialog)
{
    product(QStringLiteral("سكر"), 12, 10.5, 0, 50);
    product(QStringLiteral("شاي"), 34, 3, 0, 50);
    product(QStringLiteral("قهوة"), 56, 7.25, 0, 50);
    product(QStringLiteral("ملح"), 78, 1, 0, 50);
    open();

    scan(QStringLiteral("12"));
    scan(QStringLiteral("34"));
    scan(QStringLiteral("56"));
    ASSERT_EQ(rows(), 3);
    EXPECT_EQ(labelText(QStringLiteral("productCount")), QStringLiteral("3"));
    EXPECT_EQ(labelText(QStringLiteral("pieceCount")), QStringLiteral("3"));
    EXPECT_EQ(labelText(QStringLiteral("totalTax")), QStringLiteral("20.75"));

    // The quantity cell opens its dialog with the quantity selected: typing
    // replaces it, Enter saves.
    support::onNextModal([&](QWidget* dialog) {
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("quickEditField"));
        EXPECT_EQ(field->text(), QStringLiteral("1"));
        EXPECT_EQ(field->selectedText(), QStringLiteral("1"));
        type(QStringLiteral("3"));
        press(Qt::Key_Return);
    });
    tapCell(1, Column::Quantity);
    EXPECT_EQ(cell(1, Column::Quantity), QStringLiteral("3"));
    EXPECT_EQ(cell(1, Column::Total), QStringLiteral("9.00"));
    EXPECT_EQ(labelText(QStringLiteral("totalTax")), QStringLiteral("26.75"));
    EXPECT_EQ(labelText(QStringLiteral("pieceCount")), QStringLiteral("5"));

    // F6, Tab to slot 2, Enter: the cart is parked under slot 1.
    QWidget* baskets = nullptr;
    support::onNextModal([&](QWidget* dialog) {
        baskets = dialog;
        // The function keys are dead while the dialog is open: none opens a
        // dialog of its own over this one.
        {
            support::ModalCloser over(dialog);
            press(Qt::Key_F6);
            press(Qt::Key_F7);
            press(Qt::Key_F1);
            QApplication::processEvents();
            EXPECT_EQ(QApplication::activeModalWidget(), dialog);
            EXPECT_EQ(over.closed(), 0);
        }
        EXPECT_EQ(QApplication::activeModalWidget(), dialog);
        press(Qt::Key_Tab);
        press(Qt::Key_Return);
    });
    press(Qt::Key_F6);
    ASSERT_NE(baskets, nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(m_shop->state().basketSlot, 2);
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(labelText(QStringLiteral("totalWords")).isEmpty() || !m_shop->findChild<QWidget*>(QStringLiteral("totalsBox"))->isVisible());

    // Slot 2 gets a cart of its own, then slot 1 comes back whole.
    scan(QStringLiteral("78"));
    ASSERT_EQ(rows(), 1);
    support::onNextModal([&](QWidget*) {
        press(Qt::Key_Backtab);
        press(Qt::Key_Return);
    });
    press(Qt::Key_F6);
    EXPECT_EQ(m_shop->state().basketSlot, 1);
    ASSERT_EQ(rows(), 3);
    EXPECT_EQ(cell(0, Column::Product), QStringLiteral("سكر"));
    EXPECT_EQ(cell(1, Column::Quantity), QStringLiteral("3"));
    EXPECT_EQ(labelText(QStringLiteral("totalTax")), QStringLiteral("26.75"));

    // F7 opens the Pay dialog over the cart; F7, F1 and F2 pressed in it
    // open nothing more and post nothing.
    press(Qt::Key_F7);
    QWidget* pay = QApplication::activeModalWidget();
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(pay->objectName(), QStringLiteral("payDialog"));
    {
        support::ModalCloser over(pay);
        press(Qt::Key_F7);
        press(Qt::Key_F1);
        press(Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeModalWidget(), pay);
        EXPECT_EQ(over.closed(), 0);
    }
    EXPECT_EQ(QApplication::activeModalWidget(), pay);
    press(Qt::Key_Escape);
    EXPECT_FALSE(pay->isVisible());
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM fact")), 0);
    EXPECT_EQ(rows(), 3);
}

} // namespace
