#pragma once

#include "support/builders.h"
#include "support/users.h"
#include "ui/shell/navigator.h"
#include "ui/shell/screens.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// A catalogue screen on a navigator above a page of its own, as the stock
// hub opens it, in a window of 1366 x 768 on a data file at the first
// start's state, nobody logged in.
class CatalogueScreenTest : public support::CounterFileTest {
protected:
    void SetUp() override
    {
        support::CounterFileTest::SetUp();
        support::resetLoginState();
    }
    void TearDown() override
    {
        m_nav.reset();
        support::resetLoginState();
        support::CounterFileTest::TearDown();
    }

    template <typename Screen>
    Screen* open(ScreenId id, qint64 productId = 0)
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->push(new QWidget);
        auto* screen = qobject_cast<Screen*>(screens::make(id, {productId, {}}));
        EXPECT_NE(screen, nullptr);
        m_nav->push(screen);
        m_nav->resize(1366, 768);
        m_nav->show();
        m_nav->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_nav.get()));
        QCoreApplication::processEvents();
        return screen;
    }

    // Keys typed into the widget, letters beyond ASCII included.
    static void typeKeys(QWidget* widget, const QString& text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(widget, char(c.unicode()));
            } else {
                QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
    }

    std::unique_ptr<Navigator> m_nav;
};
