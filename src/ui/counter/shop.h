#pragma once

#include "base/result.h"
#include "domain/counter/scanqueue.h"
#include "domain/counter/shopstate.h"

#include <QWidget>

#include <optional>

class AlternativeGlobalShortcuts;
class BarcodeScannerService;
class CartTableModel;
class CartTableView;
class CounterClients;
class BillHeader;
class CounterToolRow;
class PriceSelector;
class ProductPickers;
class QMenu;
class QPushButton;
class QTimer;
class ReaderGuard;
class ScreenAppBar;
class SearchFocus;
class SearchKeys;
class SearchResultsPopup;
class StatisticsBar;

namespace counter {
struct ScanResult;
}

namespace returnentry {
struct Counter;
}

// The sales counter, where a sale is built. It opens with the shop's
// settings, the workstation's preferences and the next invoice number read
// (or a saved invoice loaded for editing), and with its barcode reader
// listening: each scanned code is handled in turn, adding a piece, showing
// the shortage notice or asking to open a pack. Its values live in one
// counter::ShopState that the counter's views and dialogs share; every view
// shows the state again after each change (rebuild).
//
// F1 to F7 act wherever the focus is on the counter, and never while a
// dialog or a menu is open over it: one press can never start a second
// posting of the cart.
class Shop : public QWidget {
    Q_OBJECT
public:
    // `factId`: a live sales invoice to open for editing, 0 for a new sale.
    explicit Shop(qint64 factId = 0, QWidget* parent = nullptr);
    ~Shop() override;

    qint64 factId() const { return m_factId; }
    counter::ShopState& state() { return m_state; }
    BarcodeScannerService* barcodeService() const { return m_barcodeService; }
    ReaderGuard* readerGuard() const { return m_readerGuard; }

    // The sale date of the counter, "yyyy-MM-dd" with Western digits: today
    // when a counter opens, the invoice's date when one is opened for
    // editing; a posted sale carries it.
    static QString dateStr();
    static void setDateStr(const QString& date);

    // Shows the state again after a change.
    void rebuild();

    // This counter as its returns see it.
    returnentry::Counter returnSide();

    // A saved invoice has just been loaded for editing: its date is the sale
    // date until the edit ends (posted, or the list cleared), when the date
    // the counter had before comes back.
    void showEditedInvoice(const QString& invoiceDate);

    // What F1 to F7 and their buttons run (1 to 7).
    void runFunctionKey(int number);
    // F6: the held-carts dialog.
    void salesbaskets();
    // A tap on the sale date: the calendar, for a permitted user.
    void handleDateTap();
    // The back arrow: the leave confirmation, which parks the cart first.
    void requestLeave();

    // The size of the window the counter is in, and the cash-box switch the
    // operations take.
    QSize windowSize() const;
    bool isOn() const;

    void showFailure(const Failure& failure);

    // Empties the product search field.
    void clearSearch();
    // Gives the product search field the focus.
    void focusSearch();
    // The panels and lists products are picked from, and the calculator.
    ProductPickers* pickers() const { return m_pickers; }
    // The customers button's client panel.
    CounterClients* clients() const { return m_clients; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildView();
    void connectViews();
    void placeOverlays();
    // The categories, once (counter::classesOnce).
    void readCategories();

    void handleBarcodeScan(const QString& code);
    // No product carries the code: said, and one typed stays in the field.
    void codeNotFound(const QString& code);
    void searchEdited();
    void runNameSearch();
    // Shows the drop-down as the state holds it.
    void showSearchResults();
    void searchSubmitted();
    void addSearchRow(int row);
    void closeSearchResults();
    void clearClient();
    void showMenu();

    qint64 m_factId = 0;
    counter::ShopState m_state;
    BarcodeScannerService* m_barcodeService = nullptr;
    ReaderGuard* m_readerGuard = nullptr;
    counter::ScanQueue m_scans;
    bool m_shownOnce = false;
    // The invoice the counter was opened on may not be edited by this user.
    bool m_editRefused = false;
    std::optional<QString> m_dateBeforeEdit;

    AlternativeGlobalShortcuts* m_keys = nullptr;
    QWidget* m_body = nullptr;
    ScreenAppBar* m_appBar = nullptr;
    PriceSelector* m_priceSelector = nullptr;
    BillHeader* m_header = nullptr;
    CounterToolRow* m_toolRow = nullptr;
    CartTableModel* m_cartModel = nullptr;
    CartTableView* m_cart = nullptr;
    StatisticsBar* m_statistics = nullptr;
    SearchResultsPopup* m_searchResults = nullptr;
    ProductPickers* m_pickers = nullptr;
    CounterClients* m_clients = nullptr;
    QMenu* m_menu = nullptr;
    SearchKeys* m_searchKeys = nullptr;
    SearchFocus* m_searchFocus = nullptr;
};
