#pragma once

#include "base/result.h"
#include "data/row.h"
#include "domain/reports/reportperiod.h"

#include <QList>
#include <QString>

class SqlDb;

// The reports of one client or one supplier over a period, as their
// documents read them: rows keyed as those documents name their columns,
// and the totals they print. Each report reads its rows in one query (two
// where it hands headers and their lines apart); rows come in table order
// unless a report says otherwise. A failed read fails the report. A party
// that does not exist (number 0, which names the sales and purchases of no
// party, or a row that is gone) has an empty report.
namespace reportdata {

// The party a report is about: its number and its name as picked.
struct PartyPick {
    qint64 number = 0;
    QString name;
};

// The opening-balance movement: rows of `num`, `laho`, `alih`, `byn`,
// `date`, `time`, and the credit and debit totals.
struct OpeningMovement {
    Rows rows;
    double laho = 0;
    double alih = 0;
    double balance() const { return laho - alih; }
};

// A client's: its vouchers (any kind, any `fid`), the payments on invoices
// made by its own vouchers ("من حساب فواتير مبيعات", debit), its invoices
// paid beyond their total ("وارد للعميل من المبيعات", credit) and its
// year-closing carry-overs, dated `printTime` (each split by sign into the
// decimal texts of the side it lies on). A voucher's side is cut to the
// shop's `places` decimals.
Result<OpeningMovement> clientOpeningMovement(SqlDb& db, qint64 client, const Period& period, const QString& printTime,
                                              int places);
// A supplier's: its vouchers, the payments on invoices made by its own
// vouchers ("من حساب فواتير اجل", credit) and its carry-overs (credit, of
// either sign).
Result<OpeningMovement> supplierOpeningMovement(SqlDb& db, qint64 supplier, const Period& period,
                                                const QString& printTime, int places);

// Invoices with their lines, paired by position: headers of `date`, `nf`,
// `nftype`, `rimis`, `paye`, `rest`, `tax`, `total`, `qtotal`, `tot`; lines
// of `name`, `prix`, `qunt`, `total`.
struct InvoicePages {
    QList<Rows> lineLists;
    Rows headers;
};

// The live sales invoices of a client (no quotes), with their lines at the
// sale price.
Result<InvoicePages> clientInvoicePages(SqlDb& db, qint64 client, const Period& period);
// The live purchase invoices of a supplier, with their lines at cost.
Result<InvoicePages> supplierInvoicePages(SqlDb& db, qint64 supplier, const Period& period);

// Invoice totals: rows of `date`, `time`, `nf`, `type`, `paye`, `rest`,
// `total` in date and time order, and their sums.
struct InvoiceTotals {
    Rows rows;
    double total = 0;
    double rest = 0;
    double paye = 0;
};

// The live invoices of a client or a supplier (no quotes or orders): what a
// returned or cancelled invoice charged is no longer owed.
Result<InvoiceTotals> clientInvoiceTotals(SqlDb& db, qint64 client, const Period& period);
Result<InvoiceTotals> supplierInvoiceTotals(SqlDb& db, qint64 supplier, const Period& period);

// A client's sales returns of the period, each header with every column of
// its `freturn` row and its `retprod2` lines with every column.
Result<InvoicePages> clientReturns(SqlDb& db, qint64 client, const Period& period);

// A party's vouchers of one kind (1 receipts, 2 payments), any `fid`: rows
// of `sand`, `type`, `typedaf`, `mlgh`, `date`, `byn`, `fid`, `time`,
// `name`, `mid`.
Result<Rows> clientVouchers(SqlDb& db, const PartyPick& client, const Period& period, int kind);
Result<Rows> supplierVouchers(SqlDb& db, const PartyPick& supplier, const Period& period, int kind);

// The payment movement of one party, rows as the vouchers' in date and time
// order, and their total.
struct PartyPayments {
    Rows rows;
    double total = 0;
};

// A client's receipts (any `fid`) and its invoices paid beyond their total
// (voucher 0, "وارد من المبيعات للعميل").
Result<PartyPayments> clientPaymentsOf(SqlDb& db, const PartyPick& client, const Period& period);
// A supplier's payments on invoices (not balance operations).
Result<PartyPayments> supplierPaymentsOf(SqlDb& db, const PartyPick& supplier, const Period& period);

// Totals by product number: rows of `brc`, `Pname`, `prix`, `qunt`,
// `total`, one per `product_brc` in order of its first line, with the name
// and price of that line and the summed quantity and amount.
struct ProductTotals {
    Rows rows;
    double amount = 0;
    double quantity = 0;
};

// What a client was sold (invoices of any state, no quotes), at the sale
// price; what a supplier sold the shop, at cost.
Result<ProductTotals> clientProductTotals(SqlDb& db, qint64 client, const Period& period);
Result<ProductTotals> supplierProductTotals(SqlDb& db, qint64 supplier, const Period& period);

// The payment type text of an invoice's `fact_type`: 2 cheque, 3 card,
// 4 term, 5 cash, in the current language; "" for any other.
QString payTypeText(int factType);

} // namespace reportdata
