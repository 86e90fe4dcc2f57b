#pragma once

#include "domain/clients/clienthub.h"

#include <QString>

#include <optional>

class QWidget;

// The A4 documents of the client screens, written to the documents folder
// and opened in the system's viewer: the client debts, the clients who hold
// a positive balance and the opening balances. A document that cannot be written is said in the
// red bar.
namespace clientdocuments {

// What the documents print besides their rows: the date and time at which
// the screen opened, and the shop's logo (Base64 text; none when the shop has
// none).
struct Stamp {
    QString date;
    QString time;
    std::optional<QString> logo;
};

void openDebtsDocument(QWidget* context, const QList<clients::ClientDebt>& rows, const Stamp& stamp);
void openBalancesDocument(QWidget* context, const clients::PositiveBalances& balances, const Stamp& stamp);
// The opening balances of the clients listed ("3.pdf"): rows of
// `amil_num`, `amil_name` and `rasif`.
void openOpeningBalancesDocument(QWidget* context, const Rows& listed, const Stamp& stamp);

} // namespace clientdocuments
