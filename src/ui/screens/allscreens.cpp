/*
 * Maps each screen id to the widget that shows it and registers that mapping with the screens
 * module. install() hands over build() as the maker, so code that opens a screen by id needs
 * neither the screen's header nor its constructor. That is why the includes of all the areas are
 * gathered here. Adding a screen takes its header above and a case in the switch.
 */
#include "ui/screens/allscreens.h"

#include "ui/about/aboutscreen.h"
#include "ui/about/wakills.h"
#include "ui/account/signinpage.h"
#include "ui/cashbox/box.h"
#include "ui/cashbox/expensesscreen.h"
#include "ui/cashbox/masrofat.h"
#include "ui/cashbox/unifiedsandsmanagementscreen.h"
#include "ui/catalogue/addproductesmodern.h"
#include "ui/catalogue/moderneditproducts.h"
#include "ui/catalogue/multibarcode.h"
#include "ui/catalogue/myprd.h"
#include "ui/clients/amilras.h"
#include "ui/clients/cleint.h"
#include "ui/clients/clientform.h"
#include "ui/clients/dimmamil.h"
#include "ui/clients/showamil.h"
#include "ui/clients/tasdidfacts.h"
#include "ui/counter/shop.h"
#include "ui/home/modernhomescreen.h"
#include "ui/purchases/newbuyscreen.h"
#include "ui/reports/activity/bestfaida.h"
#include "ui/reports/activity/cirecle.h"
#include "ui/reports/activity/columnsbar.h"
#include "ui/reports/activity/mabiaattype.h"
#include "ui/reports/activity/masrofatcercle.h"
#include "ui/reports/activity/trackstore.h"
#include "ui/reports/invoicelistscreen.h"
#include "ui/reports/mibasclass.h"
#include "ui/reports/newrapportscreen.h"
#include "ui/settings/modernappprinter.h"
#include "ui/settings/settingsscreen.h"
#include "ui/settings/taxs.h"
#include "ui/settings/usersandsecurityscreen.h"
#include "ui/shell/globalshortcutswrapper.h"
#include "ui/shell/newscreen.h"
#include "ui/shell/screens.h"
#include "ui/shell/splashscreen.h"
#include "ui/stock/addclass.h"
#include "ui/stock/deletedprod.h"
#include "ui/stock/editprix2.h"
#include "ui/stock/exc.h"
#include "ui/stock/exproduct.h"
#include "ui/stock/iventory.h"
#include "ui/suppliers/addresc.h"
#include "ui/suppliers/delivery.h"
#include "ui/suppliers/dimmmoard.h"
#include "ui/suppliers/rasresc.h"
#include "ui/suppliers/showmoard.h"
#include "ui/suppliers/tasdidmoard.h"
#include "ui/updates/mydownloadscreen.h"
#include "ui/updates/uptodatescreen.h"

namespace allscreens {
namespace {

// Makes a new widget on each call; nothing is cached, so opening the same id twice gives two
// independent screens. No parent is set, which leaves ownership to the caller. `args` is one
// bundle for all screens: each case picks the fields its constructor takes, and whatever else the
// caller filled in is dropped without notice.
QWidget* build(ScreenId id, const ScreenArgs& args)
{
    // One line per screen.
    switch (id) {
    case ScreenId::Newscreen:
        // The caller gets the wrapper, not the Newscreen inside it, so the result must not be cast
        // to Newscreen.
        return new GlobalShortcutsWrapper(new Newscreen);
    case ScreenId::Taxs:
        return new Taxs;
    case ScreenId::SettingsScreen:
        // Takes the whole list of names, where other cases use one name or none.
        return new SettingsScreen(args.names);
    case ScreenId::UsersAndSecurityScreen:
        return new UsersAndSecurityScreen;
    case ScreenId::Shop:
        // The id is passed on unchecked here and in the cases below, so whoever opens such a
        // screen has to fill in args.id.
        return new Shop(args.id);
    case ScreenId::SplashScreen:
        return new SplashScreen;
    case ScreenId::ModernHomeScreen:
        return new ModernHomeScreen;
    case ScreenId::AddProductesModern:
        return new AddProductesModern;
    case ScreenId::Moderneditproducts:
        return new Moderneditproducts(args.id);
    case ScreenId::Myprd:
        return new Myprd;
    case ScreenId::Multibarcode:
        return new Multibarcode(args.id);
    case ScreenId::Box:
        return new Box;
    case ScreenId::Masrofat:
        return new Masrofat;
    case ScreenId::ExpensesScreen:
        return new ExpensesScreen;
    case ScreenId::ModernAppPrinter:
        return new ModernAppPrinter;
    case ScreenId::Cleint:
        return new Cleint;
    case ScreenId::Addcleint2:
        return new Addcleint2;
    case ScreenId::Showamil:
        return new Showamil;
    case ScreenId::Editcl:
        // Needs both the id and the full list of names; the order and meaning of the names are a
        // matter between the caller and Editcl.
        return new Editcl(args.id, args.names);
    case ScreenId::Iventory:
        return new Iventory;
    case ScreenId::exproduct:
        return new exproduct;
    case ScreenId::Addclass:
        return new Addclass;
    case ScreenId::Editprix2:
        return new Editprix2;
    case ScreenId::Deletedprod:
        return new Deletedprod;
    case ScreenId::Delivery:
        return new Delivery;
    case ScreenId::Addresc:
        return new Addresc;
    case ScreenId::showmoard:
        return new showmoard;
    case ScreenId::Dimmmoard:
        return new Dimmmoard;
    case ScreenId::Rasresc:
        return new Rasresc;
    case ScreenId::tasdidmoard:
        // value(0) gives an empty string when the caller passed no names, where at(0) would be out
        // of range. Names after the first are ignored.
        return new tasdidmoard(args.id, args.names.value(0));
    case ScreenId::Amilras:
        return new Amilras;
    case ScreenId::Dimmamil:
        return new Dimmamil;
    case ScreenId::Tasdidfacts:
        // The same arguments as for tasdidmoard: the id and the first name, or an empty text
        // without one.
        return new Tasdidfacts(args.id, args.names.value(0));
    case ScreenId::NewBuyScreen:
        return new NewBuyScreen(args.id);
    case ScreenId::NewRapportScreen:
        return new NewRapportScreen;
    case ScreenId::UnifiedSandsManagementScreen:
        return new UnifiedSandsManagementScreen;
    case ScreenId::exc:
        return new exc;
    case ScreenId::MyDownloadScreen:
        return new MyDownloadScreen;
    case ScreenId::UpToDateScreen:
        return new UpToDateScreen;
    case ScreenId::Wakills:
        return new Wakills;
    case ScreenId::AboutScreen:
        return new AboutScreen;
    case ScreenId::Signinpage:
        return new Signinpage;
    case ScreenId::Trackstore:
        // From here on the screens take args.period and ignore id and names, so a caller that sets
        // only an id gets the default period.
        return new Trackstore(args.period);
    case ScreenId::Columnsbar:
        return new Columnsbar(args.period);
    case ScreenId::Cirecle:
        return new Cirecle(args.period);
    case ScreenId::mabiaattype:
        return new mabiaattype(args.period);
    case ScreenId::Bestfaida:
        return new Bestfaida(args.period);
    case ScreenId::masrofatcercle:
        return new masrofatcercle(args.period);
    case ScreenId::Showallfact:
        // Two ids share one class; the side is fixed by the id and cannot be chosen through
        // `args`. Showallfact lists sales, Showallfactb below lists purchases.
        return new InvoiceListScreen(reportdata::InvoiceSide::Sales, args.period);
    case ScreenId::Showallfactb:
        return new InvoiceListScreen(reportdata::InvoiceSide::Purchases, args.period);
    case ScreenId::Mibasclass:
        return new Mibasclass(args.period);
    }
    // Reached only by an id without a case. The switch has no default, so a compiler can warn when
    // a new ScreenId is not handled; adding one would silence that. The caller has to be ready for
    // the null pointer.
    Q_UNUSED(args);
    return nullptr;
}

} // namespace

void install()
{
    // Has to run before the first screen is opened by id, since the mapping is not registered
    // until then.
    screens::setMaker(build);
}

} // namespace allscreens
