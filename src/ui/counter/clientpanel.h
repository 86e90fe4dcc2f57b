#pragma once

#include "ui/parties/partypanel.h"

namespace counter {
struct ShopState;
}

// The client panel floating over the counter: the clients found
// (`clientRows`), at the counter's `clientPanelOffset` in window
// coordinates, a fixed width wide and six tenths of the counter high.
class ClientPanel : public PartyPanel {
    Q_OBJECT
public:
    static constexpr int panelWidth = 320;

    ClientPanel(counter::ShopState& state, BarcodeScannerService* reader, QWidget* parent);
};
