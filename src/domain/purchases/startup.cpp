/*
 * Fills the purchase screen's state when it opens. initState runs the reads in an order that
 * matters: the settings come before toedit, because `newLinePerAdd` decides how a loaded invoice
 * orders its product ids, and today's date is set before it, because a loaded invoice replaces
 * that date with its own. A failed read is collected and the rest still run.
 */
#include "domain/purchases/startup.h"

#include "base/helpers.h"
#include "base/prefs.h"
#include "data/sqldb.h"
#include "domain/counter/productpages.h"
#include "domain/purchases/basket.h"
#include "domain/purchases/savedpurchase.h"
#include "domain/purchases/state.h"
#include "domain/settings/shopsettings.h"

namespace purchases {
namespace {

// The switches of the settings row the screen obeys, on at 1.
struct SwitchField {
    // Pairs a settings column with the state member it sets; loadShopSettings walks the table, so
    // a further on/off switch needs one more row and no other code here.
    const char* column;
    bool NewBuyScreenState::*field;
};
const SwitchField switchFields[] = {
    {"ison3", &NewBuyScreenState::allowTerm},
    {"ison4", &NewBuyScreenState::allowPurchaseOrder},
    {"ison11", &NewBuyScreenState::allowSurplusToBalance},
    {"ison19", &NewBuyScreenState::showProductImages},
    {"ison24", &NewBuyScreenState::newLinePerAdd},
    {"ison26", &NewBuyScreenState::prefillPaid},
    {"ison34", &NewBuyScreenState::showUnitColumn},
};

} // namespace

Status allclasses(SqlDb& db, NewBuyScreenState& state)
{
    // Assigned before the read, so a failed query still leaves the entry for all categories, and a
    // second call does not pile up duplicates.
    state.categories = {QVariantMap{{QStringLiteral("classname"), counter::allCategories}}};
    auto rows = db.readData(QStringLiteral("SELECT DISTINCT classname FROM products2 WHERE state = 0"));
    if (!rows)
        return rows.failure();
    for (const Row& r : rows.value())
        state.categories.append(r.toMap());
    return {};
}

Status loadShopSettings(SqlDb& db, NewBuyScreenState& state)
{
    // Nothing in the state has changed yet if this fails.
    auto loaded = settings::load(db);
    if (!loaded)
        return loaded.failure();
    const settings::ShopSettings& s = loaded.value();
    state.currencyUnit.unit = s.omla;
    state.fractionUnit.unit = s.omlapart.value_or(QString());
    state.currencyName = s.omla;
    state.decimalplaces = s.numpart;
    if (s.store_image)
        state.storeImage = *s.store_image;
    if (s.Storename)
        state.storeName = *s.Storename;
    for (const SwitchField& f : switchFields)
        state.*f.field = s.isOn(QLatin1String(f.column));
    // Kept as numbers because more than "is it 1" matters: a 2 in `ison17` still turns the sounds
    // on, while a 2 in a column of the table above reads as off.
    state.productListMode = int(s.switches.value(QStringLiteral("ison15")));
    state.playSounds = int(s.switches.value(QStringLiteral("ison17")));
    return {};
}

void getcopy(NewBuyScreenState& state)
{
    state.paperType = int(prefs::integerOr(QStringLiteral("papertype"), 1));
}

void loadPreferences(NewBuyScreenState& state)
{
    state.panelLayout = counter::ProductPanelLayout::load(purchasePanelKeys());
}

PurchaseStart initState(SqlDb& db, NewBuyScreenState& state, qint64 invoiceToEdit, const QDateTime& now)
{
    PurchaseStart start;
    auto note = [&](const Status& s) {
        if (!s)
            start.failures.append(s.failure());
    };
    note(allclasses(db, state));
    note(loadShopSettings(db, state));
    getcopy(state);
    state.total = 0;
    // Time and date both come from the one `now`, so they cannot fall on different sides of
    // midnight.
    state.hour = pos::arabicToEnglishNumbers(now.time().toString(QStringLiteral("HH:mm:ss")));
    state.purchaseDate = pos::arabicToEnglishNumbers(now.date().toString(QStringLiteral("yyyy-MM-dd")));
    state.dateStr = state.purchaseDate;
    auto opened = toedit(db, state, invoiceToEdit);
    if (!opened) {
        note(Status(opened.failure()));
        // With id 0 the failure can only be that of reading the next number; it is noted, but no
        // invoice was refused.
        start.invoiceRefused = invoiceToEdit != 0;
    } else if (!opened.value()) {
        // toedit gives true for id 0, so this is an invoice that was asked for and is not live. No
        // read failed, hence no entry in `failures`.
        start.invoiceRefused = true;
    }
    loadPreferences(state);
    return start;
}

} // namespace purchases
