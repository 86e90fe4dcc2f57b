#pragma once

#include "base/result.h"

class QWidget;

// What the user sees of a print that did not go out.
namespace printfailure {

// The message of a failed print: the failure's own text, followed by the
// printer's name when the print service is not running, the stored printer
// is no longer installed here, or its queue refuses jobs.
QString text(const Failure& failure);

// A voucher that did not print says why in the red bar, as the sale prints
// do: no printer chosen, the print service down, the printer gone or
// refusing jobs, or the document failing.
void showVoucherFailure(QWidget* context, const Status& printed);

} // namespace printfailure
