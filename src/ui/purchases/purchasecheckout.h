#pragma once

#include "domain/purchases/purchaseinput.h"

#include <QObject>
#include <QSize>

#include <functional>

class BarcodeScannerService;
class QWidget;
class SqlDb;

namespace purchases {
struct NewBuyScreenState;
}

// The purchase screen's ways to post and to bring a purchase in: Pay (F7)
// with its dialog, confirm-and-print (F2), editing a saved invoice (F4) and
// the app bar's menu with the import of a purchase order. The screen owns
// one, lends it its state, its data-access object and its barcode reader,
// and calls these from its keys and buttons. While a posting runs the
// keys do nothing, so that one press makes one invoice.
class PurchaseCheckout : public QObject {
    Q_OBJECT
public:
    // What the screen does for these actions.
    struct Hooks {
        std::function<void()> refresh; // show the state again
        std::function<void()> awa;     // the reset for a new purchase, 300 ms later
        std::function<void()> calculator; // shows the calculator panel
        // Return mode: the menu's return entry and Pay's return dialog
        // (the purchase returns); none says it is not built yet.
        std::function<void(const QSize&, bool cashBoxOn)> returnEntry;
        std::function<void(const QSize&, bool cashBoxOn)> returnPayment;
    };

    PurchaseCheckout(QWidget* screen, purchases::NewBuyScreenState& state, SqlDb& db, BarcodeScannerService* reader,
                     Hooks hooks);

    bool posting() const { return m_posting; }

    // `_NewBuyScreenState.hasebbey`: the empty-basket message, the return
    // dialog in return mode, or the Pay dialog; gives at once.
    void hasebbey(const QSize& screenSize, bool cashBoxOn);
    // `_NewBuyScreenState.confirmAndprint`: the basket posted at once as a
    // cash purchase paid in full, then the saved-invoice dialog.
    void confirmAndprint(const QSize& screenSize, bool cashBoxOn);
    // `_NewBuyScreenState.edfact`: the number of a saved invoice, loaded for
    // editing; the not-found alert when no live invoice has it.
    void edfact(const QSize& screenSize);

    // The app bar's menu under `anchor`: reprint, return, import of an
    // order, calculator; the entry chosen runs handlePopupSelection.
    void showMenu(QWidget* anchor, const QSize& screenSize, bool cashBoxOn);
    void handlePopupSelection(int value, const QSize& screenSize, bool cashBoxOn);
    // The import dialog of the menu (value 1).
    void importOrder(const QSize& screenSize);

Q_SIGNALS:
    // A purchase or an order was written.
    void posted(const purchases::PurchasePosted& posted);

private:
    void refresh() const { if (m_hooks.refresh) m_hooks.refresh(); }
    void afterPosting(const purchases::PurchaseInput& input, const purchases::PurchasePosted& posted, bool atOnce,
                      const QList<purchases::BasketLine>& lines);

    QWidget* m_screen = nullptr;
    purchases::NewBuyScreenState& m_state;
    SqlDb& m_db;
    BarcodeScannerService* m_reader = nullptr;
    Hooks m_hooks;
    bool m_posting = false;
};
