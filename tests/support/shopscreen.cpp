#include "support/shopscreen.h"

#include "base/pos.h"
#include "support/users.h"
#include "ui/shell/screens.h"

#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QTest>

void ShopScreenFixture::SetUp()
{
    support::CounterFileTest::SetUp();
    support::resetLoginState();
}

void ShopScreenFixture::TearDown()
{
    m_shop.reset();
    pos::decimalplaces = 2;
    Shop::setDateStr(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    support::resetLoginState();
    support::CounterFileTest::TearDown();
}

void ShopScreenFixture::open(qint64 factId)
{
    m_shop.reset(qobject_cast<Shop*>(screens::make(ScreenId::Shop, {factId, {}})));
    ASSERT_NE(m_shop, nullptr);
    m_shop->resize(1366, 768);
    m_shop->show();
    m_shop->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_shop.get()));
}

namespace {

QWidget* keyTarget(QWidget* counter)
{
    if (QWidget* dialog = QApplication::activeModalWidget())
        return dialog->focusWidget() ? dialog->focusWidget() : dialog;
    if (QApplication::activeWindow() != counter->window()) {
        counter->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(counter->window()));
    }
    return QApplication::focusWidget() ? QApplication::focusWidget() : counter->window();
}

} // namespace

void ShopScreenFixture::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(keyTarget(m_shop.get()), key, modifiers);
}

void ShopScreenFixture::type(const QString& text)
{
    for (const QChar c : text)
        QTest::keyClick(keyTarget(m_shop.get()), c.toLatin1());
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
    return cartView()->model()->index(row, column).data().toString();
}

void ShopScreenFixture::tapCell(int row, int column)
{
    QTableView* view = cartView();
    const QRect rect = view->visualRect(view->model()->index(row, column));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

QString ShopScreenFixture::labelText(const QString& objectName) const
{
    const QLabel* label = m_shop->findChild<QLabel*>(objectName);
    return label ? label->text() : QString();
}
