#pragma once

#include <QString>

#include <functional>

class BarcodeScannerService;
class QWidget;

// The purchase screen menu's "reprint the bill": a live purchase invoice
// printed again by its number (typed, or scanned from its ticket's
// barcode) on the invoice printer, one copy, as stored.
namespace purchasereprint {

// What the purchase screen lends the reprint.
struct ScreenValues {
    int paperType = 1;    // the screen's `papertype`
    QString shopName;
    QString shopPicture;  // Base64 text
    BarcodeScannerService* reader = nullptr;
    std::function<void(double)> balanceAfter; // `rasbaada` of an invoice with a supplier
};

// `_NewBuyScreenState.reprint`, for a user with the right `salison17`: the
// number dialog (a tap outside closes it); Enter on a text that reads no
// number does nothing; a number with no live invoice shows the not-found
// alert; a print that did not go out says why.
void reprint(QWidget* context, const ScreenValues& screen);

} // namespace purchasereprint
