#include "domain/purchases/supplierpayment.h"

#include "base/helpers.h"
#include "base/money.h"
#include "data/sqldb.h"
#include "domain/parties/openinvoicespread.h"

namespace purchases {
namespace {

bool keepsExcess(const SupplierPaymentForm& form, bool ison11)
{
    return ison11 && form.addRemaining;
}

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
    if (supplier.value().isEmpty())
        return Failure::ofKey(QStringLiteral("supplierNotFound"), QStringLiteral("supplier %1").arg(supplierId));
    auto owed = parties::openRest(db, parties::Party::Supplier, supplierId);
    if (!owed)
        return owed.failure();
    return -owed.value() - money::safeDouble(supplier.value().first().value(QStringLiteral("rasrec")), 0);
}

AmountReading readAmount(const SupplierPaymentForm& form, int places)
{
    AmountReading r;
    r.amount = suppliers::voucherAmount(form.amountText, places);
    const double amount = r.amount.value_or(0);
    r.overTotal = r.amount && money::roundOnDecimalText(places, amount - form.total) > 0;
    r.surplusText = doubleronded::doublerondedString(places, amount - form.total);
    return r;
}

PaymentFormError checkPaymentForm(const SupplierPaymentForm& form, bool ison11, int places)
{
    suppliers::VoucherForm v{form.amountText, form.statement, std::nullopt};
    if (!keepsExcess(form, ison11))
        v.most = form.total;
    switch (suppliers::checkVoucherForm(v, places)) {
    case suppliers::VoucherFormError::None:
        return PaymentFormError::None;
    case suppliers::VoucherFormError::AmountMissing:
    case suppliers::VoucherFormError::NotANumber:
        return PaymentFormError::AmountMissing;
    case suppliers::VoucherFormError::AmountInvalid:
        return PaymentFormError::AmountInvalid;
    case suppliers::VoucherFormError::StatementMissing:
        return PaymentFormError::StatementMissing;
    }
    return PaymentFormError::AmountMissing;
}

QString amountInvalidText()
{
    return QStringLiteral("المبلغ المدخل أكبر من الإجمالي او يساوي 0");
}

Result<suppliers::PaymentPosted> saveSupplierPayment(SqlDb& db, const SupplierPaymentForm& form, const QString& time,
                                                     bool cashBoxOn, bool ison11, int places)
{
    switch (checkPaymentForm(form, ison11, places)) {
    case PaymentFormError::None:
        break;
    case PaymentFormError::AmountMissing:
        return Failure::ofKey(QStringLiteral("fillfield"), QStringLiteral("amount missing"));
    case PaymentFormError::AmountInvalid:
        return Failure::ofText(amountInvalidText(), QStringLiteral("amount %1").arg(form.amountText));
    case PaymentFormError::StatementMissing:
        return Failure::ofKey(QStringLiteral("fillfield"), QStringLiteral("statement missing"));
    }
    suppliers::PayAll p;
    p.supplierId = form.supplierId;
    p.amount = suppliers::voucherAmount(form.amountText, places).value_or(0);
    p.method = methodOf(form.method);
    p.statement = form.statement;
    p.date = form.date;
    p.time = time;
    p.places = places;
    p.boxSwitch = cashBoxOn;
    p.excessToBalance = keepsExcess(form, ison11);
    p.scope = parties::SpreadScope::AnyType;
    p.balanceCounts = true;
    return suppliers::payAll(db, p);
}

} // namespace purchases
