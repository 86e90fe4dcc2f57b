/*
 * Opens the shop screen in a window and lets a test work it by key presses and taps, then read the
 * result from its widgets. SetUp clears the login before a test calls open, and the input and
 * reading helpers work on the screen that open leaves in m_shop. Keys go through press and type,
 * which look up the target widget for each key, while the readers find widgets by object name.
 */
#include "support/shopscreen.h"

#include "base/pos.h"
#include "domain/counter/cart.h"
#include "support/modal.h"
#include "support/screendriver.h"
#include "support/users.h"
#include "ui/shell/languageswitch.h"
#include "ui/shell/screens.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

void ShopScreenFixture::SetUp()
{
    support::CounterFileTest::SetUp();
    support::resetLoginState();
}

void ShopScreenFixture::TearDown()
{
    // The screen goes first, before the settings and the base fixture it ran on are put back.
    m_shop.reset();
    languageswitch::apply(texts::Locale{QStringLiteral("ar"), {}});
    pos::decimalplaces = 2;
    Shop::setDateStr(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    support::resetLoginState();
    support::CounterFileTest::TearDown();
}

void ShopScreenFixture::open(qint64 factId)
{
    // The cast gives null for a screen of another class, which the next check reports. On a second
    // call the new screen is made before the old one is deleted.
    m_shop.reset(qobject_cast<Shop*>(screens::make(ScreenId::Shop, {factId, {}})));
    ASSERT_NE(m_shop, nullptr);
    m_shop->resize(1366, 768);
    m_shop->show();
    m_shop->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_shop.get()));
}

void ShopScreenFixture::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(support::keyTarget(m_shop->window()), key, modifiers);
}

void ShopScreenFixture::type(const QString& text)
{
    // The target is looked up for each character, so typing follows the focus if it moves. Suits
    // Latin-1 text, as toLatin1 gives 0 for other characters.
    for (const QChar c : text)
        QTest::keyClick(support::keyTarget(m_shop->window()), c.toLatin1());
}

void ShopScreenFixture::scan(const QString& code)
{
    type(code);
    press(Qt::Key_Return);
}

void ShopScreenFixture::tapEmptyArea()
{
    QWidget* body = m_shop->findChild<QWidget*>(QStringLiteral("counterBody"));
    ASSERT_NE(body, nullptr);
    QWidget* statistics = m_shop->findChild<QWidget*>(QStringLiteral("statisticsBar"));
    // The statistics bar's own space holds nothing that takes the focus.
    QTest::mouseClick(statistics, Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_EQ(QApplication::focusWidget(), body);
}

qint64 ShopScreenFixture::product(const QString& name, qint64 barcode, double price, qint64 tax, double stock)
{
    support::Product p;
    p.name = name;
    p.barcode = barcode;
    p.price = price;
    p.tax = tax;
    p.stock = stock;
    return support::newProduct(p);
}

void ShopScreenFixture::addLine(qint64 productId, double quantity, double discount)
{
    auto added = counter::readDataaa(m_db, m_shop->state(), productId);
    // An ok result holding false stops here too, since the lines below change the last cart line
    // and need it to be the new one.
    ASSERT_TRUE(added.ok() && added.value());
    m_shop->state().cartLines.last().quantity = quantity;
    m_shop->state().cartLines.last().rimis = discount;
    m_shop->state().cartProductIds.append(productId);
    m_shop->rebuild();
}

QString ShopScreenFixture::noteOf(const std::function<void()>& act)
{
    return support::noteOf(act, [this] { press(Qt::Key_Return); });
}

QString ShopScreenFixture::noteOfKey(Qt::Key key)
{
    return noteOf([&] { press(key); });
}

QTableView* ShopScreenFixture::cartView() const
{
    return m_shop->findChild<QTableView*>(QStringLiteral("cartTable"));
}

int ShopScreenFixture::rows() const
{
    return cartView()->model()->rowCount();
}

QString ShopScreenFixture::cell(int row, int column) const
{
    return support::tableCell(cartView(), row, column);
}

void ShopScreenFixture::settleSearch()
{
    auto* delay = m_shop->findChild<QTimer*>(QStringLiteral("searchDelay"));
    ASSERT_NE(delay, nullptr);
    // A timer that is not running passes at once, so call this after typing.
    EXPECT_TRUE(QTest::qWaitFor([delay] { return !delay->isActive(); }, 5000)) << "the search never ran";
}

void ShopScreenFixture::tapCell(int row, int column)
{
    support::tapTableCell(cartView(), row, column);
}

QString ShopScreenFixture::labelText(const QString& objectName) const
{
    // A missing label reads as empty, the same as a label without text.
    const QLabel* label = m_shop->findChild<QLabel*>(objectName);
    return label ? label->text() : QString();
}
