#pragma once

#include "ui/parties/partylistscreen.h"

// The supplier list: every supplier whose name contains the search text, in
// ascending number, with its number, name, phone and a delete cell. A click
// on a row (or Return on the selected row) opens the edit dialog; the
// delete cell (or the Delete key) deletes the supplier when nothing refers
// to it, after a confirmation. Both need the right to edit suppliers. The
// list is read again after every change of the search, edit and delete; a
// list that cannot be read is said in the red bar.
class showmoard : public PartyListScreen {
    Q_OBJECT
public:
    explicit showmoard(QWidget* parent = nullptr);
};
