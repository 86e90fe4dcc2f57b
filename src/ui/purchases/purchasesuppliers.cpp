/*
 * Drives the supplier panel that opens beside the purchase screen's suppliers button. Visibility,
 * position and rows live in the screen's state: the handlers change that state, refresh the rows
 * with showRows() where the list was read again, and rebuild the screen. rebuild() then shows or
 * hides the panel and place() puts it in position. The add button depends on both the typed text
 * and the state, so it is worked out again after each change of either.
 */
#include "ui/purchases/purchasesuppliers.h"

#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/account/access.h"
#include "domain/purchases/state.h"
#include "domain/purchases/supplierpanel.h"
#include "ui/parties/partypanel.h"
#include "ui/purchases/newbuyscreen.h"
#include "ui/shell/home.h"
#include "ui/widgets/barcodeawaretextfield.h"
#include "ui/widgets/snackbar.h"

#include <QDebug>

namespace {

// Where the suppliers button is taken to be before it is laid out.
const QPoint unplacedButton(1350, 157);

// The size is a function of the screen's current window and ignores the size it is given: 20% of
// the width and 70% of the height, so 1366 x 768 gives 273 x 537.
PartyPanel::Config supplierConfig(const NewBuyScreen& screen)
{
    PartyPanel::Config c;
    c.name = QStringLiteral("supplier");
    c.title = [] { return S::suppliers(); };
    c.hint = [] { return S::Suppliersearch(); };
    c.nameColumn = QStringLiteral("resc_name");
    c.phoneColumn = QStringLiteral("resc_number");
    c.size = [&screen](QSize) {
        const QSize window = screen.windowSize();
        return QSize(window.width() * 20 / 100, window.height() * 70 / 100);
    };
    // The button's point in the window is used as a point of the body.
    c.offsetInWindow = false;
    return c;
}

} // namespace

// The screen is the QObject parent and deletes this object with itself. The panel starts hidden,
// and rebuild() shows it once the state says so.
PurchaseSuppliers::PurchaseSuppliers(NewBuyScreen& screen, QWidget* body, QWidget* suppliersButton)
    : QObject(&screen)
    , m_screen(screen)
    , m_button(suppliersButton)
{
    purchases::NewBuyScreenState& state = screen.state();
    m_panel = new PartyPanel(state.suppliers, state.supplierPanelOffset, supplierConfig(screen),
                             screen.barcodeService(), body);
    m_panel->hide();
    connect(m_panel, &PartyPanel::searchEdited, this, &PurchaseSuppliers::searchEdited);
    connect(m_panel, &PartyPanel::addTapped, this, &PurchaseSuppliers::addTapped);
    connect(m_panel, &PartyPanel::rowTapped, this, &PurchaseSuppliers::rowTapped);
    connect(m_panel, &PartyPanel::closeTapped, this, [this] {
        // Closing changes the flag and lets the rebuild hide the panel, so the state and the view
        // cannot disagree.
        m_screen.state().supplierPanelVisible = false;
        m_screen.rebuild();
    });
}

// Opens or closes the panel at the button. The rows are read on a closing tap as well, and a
// failed read is logged without stopping the toggle.
void PurchaseSuppliers::suppliersTapped()
{
    purchases::NewBuyScreenState& state = m_screen.state();
    const QPoint p = m_button->isVisible() ? m_button->mapTo(m_button->window(), QPoint(0, 0)) : unplacedButton;
    // Set before the rebuild, which places the panel from this offset.
    state.supplierPanelOffset = QPointF(p.x() - panelLeftOfButton, p.y());
    // Every tap lists every supplier; the field keeps its text.
    if (Status listed = purchases::getmoards(pos::sqldb(), state, QStringLiteral(" ")); !listed)
        qWarning().noquote() << "supplier panel:" << listed.failure().detail;
    m_panel->showRows();
    state.supplierPanelVisible = !state.supplierPanelVisible;
    m_screen.rebuild();
    // Laying the screen out again can move the button (the bar above fits
    // its captions to the width): the panel follows it.
    if (state.supplierPanelVisible && m_button->isVisible()) {
        const QPoint moved = m_button->mapTo(m_button->window(), QPoint(0, 0));
        // Compared with the point taken before the rebuild, so a second rebuild happens only if
        // the button moved, and there is never a third.
        if (moved != p) {
            state.supplierPanelOffset = QPointF(moved.x() - panelLeftOfButton, moved.y());
            m_screen.rebuild();
        }
    }
}

void PurchaseSuppliers::clearChosen()
{
    purchases::clearSupplier(m_screen.state());
    m_screen.rebuild();
}

// Visibility comes before place(), which returns at once for a hidden panel.
void PurchaseSuppliers::rebuild()
{
    showAddButton();
    m_panel->setVisible(m_screen.state().supplierPanelVisible);
    place();
}

void PurchaseSuppliers::place()
{
    if (!m_panel->isVisible())
        return;
    m_panel->place();
    // Keeps the panel above the other widgets of the body, which would otherwise cover it where
    // they overlap.
    m_panel->raise();
}

void PurchaseSuppliers::showAddButton()
{
    // A name of blanks only is no name to add.
    const bool typed = !m_panel->searchField()->text().trimmed().isEmpty();
    // The button needs a typed name that is not yet known: "ABC" shows it if no supplier is known
    // by that name, while three spaces never do.
    m_panel->showAddButton(typed && !m_screen.state().supplierNameKnown);
}

void PurchaseSuppliers::searchEdited()
{
    purchases::NewBuyScreenState& state = m_screen.state();
    const QString text = m_panel->searchField()->text();
    state.supplierSearchController.text = text;
    // A failed read keeps the rows shown.
    if (Status changed = purchases::supplierSearchEdited(pos::sqldb(), state, text); !changed)
        qWarning().noquote() << "supplier panel:" << changed.failure().detail;
    m_panel->showRows();
    // Comes after the read, as supplierSearchEdited() has been given the state this test looks at.
    showAddButton();
}

// Three outcomes: a failure shows its text, false means the user lacks the right, and true means
// the supplier was added. The first two return early and leave the typed name in the field for
// another try.
void PurchaseSuppliers::addTapped()
{
    purchases::NewBuyScreenState& state = m_screen.state();
    const QString name = m_panel->searchField()->text();
    // The right `salison22` is worked out here and passed in, so the refusal comes back as a
    // result and not as a failure.
    auto added = purchases::addPanelSupplier(pos::sqldb(), state, name, account::allowed(pos::salison22));
    if (!added) {
        qWarning().noquote() << "supplier panel:" << added.failure().detail;
        snackbar::showError(&m_screen, added.failure().userText());
        return;
    }
    if (!added.value()) {
        Home::notacces(&m_screen);
        return;
    }
    m_panel->showRows();
    // Emptied by the program: not a change of the search.
    m_panel->searchField()->clear();
    // The state keeps its own copy of the search text, so it is emptied by hand together with the
    // field.
    state.supplierSearchController.text.clear();
    // With the field now empty, this hides the add button.
    showAddButton();
}

void PurchaseSuppliers::rowTapped(int row)
{
    purchases::NewBuyScreenState& state = m_screen.state();
    // A row counts within state.suppliers, so one outside the current list is ignored.
    if (row < 0 || row >= state.suppliers.size())
        return;
    purchases::chooseSupplier(state, state.suppliers.at(row));
    m_screen.rebuild();
}
