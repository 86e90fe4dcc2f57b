// What the cards, rows and chips of the counter's product lists write: the
// price by the client's mode and the screen's level, the price texts, the
// name with its unit, the chips' labels and which chip is highlighted.
#include "domain/counter/productcards.h"

#include "domain/counter/shopstate.h"

#include <gtest/gtest.h>

namespace {

using counter::Category;
using counter::ChipStrip;

// The three prices are 1, 2 and 3, so a shown price tells which column it was read from. The row
// is built in memory and needs no data file.
Row product(const QVariant& unit = QStringLiteral(" "))
{
    return Row::of({{QStringLiteral("product_name"), QStringLiteral("سكر")},
                    {QStringLiteral("price_unit"), unit},
                    {QStringLiteral("product_price"), 1.0},
                    {QStringLiteral("product_price2"), 2.0},
                    {QStringLiteral("product_price3"), 3.0}});
}

// Mode 0 leaves the choice to the level, and a level other than 2 or 3 means the first price.
// Modes 1 and 2 take their own price, and every other mode tried here, -1 included, takes the
// third. The cart differs: there an unknown mode sells at 0 and mode 4 uses the client's last
// price.
TEST(ProductCardsTest, ThePriceShownFollowsTheModeAndTheLevel)
{
    struct Case {
        int mode;
        int level;
        double shown;
    };
    const Case cases[] = {
        {0, 0, 1}, {0, 1, 1}, {0, 2, 2}, {0, 3, 3}, {0, 7, 1},
        {1, 3, 1}, {2, 0, 2}, {3, 1, 3},
        // The last price of mode 4 is not shown: the third price is.
        {4, 2, 3}, {9, 0, 3}, {-1, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " level " << c.level);
        const auto shown = counter::shownPrice(product(), c.mode, c.level);
        ASSERT_TRUE(shown.has_value());
        EXPECT_DOUBLE_EQ(*shown, c.shown);
    }
    // A null price comes back as an empty optional and not as 0, so a missing price can be told
    // from a free product.
    Row noPrice = product();
    noPrice.set(QStringLiteral("product_price2"), QVariant());
    EXPECT_FALSE(counter::shownPrice(noPrice, 2, 0).has_value());
}

TEST(ProductCardsTest, PriceTextsOfPanelCardsAndFavouriteCards)
{
    // Mode and level keep their defaults, so both texts are made from product_price.
    counter::ShopState state;
    state.decimalplaces = 2;
    Row p = product();
    p.set(QStringLiteral("product_price"), 1234.5);
    EXPECT_EQ(counter::panelPriceText(state, p), QStringLiteral("1,234.50"));
    EXPECT_EQ(counter::favouritePriceText(state, p), QStringLiteral("1234.50"));
    // With no decimals the text is rounded, 1234567.5 to 1234568, whereas the counter's tax and
    // barcode prices are cut. Only the panel text groups its thousands.
    state.decimalplaces = 0;
    p.set(QStringLiteral("product_price"), 1234567.5);
    EXPECT_EQ(counter::panelPriceText(state, p), QStringLiteral("1,234,568"));
    EXPECT_EQ(counter::favouritePriceText(state, p), QStringLiteral("1234568"));
    p.set(QStringLiteral("product_price"), QVariant());
    EXPECT_TRUE(counter::panelPriceText(state, p).isEmpty());
}

TEST(ProductCardsTest, ACardNameCarriesItsUnit)
{
    // A real unit goes in brackets; a blank one is appended without them.
    EXPECT_EQ(counter::cardName(product(QStringLiteral("علبة"))), QStringLiteral("سكر[علبة]"));
    // One blank, nothing or null: added as it is.
    EXPECT_EQ(counter::cardName(product(QStringLiteral(" "))), QStringLiteral("سكر "));
    EXPECT_EQ(counter::cardName(product(QStringLiteral(""))), QStringLiteral("سكر"));
    EXPECT_EQ(counter::cardName(product(QVariant())), QStringLiteral("سكر"));
}

TEST(ProductCardsTest, ChipsReadTheirCategoryAndHighlightTheChosenOne)
{
    const QString none = QStringLiteral("غير مصنف");
    EXPECT_EQ(counter::chipLabel(QVariant(), ChipStrip::Panel), none);
    EXPECT_EQ(counter::chipLabel(QVariant(), ChipStrip::Favourites), none);
    // An empty category name is where the strips differ: the panel shows it as it is, while the
    // favourites label it like a null one.
    EXPECT_EQ(counter::chipLabel(QStringLiteral(""), ChipStrip::Panel), QString());
    EXPECT_EQ(counter::chipLabel(QStringLiteral(""), ChipStrip::Favourites), none);
    EXPECT_EQ(counter::chipLabel(QStringLiteral("شاي"), ChipStrip::Favourites), QStringLiteral("شاي"));

    counter::ShopState state;
    // The order of the rows fixes the chip numbers expected below: 0 for all products, 1 for the
    // named category, 2 for the null one.
    state.categoryRows = {{{QStringLiteral("classname"), counter::allCategories}},
                          {{QStringLiteral("classname"), QStringLiteral("شاي")}},
                          {{QStringLiteral("classname"), QVariant()}}};
    // Each call overwrites selectedClass in the shared state and builds the chips again, so the
    // checks do not depend on one another.
    const auto highlighted = [&](const std::optional<Category>& chosen) {
        state.selectedClass = chosen;
        return counter::categoryChips(state, ChipStrip::Panel).highlighted;
    };
    EXPECT_EQ(highlighted(Category::all()), 0);
    EXPECT_EQ(highlighted(Category::named(QStringLiteral("شاي"))), 1);
    EXPECT_EQ(highlighted(Category::none()), 2);
    // No choice at all highlights nothing, -1. It must not be confused with Category::none(),
    // which is a choice and has its own chip.
    EXPECT_EQ(highlighted(std::nullopt), -1);
    EXPECT_EQ(counter::categoryChips(state, ChipStrip::Panel).labels,
              (QStringList{counter::allCategories, QStringLiteral("شاي"), none}));
}

} // namespace
