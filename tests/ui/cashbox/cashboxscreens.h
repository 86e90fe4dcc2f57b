#pragma once

// The cash box screens opened in the program's window on a data file of
// their own (balance 100, two decimals, every switch off), driven by key
// events, with readers of the dialogs and bars they show.
#include "base/pos.h"
#include "base/prefs.h"
#include "data/sqldb.h"
#include "support/cashboxfile.h"
#include "support/datafile.h"
#include "support/keys.h"
#include "support/modal.h"
#include "support/users.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/myapp.h"
#include "ui/shell/navigator.h"
#include "ui/shell/screens.h"
#include "ui/shell/switchprovider.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace cashboxtest {

class CashBoxScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        support::query(QStringLiteral("INSERT INTO iadadat (mas_id, omla, numpart, Storename) VALUES (1, 'DZD', 2, 'S')"));
        support::setCashBalance(100.0);
        support::resetLoginState();
        SwitchProvider& s = SwitchProvider::instance();
        ASSERT_TRUE(s.toggleSwitch(false).ok() && s.toggleSwitch1(false).ok() && s.toggleSwitch2(false).ok());
        m_window = std::make_unique<MainWindow>();
        m_window->resize(1200, 900);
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
        SqlDb::closeAll();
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

    // A logged-in user who is no administrator, with the login lock on and
    // only the rights named.
    static void userWith(std::initializer_list<bool*> rights)
    {
        support::logInUser(0, rights);
    }

    // The dialog of that name shown over `screen`, if any.
    template <typename T = QDialog>
    static T* shown(QWidget* screen, const QString& name)
    {
        QApplication::processEvents();
        for (T* d : screen->findChildren<T*>(name)) {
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

    // Types into a field as the user does: the field takes the focus and
    // what is typed replaces its text.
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

    // The dialog's button that shows `text`.
    static QPushButton* buttonOf(QWidget* dialog, const QString& text)
    {
        for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
            if (b->text() == text && b->isVisible())
                return b;
        }
        return nullptr;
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

    QTemporaryDir m_dir;
    std::unique_ptr<MainWindow> m_window;
};

} // namespace cashboxtest
