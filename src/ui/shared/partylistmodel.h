#pragma once

#include "data/row.h"
#include "ui/shared/partytablemodel.h"

#include <functional>

// The rows of a party list (clients or suppliers): number, name, phone and
// the delete cell, read from the row keys the party's register uses. Only
// the rows in view are drawn, so a list of thousands stays quick to fill.
class PartyListModel : public PartyTableModel<Row> {
    Q_OBJECT
public:
    enum Column { Number, Name, Phone, Delete, ColumnCount };

    // The row keys of the three shown columns, and their headings in the
    // current language (asked each time the view draws them).
    struct Keys {
        QString number;
        QString name;
        QString phone;
    };
    using Headings = std::function<QStringList()>;

    PartyListModel(Keys keys, Headings headings, QObject* parent = nullptr);

    qint64 partyAt(int row) const;

    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    Keys m_keys;
    Headings m_headings;
};
