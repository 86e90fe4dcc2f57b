/*
 * Passes the rows and figures of the client screens to the matching Grap1 layout and hands the
 * result to the shared opener. Each public function follows the same path: generate with the
 * stamp's date, time and logo, then openWritten(), which carries success and failure alike
 * together with a name for the log. Nothing is read from the database here except the settings in
 * Stamp::now(), so the documents show just what the caller passes in.
 */
#include "ui/clients/clientdocuments.h"

#include "base/helpers.h"
#include "documents/parties/grap1.h"
#include "domain/settings/shopsettings.h"
#include "ui/widgets/openwritten.h"

#include <QDate>
#include <QDebug>
#include <QTime>

namespace clientdocuments {
namespace {

void openWritten(QWidget* context, const Result<QString>& written, const char* what)
{
    openwritten::open(context, written, QStringLiteral("client documents: ") + QLatin1String(what));
}

} // namespace

// Takes the clock and the logo once, so documents sharing a stamp carry the same time even when
// opened later. The time is in 24-hour form, such as 14:05:09. If the settings cannot be read, the
// logo stays unset and the stamp is still usable.
Stamp Stamp::now(SqlDb& db)
{
    Stamp s;
    s.date = pos::arabicToEnglishNumbers(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    s.time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    if (auto shop = settings::load(db))
        s.logo = shop.value().store_image;
    else
        qWarning().noquote() << "client documents: settings:" << shop.failure().detail;
    return s;
}

void openDebtsDocument(QWidget* context, const QList<clients::ClientDebt>& rows, const Stamp& stamp)
{
    Rows debts;
    debts.reserve(rows.size());
    // The layout takes plain rows, so each debt is converted, in the order given.
    for (const clients::ClientDebt& d : rows)
        debts.append(d.toRow());
    // A missing logo reaches the layout as an empty string, here and in the functions below.
    openWritten(context, Grap1::generateArabicPdf(debts, stamp.date, stamp.time, stamp.logo.value_or(QString())),
                "debts document");
}

void openBalancesDocument(QWidget* context, const clients::PositiveBalances& balances, const Stamp& stamp)
{
    // The total travels with the balances and is not summed again here, so the two must come from
    // the same reading.
    openWritten(context,
                Grap1::generateArabicPdf2(balances.clients, stamp.date, stamp.time, stamp.logo.value_or(QString()),
                                          balances.total),
                "balances document");
}

void openOpeningBalancesDocument(QWidget* context, const Rows& listed, const Stamp& stamp)
{
    openWritten(context, Grap1::generateArabicPdf3(listed, stamp.date, stamp.time, stamp.logo.value_or(QString())),
                "opening balances document");
}

void openRemainingDocument(QWidget* context, const Rows& remaining, const Stamp& stamp)
{
    openWritten(context, Grap1::hh(remaining, stamp.date, stamp.time, stamp.logo.value_or(QString())),
                "remaining amounts document");
}

void openDetailedInvoices(QWidget* context, const clients::SettleReports& reports, const QString& clientName,
                          const Stamp& stamp)
{
    // The layout takes the currency words of the settings row.
    arabicwords::Unit unit{QStringLiteral("دينار")};
    arabicwords::Unit subunit{QStringLiteral("سنتيم")};
    openWritten(context,
                Grap1::kbir1(unit, subunit, reports.lineLists, reports.figures, stamp.date, stamp.time, clientName,
                             stamp.logo.value_or(QString())),
                "detailed invoices");
}

void openInvoiceTotals(QWidget* context, const clients::SettleReports& reports, const QString& clientName,
                       const Stamp& stamp)
{
    // The sums come ready in the report and go in the order total, rest, paid.
    openWritten(context,
                Grap1::g12(reports.invoices, stamp.date, stamp.time, clientName, stamp.logo.value_or(QString()),
                           reports.totalSum, reports.restSum, reports.paidSum),
                "invoice totals");
}

} // namespace clientdocuments
