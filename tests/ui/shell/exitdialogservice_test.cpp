/*
 * Covers the question put to the user before a screen is left, on a Navigator that holds a home
 * label with the screen to leave above it. The dialog blocks its caller, so each test first
 * registers with support::onNextModal what to press, then makes the call and checks the answer,
 * the clean-up and the stack. The expected answer is false for leaving as well as for staying:
 * leaving replaces the pages itself, so no further pop is wanted from the caller.
 */
#include "support/modal.h"
#include "ui/shell/exitdialogservice.h"
#include "ui/shell/navigator.h"
#include "ui/shell/placeholderpage.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class LeaveScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        nav.push(new QLabel("home"));
        screen = new QLabel("counter");
        nav.push(screen);
        nav.resize(500, 400);
        nav.show();
    }

    // Names the top page by its kind: a placeholder by its screen name, a label by its text,
    // anything else by its object name. The stack must not be empty, as the last case dereferences
    // top().
    QString topName()
    {
        if (auto* p = qobject_cast<PlaceholderPage*>(nav.top()))
            return p->screenName();
        if (auto* l = qobject_cast<QLabel*>(nav.top()))
            return l->text();
        return nav.top()->objectName();
    }

    Navigator nav;
    QLabel* screen = nullptr;
};

TEST_F(LeaveScreenTest, StayAnswersFalseAndChangesNothing)
{
    int cleaned = 0;
    QString title;
    support::onNextModal([&](QWidget* d) {
        title = d->windowTitle();
        EXPECT_TRUE(support::allLabels(d).contains(QString::fromUtf8("ستفقد اي بيانات غير محفوظة عند مغادرة الشاشة ")));
        EXPECT_TRUE(support::clickButton(d, QString::fromUtf8("البقاء")));
    });
    EXPECT_FALSE(ExitDialogService::showScreenExitDialog(screen, [&] {
        ++cleaned;
        return Status();
    }));
    // The title is compared whole, trailing space included.
    EXPECT_EQ(title, QString::fromUtf8("مغادرة الشاشة ؟ "));
    EXPECT_EQ(cleaned, 0);
    EXPECT_EQ(nav.depth(), 2);
    EXPECT_EQ(topName(), "counter");
}

TEST_F(LeaveScreenTest, LeaveRunsTheCleanUpThenLeavesAFreshHomeScreenAlone)
{
    QStringList order;
    // Connected after SetUp() has pushed its pages, so the list holds only what the exit itself
    // causes.
    QObject::connect(&nav, &Navigator::changed, [&] { order << "navigated"; });
    // Turns null when the label is destroyed, which the plain pointer in screen cannot show.
    QPointer<QLabel> left = screen;
    support::onNextModal([&](QWidget* d) { EXPECT_TRUE(support::clickButton(d, QString::fromUtf8("مغادرة"))); });
    EXPECT_FALSE(ExitDialogService::showScreenExitDialog(screen, [&] {
        order << "cleaned";
        return Status();
    }));
    EXPECT_EQ(order, (QStringList{"cleaned", "navigated"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(nav.depth(), 1);
    EXPECT_EQ(topName(), "ModernHomeScreen");
    EXPECT_TRUE(left.isNull());
}

TEST_F(LeaveScreenTest, FailingCleanUpKeepsTheDialogOpenAndTheScreen)
{
    int tries = 0;
    const Failure failure = Failure::ofKey(QStringLiteral("preferencesNotWritten"), QStringLiteral("/ro/prefs.ini"));
    support::onNextModal([&](QWidget* d) {
        auto* error = d->findChild<QLabel*>(QStringLiteral("leaveError"));
        ASSERT_TRUE(error);
        // isVisibleTo() tells whether the label itself is hidden within the dialog, apart from
        // whether the dialog is on screen.
        EXPECT_FALSE(error->isVisibleTo(d));
        EXPECT_TRUE(support::clickButton(d, QString::fromUtf8("مغادرة")));
        EXPECT_TRUE(d->isVisible());
        // The user is told why the screen was not left.
        EXPECT_TRUE(error->isVisibleTo(d));
        EXPECT_EQ(error->text(), failure.userText());
        EXPECT_FALSE(error->text().isEmpty());
        // The failed clean-up left the dialog running, so it has to be ended here for the blocked
        // call below to return. Staying does not run the clean-up again, hence one try in all.
        EXPECT_TRUE(support::clickButton(d, QString::fromUtf8("البقاء")));
    });
    EXPECT_FALSE(ExitDialogService::showScreenExitDialog(screen, [&] {
        ++tries;
        return Status(failure);
    }));
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(nav.depth(), 2);
    EXPECT_EQ(topName(), "counter");
}

TEST_F(LeaveScreenTest, AsPopHandlerItRefusesEveryPop)
{
    // maybePop() asks this handler first; its false keeps both pages on the stack.
    nav.setPopHandler(screen, [this] { return ExitDialogService::onWillPop(screen, [] { return Status(); }); });
    support::onNextModal([&](QWidget* d) { support::clickButton(d, QString::fromUtf8("البقاء")); });
    EXPECT_FALSE(nav.maybePop());
    EXPECT_EQ(nav.depth(), 2);
}

} // namespace
