#pragma once

#include "base/result.h"

#include <QString>

#include <functional>
#include <optional>

class SqlDb;

// The line editor of the counter: one cart line's price (typed, or taken
// from one of the product's three price levels), quantity and discount of
// one piece, what the dialog shows while they are typed, and its save,
// which tests the stock (opening packs when the cashier agrees), the cost,
// and only then writes the line.
namespace counter {

struct ShopState;

// What the logged-in user may change in the editor. The login lock plays
// no part in either test.
struct LineRights {
    bool price = false;    // the shop allows price changes and the user holds the price right
    bool discount = false; // the user holds the discount right
};
LineRights lineRights(const ShopState& state);

// What the editor works with, made when it opens; the dialog's fields
// write their texts back here.
struct LineEdit {
    int index = 0;
    QString titleName;
    // Empty for a product without a unit, else the unit in square brackets.
    QString unitLabel;
    int selectedLevel = 1;
    // The product on the invoice under edit (0 outside edit mode): the
    // customer's already, so it counts as available.
    double savedQuantity = 0;
    // The product over the whole cart, the edited line included.
    double cartQuantity = 0;
    // The stock and cost the line carries from when it entered the cart.
    double stock = 0;
    double cost = 0;
    bool costShown = true;

    QString price;
    QString quantity;
    QString amount;
    QString discount;
    QString percent = QStringLiteral("0");

    // The price and discount as the fields opened with them: a user without
    // the right leaves them as they are.
    QString openedPrice;
    QString openedDiscount;
};

Result<LineEdit> openLineEdit(const ShopState& state, int index);

// The line's price at a level (1 to 3) as plain text; "0" for any other
// level; none when the product holds no price at that level.
std::optional<QString> levelPriceText(const ShopState& state, int index, int level);

// A level button: the level's price into the price text (a level without a
// price leaves the text as it is), the level chosen, the recalculation.
void chooseLevel(const ShopState& state, LineEdit& edit, int level);

// After a level button or a change of the price or quantity text: the
// amount (quantity x price, 2 decimals) and the discount as a percentage of
// the price (the shop's decimals; "0" while the price is not above 0). A
// text that is no number counts as 0 here.
void recalculate(LineEdit& edit, int places);

// The price after the discount, shown while the discount or the percentage
// reads above 0, at the shop's decimals `places`.
std::optional<QString> discountedPriceText(const LineEdit& edit, int places);

enum class LineField { Price, Quantity, Discount };

enum class LineSaveOutcome {
    Invalid,      // `field` holds what may not be saved; `messageKey` says why
    NotPermitted, // a price or discount changed without the right
    Declined,     // the pack question was answered no
    Short,        // beyond the stock: the editor closes on the stock alert
    BelowCost,    // the price after the discount is below the cost
    Saved,
};

struct LineSaved {
    LineSaveOutcome outcome = LineSaveOutcome::Invalid;
    LineField field = LineField::Price;
    QString messageKey;
    // Packs opened by this save; they stay opened when the cost test then
    // refuses.
    qint64 packsOpened = 0;
};

// The pack question: the number of packs and the line's unit; true to open
// them. Asked before any unit of work opens.
using AskPacks = std::function<bool(qint64 packs, const QString& unit)>;

// The save of the editor, for the Save button and the Enter key alike.
// Every text is read strictly before anything changes: the price and the
// quantity the sale posting would refuse, a discount below 0 or above the
// price, a figure of more digits than can be kept. Then, when the product
// is sold from a pack and the cart would go beyond the stock, the packs
// needed are asked for and opened in one unit of work that reads both
// stocks again; otherwise the stock test (the product's other lines
// counted); then the cost test; then the line takes the price (its tax of
// one piece worked out again, the level's price beside it), the quantity
// and the discount.
Result<LineSaved> saveLineEdit(SqlDb& db, ShopState& state, const LineEdit& edit, const LineRights& rights,
                               const AskPacks& askPacks);

} // namespace counter
