#pragma once

#include "domain/reports/reportperiod.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

// Every screen of the program is opened by its id, so that the one who
// opens a screen never depends on its area nor on how it is built. The top
// floor (ui/screens) installs the maker that builds each id's screen; an id
// it does not build gives a plain placeholder page with its name.
enum class ScreenId {
    Newscreen,                    // the data-file screen (first page, with its F1/F2 listener)
    SplashScreen,                 // the start page that runs the data file's seeds and repairs
    ModernHomeScreen,             // the home screen: login, feature cards, drawer
    Shop,                         // the sales counter; args.id: live sales invoice to edit, 0 for a new sale
    NewBuyScreen,                 // the purchase screen; args.id: live purchase invoice to edit, 0 for a new purchase
    Cleint,                       // the clients hub
    Addcleint2,                   // the add-client form
    Showamil,                     // the client list
    Editcl,                       // the edit-client form; args.id: the client; args.names: clients::EditTexts
    Amilras,                      // the clients' balances and their opening-balance vouchers
    Dimmamil,                     // the client debts list
    Tasdidfacts,                  // a client's open invoices to settle; args.id: the client; args.names: its name
    Delivery,                     // the suppliers hub
    Addresc,                      // the add-supplier form
    showmoard,                    // the supplier list
    Dimmmoard,                    // the supplier debts list
    Rasresc,                      // the suppliers' balances and their opening-balance vouchers
    tasdidmoard,                  // a supplier's open invoices to settle; args.id: the supplier; args.names: its name
    Box,                          // the cash box: deposits, withdrawals, its three switches
    Masrofat,                     // the expense entry
    Iventory,                     // the stock hub
    NewRapportScreen,             // the report centre
    SettingsScreen,               // the shop settings; args.names: the nine start-page names
    Taxs,                         // the tax rates
    UsersAndSecurityScreen,       // the users, their rights and the login switches
    ModernAppPrinter,             // this workstation's print settings
    UnifiedSandsManagementScreen, // the list of client and supplier vouchers, with their cancellation
    ExpensesScreen,               // the list of expenses and box movements, with their cancellation
    exproduct,                    // the write-off of damaged products
    MyDownloadScreen,             // the download and install of a newer version
    UpToDateScreen,               // no newer version known
    Wakills,                      // the program's resellers
    AboutScreen,                  // the about page
    AddProductesModern,           // the add-product form
    Moderneditproducts,           // the edit-product form; args.id: the product to edit
    Myprd,                        // the product list
    Multibarcode,                 // a product's several barcodes; args.id: the product whose barcodes are kept
    Addclass,                     // the product categories
    Editprix2,                    // the bulk price change
    exc,                          // product spreadsheets: export and import
    Deletedprod,                  // the deleted-products basket
    Signinpage,                   // the online account's sign-in
    // The screens of the report centre, each over args.period.
    Showallfact,                  // the sales invoices of the period
    Showallfactb,                 // the purchase invoices of the period
    Mibasclass,                   // the products sold in the period
    Trackstore,                   // the store's activity in the period
    Columnsbar,                   // chart: the store's activity
    Cirecle,                      // chart: the best-selling products
    mabiaattype,                  // chart: the sales by payment method
    Bestfaida,                    // chart: the most profitable products
    masrofatcercle,               // chart: the expenses
};

struct ScreenArgs {
    qint64 id = 0;
    QStringList names;
    // The report period a report screen shows, copied once when it opens.
    reportdata::Period period{};
};

namespace screens {

// Builds the screen of an id, or null for an id it does not build.
using Maker = std::function<QWidget*(ScreenId, const ScreenArgs&)>;
void setMaker(Maker make);

// A new page for `id`; the caller hands it to a Navigator.
QWidget* make(ScreenId id, const ScreenArgs& args = {});

// The class name of the screen, as shown by its placeholder.
QString name(ScreenId id);

// Shorthands on the navigator that holds `context`; false when there is none.
bool push(const QWidget* context, ScreenId id, const ScreenArgs& args = {});
bool replace(const QWidget* context, ScreenId id, const ScreenArgs& args = {});
bool pushAndRemoveAll(const QWidget* context, ScreenId id, const ScreenArgs& args = {});

} // namespace screens
