/*
 * Backs the dialog that edits one cart line. Opening copies the line into texts, which the typing
 * helpers read loosely and the save reads strictly, so half-typed input shows as 0 but is never
 * stored as such. The save finds the figures first, then opens packs or tests the stock, then
 * tests the cost, and only then writes to the cart. Ordinary refusals come back as a LineSaved
 * outcome, while a Failure means the work itself could not be done.
 */
#include "domain/counter/lineeditor.h"

#include "base/helpers.h"
#include "base/money.h"
#include "base/pos.h"
#include "data/sqldb.h"
#include "domain/account/access.h"
#include "domain/counter/cart.h"
#include "domain/counter/cartedit.h"
#include "domain/counter/packopening.h"
#include "domain/counter/pricing.h"
#include "domain/counter/shopstate.h"
#include "domain/counter/stocktest.h"
#include "domain/posting/postingguard.h"

namespace counter {
namespace {

// What the dialog shows while typing reads loosely.
double lenient(const QString& text)
{
    return pos::typedNumber(text).value_or(0.0);
}

QString fixed(int places, double x)
{
    // Rounds before formatting, so that the rounding rule is the one of the money functions and
    // not that of QString::number. Negative places are shown as none.
    return QString::number(money::roundOnDecimalText(places, x), 'f', qMax(0, places));
}

LineSaved refused(LineField field, const QString& key)
{
    LineSaved out;
    out.outcome = LineSaveOutcome::Invalid;
    out.field = field;
    out.messageKey = key;
    return out;
}

// For results other than Invalid, `field` and `messageKey` keep their defaults and say nothing.
LineSaved outcome(LineSaveOutcome kind, qint64 packs = 0)
{
    LineSaved out;
    out.outcome = kind;
    out.packsOpened = packs;
    return out;
}

// The three figures of a save, each read strictly.
struct Figures {
    double price = 0;
    double quantity = 0;
    double discount = 0;
};

// Gives nothing when all figures may be saved, else the refusal for the first one that fails.
// `out` may be half filled after a refusal, so use it only when nothing comes back. The order
// counts: the quantity test needs the price for the line total, and the discount test needs it for
// the net price.
std::optional<LineSaved> readFigures(const CartLine& line, const LineEdit& edit, const LineRights& rights, int places,
                                     Figures& out)
{
    // Compares texts, not values, so without the right even retyping "10" as "10.0" counts as a
    // change.
    if (!rights.price && edit.price != edit.openedPrice)
        return outcome(LineSaveOutcome::NotPermitted);
    if (!rights.discount && edit.discount != edit.openedDiscount)
        return outcome(LineSaveOutcome::NotPermitted);

    if (rights.price) {
        const std::optional<double> p = pos::typedNumber(edit.price);
        if (!p)
            return refused(LineField::Price, QStringLiteral("priceNotValid"));
        if (!money::storableAmount(places, *p))
            return refused(LineField::Price, QStringLiteral("numberTooLarge"));
        if (!posting::checkPrice(places, *p, line.productName()))
            return refused(LineField::Price, QStringLiteral("priceNotValid"));
        out.price = *p;
    } else {
        // Taken from the line and not from the text, so the formatting of the field can't alter a
        // price the user may not change.
        out.price = line.ppp;
    }

    const std::optional<double> q = pos::typedNumber(edit.quantity);
    if (!q)
        return refused(LineField::Quantity, QStringLiteral("quantityNotValid"));
    if (!posting::checkQuantity(*q, QStringLiteral("line quantity")))
        return refused(LineField::Quantity, QStringLiteral("numberTooLarge"));
    // What the posting keeps of the quantity must be above 0.
    if (!(money::cutTowardZero(money::quantityPlaces, *q) > 0))
        return refused(LineField::Quantity, QStringLiteral("quantityNotValid"));
    // Price and quantity can each be acceptable while their product is too large, so the total has
    // its own test.
    if (!posting::checkAmount(places, out.price * *q, QStringLiteral("line total")))
        return refused(LineField::Quantity, QStringLiteral("numberTooLarge"));
    out.quantity = *q;

    if (rights.discount) {
        const std::optional<double> d = pos::typedNumber(edit.discount);
        if (!d)
            return refused(LineField::Discount, QStringLiteral("discountNotValid"));
        if (!money::storableAmount(places, *d))
            return refused(LineField::Discount, QStringLiteral("numberTooLarge"));
        out.discount = *d;
    } else {
        out.discount = line.rimis;
    }
    // Neither below 0 nor above the price: the line would pay money out.
    const double net = money::roundHalfAwayFromZero(places + 4, out.price - out.discount);
    if (out.discount < 0 || !posting::checkPrice(places, net, line.productName()))
        return refused(LineField::Discount, QStringLiteral("discountNotValid"));
    return std::nullopt;
}

bool belowCost(const ShopState& state, const CartLine& line, const Figures& f)
{
    if (state.allowBelowCost)
        return false;
    // The extra places remove binary noise without hiding real differences. At 2 decimals, a price
    // of 0.3 less 0.2 is 0.09999999999999998, which would fall below a cost of 0.1; rounded to 6
    // places it is 0.1 and passes, since a net price equal to the cost is allowed.
    const double net = money::roundHalfAwayFromZero(state.decimalplaces + 4, f.price - f.discount);
    return line.product.real(QStringLiteral("price_cost")) > net;
}

Status writeLine(SqlDb& db, ShopState& state, const LineEdit& edit, const LineRights& rights, const Figures& f,
                 double quantity)
{
    CartLine& line = state.cartLines[edit.index];
    // The price goes first because it is the step that can fail, and a failure then returns before
    // quantity and discount change. Without the price right, the line's price and the level's
    // price are both left alone.
    if (rights.price) {
        if (Status set = setLinePrice(db, state, line, f.price); !set)
            return set;
        // The level's price goes to the edited line, whatever other lines
        // of the product hold.
        line.product.set(levelColumn(edit.selectedLevel), money::roundOnDecimalText(state.decimalplaces, f.price));
    }
    line.quantity = quantity;
    line.rimis = f.discount;
    return {};
}

} // namespace

LineRights lineRights(const ShopState& state)
{
    LineRights rights;
    rights.price = state.allowPriceChange && pricePermitted();
    rights.discount = account::allowed(pos::salison3, account::Guard::WithoutLock);
    return rights;
}

Result<LineEdit> openLineEdit(const ShopState& state, int index)
{
    if (index < 0 || index >= state.cartLines.size())
        return Failure::technical(QStringLiteral("no cart line %1").arg(index));
    const CartLine& line = state.cartLines.at(index);
    LineEdit edit;
    edit.index = index;
    edit.titleName = line.productName();
    const QString unit = line.unit();
    edit.unitLabel = unit.trimmed().isEmpty() ? QString() : QStringLiteral("[") + unit + QStringLiteral("]");
    // This quantity is handed to the stock test at save time, so that goods already on the invoice
    // under edit aren't counted as missing.
    edit.savedQuantity = savedQuantity(state, line.productId());
    edit.cartQuantity = getProductById(line.productId(), state.cartLines);
    edit.stock = line.product.real(QStringLiteral("product_quantity"));
    edit.cost = line.product.real(QStringLiteral("price_cost"));
    edit.price = money::editAmountText(state.decimalplaces, line.ppp);
    edit.quantity = money::editQuantityText(line.quantity);
    edit.amount = money::editAmountText(state.decimalplaces, line.quantity * line.ppp);
    edit.discount = money::editAmountText(state.decimalplaces, line.rimis);
    // Copied after formatting, so an untouched field compares equal in readFigures. Setting them
    // from the raw numbers could make it look changed.
    edit.openedPrice = edit.price;
    edit.openedDiscount = edit.discount;
    return edit;
}

std::optional<QString> levelPriceText(const ShopState& state, int index, int level)
{
    if (level < 1 || level > 3)
        return QStringLiteral("0");
    if (index < 0 || index >= state.cartLines.size())
        return std::nullopt;
    // The level is within 1 to 3 here, so it names one of the product's price columns. No result
    // tells chooseLevel to keep the typed price.
    const std::optional<double> price = priceValue(state.cartLines.at(index).product.value(levelColumn(level)));
    if (!price)
        return std::nullopt;
    return money::editAmountText(state.decimalplaces, *price);
}

void chooseLevel(const ShopState& state, LineEdit& edit, int level)
{
    if (const std::optional<QString> price = levelPriceText(state, edit.index, level))
        edit.price = *price;
    // Must follow the change of price, since the amount and percentage are worked out from the
    // price text. The level is taken even when it holds no price, and a save with the price right
    // then stores the line's price in that level's column.
    recalculate(edit, state.decimalplaces);
    edit.selectedLevel = level;
}

void recalculate(LineEdit& edit, int places)
{
    const double q = lenient(edit.quantity);
    const double p = lenient(edit.price);
    // Quantity 3, price 12.5 and discount 2.5 give an amount of "37.50" and, at 2 shop decimals, a
    // percentage of "20.00". The discount is per piece, so the percentage doesn't depend on the
    // quantity.
    edit.amount = fixed(2, q * p);
    const double d = lenient(edit.discount);
    // The test on the price also keeps an empty or zero price from dividing by 0.
    edit.percent = p > 0 ? fixed(places, d * 100 / p) : QStringLiteral("0");
}

std::optional<QString> discountedPriceText(const LineEdit& edit, int places)
{
    if (!(lenient(edit.discount) > 0) && !(lenient(edit.percent) > 0))
        return std::nullopt;
    // The percentage only helps decide whether to show the text; the price itself comes from the
    // discount amount. A price of 12.5 with a discount of 2.5 shows 10.
    return money::moneyText(places, lenient(edit.price) - lenient(edit.discount));
}

Result<LineSaved> saveLineEdit(SqlDb& db, ShopState& state, const LineEdit& edit, const LineRights& rights,
                               const AskPacks& askPacks)
{
    if (edit.index < 0 || edit.index >= state.cartLines.size())
        return Failure::technical(QStringLiteral("no cart line %1").arg(edit.index));
    const int places = state.decimalplaces;
    Figures figures;
    // A refusal is returned as a successful Result, so callers have to look at the outcome as well
    // as at the Result.
    if (auto refusal = readFigures(state.cartLines.at(edit.index), edit, rights, places, figures))
        return *refusal;

    // The line is read again after the question: its dialog runs in between.
    const CartLine line = state.cartLines.at(edit.index);
    const qint64 productId = line.productId();
    const qint64 packId = line.product.integer(QStringLiteral("price_superunit"));

    LineQuantityChange change;
    change.lineQuantity = line.quantity;
    change.cartQuantity = edit.cartQuantity;
    // A pack product that no longer exists opens nothing.
    auto pack = readPackFigures(db, state, line);
    if (!pack)
        return pack.failure();
    change.unitsPerPack = pack.value().unitsPerPack;
    change.packUnits = pack.value().packUnits;
    // Read from the database now, because the stock carried by the line dates from when the
    // product entered the cart.
    change.stock = getProductQuantity(db, productId);

    // The packs are counted on the quantity cut to the money's decimals,
    // and the line then takes that quantity.
    change.typed = money::cutTowardZero(places, figures.quantity);
    // At 2 decimals a typed 2.567 is counted, and later written, as 2.56. This applies only when
    // packs are opened; otherwise the line gets the full 2.567.
    auto packs = packsToOpen(change);
    if (!packs)
        return packs.failure();
    if (packs.value() > 0) {
        // A missing callback counts as a no, so packs are never opened unasked.
        if (!askPacks || !askPacks(packs.value(), line.unit()))
            return outcome(LineSaveOutcome::Declined);
        PackOpening opening;
        opening.productId = productId;
        opening.packId = packId;
        opening.packs = packs.value();
        // Packs that are themselves in the cart are passed along, as they draw on the same pack
        // stock.
        opening.packsInCart = getProductById(packId, state.cartLines);
        opening.rows = PackRows::Any;
        if (auto opened = openPacks(db, opening); !opened)
            return opened.failure();
        if (belowCost(state, line, figures))
            return outcome(LineSaveOutcome::BelowCost, packs.value());
        if (Status written = writeLine(db, state, edit, rights, figures, change.typed); !written)
            return written.failure();
        return outcome(LineSaveOutcome::Saved, packs.value());
    }

    // Puts back the uncut quantity, so the stock test judges the very figure the line will take.
    change.typed = figures.quantity;
    // Being beyond the stock refuses the save only where the stock test applies to this state and
    // unit. Elsewhere the line may exceed the stock.
    if (beyondStock(change, edit.savedQuantity) && stockTestApplies(state, line.unit()))
        return outcome(LineSaveOutcome::Short);
    if (belowCost(state, line, figures))
        return outcome(LineSaveOutcome::BelowCost);
    if (Status written = writeLine(db, state, edit, rights, figures, figures.quantity); !written)
        return written.failure();
    return outcome(LineSaveOutcome::Saved);
}

} // namespace counter
