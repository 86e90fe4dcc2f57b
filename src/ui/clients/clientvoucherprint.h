#pragma once

#include "base/arabicwords.h"
#include "documents/common/printjob.h"
#include "domain/clients/clientvoucher.h"

#include <QString>

#include <functional>

class QWidget;
class SqlDb;

// Printing a client voucher on the invoice printer, on A4 or on the 80 mm
// roll: after a save (the saved-voucher dialog) and by number (the reprint
// dialogs of the client screens). Each print is one job of one copy; a
// failure is left to printfailure::showVoucherFailure, and the dialog closes
// whatever came of it.
namespace clientvoucherprint {

enum class Paper {
    Roll80,
    A4,
};

// What the voucher prints of the shop, from the settings row (`iadadat`
// row 1) as the screen read it when it opened.
struct Shop {
    QString logo;                          // `store_image`, Base64 text; empty for none
    QString name = QStringLiteral("BelvoqPos"); // `Storename`
    QString phone;                         // empty when the row holds none
    QString address;
    arabicwords::Unit unit{QStringLiteral("دينار")};   // `omla`
    arabicwords::Unit subunit{QStringLiteral("سنتيم")}; // `omlapart`

    // The shop of the data file now; a missing or unreadable row keeps the
    // values above.
    static Shop read(SqlDb& db);
};

// Prints the voucher as given: the A4 layout with its date, time and amount,
// the roll with its date and amount. The A4 layout sets the shop's unit
// words again from the settings row.
Status print(Paper paper, const clients::VoucherToPrint& voucher, Shop& shop);

// The dialog after a posting: `text`, by default " تم حفظ سند قبض رقم " (a
// payment: "  تم حفظ سند صرف رقم ") with the voucher's number, and the
// actions roll, A4 and Exit. A print reads the client's debt from the file
// at that moment; the roll gets the amount cut to the shop's decimal places,
// A4 the whole amount. Every action closes the dialog and then runs `done`.
void showSavedVoucherDialog(QWidget* context, clients::VoucherToPrint voucher, const Shop& shop,
                            std::function<void()> done, const QString& text = QString());

// The reprint by number of a receipt or a payment voucher: the number
// dialog, then the paper-choice dialog for the voucher found, printed with
// its own date, time and amount as stored.
void showReprintDialog(QWidget* context, clients::VoucherType type, const Shop& shop);

// Where the jobs go: the print service for the invoice printer, unless
// another sender has been put in its place (a printer writing PDF files in
// tests). Gives the sender used before; an empty one restores the service.
printjob::Sender setPrintService(printjob::Sender service);

} // namespace clientvoucherprint
