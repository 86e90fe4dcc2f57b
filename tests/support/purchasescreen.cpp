/*
 * Drives the purchase screen through the program's window with key and mouse events. SetUp adds
 * the start sequence and a test key to the base fixture's window and data file; openFromHome or
 * openOn then sets m_screen. The basket and label readers go through that pointer, so one of the
 * two must have succeeded first. Keys do not use it: press and type ask support::keyTarget for the
 * receiver, so an open dialog gets them.
 */
#include "support/purchasescreen.h"

#include "data/startup/startsequence.h"
#include "support/modal.h"
#include "support/screendriver.h"
#include "ui/home/featurecard.h"
#include "ui/shell/languageswitch.h"

#include <QMessageBox>
#include <QTableView>

namespace {

// The purchases card of the home screen.
constexpr int purchasesCard = 4;

} // namespace

void PurchaseScreenFixture::SetUp()
{
    // The base step comes first: it makes the fresh data file that the start sequence below runs
    // on.
    support::ScreenTest::SetUp();
    const auto failures = startup::runAll(m_db, QString());
    // The streamed message is evaluated only when the assertion fails, so first() is not called on
    // an empty list.
    ASSERT_TRUE(failures.isEmpty()) << failures.first().failure.detail.toStdString();
    // The home screen reads the users, which needs the key of their records.
    QFile env(m_dir.filePath(QStringLiteral("test.env")));
    ASSERT_TRUE(env.open(QIODevice::WriteOnly));
    env.write("USERS_CIPHER_KEY=" + support::testCipherKey.toUtf8() + "\n");
    // Closing writes out what QFile still buffers, so loadFrom reads the whole key line.
    env.close();
    ASSERT_TRUE(config::loadFrom(env.fileName()).ok());
    // No login asked at the home screen unless a test logs in.
    prefs::setBoolean(QStringLiteral("isl"), false);
}

void PurchaseScreenFixture::TearDown()
{
    // The base TearDown destroys the window and its pages, so the pointer is dropped before it
    // dangles.
    m_screen = nullptr;
    languageswitch::apply(texts::Locale{QStringLiteral("ar"), {}});
    pos::decimalplaces = 2;
    support::ScreenTest::TearDown();
}

NewBuyScreen* PurchaseScreenFixture::openFromHome()
{
    // Nobody logged in: the home screen asks for no login.
    if (pos::iduser == 0)
        pos::islogin = 1;
    auto* home = open<ModernHomeScreen>(ScreenId::ModernHomeScreen);
    EXPECT_NE(home, nullptr);
    if (!home)
        return nullptr;
    FeatureCard* card = home->card(purchasesCard);
    card->setFocus();
    QTest::keyClick(card, Qt::Key_Return);
    QApplication::processEvents();
    m_screen = qobject_cast<NewBuyScreen*>(nav().top());
    return m_screen;
}

NewBuyScreen* PurchaseScreenFixture::openOn(qint64 invoiceToEdit)
{
    if (pos::iduser == 0)
        pos::islogin = 1;
    open<ModernHomeScreen>(ScreenId::ModernHomeScreen);
    screens::push(nav().top(), ScreenId::NewBuyScreen, {invoiceToEdit, {}});
    QApplication::processEvents();
    m_screen = qobject_cast<NewBuyScreen*>(nav().top());
    return m_screen;
}

void PurchaseScreenFixture::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(support::keyTarget(m_window.get()), key, modifiers);
}

void PurchaseScreenFixture::type(const QString& text)
{
    // The receiver is looked up again for every character, so typing follows a focus that moves
    // midway.
    for (const QChar c : text)
        support::typeText(support::keyTarget(m_window.get()), QString(c));
}

void PurchaseScreenFixture::scan(const QString& code)
{
    type(code);
    press(Qt::Key_Return);
}

void PurchaseScreenFixture::tapEmptyArea()
{
    QWidget* body = m_screen->findChild<QWidget*>(QStringLiteral("purchaseBody"));
    ASSERT_NE(body, nullptr);
    QWidget* statistics = m_screen->findChild<QWidget*>(QStringLiteral("statisticsBar"));
    QTest::mouseClick(statistics, Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_EQ(QApplication::focusWidget(), body);
}

QString PurchaseScreenFixture::noteOf(const std::function<void()>& act)
{
    // The answer runs while the dialog is open, so press finds it as the active modal widget.
    return support::noteOf(act, [this] { press(Qt::Key_Return); });
}

QString PurchaseScreenFixture::noteOfKey(Qt::Key key)
{
    return noteOf([&] { press(key); });
}

QTableView* PurchaseScreenFixture::basketView() const
{
    return m_screen->findChild<QTableView*>(QStringLiteral("purchaseBasket"));
}

int PurchaseScreenFixture::rows() const
{
    return basketView()->model()->rowCount();
}

QString PurchaseScreenFixture::cell(int row, int column) const
{
    return support::tableCell(basketView(), row, column);
}

void PurchaseScreenFixture::tapCell(int row, int column)
{
    support::tapTableCell(basketView(), row, column);
}

QString PurchaseScreenFixture::labelText(const QString& objectName) const
{
    // A missing label reads as empty, just like a label without text.
    const QLabel* label = m_screen->findChild<QLabel*>(objectName);
    return label ? label->text() : QString();
}
