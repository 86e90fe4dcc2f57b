#include "ui/shell/screens.h"

#include "ui/catalogue/addproductesmodern.h"
#include "ui/catalogue/moderneditproducts.h"
#include "ui/catalogue/multibarcode.h"
#include "ui/catalogue/myprd.h"
#include "ui/counter/shop.h"
#include "ui/home/modernhomescreen.h"
#include "ui/settings/taxs.h"
#include "ui/shell/globalshortcutswrapper.h"
#include "ui/shell/navigator.h"
#include "ui/shell/newscreen.h"
#include "ui/shell/placeholderpage.h"
#include "ui/shell/splashscreen.h"

namespace screens {

QWidget* make(ScreenId id, const ScreenArgs& args)
{
    // One line per screen: a screen's own task replaces its placeholder here.
    switch (id) {
    case ScreenId::Newscreen:
        return new GlobalShortcutsWrapper(new Newscreen);
    case ScreenId::Taxs:
        return new Taxs;
    case ScreenId::Shop:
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
    case ScreenId::NewBuyScreen:
    case ScreenId::Cleint:
    case ScreenId::Delivery:
    case ScreenId::Box:
    case ScreenId::Masrofat:
    case ScreenId::Iventory:
    case ScreenId::NewRapportScreen:
    case ScreenId::SettingsScreen:
    case ScreenId::UsersAndSecurityScreen:
    case ScreenId::ModernAppPrinter:
    case ScreenId::UnifiedSandsManagementScreen:
    case ScreenId::ExpensesScreen:
    case ScreenId::exproduct:
    case ScreenId::MyDownloadScreen:
    case ScreenId::UpToDateScreen:
    case ScreenId::Wakills:
    case ScreenId::AboutScreen:
        break;
    }
    Q_UNUSED(args);
    return new PlaceholderPage(name(id));
}

QString name(ScreenId id)
{
    switch (id) {
    case ScreenId::Newscreen: return QStringLiteral("Newscreen");
    case ScreenId::SplashScreen: return QStringLiteral("SplashScreen");
    case ScreenId::ModernHomeScreen: return QStringLiteral("ModernHomeScreen");
    case ScreenId::Shop: return QStringLiteral("Shop");
    case ScreenId::NewBuyScreen: return QStringLiteral("NewBuyScreen");
    case ScreenId::Cleint: return QStringLiteral("Cleint");
    case ScreenId::Delivery: return QStringLiteral("Delivery");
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
    }
    return {};
}

bool push(const QWidget* context, ScreenId id, const ScreenArgs& args)
{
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
