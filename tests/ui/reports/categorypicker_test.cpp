// The category picker offscreen: its grid's columns by the number of
// cards, their colours and labels, its size within its bounds, a failed
// or empty list, and a tap that runs the report once, closing the picker
// or keeping it after a failure.
#include "ui/reports/categorypicker.h"

#include "base/texts/language.h"
#include "support/openedfiles.h"
#include "ui/shell/loadingdialogmanager.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using Categories = CategoryPicker::Categories;

// Makes n categories called c0 to c(n-1), none of them std::nullopt, for tests that care about the
// size of the grid and not its labels: named(2) gives c0 and c1.
QList<std::optional<QString>> named(int n)
{
    QList<std::optional<QString>> out;
    for (int i = 0; i < n; ++i)
        out.append(QStringLiteral("c%1").arg(i));
    return out;
}

// Reads the label inside the card, not the button's own text(). The card has to hold a QLabel
// named categoryLabel.
QString labelOf(QPushButton* card)
{
    return card->findChild<QLabel*>(QStringLiteral("categoryLabel"))->text();
}

} // namespace

TEST(CategoryPicker, TheGridsColumnsFollowTheNumberOfCards)
{
    // The pairs stand on both sides of each step: 6 to 7 cards goes from 3 to 4 columns, 12 to 13
    // from 4 to 5, 20 to 21 from 5 to 6. The pair with 60 shows that six columns still hold far
    // past the last step.
    const std::pair<int, int> cases[] = {{1, 3}, {6, 3}, {7, 4}, {12, 4}, {13, 5}, {20, 5}, {21, 6}, {60, 6}};
    QWidget window;
    window.resize(1366, 768);
    for (const auto& [cards, columns] : cases) {
        SCOPED_TRACE(cards);
        // The rule is asked twice, of the static function and of a picker built on that many
        // categories, so a picker that counts its cards otherwise fails here.
        EXPECT_EQ(CategoryPicker::columnsFor(cards), columns);
        CategoryPicker picker(&window, window.size(), Categories(named(cards)), {});
        EXPECT_EQ(picker.columns(), columns);
        // Fatal, because the first card is taken by index just below.
        ASSERT_EQ(picker.cards().size(), cards);
        // 0.8 times as wide as high.
        const QSize card = picker.cards()[0]->size();
        // QSize holds whole numbers, so without the cast the division would give 0 for a card
        // narrower than it is high. The tolerance leaves room for sides rounded to whole pixels.
        EXPECT_NEAR(double(card.width()) / card.height(), 0.8, 0.01);
    }
}

TEST(CategoryPicker, CardsTakeThePaletteInTurnAndTheCardWithoutCategoryReadsUnclassified)
{
    // Ten colours against a loop of twelve: cards 10 and 11 have to start over with #10b981 and
    // #3b82f6, which is what i % 10 expects.
    const char* palette[] = {"#10b981", "#3b82f6", "#8b5cf6", "#f59e0b", "#ef4444",
                             "#06b6d4", "#84cc16", "#ec4899", "#6366f1", "#059669"};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(CategoryPicker::cardColor(i).name(), QString::fromLatin1(palette[i % 10])) << i;
    QWidget window;
    window.resize(1366, 768);
    CategoryPicker picker(&window, window.size(),
                          Categories(QList<std::optional<QString>>{QStringLiteral("Food"), std::nullopt}), {});
    // std::nullopt makes a card of its own, in its place in the list; it is not skipped.
    ASSERT_EQ(picker.cards().size(), 2);
    EXPECT_EQ(labelOf(picker.cards()[0]), QStringLiteral("Food"));
    EXPECT_EQ(labelOf(picker.cards()[1]), QStringLiteral("غير مصنف"));
}

// The picker's own texts read in the chosen language; the group without a
// category keeps the name the documents give it.
TEST(CategoryPicker, ItsTextsReadInTheChosenLanguage)
{
    // The texts stand in the order the test reads them: title, caption, the notice's heading, the
    // notice's text. The two lists are compared whole, so a text added here needs its place in
    // both.
    struct Case {
        const char* language;
        QStringList texts;
        QString uncategorised;
    };
    // Arabic comes last because the loaded language outlives the test: nothing here puts it back,
    // and the tests below expect Arabic texts.
    const Case cases[] = {
        {"fr", {QStringLiteral("Choix de la catégorie"), QStringLiteral("Choisissez la catégorie pour établir le rapport"),
                QStringLiteral("Aucune catégorie disponible"),
                QStringLiteral("Aucune catégorie n'a été trouvée dans le système")},
         QStringLiteral("Sans catégorie")},
        {"en", {QStringLiteral("Choose a category"), QStringLiteral("Choose the category to make the report for"),
                QStringLiteral("No categories available"), QStringLiteral("No category was found in the system")},
         QStringLiteral("Uncategorised")},
        {"ar", {QStringLiteral("اختيار التصنيف"), QStringLiteral("اختر التصنيف المطلوب لإنشاء التقرير"),
                QStringLiteral("لا توجد تصنيفات متاحة"), QStringLiteral("لم يتم العثور على أي تصنيفات في النظام")},
         QStringLiteral("غير مصنف")},
    };
    QWidget window;
    window.resize(1366, 768);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        texts::load({QString::fromLatin1(c.language), {}});
        // An empty list brings up the notice beside the title and the caption, so one picker
        // yields all four texts.
        CategoryPicker empty(&window, window.size(), Categories(QList<std::optional<QString>>{}), {});
        QStringList read;
        for (const char* name : {"categoryPickerTitle", "categoryPickerCaption"})
            read << empty.findChild<QLabel*>(QString::fromLatin1(name))->text();
        const QWidget* notice = empty.findChild<QWidget*>(QStringLiteral("categoryEmpty"));
        ASSERT_NE(notice, nullptr);
        // Labels without text are passed over, so that only the heading and the sentence under it
        // join the comparison.
        for (const QLabel* l : notice->findChildren<QLabel*>()) {
            if (!l->text().isEmpty())
                read << l->text();
        }
        EXPECT_EQ(read, c.texts);
        // The empty picker has no card to read, so the name of the group without a category needs
        // a second picker whose only entry is std::nullopt.
        CategoryPicker one(&window, window.size(), Categories(QList<std::optional<QString>>{std::nullopt}), {});
        ASSERT_EQ(one.cards().size(), 1);
        EXPECT_EQ(labelOf(one.cards()[0]), c.uncategorised);
    }
}

TEST(CategoryPicker, ItsCardKeepsToItsBounds)
{
    struct Case {
        QSize screen;
        QSize card;
    };
    // The sizes fit 60 % of the width held between 600 and 800, and 70 % of the height held
    // between 400 and 600. For 1366x768 that is 819 cut to 800, and 537; for 800x500 it is 480
    // raised to 600, and 350 raised to 400; for 1000x1000 it is 600, and 700 cut to 600.
    for (const Case& c : {Case{{1366, 768}, {800, 537}}, Case{{800, 500}, {600, 400}}, Case{{1000, 1000}, {600, 600}}}) {
        QWidget window;
        window.resize(c.screen);
        CategoryPicker picker(&window, c.screen, Categories(named(2)), {});
        EXPECT_EQ(picker.panel()->size(), c.card);
    }
}

TEST(CategoryPicker, AFailedOrEmptyListSaysSoInPlaceOfTheGrid)
{
    QWidget window;
    window.resize(1366, 768);
    // Categories carries either the list or a failure. The picker is built on the failure too, and
    // shows it instead of cards.
    CategoryPicker failed(&window, window.size(), Categories(Failure::technical(QStringLiteral("no such table: products2"))), {});
    EXPECT_TRUE(failed.cards().isEmpty());
    auto* error = failed.findChild<QWidget*>(QStringLiteral("categoryError"));
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->findChild<QLabel*>(QStringLiteral("noticeHeading"))->text(), QStringLiteral("حدث خطأ في تحميل التصنيفات"));
    // The failure's own detail appears word for word under the picker's heading.
    EXPECT_EQ(error->findChild<QLabel*>(QStringLiteral("noticeText"))->text(), QStringLiteral("no such table: products2"));

    CategoryPicker empty(&window, window.size(), Categories(QList<std::optional<QString>>{}), {});
    auto* none = empty.findChild<QWidget*>(QStringLiteral("categoryEmpty"));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->findChild<QLabel*>(QStringLiteral("noticeHeading"))->text(), QStringLiteral("لا توجد تصنيفات متاحة"));
    EXPECT_EQ(none->findChild<QLabel*>(QStringLiteral("noticeText"))->text(), QStringLiteral("لم يتم العثور على أي تصنيفات في النظام"));
}

TEST(CategoryPicker, ATapRunsTheReportUnderTheProgressDialogAndClosesOnlyOnceWritten)
{
    QWidget window;
    window.resize(1366, 768);
    window.show();
    support::OpenedFiles opened;
    QList<std::optional<QString>> asked;
    bool progressShown = false;
    // The callback holds this by reference: the first tap meets a failure, and the flag is turned
    // before the second so that the same picker then succeeds.
    bool fail = true;
    CategoryPicker* picker = CategoryPicker::open(
        &window, window.size(), Categories(QList<std::optional<QString>>{QStringLiteral("Food"), std::nullopt}),
        [&](const std::optional<QString>& category) -> Result<QString> {
            asked.append(category);
            // Read inside the callback, since the dialog has gone again by the time the key press
            // returns.
            progressShown = LoadingDialogManager::isShowing();
            if (fail)
                return Failure::technical(QStringLiteral("disk full"));
            return QStringLiteral("/tmp/category.pdf");
        });
    // The picker deletes itself after a successful run. The QPointer turns null then, while the
    // plain pointer would dangle.
    QPointer<CategoryPicker> watch(picker);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(picker));

    QTest::keyClick(picker->cards()[1], Qt::Key_Space);
    // Comparing the whole list checks two things at once: the report ran a single time, and it was
    // given std::nullopt rather than the card's label.
    EXPECT_EQ(asked, (QList<std::optional<QString>>{std::nullopt}));
    EXPECT_TRUE(progressShown);
    EXPECT_FALSE(LoadingDialogManager::isShowing());
    EXPECT_TRUE(picker->isVisible()) << "kept after a failure";
    QLabel* bar = picker->findChild<QLabel*>(QStringLiteral("snackbar"));
    ASSERT_NE(bar, nullptr);
    // The bar shows the general sentence alone; the detail "disk full" is not part of it.
    EXPECT_EQ(bar->text(), QStringLiteral("حدث خطأ أثناء إنشاء تقرير التصنيف"));
    EXPECT_TRUE(opened.take().isEmpty());

    // A tap outside leaves it; the next card writes and closes it.
    QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(picker->isVisible());
    fail = false;
    QTest::keyClick(picker->cards()[0], Qt::Key_Space);
    EXPECT_EQ(asked.last(), std::optional<QString>(QStringLiteral("Food")));
    EXPECT_EQ(opened.take(), QStringList{QStringLiteral("/tmp/category.pdf")});
    // An object released with deleteLater() lives until its DeferredDelete event is handled. No
    // event loop runs at this point, so the event is delivered by hand before the pointer is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull()) << "closed and gone";
}

TEST(CategoryPicker, TheCloseButtonClosesItWithoutARun)
{
    QWidget window;
    window.resize(1366, 768);
    window.show();
    bool ran = false;
    // A local picker, not one from open(): it can still be questioned after closing, and it is
    // destroyed before the window that is its parent.
    CategoryPicker picker(&window, window.size(), Categories(named(3)), [&](const std::optional<QString>&) -> Result<QString> {
        ran = true;
        return QString();
    });
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    // Escape closes an ordinary QDialog, but this one has to stay.
    QTest::keyClick(&picker, Qt::Key_Escape);
    EXPECT_TRUE(picker.isVisible());
    picker.findChild<QToolButton*>(QStringLiteral("categoryPickerClose"))->click();
    EXPECT_FALSE(picker.isVisible());
    EXPECT_FALSE(ran);
}

// A large catalogue takes a while to read: the picker shows first with its
// loading text, and reads the categories only once it has been drawn.
TEST(CategoryPicker, ItShowsItsLoadingTextBeforeTheCategoriesAreRead)
{
    QWidget window;
    window.resize(1366, 768);
    window.show();
    int reads = 0;
    QString shownWhileReading;
    // Declared apart from the call because the loader uses it. That works only if open() returns
    // before the loader runs; otherwise the loader would meet a null pointer.
    CategoryPicker* picker = nullptr;
    picker = CategoryPicker::open(
        &window, window.size(),
        CategoryPicker::Load([&]() -> Categories {
            ++reads;
            // Looked up during the read, the one moment that shows whether the loading text was on
            // screen while the user waited.
            auto* loading = picker->findChild<QWidget*>(QStringLiteral("categoryLoading"));
            if (loading && loading->isVisible())
                shownWhileReading = loading->findChild<QLabel*>(QStringLiteral("noticeHeading"))->text();
            return Categories(named(8));
        }),
        [](const std::optional<QString>&) -> Result<QString> { return QString(); });
    EXPECT_EQ(reads, 0) << "nothing read before the picker is drawn";
    EXPECT_TRUE(picker->loading());
    EXPECT_TRUE(picker->cards().isEmpty());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(picker));
    // Turns the event loop until the read has happened, for five seconds at most.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reads == 1; }, 5000));
    EXPECT_EQ(shownWhileReading, QStringLiteral("جاري تحميل التصنيفات..."));
    EXPECT_FALSE(picker->loading());
    EXPECT_EQ(picker->cards().size(), 8);
    EXPECT_EQ(picker->columns(), 4);
    // A widget released with deleteLater() is still found among the children until this event is
    // handled, so the search for the loading notice comes after it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(picker->findChild<QWidget*>(QStringLiteral("categoryLoading")), nullptr) << "the cards in its place";
    // Whatever the picker queued has run by now.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(reads, 1) << "read once";
    picker->reject();
}
