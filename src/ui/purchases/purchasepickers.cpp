/*
 * Connects the shared product pickers to the purchase screen's state: purchaseSide() lends them
 * pointers into that state, and the handlers here change it and ask the screen to rebuild. A
 * tapped category or an edited filter reloads the panel through loadPanel(), and a picked product
 * goes through add() into the basket. Failed reads are logged and the screen carries on. The order
 * in the handlers matters: the state is set first, the products are loaded from it, and the
 * rebuild comes last.
 */
#include "ui/purchases/purchasepickers.h"

#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/purchases/picks.h"
#include "domain/purchases/state.h"
#include "platform/sound/scanbeep.h"
#include "ui/products/floatingproductpanel.h"
#include "ui/purchases/newbuyscreen.h"

#include <QDebug>

namespace {

const QString kClassname = QStringLiteral("classname");

// The price shown for a product here is its cost, in the shop's decimal places.
QString costText(const Row& product)
{
    return formatdrhm::textformat(pos::decimalplaces, product.real(QStringLiteral("price_cost")));
}

// A category entry's name; none for the products without one.
std::optional<QString> entryName(const QVariantMap& entry)
{
    const QVariant v = entry.value(kClassname);
    if (v.isNull() || v.toString().isEmpty())
        return std::nullopt;
    return v.toString();
}

// Bundles what the shared pickers need from this screen. The pointers and lambdas refer to the
// live state and screen and copy neither, so both must outlive the pickers. The stock filter is
// Any, so a product can be bought whatever its stock.
PickerSide purchaseSide(NewBuyScreen& screen)
{
    purchases::NewBuyScreenState& state = screen.state();
    PickerSide side;
    side.keys = purchases::purchasePanelKeys();
    side.stock = [] { return counter::StockFilter::Any; };
    side.priceText = costText;
    side.showImages = [&state] { return state.showProductImages; };
    side.layout = &state.panelLayout;
    side.panelProducts = &state.panelProducts;
    side.allProducts = &state.allProducts;
    side.panelOpen = &state.productPanelVisible;
    side.calculatorOpen = &state.calculatorVisible;
    side.calculatorOffset = &state.calculatorOffset;
    side.reader = screen.barcodeService();
    side.screen = &screen;
    side.rebuild = [&screen] { screen.rebuild(); };
    return side;
}

} // namespace

PurchasePickers::PurchasePickers(NewBuyScreen& screen, QWidget* body)
    : ScreenPickers(&screen, purchaseSide(screen), body)
    , m_screen(screen)
{
    // An edited filter searches within the chosen category, unlike the first showing of the panel,
    // which loads them all.
    connect(m_panel, &FloatingProductPanel::filterEdited, this, [this] { loadPanel(false); });
    connect(m_panel, &FloatingProductPanel::categoryTapped, this, &PurchasePickers::chipTapped);
}

// Gives the panel one label per category, unnamed ones included, so a chip's index is also its
// index in state.categories; chipTapped() relies on this. With Drinks, an unnamed entry and Food,
// and Food chosen, three labels go out and index 2 is highlighted. If none matches, the index
// stays -1. The chips are left alone while the panel is hidden.
void PurchasePickers::rebuild()
{
    const purchases::NewBuyScreenState& state = m_screen.state();
    if (state.productPanelVisible) {
        QStringList labels;
        int highlighted = -1;
        for (int i = 0; i < state.categories.size(); ++i) {
            const std::optional<QString> name = entryName(state.categories.at(i));
            labels << name.value_or(S::reports_uncategorised()); // products without a category
            if (name && state.selectedCategory
                && counter::Category::ofEntry(*name) == *state.selectedCategory && highlighted < 0)
                highlighted = i;
        }
        m_panel->setCategories(labels, highlighted);
    }
    showPickers();
}

// Loads the grid without touching state.selectedCategory: with everyCategory true the chosen
// category is passed over for this one load.
void PurchasePickers::loadPanel(bool everyCategory)
{
    const purchases::NewBuyScreenState& state = m_screen.state();
    const std::optional<counter::Category> category =
        everyCategory ? std::optional<counter::Category>(counter::Category::all()) : state.selectedCategory;
    // A failed read leaves the grid empty.
    if (Status loaded = m_panel->load(category); !loaded)
        qWarning().noquote() << "purchase panel:" << loaded.failure().detail;
}

void PurchasePickers::allProductsTapped()
{
    purchases::NewBuyScreenState& state = m_screen.state();
    if (Status listed = purchases::listprod(pos::sqldb(), state, QString()); !listed)
        qWarning().noquote() << "purchase products:" << listed.failure().detail;
    m_screen.rebuild();
    // Mode 1 opens the list and returns before the toggle, so the floating panel stays as it was.
    if (state.productListMode == 1) {
        openList();
        return;
    }
    state.productPanelVisible = !state.productPanelVisible;
    // Shown again, the grid lists every category; the chosen chip stays.
    if (state.productPanelVisible)
        loadPanel(true);
    m_screen.rebuild();
}

void PurchasePickers::chipTapped(int index)
{
    purchases::NewBuyScreenState& state = m_screen.state();
    // The index comes from a chip, so it is checked against the current categories before use.
    if (index < 0 || index >= state.categories.size())
        return;
    const std::optional<QString> name = entryName(state.categories.at(index));
    // The chip without a category and the chip already chosen do nothing.
    if (!name)
        return;
    const counter::Category tapped = counter::Category::ofEntry(*name);
    if (state.selectedCategory && *state.selectedCategory == tapped)
        return;
    // Set before loading, because loadPanel(false) reads the category from the state.
    state.selectedCategory = tapped;
    loadPanel(false);
    m_screen.rebuild();
}

// Adds a picked product by its `product_brc`, the way both the panel and the list do. A failure is
// logged only: a list row still beeps and the screen is still rebuilt.
void PurchasePickers::add(Path path, const Row& product)
{
    purchases::NewBuyScreenState& state = m_screen.state();
    const bool beep = state.playSounds != 0;
    // A tile beeps before its product is looked for, a list row after.
    if (path == Path::PanelTile && beep)
        exportexcel::play_tick();
    auto added = purchases::PrdID(pos::sqldb(), state, product.integer(QStringLiteral("product_brc")));
    if (!added)
        qWarning().noquote() << "purchase add:" << added.failure().detail;
    if (path == Path::List && beep)
        exportexcel::play_tick();
    m_screen.rebuild();
}
