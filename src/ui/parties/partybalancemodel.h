#pragma once

#include "ui/parties/partytablemodel.h"

// The rows of a party's opening balances (clients or suppliers): number,
// name, and the balance split over the "له" cell (green: what the shop owes
// the party) and the "عليه" cell (red: what the party owes the shop), the
// other cell 0. Only the rows in view are drawn.
class PartyBalanceModel : public PartyRecordModel {
    Q_OBJECT
public:
    enum Column { Number, Name, Credit, Debit, ColumnCount };

    // How a balance shows: cut toward zero to the shop's decimals (the
    // supplier screen), or rounded as the money text rounds.
    enum class Figure { Cut, Rounded };

    // `keys.detail` is the balance's; `headings` names the number and the name.
    PartyBalanceModel(Keys keys, Headings headings, Figure figure, QObject* parent = nullptr);

protected:
    QVariant cell(const Row& row, int column, int role) const override;

private:
    Figure m_figure;
};
