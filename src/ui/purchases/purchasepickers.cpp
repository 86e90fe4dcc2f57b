#include "ui/purchases/purchasepickers.h"

#include "base/money.h"
#include "base/pos.h"
#include "data/sqldb.h"
#include "domain/purchases/picks.h"
#include "domain/purchases/state.h"
#include "platform/sound/scanbeep.h"
#include "ui/purchases/newbuyscreen.h"
#include "ui/shared/allproductslist.h"
#include "ui/shared/calculatorpanel.h"
#include "ui/shared/floatingproductpanel.h"

#include <QDebug>

namespace {

const QString kClassname = QStringLiteral("classname");
// The chip of the products without a category.
const QString uncategorised = QStringLiteral("غير مصنف");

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

} // namespace

PurchasePickers::PurchasePickers(NewBuyScreen& screen, QWidget* body)
    : QObject(&screen)
    , m_screen(screen)
    , m_body(body)
{
    purchases::NewBuyScreenState& state = m_screen.state();
    FloatingProductPanel::Config panel;
    panel.keys = purchases::purchasePanelKeys();
    panel.stock = counter::StockFilter::Any;
    panel.priceText = costText;
    panel.add = [this](const Row& product) { add(Path::PanelTile, product); };
    panel.showImages = state.showProductImages;
    m_panel = new FloatingProductPanel(state.panelLayout, state.panelProducts, panel, m_screen.barcodeService(), body);
    m_panel->hide();
    connect(m_panel, &FloatingProductPanel::closeTapped, this, [this] {
        m_screen.state().productPanelVisible = false;
        m_screen.rebuild();
    });
    connect(m_panel, &FloatingProductPanel::filterEdited, this, [this] { loadPanel(false); });
    connect(m_panel, &FloatingProductPanel::categoryTapped, this, &PurchasePickers::chipTapped);
}

void PurchasePickers::rebuild()
{
    const purchases::NewBuyScreenState& state = m_screen.state();
    if (state.productPanelVisible) {
        QStringList labels;
        int highlighted = -1;
        for (int i = 0; i < state.categories.size(); ++i) {
            const std::optional<QString> name = entryName(state.categories.at(i));
            labels << name.value_or(uncategorised);
            if (name && state.selectedCategory
                && counter::Category::ofEntry(*name) == *state.selectedCategory && highlighted < 0)
                highlighted = i;
        }
        m_panel->setCategories(labels, highlighted);
    }
    m_panel->setVisible(state.productPanelVisible);
    if (m_calculator)
        m_calculator->setVisible(state.calculatorVisible);
    place();
}

void PurchasePickers::place()
{
    if (m_panel->isVisible()) {
        m_panel->place();
        m_panel->raise();
    }
    if (m_calculator && m_calculator->isVisible()) {
        m_calculator->place();
        m_calculator->raise();
    }
}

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
    if (state.productListMode == 1) {
        AllProductsList::Config list;
        list.stock = counter::StockFilter::Any;
        list.priceText = costText;
        list.add = [this](const Row& product) { add(Path::List, product); };
        list.showImages = state.showProductImages;
        AllProductsList dialog(&m_screen, state.allProducts, list, m_screen.barcodeService());
        dialog.exec();
        return;
    }
    state.productPanelVisible = !state.productPanelVisible;
    // Shown again, the grid lists every category; the chosen chip stays.
    if (state.productPanelVisible)
        loadPanel(true);
    m_screen.rebuild();
}

void PurchasePickers::openCalculator()
{
    purchases::NewBuyScreenState& state = m_screen.state();
    CalculatorPanel::ensure(m_calculator, state.calculatorOffset, m_screen.barcodeService(), m_body, [this] {
        m_screen.state().calculatorVisible = false;
        m_screen.rebuild();
    });
    state.calculatorVisible = true;
    m_screen.rebuild();
}

void PurchasePickers::chipTapped(int index)
{
    purchases::NewBuyScreenState& state = m_screen.state();
    if (index < 0 || index >= state.categories.size())
        return;
    const std::optional<QString> name = entryName(state.categories.at(index));
    // The chip without a category and the chip already chosen do nothing.
    if (!name)
        return;
    const counter::Category tapped = counter::Category::ofEntry(*name);
    if (state.selectedCategory && *state.selectedCategory == tapped)
        return;
    state.selectedCategory = tapped;
    loadPanel(false);
    m_screen.rebuild();
}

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
