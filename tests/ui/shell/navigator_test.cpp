/*
 * Drives a Navigator through pushes, replacements and pops, and checks the page order, which page
 * is visible and when pages left behind are destroyed. Each test starts from a shown, empty
 * navigator with the exit confirmation attached, since visibility checks need a shown parent.
 * Pages are labels whose object name identifies them, so a stack can be compared as a list of
 * strings. The parameterized test at the end runs the pop of a sole page once per answer to the
 * dialog.
 */
#include "support/modal.h"
#include "ui/shell/exitconfirmationobserver.h"
#include "ui/shell/navigator.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

QWidget* page(const QString& name)
{
    auto* w = new QLabel(name);
    w->setObjectName(name);
    return w;
}

void flushDeletes()
{
    // Deferred deletions wait for the event loop, which these tests don't run; a null receiver
    // delivers them for every object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList names(const Navigator& nav)
{
    QStringList out;
    for (QWidget* p : nav.pages())
        out << p->objectName();
    return out;
}

class NavigatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ExitConfirmationObserver::attach(nav);
        nav.resize(400, 300);
        nav.show();
    }
    Navigator nav;
};

TEST_F(NavigatorTest, PushReplaceAndRemoveAllKeepOnlyTheTopPageShown)
{
    // QPointer turns null once the page is destroyed, so the later check never touches freed
    // memory.
    QPointer<QWidget> a = page("a");
    nav.push(a);
    QPointer<QWidget> b = page("b");
    nav.push(b);
    EXPECT_EQ(names(nav), (QStringList{"a", "b"}));
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(a->isVisible());

    // Replacing from a widget inside a page replaces that page, even below the top.
    auto* inner = new QLabel(a);
    nav.replace(inner, page("a2"));
    EXPECT_EQ(names(nav), (QStringList{"a2", "b"}));
    flushDeletes();
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(b->isVisible());

    nav.pushAndRemoveAll(page("home"));
    flushDeletes();
    EXPECT_EQ(names(nav), (QStringList{"home"}));
    EXPECT_TRUE(b.isNull());
    EXPECT_TRUE(nav.top()->isVisible());
}

TEST_F(NavigatorTest, PopShowsThePageBelowAndDeletesThePoppedOne)
{
    nav.push(page("a"));
    QPointer<QWidget> b = page("b");
    nav.push(b);
    EXPECT_TRUE(nav.pop());
    flushDeletes();
    EXPECT_TRUE(b.isNull());
    EXPECT_EQ(names(nav), (QStringList{"a"}));
    EXPECT_TRUE(nav.top()->isVisible());
}

TEST_F(NavigatorTest, PopHandlerThatRefusesKeepsThePage)
{
    nav.push(page("a"));
    QWidget* b = page("b");
    nav.push(b);
    int asked = 0;
    // Returning false vetoes maybePop, so the depth stays 2 until the plain pop.
    nav.setPopHandler(b, [&] {
        ++asked;
        return false;
    });
    EXPECT_FALSE(nav.maybePop());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(nav.depth(), 2);
    // A plain pop does not ask the handler (the screen leaves by its own way).
    EXPECT_TRUE(nav.pop());
    EXPECT_EQ(nav.depth(), 1);
}

TEST_F(NavigatorTest, FindsItselfFromADialogOfAPage)
{
    QWidget* a = page("a");
    nav.push(a);
    // The dialog is a window of its own, linked to the navigator only through its parent page.
    // Being local, it is destroyed before the fixture's navigator and pages.
    QDialog dialog(a);
    EXPECT_EQ(Navigator::of(&dialog), &nav);
    EXPECT_TRUE(nav.isOnTop(&dialog));
    nav.push(page("b"));
    EXPECT_FALSE(nav.isOnTop(&dialog));
    EXPECT_EQ(Navigator::of(nullptr), nullptr);
}

struct LastPageCase {
    const char* button;
    bool gone;
};

void PrintTo(const LastPageCase& c, std::ostream* os) { *os << c.button; }

class LastPageTest : public NavigatorTest, public ::testing::WithParamInterface<LastPageCase> {};

TEST_P(LastPageTest, PoppingTheOnlyPageAsksForExitConfirmation)
{
    nav.push(page("only"));
    int emptied = 0;
    QObject::connect(&nav, &Navigator::lastPagePopped, [&] { ++emptied; });
    QString title, text;
    // Registered before pop, because pop returns only after the dialog is answered.
    support::onNextModal([&](QWidget* d) {
        title = d->windowTitle();
        text = support::allLabels(d);
        EXPECT_TRUE(support::clickButton(d, QString::fromUtf8(GetParam().button)));
    });
    // Cancel gives false, depth 1 and no signal; Exit gives true, depth 0 and one signal.
    EXPECT_EQ(nav.pop(), GetParam().gone);
    EXPECT_EQ(title, "Exit Confirmation");
    EXPECT_TRUE(text.contains("Do you really want to exit?"));
    EXPECT_EQ(nav.depth(), GetParam().gone ? 0 : 1);
    EXPECT_EQ(emptied, GetParam().gone ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, LastPageTest,
    ::testing::Values(LastPageCase{"Cancel", false}, LastPageCase{"Exit", true}));

} // namespace
