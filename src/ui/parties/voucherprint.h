#pragma once

#include "base/result.h"
#include "base/texts/s.h"
#include "documents/common/printjob.h"
#include "domain/parties/voucherreprint.h"

#include <QString>

#include <functional>
#include <optional>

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

// The same choice offered after a voucher was saved, with the texts of the
// screen that saved it.
struct Offer {
    QString text = S::partyPaperChoice();
    QString rollText = S::partyPrintRoll();
    QString a4Text = S::partyPrintA4();
    QString exitText; // `S.Exit` when empty
    bool success = false; // the text in green, bold, as the title of a saved posting
};
// The title of the offer after an opening-balances screen saved voucher
// `number` of `kind`.
QString savedText(voucherreprint::Kind kind, qint64 number);

// `chosen` runs once the dialog has closed: with the paper picked, or with
// none for the exit action (or Escape).
QDialog* askPaper(QWidget* context, const Offer& offer, std::function<void(std::optional<Paper>)> chosen);

// Prints `voucher` on `paper` as one job on the invoice printer, with the
// shop's currency words, logo, name, phone and address as the settings hold
// them now. A supplier voucher prints the balance its layout works out. A
// stored printer that is no longer installed is said in the red bar over
// `context`; other failures stay on the console, as with every voucher.
Status print(QWidget* context, const voucherreprint::StoredVoucher& voucher, Paper paper);

// The offer after a voucher was posted: `offer`, then on a paper picked the
// voucher of that number as stored (its date, time and amount, its party's
// name and balance read at that moment) printed on it. `closed` runs once
// the offer has closed, whatever was chosen.
QDialog* offerSaved(QWidget* context, voucherreprint::Party party, voucherreprint::Kind kind, qint64 number,
                    const Offer& offer, std::function<void()> closed = {});

// Where voucher jobs go instead of the print service (tests); gives the one
// used before.
printjob::Sender setSender(printjob::Sender sender);

} // namespace voucherprint
