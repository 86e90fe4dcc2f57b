#pragma once

#include "base/result.h"
#include "domain/reports/invoicelists.h"
#include "domain/reports/reportperiod.h"

#include <QList>

class SqlDb;

// The sales returns and the cancelled sales invoices of a period, each with
// its lines, as the invoice-list documents print them: one read of the
// headers joined to their lines, in ascending number and the lines in the
// order they were stored. A header without lines is left out. A party id
// 0 gives the empty name; a line whose product is gone prints its stored
// name without unit.
namespace reportdata {

// The live sales returns (`state` 0, `fact_type` 0) dated in the period,
// of a whole invoice or of a basket: `mord` the client, `idf` the return
// number, `tf` the amount recorded on the return, `day` and `time` its
// date and time (a client whose row is gone: "غير معروف"); the lines from
// `retprod2` (`type` 0) with the unit price under `prix`.
Result<QList<InvoiceSheet>> returnedSalesInvoices(SqlDb& db, const Period& period);

// The cancelled sales invoices (`state` 2) of any payment type dated in the
// period, with the amounts of the invoice and the lines it held when it was
// cancelled (`canceldsla`); a client whose row is gone prints no name.
Result<QList<InvoiceSheet>> cancelledSalesInvoices(SqlDb& db, const Period& period);

} // namespace reportdata
