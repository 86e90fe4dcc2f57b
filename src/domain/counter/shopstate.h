#pragma once

#include "base/arabicwords.h"
#include "data/row.h"
#include "domain/counter/productpages.h"
#include "domain/counter/productpanellayout.h"
#include "domain/sales/cartline.h"
#include "domain/sales/saleinput.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// The values the sales counter keeps between two actions of the cashier:
// the cart, the client and price mode, the shop identity and option switches
// read when the counter opens, the values behind the Pay dialog, the lists
// its panels show, the invoice number being built and the edit and return
// modes. Every part of the counter reads and writes these fields directly;
// none keeps a copy of its own. The screen `Shop` owns one and mirrors it in
// its widgets; what is a widget there (scroll positions, focus, the barcode
// reader) is not held here.
//
// A field holding the text of a form field is a TextField: the widget that
// edits it writes it back on every change.
namespace counter {

struct TextField {
    QString text;
};

// One rate of `taxes`: "val" = `taxval`, "id" = `tax_id`.
struct TaxRow {
    double val = 0;
    qint64 id = 0;
};

// An entry of `priceOverrides`: a product id with the price 0.
struct PriceOverride {
    qint64 id = 0;
    double pri = 0;
};

// The values of the `editedfact` row written when an edited invoice is
// posted again. `totalafter` holds the total before the edit and
// `totalbefor` the new one; `typeafter` the old payment type and
// `typebefor` the new one, as the log's readers expect.
struct EditSnapshot {
    qint64 factid = 0;
    QString timeedit;
    QString dayedit;
    double totalafter = 0;
    double totalbefor = 0;
    qint64 typeafter = 0;
    qint64 typebefor = 0;
};

// The payment of an invoice loaded for editing, as it is stored: the Pay
// dialog opens on it and the fast-sale keys post with it, so that posting
// the invoice again unchanged writes it back as it was.
struct StoredPayment {
    int payType = int(sales::PayType::Cash); // `fact_type`
    double paid = 0;                         // `paye` less what reached it from elsewhere
    // What reached the invoice from elsewhere since it was posted (vouchers,
    // other invoices' surplus): posted again, it stays paid.
    double paidElsewhere = 0;
    double headerDiscount = 0;               // `rimis` less the lines' own discounts
    QString note;                            // `byn`
};

struct ShopState {
    // Print preferences.
    int paperCount = 1;       // "papercount": copies printed by the fast sale
    int paperType = 1;        // "papertype": 1 A4, 2 roll 80 mm, 3 roll 58 mm, 4 A5
    bool printAfterFastSale = false; // "bool6"

    // Client balance before and after the invoice being posted, as printed.
    double raskabla = 0;
    double rasbada = 0;

    bool debtAmountMissing = false;

    // The `saledprod` rows of the invoice loaded for editing; while
    // `editMode` is on their quantity of a product counts as available.
    QList<QVariantMap> loadedLines;
    EditSnapshot editSnapshot;
    StoredPayment loadedPayment;

    // Price level chosen on the screen (0 none, 1 to 3), used while
    // `priceMode` is 0.
    int priceLevel = 0;
    TextField dialogField;
    // The client chosen at the counter; copied into `idamil` when the Pay
    // dialog opens.
    qint64 counterClientId = 0;
    // Price mode (`amil.prix`) of the chosen client: 0 the screen level,
    // 1 to 3 that sale price, 4 the last price given to this client.
    int priceMode = 0;

    // Panels of the screen.
    bool calculatorOpen = false;
    QPointF calculatorOffset{100, 100};
    QPointF clientPanelOffset{1450, 157};
    // The floating product panel's place, size and columns
    // (`panelOffset`, `panelWidthFactor`, `panelHeightFactor`,
    // `gridColumns`).
    ProductPanelLayout panelLayout;

    // Currency words of amounts in words (`omla`, `omlapart`).
    arabicwords::Unit currencyUnit{QStringLiteral("دينار")};
    arabicwords::Unit currencySubunit{QStringLiteral("سنتيم")};

    // Option switches of the settings row, read when the counter opens.
    bool duplicateLines = false;        // ison24: every add makes a new line at the top
    bool payAllDefault = false;         // ison26
    int verticalList = 0;               // ison15 as read
    int soundsOn = 0;                   // ison17 as read
    bool inStockOnly = false;           // ison13
    bool blockOutOfStock = false;       // ison2
    bool showImages = false;            // ison19
    bool allowCredit = false;           // ison3
    bool showUnitColumn = false;        // ison34
    bool showTaxColumn = false;         // ison33
    bool allowQuote = false;            // ison4
    bool allowPriceChange = false;      // ison5
    bool showCost = false;              // ison6
    bool allowBelowCost = false;        // ison7
    bool allowDateChange = false;       // ison8
    bool allowSurplusToBalance = false; // ison11
    bool allowFastSale = false;         // ison14
    bool showFavourites = false;        // ison35
    bool favouritesOpen = false;

    // The client of the sale being posted, 0 for none.
    qint64 idamil = 0;
    int payType = int(sales::PayType::Cash); // `fact_type` chosen in the Pay dialog
    // The rates of `taxes`, read when the counter opens and again when a
    // cart's first line is priced; the cart's taxes and totals use them.
    QList<TaxRow> taxRows;
    bool taxRowsRead = false;
    // Product rows found by the search field (or the return dialog's client
    // texts).
    QVariantList searchResults;
    int tt = 5;
    bool showSurplusBox = false;
    bool editMode = false;
    bool clientSuggestionsOpen = false;
    TextField clientNameController;
    Rows clientSuggestions;
    bool searchOpen = false;
    Rows returnClientRows;
    TextField paidController;
    TextField discountController{QStringLiteral("0")};
    TextField discountPercentController{QStringLiteral("0")};
    TextField restController{QStringLiteral("0")};
    TextField noteController;
    double rest = 0;
    double discountPercent = 0;
    double headerDiscount = 0;
    // The pack stock read by the last stock test; none before the first.
    QVariant stockQuantity;
    // The floating panel's grid, read as it is shown.
    ProductPages gridProducts;
    Rows favouriteProducts;
    // "الكل" first, then one entry per distinct category of active products.
    QList<QVariantMap> categoryRows;
    // Whether the categories were read (or tried) since the counter opened.
    bool categoriesRead = false;
    // Ids of the products put in the cart, each once unless
    // `duplicateLines` is on; empty means an empty cart to the Pay dialog.
    QList<qint64> cartProductIds;
    // Id of the invoice being built, or of the invoice loaded for editing.
    qint64 factNumber = 1;
    double creditLimit = 0;
    double clientBalance = 0;
    double cartTotal = 0;
    bool panelOpen = false;
    TextField searchController;
    QList<PriceOverride> priceOverrides;
    // The cart, in display order.
    QList<CartLine> cartLines;
    // The all-products list, read as it is shown.
    ProductPages allProducts;
    QString hour;              // "HH:mm:ss" when the counter opened
    Rows shownFavourites;
    int basketSlot = 1;        // parked-cart slot in use, 1 to 4
    // The cart on screen is the one of `basketSlot`: taken from it, or the
    // slot emptied with every other. Off on a counter just opened, whose
    // empty cart is not the cart that may be parked in slot 1.
    bool basketTaken = false;
    bool returnMode = false;
    bool clientExists = false;
    // The category chosen in the chip strips; none when the chosen chip was
    // tapped off, which lists every category as well.
    std::optional<Category> selectedClass = Category::all();
    QString amilname;
    Rows clientRows;
    bool clientPanelOpen = false;
    TextField clientSearchController;

    // Shop identity from the settings row.
    QString shopPhone;
    QString shopAddress;
    QVariant receiptLogo;
    QVariant shopLogo;
    QString shopName = QStringLiteral("BelvoqPos");
    bool returnSuggestionsOpen = false;

    // Cash-box balance (`money` row 1).
    double totaldrahm = 0;
    // Decimal places of money as read from the settings row; the screen
    // makes them the process-wide value.
    int decimalplaces = 2;
};

} // namespace counter
