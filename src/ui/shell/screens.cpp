/*
 * Turns a screen id into a page and puts that page on the navigator around a given widget. make()
 * asks the installed maker first and falls back to a placeholder titled by name(). The maker is
 * one shared function for the whole program, so it has to be set before the first screen is
 * opened, or that screen comes up as a placeholder.
 */
#include "ui/shell/screens.h"

#include "ui/shell/navigator.h"
#include "ui/shell/placeholderpage.h"

namespace screens {
namespace {

Maker& maker()
{
    // A local static is constructed at the first call, so the maker can be set from any place
    // without depending on the order in which global objects are initialised.
    static Maker made;
    return made;
}

} // namespace

void setMaker(Maker make)
{
    // Replaces the maker set before. An empty function is allowed and makes make() return
    // placeholders.
    maker() = std::move(make);
}

QWidget* make(ScreenId id, const ScreenArgs& args)
{
    // An empty std::function would throw when called, hence the test. A null page from the maker
    // isn't an error; it leads to the placeholder below.
    if (maker())
        if (QWidget* page = maker()(id, args))
            return page;
    // The placeholder gets no parent here and knows nothing of args, just the id's name.
    return new PlaceholderPage(name(id));
}

QString name(ScreenId id)
{
    // Without a default case the compiler can warn when a new id has no name here. Each string
    // repeats its enumerator letter for letter, including case, and also ends up in the
    // placeholder's object name: Shop gives "placeholder_Shop".
    switch (id) {
    case ScreenId::Newscreen: return QStringLiteral("Newscreen");
    case ScreenId::SplashScreen: return QStringLiteral("SplashScreen");
    case ScreenId::ModernHomeScreen: return QStringLiteral("ModernHomeScreen");
    case ScreenId::Shop: return QStringLiteral("Shop");
    case ScreenId::NewBuyScreen: return QStringLiteral("NewBuyScreen");
    case ScreenId::Cleint: return QStringLiteral("Cleint");
    case ScreenId::Addcleint2: return QStringLiteral("Addcleint2");
    case ScreenId::Showamil: return QStringLiteral("Showamil");
    case ScreenId::Editcl: return QStringLiteral("Editcl");
    case ScreenId::Amilras: return QStringLiteral("Amilras");
    case ScreenId::Dimmamil: return QStringLiteral("Dimmamil");
    case ScreenId::Tasdidfacts: return QStringLiteral("Tasdidfacts");
    case ScreenId::Delivery: return QStringLiteral("Delivery");
    case ScreenId::Addresc: return QStringLiteral("Addresc");
    case ScreenId::showmoard: return QStringLiteral("showmoard");
    case ScreenId::Dimmmoard: return QStringLiteral("Dimmmoard");
    case ScreenId::Rasresc: return QStringLiteral("Rasresc");
    case ScreenId::tasdidmoard: return QStringLiteral("tasdidmoard");
    case ScreenId::Box: return QStringLiteral("Box");
    case ScreenId::Masrofat: return QStringLiteral("Masrofat");
    case ScreenId::Iventory: return QStringLiteral("Iventory");
    case ScreenId::NewRapportScreen: return QStringLiteral("NewRapportScreen");
    case ScreenId::SettingsScreen: return QStringLiteral("SettingsScreen");
    case ScreenId::Taxs: return QStringLiteral("Taxs");
    case ScreenId::UsersAndSecurityScreen: return QStringLiteral("UsersAndSecurityScreen");
    case ScreenId::ModernAppPrinter: return QStringLiteral("ModernAppPrinter");
    case ScreenId::UnifiedSandsManagementScreen: return QStringLiteral("UnifiedSandsManagementScreen");
    case ScreenId::ExpensesScreen: return QStringLiteral("ExpensesScreen");
    case ScreenId::exproduct: return QStringLiteral("exproduct");
    case ScreenId::MyDownloadScreen: return QStringLiteral("MyDownloadScreen");
    case ScreenId::UpToDateScreen: return QStringLiteral("UpToDateScreen");
    case ScreenId::Wakills: return QStringLiteral("Wakills");
    case ScreenId::AboutScreen: return QStringLiteral("AboutScreen");
    case ScreenId::AddProductesModern: return QStringLiteral("AddProductesModern");
    case ScreenId::Moderneditproducts: return QStringLiteral("Moderneditproducts");
    case ScreenId::Myprd: return QStringLiteral("Myprd");
    case ScreenId::Multibarcode: return QStringLiteral("Multibarcode");
    case ScreenId::Addclass: return QStringLiteral("Addclass");
    case ScreenId::Editprix2: return QStringLiteral("Editprix2");
    case ScreenId::exc: return QStringLiteral("exc");
    case ScreenId::Deletedprod: return QStringLiteral("Deletedprod");
    case ScreenId::Signinpage: return QStringLiteral("Signinpage");
    case ScreenId::Showallfact: return QStringLiteral("Showallfact");
    case ScreenId::Showallfactb: return QStringLiteral("Showallfactb");
    case ScreenId::Mibasclass: return QStringLiteral("Mibasclass");
    case ScreenId::Trackstore: return QStringLiteral("Trackstore");
    case ScreenId::Columnsbar: return QStringLiteral("Columnsbar");
    case ScreenId::Cirecle: return QStringLiteral("Cirecle");
    case ScreenId::mabiaattype: return QStringLiteral("mabiaattype");
    case ScreenId::Bestfaida: return QStringLiteral("Bestfaida");
    case ScreenId::masrofatcercle: return QStringLiteral("masrofatcercle");
    }
    // Reached just by a value outside the enumeration, such as a number cast to ScreenId; the name
    // is then empty.
    return {};
}

bool push(const QWidget* context, ScreenId id, const ScreenArgs& args)
{
    // The navigator is looked up before the page is made, so a failed call builds no page that
    // would be left without an owner. The two functions below keep the same order.
    Navigator* nav = Navigator::of(context);
    if (!nav)
        return false;
    nav->push(make(id, args));
    return true;
}

bool replace(const QWidget* context, ScreenId id, const ScreenArgs& args)
{
    Navigator* nav = Navigator::of(context);
    if (!nav)
        return false;
    // Here the context goes to the navigator along with the new page, while the other two hand
    // over the page alone.
    nav->replace(context, make(id, args));
    return true;
}

bool pushAndRemoveAll(const QWidget* context, ScreenId id, const ScreenArgs& args)
{
    Navigator* nav = Navigator::of(context);
    if (!nav)
        return false;
    nav->pushAndRemoveAll(make(id, args));
    return true;
}

} // namespace screens
