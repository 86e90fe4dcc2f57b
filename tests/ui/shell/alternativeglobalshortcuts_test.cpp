/*
 * Exercises a wrapper widget that turns F1 to F7 into seven actions, and how far its three scopes
 * reach. pushScreen() puts a wrapped text field on a Navigator, and action i adds one to runs[i],
 * so a test sends keys to a widget it picks and then reads the counts. The same F7 is aimed at the
 * screen, at a dialog of the screen and at a page pushed above it, since these are the places
 * where the scopes differ. Other tests cover held keys, keys that are not bound, a screen that was
 * removed and actions replaced later.
 */
#include "support/modal.h"
#include "ui/shell/alternativeglobalshortcuts.h"
#include "ui/shell/navigator.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Scope = AlternativeGlobalShortcuts::Scope;

class FunctionKeysTest : public ::testing::Test {
protected:
    // A screen with a text field, wrapped, on top of the navigator.
    AlternativeGlobalShortcuts* pushScreen(Scope scope)
    {
        auto* content = new QWidget;
        field = new QLineEdit(content);
        AlternativeGlobalShortcuts::Actions actions;
        // Each action holds its own copy of i, so the slot follows the key: F1 counts in runs[0],
        // F5 in runs[4], F7 in runs[6].
        for (size_t i = 0; i < actions.size(); ++i)
            actions[i] = [this, i] { ++runs[i]; };
        auto* wrapper = new AlternativeGlobalShortcuts(content, actions, scope);
        nav.push(wrapper);
        nav.resize(500, 400);
        nav.show();
        nav.activateWindow();
        // EXPECT and not ASSERT: a gtest ASSERT returns without a value, which does not compile in
        // a function that returns a pointer.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&nav));
        field->setFocus();
        return wrapper;
    }

    // Delivers one key event at once, with the auto-repeat flag that QTest::keyClick has no
    // argument for, and returns whether the event ended up accepted.
    static bool send(QWidget* target, QEvent::Type type, int key, bool repeat = false,
        Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent event(type, key, mods, QString(), repeat);
        QApplication::sendEvent(target, &event);
        return event.isAccepted();
    }

    Navigator nav;
    QLineEdit* field = nullptr;
    std::array<int, 7> runs{};
};

TEST_F(FunctionKeysTest, EachKeyRunsItsOwnActionOnceWhateverHasTheFocus)
{
    pushScreen(Scope::Everywhere);
    // Qt numbers the function keys consecutively, so k = 0 is F1 and k = 6 is F7.
    for (int k = 0; k < 7; ++k)
        QTest::keyClick(field, Qt::Key(Qt::Key_F1 + k));
    EXPECT_EQ(runs, (std::array<int, 7>{1, 1, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(field->text().isEmpty());
}

TEST_F(FunctionKeysTest, HeldKeyRunsOnceAndModifiersDoNotMatter)
{
    pushScreen(Scope::Everywhere);
    send(field, QEvent::KeyPress, Qt::Key_F5);
    // One press, twenty repeats and a release must count as a single run; a wrapper that ignored
    // the repeat flag would reach 21.
    for (int i = 0; i < 20; ++i)
        send(field, QEvent::KeyPress, Qt::Key_F5, true);
    send(field, QEvent::KeyRelease, Qt::Key_F5);
    EXPECT_EQ(runs[4], 1);

    QTest::keyClick(field, Qt::Key_F2, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_F3, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(runs[1], 1);
    EXPECT_EQ(runs[2], 1);
}

TEST_F(FunctionKeysTest, OtherKeysRunNothingAndReachTheWidgets)
{
    pushScreen(Scope::Everywhere);
    // F8 is the first key past the seven actions.
    QTest::keyClick(field, Qt::Key_F8);
    QTest::keyClicks(field, "ab");
    EXPECT_EQ(field->text(), "ab");
    EXPECT_EQ(runs, (std::array<int, 7>{}));
}

TEST_F(FunctionKeysTest, EverywhereStillActsUnderADialogAndAnotherPage)
{
    AlternativeGlobalShortcuts* wrapper = pushScreen(Scope::Everywhere);
    // The dialog is a window of its own, and Qt stops passing an unhandled key upwards at the
    // window, so F7 typed here does not climb to the wrapper through the parent chain.
    QDialog dialog(wrapper);
    auto* inDialog = new QLineEdit(&dialog);
    QTest::keyClick(inDialog, Qt::Key_F7);
    EXPECT_EQ(runs[6], 1);

    auto* above = new QLineEdit;
    nav.push(above);
    QTest::keyClick(above, Qt::Key_F7);
    EXPECT_EQ(runs[6], 2);
}

struct ScopeCase {
    Scope scope;
    bool ownDialog;  // keys typed in a dialog of the screen
    bool pageAbove;  // keys typed on a page pushed above it
};

// gtest finds this by argument-dependent lookup and uses it to describe the parameter; without it
// the raw bytes would be printed.
void PrintTo(const ScopeCase& c, std::ostream* os) { *os << "scope " << int(c.scope); }

class ScopeTest : public FunctionKeysTest, public ::testing::WithParamInterface<ScopeCase> {};

TEST_P(ScopeTest, NarrowScopesIgnoreKeysAimedElsewhere)
{
    AlternativeGlobalShortcuts* wrapper = pushScreen(GetParam().scope);
    QTest::keyClick(field, Qt::Key_F7);
    EXPECT_EQ(runs[6], 1); // on the screen itself every scope acts

    QDialog dialog(wrapper);
    auto* inDialog = new QLineEdit(&dialog);
    QTest::keyClick(inDialog, Qt::Key_F7);
    EXPECT_EQ(runs[6], GetParam().ownDialog ? 2 : 1);

    // The count so far depends on the scope, hence the fresh base: Everywhere goes from 2 to 3,
    // OnTop stays at 2 and ScreenOnly stays at 1.
    const int before = runs[6];
    auto* above = new QLineEdit;
    nav.push(above);
    QTest::keyClick(above, Qt::Key_F7);
    EXPECT_EQ(runs[6], before + (GetParam().pageAbove ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Scopes, ScopeTest,
    ::testing::Values(ScopeCase{Scope::Everywhere, true, true}, ScopeCase{Scope::OnTop, true, false},
        ScopeCase{Scope::ScreenOnly, false, false}));

TEST_F(FunctionKeysTest, ScreenThatLeftTheNavigatorRunsNothing)
{
    pushScreen(Scope::Everywhere);
    auto* other = new QLineEdit;
    nav.pushAndRemoveAll(other);
    // No event loop runs between these lines, so objects released with deleteLater() are destroyed
    // here, before the key is sent.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::keyClick(other, Qt::Key_F1);
    EXPECT_EQ(runs[0], 0);
}

TEST_F(FunctionKeysTest, NewActionsTakeEffectAtTheNextKey)
{
    AlternativeGlobalShortcuts* wrapper = pushScreen(Scope::Everywhere);
    int replaced = 0;
    AlternativeGlobalShortcuts::Actions actions;
    // All seven new actions share one counter, so F4 shows as replaced == 1 while runs[3], the
    // slot of the old F4 action, stays 0.
    for (auto& a : actions)
        a = [&] { ++replaced; };
    wrapper->setActions(actions);
    QTest::keyClick(field, Qt::Key_F4);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(runs[3], 0);
}

} // namespace
