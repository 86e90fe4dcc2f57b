/*
 * Holds the tables that tie the home screen's cards, drawer entries and start pages to screens and
 * permission flags. Labels are kept as functions and flags as pointers: the lists are built once,
 * yet each reading gives the current language and the rights of whoever is logged in now. Users of
 * the drawer list address its entries by position, so its order is shared knowledge.
 */
#include "ui/home/homeentries.h"

#include "base/pos.h"
#include "base/texts/s.h"
#include "platform/hosted/hostedclient.h"

namespace homeentries {
namespace {

// Asks for the sign-in state at each call, so the title is right only as of the last time the
// drawer set its texts.
QString accountEntryTitle()
{
    return hosted::supabase().isSignedIn() ? S::hostedAccountSignOut() : S::hostedAccountSignIn();
}

} // namespace

const QList<Card>& cards()
{
    // Built at the first call and shared by reference afterwards. The flag addresses stay valid
    // because they point to variables of pos, not to copies.
    static const QList<Card> list{
        {&S::sales, QStringLiteral("img/new/1.png"), QColor(0x4F46E5), &pos::salison, ScreenId::Shop},
        {&S::customers, QStringLiteral("img/new/3.png"), QColor(0x06B6D4), &pos::salison26, ScreenId::Cleint},
        {&S::cashier, QStringLiteral("img/new/5.png"), QColor(0x059669), &pos::salison20, ScreenId::Box},
        {&S::expenses, QStringLiteral("img/new/7.png"), QColor(0xEA580C), &pos::salison39, ScreenId::Masrofat},
        {&S::purchases, QStringLiteral("img/new/2.png"), QColor(0x0EA5E9), &pos::salison11, ScreenId::NewBuyScreen},
        {&S::suppliers, QStringLiteral("img/new/4.png"), QColor(0x0891B2), &pos::salison21, ScreenId::Delivery},
        {&S::stock, QStringLiteral("img/new/6.png"), QColor(0x65A30D), &pos::salison31, ScreenId::Iventory},
        {&S::enquiries, QStringLiteral("img/new/8.png"), QColor(0xCA8A04), &pos::salison40, ScreenId::NewRapportScreen},
    };
    return list;
}

const QList<DrawerEntry>& drawerEntries()
{
    // An entry with Guard::Flag needs a flag pointer; the other guards carry nullptr, so the guard
    // has to be looked at before the pointer is followed. The screen is filled in for each action,
    // not just Push: Help and AboutProgram both name AboutScreen and differ in their action. One
    // flag may guard several entries, as pos::salison20 does for both cancel entries and the
    // cashier card.
    static const QList<DrawerEntry> list{
        {&S::Settings, QStringLiteral("drawer/settings.png"), Guard::Flag, &pos::salison44, Action::Push,
         ScreenId::SettingsScreen},
        {&S::Printer, QStringLiteral("drawer/printer.png"), Guard::None, nullptr, Action::Push, ScreenId::ModernAppPrinter},
        {&S::Updatprgrm, QStringLiteral("drawer/update.png"), Guard::None, nullptr, Action::Update,
         ScreenId::UpToDateScreen},
        {&S::usersSec, QStringLiteral("drawer/security.png"), Guard::AdminOnly, nullptr, Action::Push,
         ScreenId::UsersAndSecurityScreen},
        {&S::TAX, QStringLiteral("drawer/tax.png"), Guard::Flag, &pos::salison41, Action::Push, ScreenId::Taxs},
        {&S::procesprdct, QStringLiteral("drawer/damaged.png"), Guard::Flag, &pos::salison45, Action::Push,
         ScreenId::exproduct},
        {&S::cancelsand, QStringLiteral("drawer/vouchercancel.png"), Guard::Flag, &pos::salison20, Action::Push,
         ScreenId::UnifiedSandsManagementScreen},
        {&S::cancelmon, QStringLiteral("drawer/amountcancel.png"), Guard::Flag, &pos::salison20, Action::Push,
         ScreenId::ExpensesScreen},
        {&S::Ouragents, QStringLiteral("drawer/agents.png"), Guard::None, nullptr, Action::Push, ScreenId::Wakills},
        {&S::Help, QStringLiteral("drawer/help.png"), Guard::None, nullptr, Action::Help, ScreenId::AboutScreen},
        {&S::AboutProgram, QStringLiteral("drawer/about.png"), Guard::None, nullptr, Action::Push, ScreenId::AboutScreen},
        {&accountEntryTitle, QStringLiteral("drawer/account.png"), Guard::AdminOnly, nullptr, Action::Account,
         ScreenId::Signinpage},
    };
    return list;
}

ScreenId screenOf(account::StartPage page)
{
    using account::StartPage;
    switch (page) {
    case StartPage::Sales:
    // None has no screen of its own and shares the sales screen, so a caller that wants to stay on
    // the home screen must test for None first.
    case StartPage::None:
        return ScreenId::Shop;
    case StartPage::Purchases:
        return ScreenId::NewBuyScreen;
    case StartPage::Customers:
        return ScreenId::Cleint;
    case StartPage::Suppliers:
        return ScreenId::Delivery;
    case StartPage::CashBox:
        return ScreenId::Box;
    case StartPage::Stock:
        return ScreenId::Iventory;
    case StartPage::Expenses:
        return ScreenId::Masrofat;
    case StartPage::Reports:
        return ScreenId::NewRapportScreen;
    }
    // Reached by a value outside the enumeration, such as one cast from a bad number; it too leads
    // to the sales screen.
    return ScreenId::Shop;
}

QStringList startPageNames()
{
    // This order differs from that of the cards: purchases is at position 2 here but at index 4 in
    // cards(). Reordering or inserting names would change the meaning of codes already stored.
    return {S::HomeScreen(), S::sales(),  S::purchases(), S::customers(), S::suppliers(),
            S::cashier(),    S::stock(),  S::expenses(),  S::enquiries()};
}

} // namespace homeentries
