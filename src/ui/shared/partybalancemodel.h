#pragma once

#include "data/row.h"

#include "ui/shared/partytablemodel.h"

#include <functional>

// The rows of a party's opening balances (clients or suppliers): number,
// name, and the balance split over the "له" cell (green: what the shop owes
// the party) and the "عليه" cell (red: what the party owes the shop), the
// other cell 0. Only the rows in view are drawn.
class PartyBalanceModel : public PartyTableModel<Row> {
    Q_OBJECT
public:
    enum Column { Number, Name, Credit, Debit, ColumnCount };

    // The row keys of the number, the name and the balance; the headings of
    // the number and name columns in the current language.
    struct Keys {
        QString number;
        QString name;
        QString balance;
    };
    using Headings = std::function<QStringList()>;
    // How a balance shows: cut toward zero to the shop's decimals (the
    // supplier screen), or rounded as the money text rounds.
    enum class Figure { Cut, Rounded };

    PartyBalanceModel(Keys keys, Headings headings, Figure figure, QObject* parent = nullptr);

    // The party row shown at `row`, empty when there is none.
    Row partyRow(int row) const;

    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    Keys m_keys;
    Headings m_headings;
    Figure m_figure;
};
