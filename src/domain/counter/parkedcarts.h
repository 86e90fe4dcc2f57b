#pragma once

#include "base/result.h"

#include <QString>
#include <QStringList>

#include <optional>

class SqlDb;

// The four parked carts of the counter. The cart on the counter belongs to
// one of four slots (`basketSlot`); switching to another slot stores the
// cart under its own slot and brings the other slot's cart in its place.
// The slots are kept in the workstation's preferences, one set per data
// file: a cart parked on one data file never comes back on another, whose
// products and prices are not its own.
namespace counter {

struct ShopState;

inline constexpr int parkedCartSlots = 4;

// The preference key of a slot (1 to 4) for a data file: the slot's number
// under a group named after the file's path.
QString parkedCartKey(int slot, const QString& dataFilePath);
// The same for the data file in use.
QString parkedCartKey(int slot);

// Stores the cart under its slot. The leave confirmation runs it before the
// counter goes. Once the counter has taken its slot's parked cart
// (`basketTaken`), or when that slot holds none, the slot holds exactly the
// cart on screen, emptied on purpose or not. A counter opened again that
// has not taken back the cart parked in its slot holds a cart of its own:
// it never goes into, or over, a cart parked by someone else. It goes into
// the first slot that holds no parked cart (nothing is stored while the
// counter's cart is empty); with every slot holding one, nothing is stored
// and the failure `parkedCartsFull` says so. Gives the slot the cart went
// into, none when nothing was stored.
Result<std::optional<int>> saveallbaskets(const ShopState& state);

// What taking a parked cart changed on its way back.
struct TakenCart {
    // Lines left out: the product no longer exists, is another product now,
    // or has no stock left while sales beyond stock are refused.
    QStringList dropped;
    // Lines brought down to the stock left.
    QStringList reduced;
    // The slot the cart on screen went into, when it is not the slot it
    // was on (see saveallbaskets); none otherwise.
    std::optional<int> parkedElsewhere;
};

// Takes parked cart `slot`: stores the cart on screen (saveallbaskets),
// reads the other one and makes it the cart. Each line's product is read
// again by its id, so the line carries the product as it stands now (its
// price, discount and tax stay as parked); while sales beyond stock are
// refused, a line above the stock left comes down to that stock, and a
// line with no stock left is dropped (lines of one product share its
// stock, in cart order). No quantity is ever set at or below 0. A slot
// that cannot be read, or a cart on screen that has no slot to go into,
// keeps the cart and the slot as they were. Pressing the slot in use on a
// counter just opened brings its parked cart back, the cart on screen
// going into a free slot.
Result<TakenCart> takeParkedCart(SqlDb& db, ShopState& state, int slot);

// Empties the cart on the counter; the slots stay as stored.
void clearCurrentList(ShopState& state);

// Empties the cart and the four slots, and makes slot 1 the current one.
Status clearSalesBaskets(ShopState& state);

} // namespace counter
