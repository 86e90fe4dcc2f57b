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
    SplashScreen,
    ModernHomeScreen,
    Shop,                         // args.id: live sales invoice to edit, 0 for a new sale
    NewBuyScreen,                 // args.id: live purchase invoice to edit, 0 for a new purchase
    Cleint,
    Addcleint2,
    Showamil,
    Editcl,                       // args.id: the client; args.names: its ten texts (clients::EditTexts)
    Amilras,
    Dimmamil,
    Tasdidfacts,                  // args.id: the client; args.names: its name
    Delivery,
    Addresc,
    showmoard,
    Dimmmoard,
    Rasresc,
    tasdidmoard,                  // args.id: the supplier; args.names: its name
    Box,
    Masrofat,
    Iventory,
    NewRapportScreen,
    SettingsScreen,               // args.names: the nine start-page names
    Taxs,
    UsersAndSecurityScreen,
    ModernAppPrinter,
    UnifiedSandsManagementScreen,
    ExpensesScreen,
    exproduct,
    MyDownloadScreen,
    UpToDateScreen,
    Wakills,
    AboutScreen,
    AddProductesModern,
    Moderneditproducts,           // args.id: the product to edit
    Myprd,
    Multibarcode,                 // args.id: the product whose barcodes are kept
    Addclass,
    Editprix2,
    exc,                          // product spreadsheets: export and import
    Deletedprod,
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
    reportdata::Period period;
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
