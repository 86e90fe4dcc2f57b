/*
 * Links the client panel to the shop state and the counter's client functions. Panel signals
 * arrive here, the handlers change the state, and the panel is then shown again from that state.
 * Whether the panel is open is a flag in the state, which rebuild() applies, so code that opens or
 * closes it sets the flag and rebuilds the shop.
 */
#include "ui/counter/counterclients.h"

#include "base/pos.h"
#include "data/sqldb.h"
#include "domain/counter/clientpick.h"
#include "domain/counter/shopstate.h"
#include "ui/counter/clientpanel.h"
#include "ui/counter/shop.h"
#include "ui/shell/home.h"
#include "ui/widgets/barcodeawaretextfield.h"

#include <QDebug>

namespace {

// Where the customers button is taken to be before it is laid out.
const QPoint unplacedButton(1350, 157);

} // namespace

// The shop is the QObject parent, so this object is deleted with it and needs no other owner.
CounterClients::CounterClients(Shop& shop, QWidget* body, QWidget* customersButton)
    : QObject(&shop)
    , m_shop(shop)
    , m_button(customersButton)
{
    m_panel = new ClientPanel(shop.state(), shop.barcodeService(), body);
    m_panel->hide();
    connect(m_panel, &ClientPanel::searchEdited, this, &CounterClients::searchEdited);
    connect(m_panel, &ClientPanel::addTapped, this, &CounterClients::addTapped);
    connect(m_panel, &ClientPanel::rowTapped, this, &CounterClients::rowTapped);
    connect(m_panel, &ClientPanel::closeTapped, this, [this] {
        m_shop.state().clientPanelOpen = false;
        m_shop.rebuild();
    });
}

void CounterClients::customersTapped()
{
    counter::ShopState& state = m_shop.state();
    // A button not on screen has no useful position, so the fixed point stands in: 1350 less 170
    // puts the panel at x 1180, y 157.
    const QPoint p = m_button->isVisible() ? m_button->mapTo(m_button->window(), QPoint(0, 0)) : unplacedButton;
    state.clientPanelOffset = QPointF(p.x() - panelLeftOfButton, p.y());
    // The panel opens on every client, the field empty to match.
    m_panel->searchField()->clear();
    state.clientSearchController.text.clear();
    // Read after the field is cleared, so a search set off by the clearing cannot leave a narrower
    // list behind.
    if (Status listed = counter::getcleints(pos::sqldb(), state, QStringLiteral(" ")); !listed)
        qWarning().noquote() << "client panel:" << listed.failure().detail;
    m_panel->showRows();
    // A second tap closes the panel again, though the list is read either way.
    state.clientPanelOpen = !state.clientPanelOpen;
    m_shop.rebuild();
}

void CounterClients::rebuild()
{
    const counter::ShopState& state = m_shop.state();
    m_panel->showAddButton(counter::addButtonShown(state, m_panel->searchField()->text()));
    m_panel->setVisible(state.clientPanelOpen);
    // Must follow setVisible(), since place() does nothing for a hidden panel.
    place();
}

void CounterClients::place()
{
    if (!m_panel->isVisible())
        return;
    m_panel->place();
    // The panel floats over its sibling widgets and would otherwise be covered by those stacked
    // above it.
    m_panel->raise();
}

void CounterClients::searchEdited()
{
    counter::ShopState& state = m_shop.state();
    const QString text = m_panel->searchField()->text();
    state.clientSearchController.text = text;
    if (Status changed = counter::clientSearchChanged(pos::sqldb(), state, text); !changed) {
        // A failed read shows an empty list.
        qWarning().noquote() << "client panel:" << changed.failure().detail;
    }
    m_panel->showRows();
    m_panel->showAddButton(counter::addButtonShown(state, text));
}

void CounterClients::addTapped()
{
    counter::ShopState& state = m_shop.state();
    const QString name = m_panel->searchField()->text();
    auto added = counter::addPanelClient(pos::sqldb(), state, name, counter::mayAddClient());
    if (!added) {
        m_shop.showFailure(added.failure());
        return;
    }
    // A missing permission comes back as an outcome, not as a failure, and so gets its own notice.
    // The typed name stays in the field in both cases.
    if (added.value() == counter::ClientAdded::NotPermitted) {
        Home::notacces(&m_shop);
        return;
    }
    m_panel->showRows();
    m_panel->searchField()->clear();
    state.clientSearchController.text.clear();
    m_panel->showAddButton(false);
}

void CounterClients::rowTapped(int row)
{
    counter::ShopState& state = m_shop.state();
    if (row < 0 || row >= state.clientRows.size())
        return;
    // Taken as a copy, because pickClient() may write to the state, and a reference into
    // clientRows would dangle if that list were replaced.
    const Row client = state.clientRows.at(row);
    if (Status picked = counter::pickClient(pos::sqldb(), state, client); !picked)
        m_shop.showFailure(picked.failure());
    // Runs after a failed pick too, so the counter shows whatever the state holds.
    m_shop.rebuild();
}
