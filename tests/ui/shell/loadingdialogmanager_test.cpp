/*
 * Checks the one waiting dialog that LoadingDialogManager keeps for the whole program, opened and
 * closed by hand or around a task. The tests look from outside, counting visible windows by object
 * name, and compare that with isShowing(). The manager's state outlives a test, so TearDown()
 * hides the dialog even where a test left it open.
 */
#include "ui/shell/loadingdialogmanager.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A dialog counts as a top-level widget even when it has a parent, so the ones opened over screen
// are found here.
int openLoadingDialogs()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == "loadingDialog" && w->isVisible())
            ++n;
    }
    return n;
}

class LoadingDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen.resize(400, 300);
        screen.show();
    }
    void TearDown() override
    {
        LoadingDialogManager::hideLoadingDialog(&screen);
        // Finishes pending deletions while screen, the parent handed to the manager, still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QWidget screen;
};

TEST_F(LoadingDialogTest, TwoShowsOpenOneDialogAndOneHideClosesIt)
{
    LoadingDialogManager::showLoadingDialog(&screen, "first");
    LoadingDialogManager::showLoadingDialog(&screen, "second");
    EXPECT_EQ(openLoadingDialogs(), 1);
    // The second show is ignored altogether, its message included.
    EXPECT_EQ(QApplication::activeModalWidget()->findChild<QLabel*>("loadingMessage")->text(), "first");
    LoadingDialogManager::hideLoadingDialog(&screen);
    EXPECT_EQ(openLoadingDialogs(), 0);
    EXPECT_FALSE(LoadingDialogManager::isShowing());
}

TEST_F(LoadingDialogTest, HideWithoutShowChangesNothing)
{
    // Another dialog over the same screen must survive: hiding closes the manager's own dialog,
    // not whichever is on top.
    QDialog other(&screen);
    other.open();
    LoadingDialogManager::hideLoadingDialog(&screen);
    EXPECT_TRUE(other.isVisible());
}

TEST_F(LoadingDialogTest, EscapeDoesNotCloseIt)
{
    LoadingDialogManager::showLoadingDialog(&screen, "wait");
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    // A plain QDialog is rejected by Escape, so the loading dialog has to hold this key back.
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(LoadingDialogManager::isShowing());
}

TEST_F(LoadingDialogTest, TaskResultComesBackAndTheDialogIsGone)
{
    bool shownDuring = false;
    const int r = LoadingDialogManager::runWithLoadingDialog(&screen, [&] {
        // Looked up inside the task, the only moment when the dialog is expected to be open.
        shownDuring = openLoadingDialogs() == 1;
        return 42;
    }, "upload");
    EXPECT_EQ(r, 42);
    EXPECT_TRUE(shownDuring);
    EXPECT_EQ(openLoadingDialogs(), 0);
}

TEST_F(LoadingDialogTest, FailingTaskClosesTheDialogAndReachesTheCaller)
{
    // The lambda only throws, so without the written return type it would be deduced as void and
    // not as a task with a result.
    EXPECT_THROW(LoadingDialogManager::runWithLoadingDialog(&screen, []() -> int { throw std::runtime_error("net"); }, "x"),
        std::runtime_error);
    EXPECT_EQ(openLoadingDialogs(), 0);
    EXPECT_FALSE(LoadingDialogManager::isShowing());
}

} // namespace
