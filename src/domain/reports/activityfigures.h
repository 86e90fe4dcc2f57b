#pragma once

#include "base/result.h"
#include "domain/reports/reportperiod.h"

#include <QList>
#include <QString>

class SqlDb;

// The store's activity over a period: the figures of the summary on four
// cards and the series of the five activity charts. Each figure is its own
// statement with its own selection; the summary and the charts look alike
// but select differently (the summary's sales are every invoice not
// cancelled, the charts' only live ones), so none is shared unless it is
// selected the same way in both. Every sum and count runs in SQL; nothing
// is read per invoice or per line. None of them writes to the data file.
namespace reportdata {

// --- the same in the summary and the column chart ------------------------

// The net movement of the cash box in the period: the sum of what every
// journal row (`editboxmoney`) dated in it adds to the box, by the journal's
// one reading rule (cashbox::movement).
Result<double> cashMovement(SqlDb& db, const Period& period);

// The sum of `amount` over every expense (`Masrofat`) dated in the period.
Result<double> expensesTotal(SqlDb& db, const Period& period);

// --- the summary (`Trackstore`) -------------------------------------------
namespace trackstore {

// The period's sales invoices that are not cancelled: live ones and those
// returned as a whole.
struct SalesFigures {
    double total = 0;     // `total`, every payment type
    double cash = 0;      // `total` of cash sales
    double credit = 0;    // of credit sales
    double card = 0;      // of card sales
    double cheque = 0;    // of cheque sales
    double discounts = 0; // `rimis`
    double taxes = 0;     // `tax`: the tax charged, as the posting stores it
    double owed = 0;      // `rest`, a cash sale's surplus none (reportsql::saleOwed)
};
Result<SalesFigures> bey(SqlDb& db, const Period& period);

// `total` of the period's live sales returns (`freturn` with `state` 0),
// basket and invoice returns alike; headers only.
Result<double> rett(SqlDb& db, const Period& period);

// What the clients owe on their balances, whatever the period: the sum of
// -`rasif` over the clients whose `rasif` is below 0.
Result<double> totalrasamil(SqlDb& db);

// `mlgh` of the period's client receipts (`sandam`, `sand_type` 1) that
// carry a `fid`.
Result<double> totalpayamil(SqlDb& db, const Period& period);

// The profit of the period, before expenses: over the lines of the sales of
// bey (price - the product's current cost) x quantity, less over the lines
// of the period's live basket returns (`f_id` 0) (returned price - current
// cost) x quantity, less the discounts of those sales. Returns of a whole
// invoice take nothing off. A line whose product is gone has no current
// cost and is left out.
Result<double> faida(SqlDb& db, const Period& period);

// The period's purchase invoices that are not cancelled.
struct PurchaseFigures {
    double total = 0;
    double cash = 0;
    double credit = 0;
    double card = 0;
    double cheque = 0;
    double owed = 0; // `rest`
};
Result<PurchaseFigures> mchtrayat(SqlDb& db, const Period& period);

// `total` of the period's live purchase returns (`fbreturn` with `state` 0).
Result<double> returnmosht(SqlDb& db, const Period& period);

// What the shop owes the suppliers on their balances, whatever the period:
// the sum of `rasrec` over the suppliers whose `rasrec` is 0 or more.
Result<double> totalrasmord(SqlDb& db);

// `mlgh` of the period's payments to suppliers (`sandmo`, `sand_type` 2)
// that carry a `fid`.
Result<double> totalpaymoard(SqlDb& db, const Period& period);

// The cash-box balance now (`money` row 1).
Result<double> allmoney(SqlDb& db);

// The cash-box movement of the period.
inline Result<double> moneydays(SqlDb& db, const Period& period) { return cashMovement(db, period); }

} // namespace trackstore

// --- the activity charts ----------------------------------------------------
namespace activitycharts {

// The column chart (`Columnsbar`).
// `total` of the period's live sales invoices.
Result<double> bey(SqlDb& db, const Period& period);
// `paye` (what was paid, not the total) of the period's live purchase invoices.
Result<double> faida(SqlDb& db, const Period& period);
inline Result<double> moneydays(SqlDb& db, const Period& period) { return cashMovement(db, period); }
inline Result<double> saffaida(SqlDb& db, const Period& period) { return expensesTotal(db, period); }
// The two returns columns: the period's live sales and purchase returns,
// as the summary counts them.
inline Result<double> rett(SqlDb& db, const Period& period) { return trackstore::rett(db, period); }
inline Result<double> returnmosht(SqlDb& db, const Period& period) { return trackstore::returnmosht(db, period); }

// One slice of a pie: its name and its share in per cent.
struct Slice {
    QString name;
    double share = 0;
};

// The five products on most lines of the period's live sales (lines, not
// quantities), most first; among equal counts the product seen first comes
// last. Named by `product_name` followed directly by `price_unit`, or by
// the line's stored name when the product is gone. Shares of the kept
// counts. Empty when nothing was sold.
Result<QList<Slice>> bestSelling(SqlDb& db, const Period& period);

// The four payment kinds of the period's live sales invoices, in the order
// cash, credit, card, cheque: each kind's count over the count of every
// such invoice (another type counts in the divisor only). Empty when there
// is no invoice.
Result<QList<Slice>> paymentKinds(SqlDb& db, const Period& period);

// The five products of the period's live sales with the largest current
// unit margin (`product_price` - `price_cost`), largest first; among equal
// margins the product seen first comes last. A product whose margin is 0
// or less, or that is gone, stays out. Shares of the kept margins, rounded
// to two decimals. Empty when no product is left.
Result<QList<Slice>> mostProfitable(SqlDb& db, const Period& period);

// One account of the expenses pie.
struct AccountSlice {
    QString foracc;
    double totalAmount = 0;
    double percentage = 0;
};
// The five expense accounts (`foracc`) of the period with the largest sums,
// largest first, ties placed as the running sort of the accounts leaves
// them (see expensesTopFive). Percentages of the kept sums. Empty when
// there is no expense, or when the kept sums come to 0 or less.
Result<QList<AccountSlice>> expensesByAccount(SqlDb& db, const Period& period);

// The running choice of the expenses pie over accounts in the order of
// their first expense: after each account is added, the list is sorted by
// its sum, smallest first, keeping the order of equal sums, then reversed
// and cut to five. Percentages are not set.
QList<AccountSlice> expensesTopFive(const QList<AccountSlice>& accountsInFirstOrder);

// A share rounded to two decimals as its two-decimal text reads back.
double twoDecimals(double share);

} // namespace activitycharts

} // namespace reportdata
