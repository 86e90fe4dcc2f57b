/*
 * Gives the page to open at the start, once per run, and the permission flag that guards it.
 * takeStartPage() reads the preference `initalpage`; startPageFlag() returns the flag's address,
 * so the caller sees its current value.
 */
#include "domain/account/startpage.h"

#include "base/pos.h"
#include "base/prefs.h"

namespace account {

StartPage takeStartPage()
{
    if (pos::isnavigated)
        return StartPage::None;
    // Set before the preference is read, so a missing or out-of-range number also uses up the one
    // chance.
    pos::isnavigated = true;
    const qint64 code = prefs::integerOr(QStringLiteral("initalpage"), 0);
    if (code < 1 || code > 8)
        return StartPage::None;
    return StartPage(code);
}

const bool* startPageFlag(StartPage page)
{
    switch (page) {
    case StartPage::None:
        return nullptr;
    case StartPage::Sales:
        return &pos::salison;
    case StartPage::Purchases:
        return &pos::salison11;
    case StartPage::Customers:
        return &pos::salison26;
    case StartPage::Suppliers:
        return &pos::salison21;
    case StartPage::CashBox:
        return &pos::salison20;
    case StartPage::Stock:
        return &pos::salison31;
    case StartPage::Expenses:
        return &pos::salison39;
    case StartPage::Reports:
        return &pos::salison40;
    }
    return nullptr;
}

} // namespace account
