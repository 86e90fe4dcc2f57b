#pragma once

#include "domain/vouchers/vouchers.h"

class ActionDialog;
class CustomSwitch;
class QDialog;
class QWidget;

// The dialogs of one row of the voucher list. Each opens at once over
// `parent` and deletes itself when closed.
namespace voucherdialogs {

// The voucher's details: party, date, time, amount, its payments and what
// they paid, the statement, and the payments themselves.
QDialog* showSandDetails(QWidget* parent, const cashbox::VoucherRow& voucher);

// "تأكيد الحذف". With `hasCashRow`, a switch (off at first) asks whether
// the amount goes back through the cash box: `cashSwitch` is then set to
// it, else to none. The caller connects to accepted() for the
// confirmation; any other way out changes nothing.
ActionDialog* showDeleteConfirmation(QWidget* parent, const cashbox::VoucherRow& voucher, bool hasCashRow,
                                     CustomSwitch** cashSwitch);

} // namespace voucherdialogs
