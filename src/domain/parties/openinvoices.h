#pragma once

#include "base/result.h"
#include "data/row.h"
#include "domain/parties/party.h"

#include <QList>
#include <QString>

class SqlDb;

// What the settle screens of both parties read: one party's open credit
// invoices (credit, live, `rest` above 0), in ascending number, and the
// rows of the screens' two reports of them. Each side describes what its
// screen keeps in a SettleReads.
namespace parties {

struct SettleReads {
    Party party = Party::Client;
    // The invoice columns the table and the summary report keep, "*" for
    // all; they hold at least the number, `total`, `paye`, `rest`, `rimis`
    // and `tax`.
    QString columns = QStringLiteral("*");
    // An invoice without lines keeps its place in the detailed report, with
    // an empty list; otherwise it is left out of it.
    bool detailsKeepInvoicesWithoutLines = true;
};

// Which open invoices a search keeps: all of them, the one whose number is
// `number`, or those whose number holds `digits`.
struct InvoiceSearch {
    qint64 number = 0;
    QString digits;
};

Result<Rows> openCreditInvoices(SqlDb& db, const SettleReads& side, qint64 partyId, const InvoiceSearch& search = {});

struct SettleReports {
    // The open credit invoices and the sums of their `total`, `paye` and
    // `rest`.
    Rows invoices;
    double totalSum = 0;
    double paidSum = 0;
    double restSum = 0;
    // The detailed report: per invoice it keeps, in the same order, its
    // totals map (`idf`, `tq` the sum of its lines' quantities, `tf`, `tr`,
    // `tp`, `rms`, `tax`) and, at the same position, its lines. The lines of
    // all the invoices are read at once.
    Rows figures;
    QList<Rows> lineLists;
};
Result<SettleReports> settleReports(SqlDb& db, const SettleReads& side, qint64 partyId);

// The rest of one invoice about to be paid, read inside the caller's unit
// of work: refused when it is no longer an open credit invoice of the party
// ("invoiceNotOpen") or when it owes less than `amount` at the shop's
// decimals ("InvalidAmountEntered").
Result<double> restToPay(SqlDb& db, Party party, qint64 partyId, qint64 invoiceId, double amount, int places);

} // namespace parties
