#pragma once

// The start page that the home screen opens once per run (preference
// `initalpage`: its position in the settings' list of nine start pages).
namespace account {

enum class StartPage {
    None = 0,  // stay on the home screen
    Sales = 1,
    Purchases = 2,
    Customers = 3,
    Suppliers = 4,
    CashBox = 5,
    Stock = 6,
    Expenses = 7,
    Reports = 8,
};

// The page to open now: None when the start page was handled earlier in this
// run, or when the preference names no page. Marks the start page handled
// (pos::isnavigated) in the same step, so at most one opens per run, even
// when the permission test then refuses it.
StartPage takeStartPage();

// The permission flag that guards a start page; nullptr for None.
const bool* startPageFlag(StartPage page);

} // namespace account
