#pragma once

#include "ui/clients/clientlistmodel.h"
#include "ui/parties/partylistscreen.h"

// The client list: every client whose name contains the search text, in
// ascending number. A click on a row (or Return on the selected row) opens
// the edit form `Editcl`; its delete cell (or the Delete key) deletes the
// client when nothing refers to it, after a confirmation. Both are guarded
// by the right to edit clients. An empty list says so; the list is read
// again whenever the page shows again.
class Showamil : public PartyListScreen {
    Q_OBJECT
public:
    explicit Showamil(QWidget* parent = nullptr);

    ClientListModel* model() const { return static_cast<ClientListModel*>(PartyListScreen::model()); }
};
