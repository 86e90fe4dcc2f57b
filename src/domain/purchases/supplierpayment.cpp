/*
 * Turns the payment form into one supplier payment. supplierBalance gives the signed figure the
 * form's total is taken from, checkPaymentForm judges the typed amount against that total, and
 * saveSupplierPayment repeats the check before it hands a filled request to suppliers::payAll.
 * Nothing is posted until the check gives None.
 */
#include "domain/purchases/supplierpayment.h"

#include "base/helpers.h"
#include "base/moment.h"
#include "base/money.h"
#include "data/sqldb.h"
#include "domain/parties/openinvoicespread.h"

namespace purchases {
namespace {

// Said under the amount of 0, or of an excess that is not let through.
const QString excessText = QStringLiteral("المبلغ المدخل أكبر من الإجمالي او يساوي 0");

// Code 1 and every number without a case of its own become cash, so an unknown code raises no
// failure.
suppliers::codes::Method methodOf(int method)
{
    switch (method) {
    case 2:
        return suppliers::codes::Method::Card;
    case 3:
        return suppliers::codes::Method::Cheque;
    default:
        return suppliers::codes::Method::Cash;
    }
}

} // namespace

Result<double> supplierBalance(SqlDb& db, qint64 supplierId)
{
    auto supplier = db.readData(QStringLiteral("SELECT rasrec FROM resc WHERE resc_num = ?"), {supplierId});
    if (!supplier)
        return supplier.failure();
    // The row is checked before the invoices are read, so a result of 0 comes only from a supplier
    // that exists.
    if (supplier.value().isEmpty())
        return db.notFoundIn({QStringLiteral("resc")},
            Failure::ofKey(QStringLiteral("supplierNotFound"), QStringLiteral("supplier %1").arg(supplierId)));
    auto owed = parties::openRest(db, parties::Party::Supplier, supplierId);
    if (!owed)
        return owed.failure();
    // With 300 open on invoices and a rasrec of 50 the result is -350, and the form's total is
    // then 350.
    return -owed.value() - money::safeDouble(supplier.value().first().value(QStringLiteral("rasrec")), 0);
}

parties::DebtFormError checkPaymentForm(const SupplierPaymentForm& form, bool ison11, int places)
{
    return parties::checkDebtPayment({form.amountText, form.statement, form.total, ison11 && form.excessAccepted, places});
}

Result<suppliers::PaymentPosted> saveSupplierPayment(SqlDb& db, const SupplierPaymentForm& form, bool cashBoxOn,
                                                     bool ison11, int places)
{
    switch (checkPaymentForm(form, ison11, places)) {
    case parties::DebtFormError::None:
        break;
    case parties::DebtFormError::AmountMissing:
    case parties::DebtFormError::StatementMissing:
        return Failure::ofKey(QStringLiteral("fillfield"), QStringLiteral("supplier payment form incomplete"));
    case parties::DebtFormError::AmountZero:
    case parties::DebtFormError::Excess:
        return Failure::ofText(excessText, QStringLiteral("supplier payment %1").arg(form.amountText));
    }
    suppliers::PayAll p;
    p.supplierId = form.supplierId;
    // The check returns only a verdict, so the amount is parsed again from the same text.
    p.amount = pos::typedNumber(form.amountText).value_or(0);
    p.method = methodOf(form.method);
    p.statement = form.statement;
    p.date = form.date;
    p.time = moment::timeNow();
    p.places = places;
    p.boxSwitch = cashBoxOn;
    // This must stay the same condition that checkPaymentForm passes on, so that an excess is let
    // through and sent to the balance under one rule.
    p.excessToBalance = ison11 && form.excessAccepted;
    p.scope = parties::SpreadScope::AnyType;
    p.balanceCounts = true;
    return suppliers::payAll(db, p);
}

} // namespace purchases
