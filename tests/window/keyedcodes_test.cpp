// Codes keyed by hand and scans that meet a half-typed name, in a real
// window: the purchase screen's search field has the keys whatever way the
// screen was reached, so that a code typed 30 ms a key with a pause before
// its Enter, or a key every 150 ms, lands as on the counter; a scanner's
// burst into a name half typed at either screen lands as its code; a code
// that no product carries is said and stays in the field. No click on the
// screen before the keys.
#include "window/realwindow.h"

#include "base/texts/s.h"
#include "ui/cashbox/box.h"
#include "ui/counter/parkedcartsdialog.h"
#include "ui/scanning/searchkeys.h"
#include "ui/widgets/alertsound.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using namespace realwindow;

constexpr int cashBoxCard = 2;
constexpr qint64 sugarCode = 6111000000011;
// Keys 30 ms apart, then this pause before Enter: a code keyed by hand
// quickly, or a slow wedge reader whose Enter comes a moment later.
constexpr int enterAfterMs = 300;
constexpr qint64 coffeeCode = 6111000000066;
constexpr qint64 unknownCode = 6111000000097;

// How the purchase screen was reached before the code is keyed.
enum class Way { FromItsCard, BackFromAnotherScreenAtHome, ShownAgainUnderAScreenThatWent, AfterADialog, AfterASave };
// How the code is keyed: 30 ms a key and a pause of 0.3 s before Enter, or
// 150 ms a key.
enum class Pace { QuickThenPause, Slow };

const char* wayName(Way w)
{
    switch (w) {
    case Way::FromItsCard:
        return "FromItsCard";
    case Way::BackFromAnotherScreenAtHome:
        return "BackFromAnotherScreenAtHome";
    case Way::ShownAgainUnderAScreenThatWent:
        return "ShownAgainUnderAScreenThatWent";
    case Way::AfterADialog:
        return "AfterADialog";
    case Way::AfterASave:
        return "AfterASave";
    }
    return "";
}

QStringList keyNames(const QString& text)
{
    QStringList names;
    for (const QChar c : text)
        names << QString(c);
    return names;
}

QStringList digitKeys(qint64 code)
{
    return keyNames(QString::number(code));
}

// The products the codes name, beside the window's own four.
template <typename Param>
class KeyedCodeBase : public RealWindowBase<Param> {
protected:
    void prepareShop() override
    {
        RealWindowBase<Param>::prepareShop();
        for (const auto& [name, code] : {std::pair{"Sugar", sugarCode}, std::pair{"Coffee", coffeeCode},
                                         std::pair{"Cocoa", qint64(6111000000059)}}) {
            support::newProduct({.name = QString::fromLatin1(name), .barcode = code, .price = 5.0, .stock = 50});
        }
    }

    // The names of the lines of the screen on top.
    QStringList lineNames()
    {
        QStringList names;
        QWidget* top = this->nav().top();
        if (auto* shop = qobject_cast<Shop*>(top)) {
            for (const auto& line : shop->state().cartLines)
                names << line.product.text(QStringLiteral("product_name"));
        } else if (auto* buy = qobject_cast<NewBuyScreen*>(top)) {
            for (const auto& line : buy->state().basket)
                names << line.productName();
        }
        return names;
    }

    QLineEdit* searchField()
    {
        QWidget* top = this->nav().top();
        return top ? top->findChild<QLineEdit*>(QStringLiteral("productSearch")) : nullptr;
    }

    // The red bar shown, empty when none.
    QString redBar()
    {
        const QLabel* bar = this->m_window->template findChild<QLabel*>(QStringLiteral("snackbar"));
        return bar && bar->isVisible() ? bar->text() : QString();
    }
};

using Case = std::tuple<const char*, Way, Pace>;

class KeyedCodeTest : public KeyedCodeBase<Case> {
protected:
    const char* language() const override { return std::get<0>(GetParam()); }

    NewBuyScreen* waitForPurchases()
    {
        NewBuyScreen* screen = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                screen = qobject_cast<NewBuyScreen*>(nav().top());
                return screen && screen->isVisible() && m_window->isActiveWindow() && !QApplication::activeModalWidget();
            },
            waitMs));
        return screen;
    }

    void waitForNoDialog()
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget() && m_window->isActiveWindow(); },
                                    waitMs));
        // The window manager hands the window back a moment later.
        QApplication::processEvents();
    }

    // The purchase screen reached by `way`, with nothing in its basket.
    NewBuyScreen* reach(Way way)
    {
        switch (way) {
        case Way::FromItsCard:
            return openFromHome<NewBuyScreen>(purchasesCard);
        case Way::BackFromAnotherScreenAtHome: {
            ModernHomeScreen* h = home();
            if (!h)
                return nullptr;
            click(h->card(cashBoxCard));
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return qobject_cast<Box*>(nav().top()) && nav().top()->isVisible() && m_window->isActiveWindow(); },
                waitMs));
            h = backHome(nav().top());
            if (!h)
                return nullptr;
            click(h->card(purchasesCard));
            return waitForPurchases();
        }
        case Way::ShownAgainUnderAScreenThatWent: {
            NewBuyScreen* screen = openFromHome<NewBuyScreen>(purchasesCard);
            if (!screen)
                return nullptr;
            screens::push(screen, ScreenId::Box);
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return qobject_cast<Box*>(nav().top()) && nav().top()->isVisible(); }, waitMs));
            nav().pop();
            return waitForPurchases();
        }
        case Way::AfterADialog: {
            NewBuyScreen* screen = openFromHome<NewBuyScreen>(purchasesCard);
            if (!screen)
                return nullptr;
            // F4 asks the number of the purchase to edit; the user leaves it.
            bool asked = false;
            support::ModalWatch watch = support::onNextModal([&](QWidget* ask) {
                asked = true;
                EXPECT_TRUE(QTest::qWaitFor([&] { return ask->isActiveWindow(); }, waitMs));
                key(QStringLiteral("Escape"));
            });
            keys({QStringLiteral("F4")});
            EXPECT_TRUE(QTest::qWaitFor([&] { return asked; }, waitMs));
            watch.cancel();
            waitForNoDialog();
            return screen;
        }
        case Way::AfterASave: {
            NewBuyScreen* screen = openFromHome<NewBuyScreen>(purchasesCard);
            if (!screen)
                return nullptr;
            scan(QString::number(oilCode), 20);
            EXPECT_TRUE(QTest::qWaitFor([&] { return screen->state().basket.size() == 1; }, waitMs));
            keys({QStringLiteral("F7")});
            PurchasePayDialog* pay = activeDialog<PurchasePayDialog>();
            if (!pay)
                return nullptr;
            // Paid in full: the oil costs 5.
            keys({QStringLiteral("ctrl+a"), QStringLiteral("5")});
            support::onNextModal([](QWidget* saved) {
                saved->findChild<QAbstractButton*>(QStringLiteral("exit"))->click();
            });
            click(pay->findChild<QPushButton*>(QStringLiteral("save")));
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return support::scalarInt(QStringLiteral("SELECT count(*) FROM factb")) == 1; }, waitMs));
            waitForNoDialog();
            // The screen starts the next purchase a moment after the save.
            EXPECT_TRUE(QTest::qWaitFor([&] { return screen->state().basket.isEmpty() && !screen->resetPending(); },
                                        waitMs));
            return screen;
        }
        }
        return nullptr;
    }
};

TEST_P(KeyedCodeTest, ThePurchaseScreenTakesACodeKeyedByHand)
{
    const auto [lang, way, pace] = GetParam();
    NewBuyScreen* screen = reach(way);
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(screen->state().basket.isEmpty());
    if (pace == Pace::QuickThenPause) {
        // The pause is part of what is keyed (a slow reader's late Enter).
        keysPausedBefore(digitKeys(sugarCode), 30, enterAfterMs, {QStringLiteral("Return")});
    } else {
        keys(digitKeys(sugarCode) << QStringLiteral("Return"), 150);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !lineNames().isEmpty(); }, waitMs));
    EXPECT_EQ(lineNames(), QStringList{QStringLiteral("Sugar")});
    if (QLineEdit* field = searchField()) {
        EXPECT_TRUE(field->text().isEmpty()) << field->text().toStdString();
    }
}

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    const auto [lang, way, pace] = info.param;
    return std::string(lang) + "_" + wayName(way) + (pace == Pace::Slow ? "_Slow" : "_QuickThenPause");
}

INSTANTIATE_TEST_SUITE_P(Ways, KeyedCodeTest,
                         ::testing::Combine(::testing::Values("ar", "fr"),
                                            ::testing::Values(Way::FromItsCard, Way::BackFromAnotherScreenAtHome,
                                                              Way::ShownAgainUnderAScreenThatWent, Way::AfterADialog,
                                                              Way::AfterASave),
                                            ::testing::Values(Pace::QuickThenPause, Pace::Slow)),
                         caseName);

enum class Scanning { Counter, Purchases };
using ScanCase = std::tuple<const char*, Scanning>;

class HalfTypedNameTest : public KeyedCodeBase<ScanCase> {
protected:
    const char* language() const override { return std::get<0>(GetParam()); }
    const char* place() const { return std::get<1>(GetParam()) == Scanning::Counter ? "counter" : "purchases"; }
};

// "Co" typed by the cashier opens the drop-down of Coffee and Cocoa; then a
// scanner's burst, 20 ms a key and Enter: the code's product is added, the
// letters before the burst left out. Then a code no product carries: the
// red bar names it, the alert sounds, and the field keeps the code.
TEST_P(HalfTypedNameTest, AScanIntoAHalfTypedNameLandsAsItsCode)
{
    const Scanning scanning = std::get<1>(GetParam());
    QWidget* screen = scanning == Scanning::Counter ? static_cast<QWidget*>(openFromHome<Shop>(salesCard))
                                                    : static_cast<QWidget*>(openFromHome<NewBuyScreen>(purchasesCard));
    ASSERT_NE(screen, nullptr);
    QWidget* results = screen->findChild<QWidget*>(QStringLiteral("searchResults"));
    ASSERT_NE(results, nullptr);
    const auto halfType = [&] {
        keys({QStringLiteral("shift+c"), QStringLiteral("o")}, 150);
        ASSERT_TRUE(QTest::qWaitFor([&] { return results->isVisible(); }, waitMs)) << "no drop-down for Co";
        ASSERT_EQ(searchField()->text(), QStringLiteral("Co"));
    };
    halfType();
    ASSERT_FALSE(HasFatalFailure());
    shot(QStringLiteral("%1-half-typed").arg(QString::fromLatin1(place())));

    // A try the machine held back is undone: no line, an empty field, and
    // "Co" typed again.
    const auto fresh = [&] {
        if (auto* shop = qobject_cast<Shop*>(screen)) {
            shop->state().cartLines.clear();
            shop->rebuild();
        } else if (auto* buy = qobject_cast<NewBuyScreen*>(screen)) {
            buy->state().basket.clear();
            buy->rebuild();
        }
        keys({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")});
        ASSERT_TRUE(QTest::qWaitFor([&] { return searchField()->text().isEmpty() && lineNames().isEmpty(); }, waitMs));
        halfType();
    };
    // The search field reads keys closer than its gap as a burst: a pause
    // of the gap itself is one too many.
    ASSERT_TRUE(scanAsBurst(QString::number(coffeeCode), 20, SearchKeys::burstGapMs - 1, fresh));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !lineNames().isEmpty(); }, waitMs));
    EXPECT_EQ(lineNames(), QStringList{QStringLiteral("Coffee")});
    EXPECT_TRUE(searchField()->text().isEmpty()) << searchField()->text().toStdString();
    EXPECT_FALSE(results->isVisible());

    const int alerts = alertsound::played();
    scan(QString::number(unknownCode), 20);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !redBar().isEmpty(); }, waitMs));
    EXPECT_EQ(redBar(), S::codeNotFound().arg(unknownCode));
    EXPECT_EQ(alertsound::played(), alerts + 1);
    EXPECT_EQ(searchField()->text(), QString::number(unknownCode));
    EXPECT_EQ(lineNames(), QStringList{QStringLiteral("Coffee")});
    shot(QStringLiteral("%1-code-not-found").arg(QString::fromLatin1(place())));

    // The code kept is typed over by hand with one that lands.
    keys({QStringLiteral("ctrl+a")});
    keys(digitKeys(sugarCode) << QStringLiteral("Return"), 120);
    EXPECT_TRUE(QTest::qWaitFor([&] { return lineNames().size() == 2; }, waitMs));
    EXPECT_EQ(lineNames(), (QStringList{QStringLiteral("Coffee"), QStringLiteral("Sugar")}));
}

std::string scanCaseName(const ::testing::TestParamInfo<ScanCase>& info)
{
    const auto [lang, scanning] = info.param;
    return std::string(lang) + (scanning == Scanning::Counter ? "_Counter" : "_Purchases");
}

INSTANTIATE_TEST_SUITE_P(Screens, HalfTypedNameTest,
                         ::testing::Combine(::testing::Values("ar", "fr"),
                                            ::testing::Values(Scanning::Counter, Scanning::Purchases)),
                         scanCaseName);

// What the cashier's keys left in the field before the next scan.
enum class Before { AnUnknownCode, ANameThatFoundNothing };
using AfterCase = std::tuple<const char*, Scanning, Before>;

class ScanAfterNothingFoundTest : public KeyedCodeBase<AfterCase> {
protected:
    const char* language() const override { return std::get<0>(GetParam()); }
};

// A code no product carries, or a name that finds nothing, typed 20 ms a
// key and Enter; two seconds later a scanner's burst of a product's code
// and its Enter, all in one run of keys and no click: the product is in
// the basket, and the field is empty again.
TEST_P(ScanAfterNothingFoundTest, TheNextScanLands)
{
    const auto [lang, scanning, before] = GetParam();
    QWidget* screen = scanning == Scanning::Counter ? static_cast<QWidget*>(openFromHome<Shop>(salesCard))
                                                    : static_cast<QWidget*>(openFromHome<NewBuyScreen>(purchasesCard));
    ASSERT_NE(screen, nullptr);
    const QString first = before == Before::AnUnknownCode ? QStringLiteral("6111000009999") : QStringLiteral("zzq");
    const QString code = QString::number(sugarCode);
    // xdotool's type takes every word after it as text: the pause comes
    // before the second code's keys in their own run.
    const QStringList type{QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20")};
    const QStringList enter{QStringLiteral("key"), QStringLiteral("Return")};
    const int presses = m_keys.presses;
    xdotool(type + QStringList{first});
    xdotool(enter);
    xdotool(QStringList{QStringLiteral("sleep"), QStringLiteral("2")} + type + QStringList{code});
    xdotool(enter);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_keys.presses >= presses + first.size() + code.size() + 2; }, waitMs))
        << "keys sent but not received";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !lineNames().isEmpty(); }, 2000)) << searchField()->text().toStdString();
    EXPECT_EQ(lineNames(), QStringList{QStringLiteral("Sugar")});
    EXPECT_TRUE(searchField()->text().isEmpty()) << searchField()->text().toStdString();
}

std::string afterCaseName(const ::testing::TestParamInfo<AfterCase>& info)
{
    const auto [lang, scanning, before] = info.param;
    return std::string(lang) + (scanning == Scanning::Counter ? "_Counter" : "_Purchases")
         + (before == Before::AnUnknownCode ? "_AfterAnUnknownCode" : "_AfterANameThatFoundNothing");
}

INSTANTIATE_TEST_SUITE_P(Screens, ScanAfterNothingFoundTest,
                         ::testing::Combine(::testing::Values("ar", "fr"),
                                            ::testing::Values(Scanning::Counter, Scanning::Purchases),
                                            ::testing::Values(Before::AnUnknownCode, Before::ANameThatFoundNothing)),
                         afterCaseName);

class BasketChooserScanTest : public KeyedCodeBase<const char*> {
protected:
    const char* language() const override { return GetParam(); }
};

// The basket chooser (F6) open over the counter, which takes no code: a
// scanner's burst and its Enter close it, choosing nothing, and the code's
// product lands in the cart shown. An Enter alone still picks a basket.
TEST_P(BasketChooserScanTest, AScanWhileTheBasketChooserIsOpenLands)
{
    Shop* shop = openFromHome<Shop>(salesCard);
    ASSERT_NE(shop, nullptr);
    scan(QString::number(coffeeCode), 20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lineNames().size() == 1; }, 2000));

    // The chooser runs its own loop: the keys are sent from it.
    bool open = false;
    support::ModalWatch watch = support::onNextModal([&](QWidget* chooser) {
        open = qobject_cast<ParkedCartsDialog*>(chooser) != nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return chooser->isActiveWindow(); }, waitMs));
        shot(QStringLiteral("basket-chooser"));
        scan(QString::number(sugarCode), 20);
    });
    keys({QStringLiteral("F6")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return open; }, waitMs)) << "no chooser";
    watch.cancel();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shownDialog<ParkedCartsDialog>(); }, 2000))
        << "the chooser is still open";
    EXPECT_TRUE(QTest::qWaitFor([&] { return lineNames().size() == 2; }, 2000));
    EXPECT_EQ(lineNames(), (QStringList{QStringLiteral("Coffee"), QStringLiteral("Sugar")}));
    EXPECT_EQ(shop->state().basketSlot, 1);

    // Enter alone still answers the chooser's focused basket.
    open = false;
    bool closed = false;
    watch = support::onNextModal([&](QWidget* chooser) {
        open = true;
        EXPECT_TRUE(QTest::qWaitFor([&] { return chooser->isActiveWindow(); }, waitMs));
        QPointer<QWidget> alive(chooser);
        keys({QStringLiteral("Return")});
        closed = !alive || !alive->isVisible();
    });
    keys({QStringLiteral("F6")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return open; }, waitMs)) << "no chooser";
    watch.cancel();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shownDialog<ParkedCartsDialog>(); }, 2000));
}

INSTANTIATE_TEST_SUITE_P(Languages, BasketChooserScanTest, ::testing::Values("ar", "fr"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
