/*
 * Sets up the general PartyPanel for clients by giving it their texts, column names and size, and
 * binds it to the rows and the offset in the shop state.
 */
#include "ui/counter/clientpanel.h"

#include "base/texts/s.h"
#include "domain/counter/shopstate.h"

namespace {

PartyPanel::Config clientConfig()
{
    PartyPanel::Config c;
    c.name = QStringLiteral("client");
    c.title = [] { return S::customers(); };
    c.hint = [] { return S::Findclient(); };
    c.nameColumn = QStringLiteral("amil_name");
    c.phoneColumn = QStringLiteral("amil_number");
    c.size = [](QSize body) {
        // A body 800 high gives 480; one 300 high would give 180 and is raised to 240. Without a
        // valid size the height is 420.
        return QSize(ClientPanel::panelWidth, body.isValid() ? qMax(240, body.height() * 60 / 100) : 420);
    };
    return c;
}

} // namespace

ClientPanel::ClientPanel(counter::ShopState& state, BarcodeScannerService* reader, QWidget* parent)
    : PartyPanel(state.clientRows, state.clientPanelOffset, clientConfig(), reader, parent)
{
}
