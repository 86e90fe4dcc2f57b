#pragma once

#include "base/result.h"

class QWidget;

// What the user sees of a print that did not go out.
namespace printfailure {

// The message of a failed print: the failure's own text (with the print
// service's reason when it refused the job), followed by the printer's name
// when the failure is the printer's or its queue's: the service down, the
// printer gone, refusing jobs or this page size, paused, or the job refused.
QString text(const Failure& failure);

// While `window` lives, a job the print service took that does not print
// within a short while, or whose printer says it cannot print, is said in
// the red bar of the active window (`window` when none is), with the
// reason.
void tellJobsNotPrinting(QWidget* window);

// A voucher that did not print says why in the red bar, as the sale prints
// do: no printer chosen, the print service down, the printer gone or
// refusing jobs, or the document failing.
void showVoucherFailure(QWidget* context, const Status& printed);

} // namespace printfailure
