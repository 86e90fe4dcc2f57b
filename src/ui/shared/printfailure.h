#pragma once

#include "base/result.h"

class QWidget;

// What the user sees of a print that did not go out.
namespace printfailure {

// The message of a failed print: the failure's own text, followed by the
// printer's name when the stored printer is no longer installed here.
QString text(const Failure& failure);

// A voucher that did not print: only a stored printer that is no longer
// installed is shown, in the red bar, as the sale prints show it; every
// other failure (no printer chosen, a job refused) stays on the console,
// where the voucher wrote it.
void showVoucherFailure(QWidget* context, const Status& printed);

} // namespace printfailure
