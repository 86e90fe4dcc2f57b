#pragma once

// The users and settings pages opened in the program's window on a data file
// of their own at the first start's state, with the users key of a test
// configuration, driven by key and mouse events offscreen.
#include "base/config.h"
#include "data/sqldb.h"
#include "data/startup/repairs.h"
#include "data/startup/seeds.h"
#include "support/datafile.h"
#include "support/testimages.h"
#include "support/users.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/myapp.h"
#include "ui/shell/navigator.h"
#include "ui/shell/screens.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class PageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        SqlDb db;
        ASSERT_TRUE(startup::addColumnIfNotExists(db).ok());
        ASSERT_TRUE(startup::addColumnIfNotExists2(db).ok());
        ASSERT_TRUE(startup::ss(db, seedImage()).ok());
        ASSERT_TRUE(startup::noti(db).ok());
        support::resetLoginState();

        QFile env(m_dir.filePath(QStringLiteral("test.env")));
        ASSERT_TRUE(env.open(QIODevice::WriteOnly));
        env.write("USERS_CIPHER_KEY=" + support::testCipherKey.toUtf8() + "\n");
        env.close();
        ASSERT_TRUE(config::loadFrom(env.fileName()).ok());

        m_window = std::make_unique<MainWindow>();
        m_window->resize(1366, 768);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void TearDown() override
    {
        // Dialogs left open go with the window.
        m_window.reset();
        QApplication::processEvents();
        support::resetLoginState();
        SqlDb::closeAll();
    }

    Navigator& nav() { return m_window->root().navigator(); }

    // The Base64 text of a one-pixel picture, the seeded logo and stamp.
    static QString seedImage() { return QString::fromLatin1(support::pngBytes(1, 1, Qt::white).toBase64()); }

    template <typename Page>
    Page* open(ScreenId id, const ScreenArgs& args = {})
    {
        screens::push(nav().top(), id, args);
        QApplication::processEvents();
        return qobject_cast<Page*>(nav().top());
    }

    template <typename W>
    W* child(const QWidget* in, const QString& name) const
    {
        W* w = in->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }

    // The dialog of that name shown now, anywhere in the window.
    template <typename D = QDialog>
    D* shown(const QString& name)
    {
        QApplication::processEvents();
        for (D* d : m_window->findChildren<D*>(name))
            if (d->isVisible())
                return d;
        return nullptr;
    }

    // Types a text key by key into the field, Arabic letters included.
    static void type(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(field, char(c.unicode()));
                continue;
            }
            QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    static void click(QWidget* w)
    {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        QApplication::processEvents();
    }

    QTemporaryDir m_dir;
    std::unique_ptr<MainWindow> m_window;
};
