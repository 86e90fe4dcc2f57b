#pragma once

#include "base/arabicwords.h"
#include "data/row.h"
#include "domain/counter/productpages.h"
#include "domain/counter/productpanellayout.h"
#include "domain/purchases/basketline.h"
#include "domain/purchases/picks.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QVariantMap>

#include <optional>

// The values the purchase screen keeps while a purchase is built, from the
// moment the screen opens until the purchase is posted: the basket, the
// supplier, the date and number, the edit and return modes, the values
// behind the Pay dialog and the return dialog, the settings and panel
// preferences read when the screen opens, and the lists its panels show.
// The screen `NewBuyScreen` owns one and mirrors it in its widgets; the
// postings, the prints and the returns read and write these fields
// directly and keep no copy of their own. What is a widget there (scroll
// positions, focus, the barcode reader, the clock) is not held here.
namespace purchases {

// The text of a form field; the widget that edits it writes it back on
// every change.
struct TextField {
    QString text;
};

// The purchase screen's floating panel keeps its place, size and columns
// under these preference keys (`bey_offset_dx`, ...).
counter::PanelKeys purchasePanelKeys();

struct NewBuyScreenState {
    // The purchase being built.

    // The lines, in display order (top first).
    QList<BasketLine> basket;
    // Product ids appended as products are added; may repeat. Pay (F7) and
    // F2 count the basket as empty when this list is.
    QList<qint64> basketProductIds;
    // The chosen supplier (`resc_num`), 0 for none, and its name.
    qint64 idmom = 0;
    QString supplierName;
    // The purchase date "yyyy-MM-dd" with Western digits, shown in the
    // header and written by every posting and print.
    QString purchaseDate;
    // The date set at start, by loading an invoice and by the date picker,
    // which copies it into `purchaseDate`.
    QString dateStr;
    // "HH:mm:ss" when the screen opened; the posting from the Pay dialog
    // sets it to the time of posting.
    QString hour;
    // The next purchase number, the `factb_id` of the invoice being edited,
    // or in return mode the next return number. Only shown: a posting uses
    // the id its own insert gives.
    qint64 invoiceNumber = 1;
    // A saved purchase invoice (`invoiceNumber`) is open for re-posting.
    bool editMode = false;
    // The screen builds a return of products to a supplier.
    bool returnMode = false;
    // The basket total, made again at every rebuild (calctotal).
    double total = 0;
    // What is still owed, kept by the Pay dialog.
    double rest = 0;
    // Supplier balance before and after the invoice, for the document.
    double raskabla = 0;
    double balanceAfter = 0;

    // Values of the Pay dialog and of the return dialog, kept here so that
    // the postings read them.
    TextField paidController{QStringLiteral("0")};
    TextField restController{QStringLiteral("0")};
    TextField discountController{QStringLiteral("0")};
    TextField discountPercentController;
    TextField noteController;
    TextField supplierController;
    double discount = 0;
    double discountPercent = 0;
    // The typed supplier name is an existing supplier.
    bool isNameExists = false;
    // An overpaid remainder goes to the supplier's balance.
    bool addSurplusToBalance = false;
    // Type cash and `rest` below 0.
    bool cashOverpaid = false;
    Rows supplierSuggestions;
    bool showSupplierSuggestions = false;
    Rows returnSuggestions;
    bool showReturnSuggestions = false;

    // Settings copied in at start. A flag is on when its column holds 1.
    int paperType = 1;                  // preference "papertype": 1 A4, else the 80 mm roll
    arabicwords::Unit currencyUnit{QStringLiteral("دينار")};    // omla
    arabicwords::Unit fractionUnit{QStringLiteral("سنتيم")};    // omlapart
    QString currencyName;               // omla, for labels
    QString storeName = QStringLiteral("BelvoqPos"); // Storename
    QVariant storeImage;                // store_image (Base64 text), none when absent
    bool newLinePerAdd = false;         // ison24: every add a new line at the top
    bool prefillPaid = false;           // ison26
    bool showUnitColumn = false;        // ison34
    int productListMode = 0;            // ison15 as read: 1 the all-products dialog, else the panel
    bool showProductImages = false;     // ison19
    bool allowTerm = false;             // ison3
    bool allowPurchaseOrder = false;    // ison4
    bool allowSurplusToBalance = false; // ison11
    int playSounds = 0;                 // ison17 as read: non-zero beeps on list and panel adds
    // Decimal places read from the settings row; the screen makes them the
    // process-wide value, and hands them to every posting it calls.
    int decimalplaces = 2;

    // Lists and panels of the screen.

    // {"classname": "الكل"} first, then one row per distinct category of
    // active products.
    QList<QVariantMap> categories;
    // The chosen category chip; none when the chosen chip was tapped off.
    std::optional<counter::Category> selectedCategory = counter::Category::all();
    // The floating panel's grid, read as it is shown.
    counter::ProductPages panelProducts;
    bool productPanelVisible = false;
    // The floating panel's place, size and columns (`panelOffset`,
    // `panelWidthFactor`, `panelHeightFactor`, `panelColumns`).
    counter::ProductPanelLayout panelLayout;
    TextField searchController;
    // The products of the last name search, read on as its list scrolls.
    NameSearch searchResults;
    bool searchResultsVisible = false;
    // The all-products list, read as it is shown.
    counter::ProductPages allProducts;
    // Supplier rows of the side panel.
    Rows suppliers;
    bool supplierNameKnown = false;
    QPointF supplierPanelOffset{900, 100};
    bool supplierPanelVisible = false;
    TextField supplierSearchController;
    QPointF calculatorOffset{100, 100};
    bool calculatorVisible = false;
};

} // namespace purchases
