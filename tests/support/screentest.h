#pragma once

// A screen test: the program's window on a fresh data file of the test's
// own, nobody logged in, with the readers and key drivers a screen test
// needs.
#include "base/config.h"
#include "base/pos.h"
#include "base/prefs.h"
#include "data/sqldb.h"
#include "support/datafile.h"
#include "support/keys.h"
#include "support/scopedprefs.h"
#include "support/users.h"
#include "ui/home/logindialog.h"
#include "ui/home/modernhomescreen.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/myapp.h"
#include "ui/shell/navigator.h"
#include "ui/shell/placeholderpage.h"
#include "ui/shell/screens.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace support {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        freshDataFile(m_dir);
        resetLoginState();
        m_window = std::make_unique<MainWindow>();
        m_window->resize(1200, 800);
        m_window->show();
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    }

    void TearDown() override
    {
        m_window.reset();
        QApplication::processEvents();
        resetLoginState();
        SqlDb::closeAll();
    }

    Navigator& nav() { return m_window->root().navigator(); }

    // The screen as the only page of the window.
    template <typename T>
    T* open(ScreenId id, const ScreenArgs& args = {})
    {
        screens::pushAndRemoveAll(nav().top(), id, args);
        QApplication::processEvents();
        return qobject_cast<T*>(nav().top());
    }

    // The home screen with the login lock on, logged in through its dialog
    // as a user made by support::addUser with that user name and password.
    ModernHomeScreen* logInAtHome(const QString& userName, const QString& password)
    {
        QFile env(m_dir.filePath(QStringLiteral("test.env")));
        EXPECT_TRUE(env.open(QIODevice::WriteOnly));
        env.write("USERS_CIPHER_KEY=" + testCipherKey.toUtf8() + "\n");
        env.close();
        EXPECT_TRUE(config::loadFrom(env.fileName()).ok());
        prefs::setBoolean(QStringLiteral("isl"), true);
        auto* home = open<ModernHomeScreen>(ScreenId::ModernHomeScreen);
        LoginDialog* login = home ? home->loginDialog() : nullptr;
        EXPECT_NE(login, nullptr);
        if (!login)
            return home;
        typeText(login->findChild<QLineEdit*>(QStringLiteral("userName")), userName);
        auto* pass = login->findChild<QLineEdit*>(QStringLiteral("password"));
        typeText(pass, password);
        QTest::keyClick(pass, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_NE(pos::iduser, 0);
        // The window manager gives the window back its activation once the
        // dialog has closed; the offscreen platform does not.
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        return home;
    }

    // The class name of the top page, or the name its placeholder shows.
    QString topScreen()
    {
        QWidget* top = nav().top();
        if (auto* p = qobject_cast<PlaceholderPage*>(top))
            return p->screenName();
        return top ? top->objectName() : QString();
    }

    // The visible dialog of that name in the window, if any.
    template <typename T = QDialog>
    T* shown(const QString& name)
    {
        QApplication::processEvents();
        for (T* d : m_window->findChildren<T*>(name)) {
            if (d->isVisible())
                return d;
        }
        return nullptr;
    }

    // Closes the dialog of that name when one shows; says whether one did.
    bool closeShown(const QString& name)
    {
        QDialog* d = shown(name);
        if (d)
            d->done(QDialog::Rejected);
        QApplication::processEvents();
        return d != nullptr;
    }

    template <typename T>
    static T* child(const QWidget* parent, const char* name)
    {
        T* found = parent ? parent->findChild<T*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // A key pressed on a widget that takes the focus first.
    static void pressKey(QWidget* widget, Qt::Key key)
    {
        ASSERT_NE(widget, nullptr);
        widget->setFocus();
        QTest::keyClick(widget, key);
        QApplication::processEvents();
    }

    // A button pressed with the space bar.
    static void press(QAbstractButton* button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << button->objectName().toStdString();
        QTest::keyClick(button, Qt::Key_Space);
        QApplication::processEvents();
    }

    // Types into a field as the user does: the field takes the focus and
    // what is typed replaces its text.
    static void typeInto(QLineEdit* field, const QString& text)
    {
        ASSERT_NE(field, nullptr);
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        typeText(field, text);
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

    // The rows of a statement, cells joined by "|" and rows by new lines.
    static QString stored(const char* sql, const QVariantList& args = {})
    {
        QStringList rows;
        for (const Row& r : query(QString::fromUtf8(sql), args)) {
            QStringList cells;
            for (const QVariant& v : r.values())
                cells << (v.isNull() ? QStringLiteral("null") : v.toString());
            rows << cells.join(QLatin1Char('|'));
        }
        return rows.join(QLatin1Char('\n'));
    }

    ScopedPreferences m_prefs;
    QTemporaryDir m_dir;
    std::unique_ptr<MainWindow> m_window;
};

} // namespace support
