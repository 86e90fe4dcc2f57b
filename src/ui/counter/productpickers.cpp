/*
 * Connects the counter's product panel, product list and favourites to its cart. Taps change the
 * shared ShopState and then call the shop's rebuild(); rebuild() and place() here bring the
 * widgets in line with that state. A chosen product goes through add(), which picks the adding
 * function for its path, and then finish(), which turns the result into a sound, a message or the
 * question about opening a pack. The category chosen is one value, selectedClass, shared by the
 * panel and the favourites.
 */
#include "ui/counter/productpickers.h"

#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/counter/listadds.h"
#include "domain/counter/productcards.h"
#include "domain/counter/productlists.h"
#include "domain/counter/shopstate.h"
#include "platform/sound/scanbeep.h"
#include "ui/counter/favouritesbutton.h"
#include "ui/counter/favouritespanel.h"
#include "ui/counter/shop.h"
#include "ui/counter/stockdialogs.h"
#include "ui/products/floatingproductpanel.h"

#include <QApplication>
#include <QDebug>

namespace {

// The panel card's pack question starts with one blank.
const QString cardQuestionIndent = QStringLiteral(" ");

// Describes the counter to the general pickers. The lambdas and pointers refer to the shop and its
// state directly, so both must outlive the pickers. Capturing the local reference `state` is fine,
// as it stands for the shop's own object and not for something on this stack.
PickerSide counterSide(Shop& shop)
{
    counter::ShopState& state = shop.state();
    PickerSide side;
    side.keys = counter::counterPanelKeys();
    side.stock = [&state] { return counter::offeredStock(state); };
    side.priceText = [&state](const Row& product) { return counter::panelPriceText(state, product); };
    side.showImages = [&state] { return state.showImages; };
    side.layout = &state.panelLayout;
    side.panelProducts = &state.gridProducts;
    side.allProducts = &state.allProducts;
    side.panelOpen = &state.panelOpen;
    side.calculatorOpen = &state.calculatorOpen;
    side.calculatorOffset = &state.calculatorOffset;
    side.reader = shop.barcodeService();
    side.screen = &shop;
    side.rebuild = [&shop] { shop.rebuild(); };
    return side;
}

} // namespace

// The favourites' button and panel are created only if showFavourites is on at this moment, so
// switching it later has no effect on this object. Other methods must keep testing both pointers
// before using them.
ProductPickers::ProductPickers(Shop& shop, QWidget* body)
    : ScreenPickers(&shop, counterSide(shop), body)
    , m_shop(shop)
{
    counter::ShopState& state = m_shop.state();
    // Each edit of the filter loads the panel again within the chosen category. A failed load is
    // logged and does not interrupt the typing.
    connect(m_panel, &FloatingProductPanel::filterEdited, this, [this] {
        if (Status loaded = m_panel->load(m_shop.state().selectedClass); !loaded)
            qWarning().noquote() << "product panel:" << loaded.failure().detail;
    });
    connect(m_panel, &FloatingProductPanel::categoryTapped, this, &ProductPickers::panelChipTapped);

    if (state.showFavourites) {
        m_favouritesButton = new FavouritesButton(body);
        connect(m_favouritesButton, &QPushButton::clicked, this, &ProductPickers::favouritesTapped);
        m_favouritesPanel = new FavouritesPanel(state, body);
        m_favouritesPanel->hide();
        connect(m_favouritesPanel, &FavouritesPanel::categoryTapped, this, &ProductPickers::favouritesChipTapped);
        connect(m_favouritesPanel, &FavouritesPanel::cardTapped, this, [this](int index) {
            const Rows& shown = m_shop.state().shownFavourites;
            // The index comes from the panel's cards, while the rows are read from the state at
            // the tap, so it is checked before at().
            if (index >= 0 && index < shown.size())
                add(Path::Favourite, shown.at(index));
        });
    }
}

// Brings the widgets in line with the state and changes none of it. The panel's chips are worked
// out only while it is open, and the favourites are refreshed before they become visible, so old
// cards do not flash up.
void ProductPickers::rebuild()
{
    const counter::ShopState& state = m_shop.state();
    if (state.panelOpen) {
        const counter::Chips chips = counter::categoryChips(state, counter::ChipStrip::Panel);
        m_panel->setCategories(chips.labels, chips.highlighted);
    }
    if (m_favouritesButton)
        m_favouritesButton->setCount(int(state.favouriteProducts.size()));
    if (m_favouritesPanel) {
        if (state.favouritesOpen)
            m_favouritesPanel->refresh();
        m_favouritesPanel->setVisible(state.favouritesOpen);
    }
    showPickers();
}

// Positions depend on whether the favourites panel is visible, so its visibility must be settled
// before this runs.
void ProductPickers::place()
{
    const QSize size = m_body->size();
    if (m_favouritesPanel && m_favouritesPanel->isVisible()) {
        // Over the foot of the cart, above the totals.
        const QWidget* totals = m_body->findChild<QWidget*>(QStringLiteral("statisticsBar"));
        // Without a totals bar the panel sits on the bottom edge of the body.
        const int bottom = totals ? totals->geometry().top() : size.height();
        m_favouritesPanel->setGeometry(0, bottom - FavouritesPanel::panelHeight, size.width(),
                                       FavouritesPanel::panelHeight);
        m_favouritesPanel->raise();
    }
    if (m_favouritesButton) {
        const int above = m_favouritesPanel && m_favouritesPanel->isVisible() ? FavouritesPanel::panelHeight : 0;
        // In a body of 1000 by 700 the button's corner is at (920, 530); with the favourites open
        // it moves up by the panel's height, so the panel does not cover it.
        m_favouritesButton->move(size.width() - 80, size.height() - 170 - above);
        m_favouritesButton->raise();
    }
    ScreenPickers::place();
}

// Reads the products with an empty search text, then either opens the vertical list or toggles the
// floating panel. A failed listing is shown to the user and opens nothing, while a failed panel
// load is only logged and the toggle still happens.
void ProductPickers::allProductsTapped()
{
    counter::ShopState& state = m_shop.state();
    if (Status listed = counter::listprod(pos::sqldb(), state, QString()); !listed) {
        m_shop.showFailure(listed.failure());
        return;
    }
    if (state.verticalList == 1) {
        openList();
        return;
    }
    if (Status loaded = m_panel->load(counter::Category::all()); !loaded)
        qWarning().noquote() << "product panel:" << loaded.failure().detail;
    state.panelOpen = !state.panelOpen;
    m_shop.rebuild();
}

void ProductPickers::favouritesTapped()
{
    counter::ShopState& state = m_shop.state();
    if (!state.favouritesOpen) {
        // The panel opens on the favourites of the category chosen.
        if (Status loaded = counter::filterProductsByCategory(pos::sqldb(), state, state.selectedClass); !loaded) {
            // favouritesOpen has not been touched yet, so after a failed read the panel stays
            // closed. Closing it needs no read and cannot fail this way.
            qWarning().noquote() << "favourites:" << loaded.failure().detail;
            m_shop.rebuild();
            return;
        }
    }
    state.favouritesOpen = !state.favouritesOpen;
    m_shop.rebuild();
}

// Changes the shared category and reloads the panel, but leaves the counter's rebuild to the
// caller, which may have more to do first. False means the index fits no category and nothing
// changed; a failed load still gives true, as the choice itself stands.
bool ProductPickers::chooseCategory(int index)
{
    counter::ShopState& state = m_shop.state();
    if (index < 0 || index >= state.categoryRows.size())
        return false;
    const counter::Category tapped =
        counter::Category::ofEntry(state.categoryRows.at(index).value(QStringLiteral("classname")));
    // The chosen chip tapped again is chosen off: every category shows.
    if (state.selectedClass == tapped)
        state.selectedClass.reset();
    else
        state.selectedClass = tapped;
    if (Status loaded = m_panel->load(state.selectedClass); !loaded)
        qWarning().noquote() << "product panel:" << loaded.failure().detail;
    return true;
}

void ProductPickers::panelChipTapped(int index)
{
    if (chooseCategory(index))
        m_shop.rebuild();
}

void ProductPickers::favouritesChipTapped(int index)
{
    // The panel's grid follows the favourites' choice.
    if (!chooseCategory(index))
        return;
    // The filter must come after chooseCategory, as it reads the new selectedClass; rebuild() then
    // shows both results at once.
    counter::ShopState& state = m_shop.state();
    if (Status filtered = counter::filterProductsByCategory(pos::sqldb(), state, state.selectedClass); !filtered)
        qWarning().noquote() << "favourites:" << filtered.failure().detail;
    m_shop.rebuild();
}

// Each path has its own adding function in the counter's domain code. All three give the same kind
// of result, so messages, sounds and the rebuild are kept in finish().
void ProductPickers::add(Path path, const Row& product)
{
    SqlDb& db = pos::sqldb();
    counter::ShopState& state = m_shop.state();
    switch (path) {
    case Path::PanelCard:
        finish(path, counter::addCardProduct(db, state, product));
        return;
    case Path::Favourite:
        finish(path, counter::addFavourite(db, state, product));
        return;
    case Path::List:
        finish(path, counter::addfromlist(db, state, product));
        return;
    }
}

// Handles what adding gave. `path` still matters here: it decides the parent of the messages, the
// blank before the pack question and whether the search is cleared.
void ProductPickers::finish(Path path, const Result<counter::ScanResult>& added)
{
    if (!added) {
        // The add stops where it failed; what it did stays.
        qWarning().noquote() << "counter add:" << added.failure().detail;
        m_shop.rebuild();
        return;
    }
    // The list may be open as a modal window, and a message belonging to the shop could end up
    // behind it. With no modal window active, or on another path, the shop is the parent.
    QWidget* over = path == Path::List ? QApplication::activeModalWidget() : nullptr;
    QWidget* parent = over ? over : static_cast<QWidget*>(&m_shop);
    switch (added.value().outcome) {
    case counter::ScanOutcome::Ignored:
        break;
    case counter::ScanOutcome::Added:
        if (m_shop.state().soundsOn != 0)
            exportexcel::play_tick();
        break;
    case counter::ScanOutcome::Short:
        stockdialogs::showShortage(parent);
        if (path == Path::List)
            m_shop.clearSearch();
        break;
    case counter::ScanOutcome::AskPack: {
        const QString indent = path == Path::PanelCard ? cardQuestionIndent : QString();
        // The pack is opened only on a yes; after a no the cart gets nothing more here. On the
        // list path the search is cleared after either answer.
        if (stockdialogs::askPackOpening(parent, indent + S::LessQunt2() + added.value().packUnit))
            openPack(path, added.value());
        if (path == Path::List)
            m_shop.clearSearch();
        break;
    }
    }
    // Reached for every outcome, also Ignored and a declined pack, so openPack() does not rebuild
    // by itself.
    m_shop.rebuild();
}

// Runs after a yes to the pack question, with the scan result that raised it. The list has its own
// opening function; the panel and the favourites share openPackAndAdd, which accepts any pack
// rows.
void ProductPickers::openPack(Path path, const counter::ScanResult& asked)
{
    SqlDb& db = pos::sqldb();
    counter::ShopState& state = m_shop.state();
    const Status opened = path == Path::List ? counter::openListPack(db, state, asked)
                                             : counter::openPackAndAdd(db, state, asked, counter::PackRows::Any);
    if (!opened) {
        // Looked up afresh, as the question has closed by now and the list may be the active modal
        // window again.
        QWidget* over = QApplication::activeModalWidget();
        // This failure key means too little stock and gets the shortage message; other failures
        // are only logged. Either way the return skips the beep.
        if (opened.failure().key == QLatin1String("LessQunt"))
            stockdialogs::showShortage(over ? over : static_cast<QWidget*>(&m_shop));
        else
            qWarning().noquote() << "counter pack opening:" << opened.failure().detail;
        return;
    }
    // The list opens its packs without the beep.
    if (path != Path::List && state.soundsOn != 0)
        exportexcel::play_tick();
}
