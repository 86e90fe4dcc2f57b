// Why the permission guard refused, as its dialog says: the right itself,
// or another workstation holding the data file past the wait, which no
// right would have changed.
#include "support/datafile.h"
#include "support/screentest.h"
#include "support/users.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "ui/shell/home.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>

namespace {

class GuardRefusalTest : public support::ScreenTest {
protected:
    // The refusal dialog the guard opened, and its words.
    QString refusedWith()
    {
        auto* dialog = m_window->findChild<QDialog*>(QStringLiteral("notacces"));
        if (!dialog || !dialog->isVisible())
            return {};
        const QString said = dialog->findChild<QLabel*>(QStringLiteral("content"))->text();
        dialog->reject();
        QCoreApplication::processEvents();
        return said;
    }
};

TEST_F(GuardRefusalTest, AFileHeldElsewhereIsSaidAsBusyNotAsNoRight)
{
    // A logged-in cashier without the right, the shop's lock on.
    support::logInUser(0);
    pos::salison2 = false;

    // The right itself refuses: "no access".
    ASSERT_FALSE(Home::permitted(m_window.get(), pos::salison2));
    EXPECT_EQ(refusedWith(), S::Notacess());

    constexpr int bound = 500;
    {
        const support::FileHeldElsewhere other(bound);
        ASSERT_TRUE(other.held());
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        ASSERT_FALSE(Home::permitted(m_window.get(), pos::salison2));
        // The bound once: a refusal that waited on each read of the rights
        // took two bounds or more.
        EXPECT_LT(clock.elapsed(), 2 * bound);
        EXPECT_EQ(refusedWith(), S::dataBusyReading());
    }

    // Once the file is free the same press reads the rights again.
    QCoreApplication::processEvents();
    ASSERT_FALSE(Home::permitted(m_window.get(), pos::salison2));
    EXPECT_EQ(refusedWith(), S::Notacess());
}

} // namespace
