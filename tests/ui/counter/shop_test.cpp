// The counter screen driven offscreen by key events on a real data file: it
// opens with the shop's settings and the workstation's preferences, a
// scanned code adds its line, a short stock asks to open a pack or shows
// the shortage notice, a scan during a question waits its turn, the level
// buttons price the lines, and a saved invoice opens for editing.
#include "ui/counter/shop.h"

#include "base/pos.h"
#include "base/prefs.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "platform/barcode/barcodescannerservice.h"
#include "support/counterproducts.h"
#include "support/datafile.h"
#include "support/modal.h"
#include "ui/shell/screens.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using support::CounterProduct;

class ShopScreenTest : public support::CounterFileTest {
protected:
    void SetUp() override
    {
        support::CounterFileTest::SetUp();
        for (const char* key : {"papercount", "papertype", "bool6", "cross_axis_count"})
            prefs::remove(QString::fromLatin1(key));
    }
    void TearDown() override
    {
        m_shop.reset();
        pos::decimalplaces = 2;
        support::CounterFileTest::TearDown();
    }

    // Opens the counter as the home screen does, through the screen table.
    void open(qint64 factId = 0)
    {
        m_shop.reset(qobject_cast<Shop*>(screens::make(ScreenId::Shop, {factId, {}})));
        ASSERT_NE(m_shop, nullptr);
        m_shop->resize(1000, 700);
        m_shop->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_shop.get()));
    }

    // A scanner's burst: the digits, then Enter.
    void scan(const QString& code, QWidget* target = nullptr)
    {
        QWidget* to = target ? target : m_shop.get();
        for (const QChar c : code)
            QTest::keyClick(to, char(c.unicode()));
        QTest::keyClick(to, Qt::Key_Return);
    }

    QTableWidget* cart() const { return m_shop->findChild<QTableWidget*>(QStringLiteral("cartTable")); }

    QString cell(int row, int column) const
    {
        const QTableWidgetItem* item = cart()->item(row, column);
        return item ? item->text() : QString();
    }

    static double stockOf(qint64 id)
    {
        return support::scalarReal(QStringLiteral("SELECT product_quantity FROM products2 WHERE product_id = ?"), {id});
    }

    std::unique_ptr<Shop> m_shop;
};

TEST_F(ShopScreenTest, OpensWithTheSettingsAndPreferencesAndListens)
{
    support::query(QStringLiteral("UPDATE iadadat SET numpart = 3, Storename = 'متجر', ison2 = 1, ison24 = 1, "
                                  "ison15 = 2, omla = 'درهم'"));
    support::query(QStringLiteral("INSERT INTO fact (fact_type, total, state, date, time) "
                                  "VALUES (5, 10, 0, '2024-01-01', '10:00:00')"));
    prefs::setInteger(QStringLiteral("papercount"), 2);
    prefs::setInteger(QStringLiteral("cross_axis_count"), 5);
    open();

    const counter::ShopState& s = m_shop->state();
    EXPECT_TRUE(m_shop->barcodeService()->isListening());
    EXPECT_EQ(pos::decimalplaces, 3);
    EXPECT_EQ(s.shopName, QStringLiteral("متجر"));
    EXPECT_TRUE(s.blockOutOfStock);
    EXPECT_TRUE(s.duplicateLines);
    EXPECT_EQ(s.verticalList, 2);
    EXPECT_EQ(s.currencyUnit.unit, QStringLiteral("درهم"));
    EXPECT_EQ(s.paperCount, 2);
    EXPECT_EQ(s.gridColumns, 5);
    EXPECT_EQ(s.factNumber, 2);
    EXPECT_EQ(Shop::dateStr(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(m_shop->findChild<QLabel*>(QStringLiteral("factNumber"))->text(), QStringLiteral("# 2"));
}

TEST_F(ShopScreenTest, ScannedCodesAddTheirLines)
{
    CounterProduct p;
    p.name = QStringLiteral("سكر");
    p.barcode = 12;
    p.price = 10.5;
    support::addCounterProduct(p);
    p.name = QStringLiteral("شاي");
    p.barcode = 34;
    p.price = 3;
    support::addCounterProduct(p);
    open();

    scan(QStringLiteral("12"));
    scan(QStringLiteral("34"));
    scan(QStringLiteral("12"));
    // An unknown code changes nothing and shows nothing.
    scan(QStringLiteral("99"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    ASSERT_EQ(cart()->rowCount(), 2);
    EXPECT_EQ(cell(0, 1), QStringLiteral("سكر"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("10.50"));
    EXPECT_EQ(cell(0, 3), QStringLiteral("2.0"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("شاي"));
    EXPECT_EQ(cell(1, 3), QStringLiteral("1.0"));

    // Keys typed slowly are no code.
    qint64 now = 0;
    m_shop->barcodeService()->setClock([&now] { return now; });
    for (char c : {'3', '4'}) {
        now += 300000;
        QTest::keyClick(m_shop.get(), c);
    }
    now += 300000;
    QTest::keyClick(m_shop.get(), Qt::Key_Return);
    EXPECT_EQ(cart()->rowCount(), 2);
    EXPECT_DOUBLE_EQ(m_shop->state().cartLines.at(1).quantity, 1.0);

    // Under another page the counter takes no scans.
    m_shop->hide();
    EXPECT_FALSE(m_shop->barcodeService()->isListening());
    m_shop->show();
    EXPECT_TRUE(m_shop->barcodeService()->isListening());
}

TEST_F(ShopScreenTest, ShortStockAsksToOpenAPackOrShowsTheNotice)
{
    support::setShopSwitch(QStringLiteral("ison2"), 1);
    CounterProduct box;
    box.barcode = 900;
    box.unit = QStringLiteral("علبة");
    box.stock = 3;
    box.unitval = 12.0;
    const qint64 boxId = support::addCounterProduct(box);
    CounterProduct piece;
    piece.barcode = 100;
    piece.superunit = boxId;
    const qint64 pieceId = support::addCounterProduct(piece);
    CounterProduct single;
    single.barcode = 200;
    support::addCounterProduct(single);
    CounterProduct other;
    other.barcode = 300;
    other.stock = 5;
    other.name = QStringLiteral("آخر");
    support::addCounterProduct(other);
    open();

    // No: nothing changes.
    QString asked;
    support::onNextModal([&](QWidget* dialog) {
        asked = qobject_cast<QMessageBox*>(dialog)->text();
        EXPECT_TRUE(support::clickButton(dialog, S::No()));
    });
    scan(QStringLiteral("100"));
    EXPECT_EQ(asked, S::LessQunt2() + QStringLiteral("علبة"));
    EXPECT_EQ(cart()->rowCount(), 0);
    EXPECT_DOUBLE_EQ(stockOf(boxId), 3.0);

    // OK, with another code scanned while the question is open: the pack is
    // opened and its piece added first, then the other code is handled.
    support::onNextModal([&](QWidget* dialog) {
        scan(QStringLiteral("300"), dialog);
        EXPECT_EQ(cart()->rowCount(), 0);
        EXPECT_TRUE(support::clickButton(dialog, S::OK()));
    });
    scan(QStringLiteral("100"));
    EXPECT_DOUBLE_EQ(stockOf(pieceId), 12.0);
    EXPECT_DOUBLE_EQ(stockOf(boxId), 2.0);
    ASSERT_EQ(cart()->rowCount(), 2);
    EXPECT_EQ(m_shop->state().cartLines.at(0).productId(), pieceId);
    EXPECT_EQ(cell(1, 1), QStringLiteral("آخر"));

    // No pack to open: the shortage notice, and nothing added.
    QString notice;
    support::onNextModal([&](QWidget* dialog) {
        notice = qobject_cast<QMessageBox*>(dialog)->text();
        EXPECT_TRUE(support::clickButton(dialog, S::save()));
    });
    scan(QStringLiteral("200"));
    EXPECT_EQ(notice, S::LessQunt());
    EXPECT_EQ(cart()->rowCount(), 2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ShopScreenTest, LevelButtonsPriceTheLines)
{
    CounterProduct p;
    p.barcode = 12;
    p.price = 10;
    p.price2 = 12;
    p.price3 = 14;
    support::addCounterProduct(p);
    open();
    scan(QStringLiteral("12"));

    auto* two = m_shop->findChild<QPushButton*>(QStringLiteral("priceLevel2"));
    ASSERT_NE(two, nullptr);
    QTest::mouseClick(two, Qt::LeftButton);
    EXPECT_EQ(cell(0, 2), QStringLiteral("12.00"));
    EXPECT_TRUE(two->property("chosen").toBool());
    QTest::mouseClick(two, Qt::LeftButton);
    EXPECT_EQ(cell(0, 2), QStringLiteral("10.00"));
    EXPECT_FALSE(two->property("chosen").toBool());

    // A new scan takes the level's price.
    QTest::mouseClick(m_shop->findChild<QPushButton*>(QStringLiteral("priceLevel3")), Qt::LeftButton);
    m_shop->state().cartLines.clear();
    scan(QStringLiteral("12"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("14.00"));
}

TEST_F(ShopScreenTest, SavedInvoiceOpensForEditing)
{
    CounterProduct p;
    p.name = QStringLiteral("سكر");
    p.barcode = 12;
    const qint64 id = support::addCounterProduct(p);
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
    ASSERT_EQ(cart()->rowCount(), 1);
    EXPECT_EQ(cell(0, 2), QStringLiteral("9.50"));
    EXPECT_EQ(cell(0, 3), QStringLiteral("2.0"));
    EXPECT_EQ(m_shop->findChild<QLabel*>(QStringLiteral("factNumber"))->text(), QStringLiteral("# %1").arg(invoice));
}

} // namespace
