#pragma once

#include "base/result.h"
#include "data/row.h"
#include "domain/parties/openinvoices.h"

#include <QString>

class SqlDb;

// What the settle screen of one client reads: the client's open credit
// invoices (`fact_type` 4, `rest` above 0, live), oldest first, what is
// still owed on them, and the rows of the screen's two invoice reports.
namespace clients {

// The search field's text as an invoice number (`_TasdidfactsState` search
// id): a whole number (blanks around and Arabic-Indic digits allowed), 0 for
// an empty text or any other.
qint64 invoiceSearchId(const QString& text);

// `_TasdidfactsState.fat`: the open credit invoices of the client, every
// column of `fact`, in ascending number; with a search id other than 0 only
// the invoice of that number.
Result<Rows> fat(SqlDb& db, qint64 clientId, qint64 searchId = 0);

// The total remaining (`_TasdidfactsState.xxxx`) is openCreditRest
// (settlement.h), the most a pay-all can spread.

// The two reports of the screen, read once when it opens: `f` the open
// credit invoices and their sums, `ff` per invoice its totals map and its
// `saledprod` rows; an invoice without lines keeps its place with an empty
// list, so that every map keeps its own lines.
using SettleReports = parties::SettleReports;
Result<SettleReports> settleReports(SqlDb& db, qint64 clientId);

} // namespace clients
