#pragma once

#include "domain/clients/clienthub.h"

#include <QString>

#include <optional>

class QWidget;

// The two A4 documents of the clients hub, written to the documents folder
// and opened in the system's viewer: the client debts and the clients who
// hold a positive balance. A document that cannot be written is said in the
// red bar.
namespace clientdocuments {

// What both documents print besides their rows: the date and time at which
// the hub opened, and the shop's logo (Base64 text; none when the shop has
// none).
struct Stamp {
    QString date;
    QString time;
    std::optional<QString> logo;
};

void openDebtsDocument(QWidget* context, const QList<clients::ClientDebt>& rows, const Stamp& stamp);
void openBalancesDocument(QWidget* context, const clients::PositiveBalances& balances, const Stamp& stamp);

} // namespace clientdocuments
