#pragma once

#include "base/result.h"
#include "documents/common/printjob.h"
#include "domain/parties/voucherreprint.h"

#include <functional>

class QDialog;
class QWidget;

// Printing a client or supplier voucher on the paper the user picks: the
// small choice every voucher print starts with, and the one job on the
// invoice printer.
namespace voucherprint {

enum class Paper { Roll, A4 };

// The paper choice over `context`: `text` ("اختر نوع ورقة لطباعة السند"
// unless told otherwise: the saved-voucher dialog names the voucher saved)
// with the roll, A4 and `S.Exit`. Opens and returns at once; a paper picked
// closes it and calls `chosen`; `S.Exit` closes it and nothing happens.
QDialog* askPaper(QWidget* context, std::function<void(Paper)> chosen, const QString& text = QString());

// Prints `voucher` on `paper` as one job on the invoice printer, with the
// shop's currency words, logo, name, phone and address as the settings hold
// them now. A supplier voucher prints the balance its layout works out. A
// stored printer that is no longer installed is said in the red bar over
// `context`; other failures stay on the console, as with every voucher.
Status print(QWidget* context, const voucherreprint::StoredVoucher& voucher, Paper paper);

// Where voucher jobs go instead of the print service (tests); gives the one
// used before.
printjob::Sender setSender(printjob::Sender sender);

} // namespace voucherprint
