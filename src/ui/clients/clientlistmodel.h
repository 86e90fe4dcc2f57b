#pragma once

#include "ui/parties/partylistmodel.h"

// The rows of the client list: number, name, phone and the delete cell,
// read from `amil_num`, `amil_name` and `amil_number`.
class ClientListModel : public PartyListModel {
    Q_OBJECT
public:
    explicit ClientListModel(QObject* parent = nullptr);
};
