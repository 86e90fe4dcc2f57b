#pragma once

#include "documents/common/printjob.h"
#include "ui/parties/settleinvoicemenu.h"

#include <QString>

#include <functional>
#include <optional>

// What the screens that list sales invoices (the settle screen, the sales
// invoice list) do with the item chosen in an invoice's menu: view it as a
// document, print it, open it in the counter, return it, cancel it. The
// twin of purchaseactions for purchase invoices.
namespace salesactions {

// How a screen wants its menu's items run.
struct Setup {
    // Where the operations' dialogs show; the counter opens from it.
    QWidget* screen = nullptr;
    // Runs after a return or a cancellation was posted.
    std::function<void()> refresh;
    // The counter takes the screen's place (the settle screen) instead of
    // opening above it (the list).
    bool editReplaces = false;
    // View leaves the menu open (the list) or closes it first.
    bool viewKeepsMenu = true;
    // The payment caption the documents print; none: the caption of the
    // invoice's own type (typeCaption).
    std::optional<QString> typeName;
    // `papertype` for Print: 1 A4, 4 A5, anything else the 80 mm ticket.
    int paperType = 1;
    printjob::Sender sender = printjob::printService;
};

// The payment caption of a stored `fact_type`: cheque, card, credit and
// cash by their messages, "نقدا" for any other.
QString typeCaption(int factType);

// Runs `item` of `menu` for the invoice of type `factType`. Edit and Return
// test their right first: refused, the menu stays. A print that fails says
// why and the menu stays.
void run(SettleInvoiceMenu& menu, SettleInvoiceMenu::Item item, int factType, const Setup& setup);

} // namespace salesactions
