/*
 * Creates the floating product panel once, hidden, and opens the product list and the calculator
 * on request. Whether the panel and the calculator show is held in the screen's own flags, reached
 * through pointers in m_side: closing either one, or opening the calculator, changes its flag and
 * calls rebuild(), and showPickers() turns the flags into visibility.
 */
#include "ui/scanning/screenpickers.h"

#include "ui/products/allproductslist.h"
#include "ui/products/floatingproductpanel.h"
#include "ui/widgets/calculatorpanel.h"

ScreenPickers::ScreenPickers(QObject* owner, PickerSide side, QWidget* body)
    : QObject(owner)
    , m_side(std::move(side))
    , m_body(body)
{
    FloatingProductPanel::Config panel;
    panel.keys = m_side.keys;
    panel.stock = m_side.stock();
    panel.priceText = m_side.priceText;
    // Calling through a lambda leaves the pure virtual addFromPanel() to a later tap, when the
    // derived class is fully built.
    panel.add = [this](const Row& product) { addFromPanel(product); };
    panel.showImages = m_side.showImages();
    m_panel = new FloatingProductPanel(*m_side.layout, *m_side.panelProducts, panel, m_side.reader, body);
    m_panel->hide();
    connect(m_panel, &FloatingProductPanel::closeTapped, this, [this] {
        *m_side.panelOpen = false;
        m_side.rebuild();
    });
}

void ScreenPickers::showPickers()
{
    m_panel->setVisible(*m_side.panelOpen);
    // Null until the calculator is first opened.
    if (m_calculator)
        m_calculator->setVisible(*m_side.calculatorOpen);
    place();
}

void ScreenPickers::place()
{
    if (m_panel->isVisible()) {
        m_panel->place();
        m_panel->raise();
    }
    // Raised after the panel, so the calculator lies on top where the two overlap.
    if (m_calculator && m_calculator->isVisible()) {
        m_calculator->place();
        m_calculator->raise();
    }
}

void ScreenPickers::openList()
{
    AllProductsList::Config list;
    list.stock = m_side.stock();
    list.priceText = m_side.priceText;
    list.add = [this](const Row& product) { addFromList(product); };
    list.showImages = m_side.showImages();
    AllProductsList dialog(m_side.screen, *m_side.allProducts, list, m_side.reader);
    dialog.exec();
}

void ScreenPickers::openCalculator()
{
    CalculatorPanel::ensure(m_calculator, *m_side.calculatorOffset, m_side.reader, m_body, [this] {
        *m_side.calculatorOpen = false;
        m_side.rebuild();
    });
    *m_side.calculatorOpen = true;
    m_side.rebuild();
}
