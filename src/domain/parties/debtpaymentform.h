#pragma once

#include <QString>

// The form in which a party's debt is paid from a screen that sells or buys:
// a client paying what it owes at the counter, or the shop paying a supplier
// from the purchase screen. The form shows what is owed (the total), takes
// an amount, a method, a statement and a date, and lets an amount above the
// total through only when the shop allows the excess onto the party's
// balance and the user turns that on.
namespace parties {

// The payment methods of these forms, as their vouchers store them in
// `type_daf`.
enum class DebtMethod {
    Cash = 1,
    Card = 2,
    Cheque = 3,
};

// What the form holds when Payment is pressed.
struct DebtPaymentForm {
    QString amountText;
    QString statement;
    double total = 0;            // what is owed, above 0
    bool excessAccepted = false; // the add-remainder switch (never on while the shop refuses the excess)
    int places = 2;              // the shop's decimals
};

// The first thing that stops a payment, in the order they are checked.
enum class DebtFormError {
    None,
    AmountMissing,    // empty, or no number (a lone point)
    AmountZero,       // 0 at the shop's decimals
    StatementMissing, // empty or blanks only
    Excess,           // above the total without the switch
};
DebtFormError checkDebtPayment(const DebtPaymentForm& form);

// Whether `amount`, taken at the shop's decimals (money::typedAmount), is
// above `total` there (an amount equal to the total is none).
bool isExcess(double amount, double total, int places);

// The remaining figure beside the switch: the amount taken at the shop's
// decimals, less the total, cut toward zero there, with exactly that many
// decimals.
QString remainingText(double amount, double total, int places);

} // namespace parties
