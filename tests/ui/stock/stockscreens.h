#pragma once

// The stock screens in the program's window on a data file at the first
// start's state (two decimals), driven by key events, with readers of the
// dialogs and bars they show.
#include "base/config.h"
#include "base/pos.h"
#include "base/prefs.h"
#include "data/sqldb.h"
#include "support/counterproducts.h"
#include "support/datafile.h"
#include "support/keys.h"
#include "support/modal.h"
#include "support/users.h"
#include "ui/home/logindialog.h"
#include "ui/home/modernhomescreen.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/myapp.h"
#include "ui/shell/navigator.h"
#include "ui/shell/screens.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace stocktest {

class StockScreenTest : public support::CounterFileTest {
protected:
    void SetUp() override
    {
        support::CounterFileTest::SetUp();
        support::resetLoginState();
        m_window = std::make_unique<MainWindow>();
        m_window->resize(1366, 768);
        m_window->show();
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    }

    void TearDown() override
    {
        m_window.reset();
        QApplication::processEvents();
        support::resetLoginState();
        pos::decimalplaces = 2;
        support::CounterFileTest::TearDown();
    }

    Navigator& nav() { return m_window->root().navigator(); }

    // The screen as the only page of the window.
    template <typename T>
    T* open(ScreenId id)
    {
        screens::pushAndRemoveAll(nav().top(), id);
        QApplication::processEvents();
        return qobject_cast<T*>(nav().top());
    }

    // The home screen, logged in through its dialog under the login lock as
    // a user with the rights named.
    ModernHomeScreen* logIn(const QStringList& flags)
    {
        QFile env(m_dir.filePath(QStringLiteral("test.env")));
        EXPECT_TRUE(env.open(QIODevice::WriteOnly));
        env.write("USERS_CIPHER_KEY=" + support::testCipherKey.toUtf8() + "\n");
        env.close();
        EXPECT_TRUE(config::loadFrom(env.fileName()).ok());
        prefs::setBoolean(QStringLiteral("isl"), true);
        support::addUser(QStringLiteral("بائع"), QStringLiteral("seller"), QStringLiteral("pw"), 0, flags);
        auto* home = open<ModernHomeScreen>(ScreenId::ModernHomeScreen);
        LoginDialog* dialog = home ? home->loginDialog() : nullptr;
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return home;
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("userName"));
        auto* pass = dialog->findChild<QLineEdit*>(QStringLiteral("password"));
        name->clear();
        QTest::keyClicks(name, QStringLiteral("seller"));
        QTest::keyClicks(pass, QStringLiteral("pw"));
        QTest::keyClick(pass, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_NE(pos::iduser, 0);
        reactivate();
        return home;
    }

    // The window active again once a dialog above it has closed: the
    // offscreen platform does not give the activation back by itself.
    void reactivate()
    {
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    }

    // A logged-in user who is no administrator, with the login lock on and
    // only the rights named.
    static void userWith(std::initializer_list<bool*> rights)
    {
        pos::islock = true;
        pos::iduser = 7;
        pos::typeuser = 0;
        for (bool* right : rights)
            *right = true;
    }

    // The dialog of that name shown over `screen`, if any.
    static QDialog* shown(QWidget* screen, const QString& name)
    {
        QApplication::processEvents();
        for (QDialog* d : screen->findChildren<QDialog*>(name)) {
            if (d->isVisible())
                return d;
        }
        return nullptr;
    }

    template <typename T>
    static T* child(QWidget* parent, const char* name)
    {
        return parent->findChild<T*>(QString::fromLatin1(name));
    }

    // Types into a field as the user does: what is typed replaces its text.
    static void typeInto(QLineEdit* field, const QString& text)
    {
        ASSERT_NE(field, nullptr);
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        support::typeText(field, text);
    }

    // A button pressed with the space bar.
    static void press(QAbstractButton* button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << button->objectName().toStdString();
        QTest::keyClick(button, Qt::Key_Space);
        QApplication::processEvents();
    }

    // The text of the bar at the bottom of the window, empty when none.
    QString snackbarText() const
    {
        for (QLabel* bar : m_window->findChildren<QLabel*>(QStringLiteral("snackbar"))) {
            if (bar->isVisible())
                return bar->text();
        }
        return {};
    }

    static qint64 product(const QString& name, qint64 barcode, double stock = 10, const QString& unit = QStringLiteral(" "),
                          const QString& category = QString())
    {
        support::CounterProduct p;
        p.name = name;
        p.barcode = barcode;
        p.stock = stock;
        p.unit = unit;
        p.classname = category;
        return support::addCounterProduct(p);
    }

    std::unique_ptr<MainWindow> m_window;
};

} // namespace stocktest
