#pragma once

#include "base/result.h"
#include "domain/purchases/records.h"

#include <QList>

// Which way a purchase is posted, chosen by its payment type, what stays
// owed and its supplier, and why a press of save is refused.
namespace purchases {

enum class Branch {
    Term,         // owed later; the supplier's debt to the shop is set against it first
    CashExact,    // paid exactly in cash
    CashOverpaid, // paid more in cash: the surplus goes to the supplier's older invoices, then the balance
    Card,
    Cheque,
    Order,        // kept as a purchase order: no invoice, no stock, no money
    Refused,
};

// The refusals, each with what the dialog shows.
enum class Refusal {
    None,
    PaidBelow,         // "المبلغ المدفوع أصغر من الإجمالي" under the paid field
    PaidAtLeast,       // "المبلغ المدفوع أكبر من أو يساوي الإجمالي" under the paid field
    SupplierRequired,  // a term or overpaid purchase needs a supplier
    SurplusBoxNeeded,  // an overpaid cash purchase needs the box that keeps the surplus
    Overpaid,          // card or cheque paid more than owed
};

// How what stays owed stands, at the money's decimals.
enum class RestSign { Owed, Settled, Overpaid };
RestSign signOf(int places, double rest);

// One row of the branch table.
struct BranchRule {
    codes::PayType type;
    RestSign sign;
    Branch branch;      // Refused when the row refuses
    Refusal refusal;    // why, for a refusing row
    bool needsSupplier; // refused without one (SupplierRequired)
    bool needsSurplusBox; // refused with the box unticked (SurplusBoxNeeded)
};

// The whole table, one row per payment type and rest sign (an order takes
// every sign).
const QList<BranchRule>& branchTable();

struct Decision {
    Branch branch = Branch::Refused;
    Refusal refusal = Refusal::None;
};

// The branch of a press of save. `hasSupplier`: the purchase has a supplier
// (picked, found by name or to be made).
Decision decide(codes::PayType type, int places, double rest, bool hasSupplier, bool surplusBox);

// The failure a refusal is posted back with; the paid-field captions carry
// their fixed text, the others a message key.
Failure refusalFailure(Refusal refusal);
// The refusal a failure came back for (None for any other failure).
Refusal refusalOf(const Failure& failure);

inline const QString paidBelowText = QStringLiteral("المبلغ المدفوع أصغر من الإجمالي");
inline const QString paidAtLeastText = QStringLiteral("المبلغ المدفوع أكبر من أو يساوي الإجمالي");

} // namespace purchases
