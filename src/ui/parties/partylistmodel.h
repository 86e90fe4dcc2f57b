#pragma once

#include "ui/parties/partytablemodel.h"

// The rows of a party list (clients or suppliers): number, name, phone and
// the delete cell, read from the row keys the party's register uses. Only
// the rows in view are drawn, so a list of thousands stays quick to fill.
class PartyListModel : public PartyRecordModel {
    Q_OBJECT
public:
    enum Column { Number, Name, Phone, Delete, ColumnCount };

    // `keys.detail` is the phone's.
    PartyListModel(Keys keys, Headings headings, QObject* parent = nullptr)
        : PartyRecordModel(ColumnCount, std::move(keys), std::move(headings), parent)
    {
    }

protected:
    QVariant cell(const Row& row, int column, int role) const override;
};
