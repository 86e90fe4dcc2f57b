#pragma once

#include "base/result.h"
#include "domain/purchases/state.h"

#include <QWidget>

class AlternativeGlobalShortcuts;
class BarcodeAwareTextField;
class BarcodeScannerService;
class BillHeader;
class CartTableModel;
class CartTableView;
class PurchasePickers;
class PurchaseSuppliers;
class PurchaseToolRow;
class QTimer;
class ReaderGuard;
class ScreenAppBar;
class SearchFocus;
class SearchKeys;
class SearchResultsPopup;
class StatisticsBar;

// The purchase screen, where a purchase from a supplier is built. It opens
// with the shop's settings, the workstation's panel preferences and the
// next purchase number read, or on a saved live purchase opened for
// editing, and with its barcode reader listening. Its values live in one
// purchases::NewBuyScreenState that its views, dialogs and the postings
// share; every view shows the state again after each change (rebuild).
//
// F1 to F7 act wherever the focus is on the screen, and never while a
// dialog or a menu is open over it.
class NewBuyScreen : public QWidget {
    Q_OBJECT
public:
    // `invoiceToEdit`: the `factb_id` of a live purchase invoice to open for
    // editing, 0 for a new purchase.
    explicit NewBuyScreen(qint64 invoiceToEdit = 0, QWidget* parent = nullptr);
    ~NewBuyScreen() override;

    qint64 invoiceToEdit() const { return m_invoiceToEdit; }
    purchases::NewBuyScreenState& state() { return m_state; }
    BarcodeScannerService* barcodeService() const { return m_barcodeService; }
    ReaderGuard* readerGuard() const { return m_readerGuard; }

    // Shows the state again after a change.
    void rebuild();
    // Shows it again now and once more 300 ms later (upda).
    void upda();
    // The reset for the next purchase, 300 ms from now (awa). A code scanned
    // or a function key pressed meanwhile runs it at once first: the code
    // goes into the next purchase, the key acts on it.
    void awa();
    // Whether that reset is still to come.
    bool resetPending() const;

    // What F1 to F7 and their buttons run (1 to 7).
    void runFunctionKey(int number);
    // F1: the quick product creation, for a user who may add products.
    void addbuttton();
    // A tap on the purchase date: the calendar, for a permitted user.
    void handleDateTap();
    // The back arrow: the leave confirmation.
    void requestLeave();

    // The size of the window the screen is in, and the cash-box switch the
    // postings take.
    QSize windowSize() const;
    bool isOn1() const;

    void showFailure(const Failure& failure);

    // Empties the product search field without counting as a change of it.
    void clearSearch();

    BarcodeAwareTextField* searchField() const;
    PurchasePickers* pickers() const { return m_pickers; }
    PurchaseSuppliers* suppliers() const { return m_suppliers; }
    CartTableView* basketView() const { return m_basket; }

Q_SIGNALS:
    // The reset that awa asked for has run: the screen shows a new purchase.
    void resetDone();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildView();
    void connectViews();
    void placeOverlays();
    // The invoice to edit could not be opened: the screen closes and says so.
    void refuseInvoice();

    // Gives whether the code found a product; one that found none is said.
    bool handleBarcodeScan(const QString& code);
    void resetForNextPurchase();
    // Runs a reset that awa asked for and that has not run yet.
    void resetNowIfPending();
    void searchEdited();
    void runNameSearch();
    void searchSubmitted();
    void addSearchRow(int row);

    void openLineDialog(int row);
    void editQuantity(int row);
    void renameLine(int row);

    qint64 m_invoiceToEdit = 0;
    purchases::NewBuyScreenState m_state;
    BarcodeScannerService* m_barcodeService = nullptr;
    ReaderGuard* m_readerGuard = nullptr;
    bool m_shownOnce = false;
    bool m_invoiceRefused = false;

    AlternativeGlobalShortcuts* m_keys = nullptr;
    QWidget* m_body = nullptr;
    ScreenAppBar* m_appBar = nullptr;
    BillHeader* m_header = nullptr;
    PurchaseToolRow* m_toolRow = nullptr;
    CartTableModel* m_basketModel = nullptr;
    CartTableView* m_basket = nullptr;
    StatisticsBar* m_statistics = nullptr;
    SearchResultsPopup* m_searchResults = nullptr;
    PurchasePickers* m_pickers = nullptr;
    PurchaseSuppliers* m_suppliers = nullptr;
    SearchKeys* m_searchKeys = nullptr;
    SearchFocus* m_searchFocus = nullptr;
    QTimer* m_reset = nullptr;
};
