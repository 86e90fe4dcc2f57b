#pragma once

// A screen test: the program's window on a fresh data file of the test's
// own, nobody logged in, with the readers and key drivers a screen test
// needs.
#include "data/sqldb.h"
#include "support/datafile.h"
#include "support/keys.h"
#include "support/users.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/myapp.h"
#include "ui/shell/navigator.h"
#include "ui/shell/placeholderpage.h"
#include "ui/shell/screens.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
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

    QTemporaryDir m_dir;
    std::unique_ptr<MainWindow> m_window;
};

} // namespace support
