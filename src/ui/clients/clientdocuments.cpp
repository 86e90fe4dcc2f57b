#include "ui/clients/clientdocuments.h"

#include "documents/parties/grap1.h"
#include "platform/openpdf.h"
#include "ui/shared/snackbar.h"

#include <QDebug>

namespace clientdocuments {
namespace {

// Opens a written document; a document that could not be written is said
// in the red bar and on the console.
void openWritten(QWidget* context, const Result<QString>& written, const char* what)
{
    if (!written) {
        qWarning().noquote() << "client documents:" << what << ":" << written.failure().detail;
        snackbar::showError(context, written.failure().userText());
        return;
    }
    openpdf::openPdfFromAppDirectory(written.value());
}

} // namespace

void openDebtsDocument(QWidget* context, const QList<clients::ClientDebt>& rows, const Stamp& stamp)
{
    Rows debts;
    debts.reserve(rows.size());
    for (const clients::ClientDebt& d : rows)
        debts.append(d.toRow());
    openWritten(context, Grap1::generateArabicPdf(debts, stamp.date, stamp.time, stamp.logo.value_or(QString())),
                "debts document");
}

void openBalancesDocument(QWidget* context, const clients::PositiveBalances& balances, const Stamp& stamp)
{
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

} // namespace clientdocuments
