#pragma once

// The stock screens in the program's window on a data file as its first
// start leaves it (seeds, repairs, indexes), driven by key events.
#include "data/startup/startsequence.h"
#include "support/builders.h"
#include "support/modal.h"
#include "support/screentest.h"
#include "support/users.h"

namespace stocktest {

class StockScreenTest : public support::ScreenTest {
protected:
    void SetUp() override
    {
        support::ScreenTest::SetUp();
        SqlDb db;
        const auto failures = startup::runAll(db, QString());
        ASSERT_TRUE(failures.isEmpty()) << failures.first().failure.detail.toStdString();
    }

    void TearDown() override
    {
        support::ScreenTest::TearDown();
        pos::decimalplaces = 2;
    }

    // The home screen, logged in under the login lock as a user with the
    // rights named.
    ModernHomeScreen* logIn(const QStringList& flags)
    {
        support::addUser(QStringLiteral("بائع"), QStringLiteral("seller"), QStringLiteral("pw"), 0, flags);
        return logInAtHome(QStringLiteral("seller"), QStringLiteral("pw"));
    }

    // The window active again once a dialog above it has closed: the
    // offscreen platform does not give the activation back by itself.
    void reactivate()
    {
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    }

    // Closes the permission-denied dialog; says whether it showed.
    bool refused()
    {
        const bool was = closeShown(QStringLiteral("notacces"));
        reactivate();
        return was;
    }

    // A logged-in user who is no administrator, with the login lock on and
    // only the rights named.
    static void userWith(std::initializer_list<bool*> rights)
    {
        support::logInUser(0, rights);
    }

    static qint64 product(const QString& name, qint64 barcode, double stock = 10, const QString& unit = QStringLiteral(" "),
                          const QString& category = QString())
    {
        support::Product p;
        p.name = name;
        p.barcode = barcode;
        p.stock = stock;
        p.unit = unit;
        p.classname = category;
        return support::newProduct(p);
    }
};

} // namespace stocktest
