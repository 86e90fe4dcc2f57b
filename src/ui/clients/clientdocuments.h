#pragma once

#include "data/row.h"
#include "domain/clients/clienthub.h"
#include "domain/clients/settleinvoices.h"

#include <QString>

#include <optional>

class QWidget;
class SqlDb;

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

    // Today and the time now, Western digits, with the logo as the settings
    // row of `db` holds it (none when it cannot be read).
    static Stamp now(SqlDb& db);
};

void openDebtsDocument(QWidget* context, const QList<clients::ClientDebt>& rows, const Stamp& stamp);
void openBalancesDocument(QWidget* context, const clients::PositiveBalances& balances, const Stamp& stamp);
// The opening balances of the clients listed ("3.pdf"): rows of
// `amil_num`, `amil_name` and `rasif`.
void openOpeningBalancesDocument(QWidget* context, const Rows& listed, const Stamp& stamp);
// The remaining amounts per client of the debts list ("1.pdf"): rows of
// `id`, `name`, `total`, `paye`, `rest`.
void openRemainingDocument(QWidget* context, const Rows& remaining, const Stamp& stamp);
// The two reports of a client's settle screen ("1.pdf"), from what it read
// when it opened.
void openDetailedInvoices(QWidget* context, const clients::SettleReports& reports, const QString& clientName,
                          const Stamp& stamp);
void openInvoiceTotals(QWidget* context, const clients::SettleReports& reports, const QString& clientName,
                       const Stamp& stamp);

} // namespace clientdocuments
