/*
 * Starts the real main window and checks its first page, its function keys, closing and the
 * language. MyAppTest clears the stored data path before building the window, so that it opens on
 * the data file screen inside the key listener, and press() sends keys to the focused widget. The
 * stored settings and the language are shared by the tests, so those that change them put them
 * back at the end.
 */
#include "base/prefs.h"
#include "support/modal.h"
#include "ui/shell/globalshortcutswrapper.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/myapp.h"
#include "ui/shell/navigator.h"
#include "ui/shell/newscreen.h"
#include "ui/shell/placeholderpage.h"
#include "ui/shell/screens.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class MyAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prefs::remove("datapath");
        window = std::make_unique<MainWindow>();
        window->resize(900, 700);
        window->show();
        window->activateWindow();
        // press() relies on the focus, which a window has only once it is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // A key as the user types it: to whatever has the focus.
    void press(Qt::Key key)
    {
        // Null when no widget of the program has the focus; the key then goes to the window
        // itself.
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : window.get(), key);
    }

    std::unique_ptr<MainWindow> window;
};

TEST_F(MyAppTest, FirstPageIsTheDataFileScreenInsideTheKeyListener)
{
    Navigator& nav = window->root().navigator();
    ASSERT_EQ(nav.depth(), 1);
    auto* wrapper = qobject_cast<GlobalShortcutsWrapper*>(nav.top());
    ASSERT_NE(wrapper, nullptr);
    EXPECT_NE(qobject_cast<Newscreen*>(wrapper->child()), nullptr);
    EXPECT_EQ(window->root().currentLocale().languageCode, "ar");
    EXPECT_EQ(window->root().layoutDirection(), Qt::RightToLeft);
}

struct FunctionKeyCase {
    Qt::Key key;
    const char* title;
    const char* text;
};

// Names the case by its key in the test output: F2 lies one past F1, so it prints as F2.
void PrintTo(const FunctionKeyCase& c, std::ostream* os) { *os << "F" << (c.key - Qt::Key_F1 + 1); }

class FirstPageKeysTest : public MyAppTest, public ::testing::WithParamInterface<FunctionKeyCase> {};

TEST_P(FirstPageKeysTest, FunctionKeyOpensItsFixedDialogOnlyWhileTheFirstPageIsOnTop)
{
    QString title, text;
    // Registered before the key, because the dialog opens inside the key press and holds press()
    // until it is closed.
    support::onNextModal([&](QWidget* d) {
        title = d->windowTitle();
        text = support::allLabels(d);
        EXPECT_TRUE(support::clickButton(d, QString::fromUtf8("إغلاق")));
    });
    press(GetParam().key);
    EXPECT_EQ(title, QString::fromUtf8(GetParam().title));
    EXPECT_TRUE(text.contains(QString::fromUtf8(GetParam().text)));

    // Covers the first page with another one; from here the same key must open nothing.
    screens::push(window->root().navigator().top(), ScreenId::AboutScreen);
    bool opened = false;
    support::ModalWatch watch = support::onNextModal(
        [&](QWidget* d) {
            // Should a dialog open after all, it is closed at once, so the test fails on the flag
            // and does not hang.
            opened = true;
            d->close();
        },
        300);
    // The dialog would open at once, inside the key press.
    press(GetParam().key);
    QApplication::processEvents();
    EXPECT_FALSE(opened);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The callback refers to the local opened, so the watch is ended before that goes out of
    // scope.
    watch.cancel();
}

INSTANTIATE_TEST_SUITE_P(Keys, FirstPageKeysTest,
    ::testing::Values(FunctionKeyCase{Qt::Key_F1, "مساعدة (F1)", "تم الضغط على F1 - وظيفة المساعدة"},
        FunctionKeyCase{Qt::Key_F2, "إعادة تسمية (F2)", "تم الضغط على F2 - وظيفة إعادة التسمية"}));

TEST_F(MyAppTest, CloseRequestGoesToTheHandlerWhileItsOwnerLives)
{
    int asked = 0;
    auto owner = std::make_unique<QObject>();
    // The handler is tied to the life of owner. While owner lives, close() answers false and the
    // window stays; once it is destroyed the handler is no longer asked, so asked remains 1 and
    // the window closes.
    window->root().setCloseHandler(owner.get(), [&] { ++asked; });
    EXPECT_FALSE(window->close());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(window->isVisible());
    owner.reset();
    EXPECT_TRUE(window->close());
    EXPECT_EQ(asked, 1);
}

TEST_F(MyAppTest, SetLocaleReachesTheRootOnlyFromInside)
{
    // This label has no parent, so no root can be found from it and the request changes nothing.
    QLabel outside;
    MyApp::setLocale(&outside, {"fr", {}});
    EXPECT_EQ(window->root().currentLocale().languageCode, "ar");
    MyApp::setLocale(window->root().navigator().top(), {"fr", {}});
    EXPECT_EQ(window->root().currentLocale().languageCode, "fr");
    EXPECT_EQ(window->root().layoutDirection(), Qt::LeftToRight);
    // Back to Arabic, as later tests expect Arabic texts.
    MyApp::setLocale(window->root().navigator().top(), {"ar", {}});
}

TEST(MyAppLanguage, StartsInArabicThenTakesTheStoredLanguage)
{
    prefs::remove("datapath");
    // Stored before the window is built, yet the window still begins in Arabic: the stored
    // language is taken only when events are processed.
    prefs::setText("app_language", "fr");
    MainWindow window;
    EXPECT_EQ(window.root().currentLocale().languageCode, "ar");
    auto* next = window.findChild<QPushButton*>("continue");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->text(), QString::fromUtf8("متابعة"));
    QCoreApplication::processEvents();
    EXPECT_EQ(window.root().currentLocale().languageCode, "fr");
    // The same button object as before, so the page on show was given new texts and not rebuilt.
    EXPECT_EQ(next->text(), "Continuer");
    EXPECT_EQ(window.root().layoutDirection(), Qt::LeftToRight);
    prefs::remove("app_language");
    MyApp::setLocale(&window.root(), {"ar", {}});
}

TEST(ScreenTable, EveryScreenOpensAPageAndPlaceholdersNameTheirScreen)
{
    // Walks the enumeration by number, so it relies on Newscreen being the first and AboutScreen
    // the last of an unbroken run; a screen added after AboutScreen would not be visited.
    for (int i = int(ScreenId::Newscreen); i <= int(ScreenId::AboutScreen); ++i) {
        const auto id = ScreenId(i);
        SCOPED_TRACE(screens::name(id).toStdString());
        EXPECT_FALSE(screens::name(id).isEmpty());
        // The page is owned here and deleted at the end of each round.
        std::unique_ptr<QWidget> page(screens::make(id, {}));
        ASSERT_NE(page, nullptr);
        if (auto* placeholder = qobject_cast<PlaceholderPage*>(page.get())) {
            EXPECT_EQ(placeholder->screenName(), screens::name(id));
        }
    }
}

} // namespace
