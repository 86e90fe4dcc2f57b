/*
 * Fills ShopState when the counter opens, and can put a saved invoice back into the cart for
 * editing. Both opening functions run readOpening, which collects failures and carries on, so one
 * unreadable table doesn't stop the rest. The order matters: the settings give the decimal places
 * and the duplicate-lines switch that loading an invoice relies on, and the default payment type
 * is set before an invoice may replace it. Single reads can also be called alone and report their
 * own failure.
 */
#include "domain/counter/counterstartup.h"

#include "base/helpers.h"
#include "base/money.h"
#include "base/prefs.h"
#include "data/sqldb.h"
#include "domain/catalogue/productrecord.h"
#include "domain/counter/shopstate.h"
#include "domain/sales/saleamounts.h"
#include "domain/sales/salemoney.h"
#include "domain/settings/shopsettings.h"

#include <algorithm>
#include <cmath>

namespace counter {
namespace {

// The switches of the settings row the counter obeys, on at 1.
struct SwitchField {
    const char* column;
    bool ShopState::*field;
};
// Each row ties a settings column to a bool of ShopState through a member pointer, and
// loadShopSettings walks the table. A further on/off switch needs just a row here. `ison15` and
// `ison17` stay out because they are kept as integers.
const SwitchField switchFields[] = {
    {"ison2", &ShopState::blockOutOfStock},     {"ison3", &ShopState::allowCredit},
    {"ison4", &ShopState::allowQuote},          {"ison5", &ShopState::allowPriceChange},
    {"ison6", &ShopState::showCost},            {"ison7", &ShopState::allowBelowCost},
    {"ison8", &ShopState::allowDateChange},     {"ison11", &ShopState::allowSurplusToBalance},
    {"ison13", &ShopState::inStockOnly},        {"ison14", &ShopState::allowFastSale},
    {"ison19", &ShopState::showImages},         {"ison24", &ShopState::duplicateLines},
    {"ison26", &ShopState::payAllDefault},      {"ison33", &ShopState::showTaxColumn},
    {"ison34", &ShopState::showUnitColumn},     {"ison35", &ShopState::showFavourites},
};

const QString kProductId = QStringLiteral("product_id");

// The cart line of a saved invoice line, at its saved price, tax, discount
// and quantity, with the product's row as it is now (or, for a product no
// longer kept, what the line itself names).
Result<CartLine> savedLine(SqlDb& db, const Row& saved)
{
    // Two things can come back besides a product: a failure, which ends the load, and an empty
    // result, which means the product is gone and the line is built from the saved row.
    auto product = catalogue::productById(db, saved.integer(kProductId));
    if (!product)
        return product.failure();
    CartLine line;
    if (product.value()) {
        line.product = *product.value();
    } else {
        // Just the id and name are set here, so the other product columns, such as cost and stock,
        // are absent from such a line.
        line.product.set(kProductId, saved.value(kProductId));
        line.product.set(QStringLiteral("product_name"), saved.value(QStringLiteral("product_name")));
    }
    line.ppp = saved.real(QStringLiteral("product_price"));
    line.Tax = saved.real(QStringLiteral("product_tax"));
    line.rimis = saved.real(QStringLiteral("rimis"));
    line.quantity = saved.real(QStringLiteral("product_quantity"));
    return line;
}

// How the invoice was paid, from its header. `rimis` holds the discount of
// the whole invoice with the lines' own added.
StoredPayment storedPayment(const Row& header, const QList<CartLine>& lines, double paidElsewhere, int places)
{
    // Splits the header's totals into the parts the counter edits. With 100 paid of which 30 came
    // from elsewhere, `paid` becomes 70. With a header `rimis` of 15 and lines that account for 5,
    // `headerDiscount` becomes 10.
    StoredPayment p;
    p.payType = int(header.integer(QStringLiteral("fact_type")));
    // The counter's own payment: what came from elsewhere is no part of it.
    p.paidElsewhere = money::roundHalfAwayFromZero(places, paidElsewhere);
    p.paid = header.real(QStringLiteral("paye"));
    // With nothing paid elsewhere the stored amount is taken as it is, without rounding.
    if (p.paidElsewhere != 0)
        p.paid = money::roundHalfAwayFromZero(places, p.paid - p.paidElsewhere);
    // For example 0.3 less a line sum of 0.1 + 0.2 gives about -5.6e-17, which would otherwise
    // count as a tiny negative discount. Larger negative differences are kept.
    const double discount = header.real(QStringLiteral("rimis")) - sales::calrimis(lines);
    // What is left of the binary noise of the difference counts nothing.
    p.headerDiscount = std::abs(discount) < 1e-9 ? 0.0 : discount;
    p.note = header.isNull(QStringLiteral("byn")) ? QString() : header.text(QStringLiteral("byn"));
    return p;
}

} // namespace

void getcopy(ShopState& state)
{
    state.paperCount = int(prefs::integerOr(QStringLiteral("papercount"), 1));
    state.paperType = int(prefs::integerOr(QStringLiteral("papertype"), 1));
    state.printAfterFastSale = prefs::booleanOr(QStringLiteral("bool6"), false);
}

void loadPreferences(ShopState& state)
{
    state.panelLayout = ProductPanelLayout::load(counterPanelKeys());
}

Status classes(SqlDb& db, ShopState& state)
{
    auto rows = db.readData(QStringLiteral("SELECT DISTINCT  classname FROM products2 WHERE state=0"));
    if (!rows)
        return rows.failure();
    // The old list is replaced only after the read has succeeded. The entry for all categories
    // uses the same `classname` key as the rows read, so the list can be handled uniformly.
    state.categoryRows = {QVariantMap{{QStringLiteral("classname"), allCategories}}};
    for (const Row& r : rows.value())
        state.categoryRows.append(r.toMap());
    return {};
}

Status classesOnce(SqlDb& db, ShopState& state)
{
    if (state.categoriesRead)
        return {};
    // One try for each opening, as when the counter read them at its open.
    state.categoriesRead = true;
    // The flag is already set at this point, so a failed read isn't repeated by later calls.
    return classes(db, state);
}

Status loadShopSettings(SqlDb& db, ShopState& state)
{
    auto loaded = settings::load(db);
    if (!loaded)
        return loaded.failure();
    const settings::ShopSettings& s = loaded.value();

    // Nothing is assigned until the whole row has loaded, so a failed read leaves the earlier
    // settings in place. Absent texts become empty strings, unlike the currency words below.
    state.decimalplaces = s.numpart;
    state.shopName = s.Storename.value_or(QString());
    state.shopPhone = s.phone.value_or(QString());
    state.shopAddress = s.address.value_or(QString());
    state.shopLogo = s.store_image.value_or(QString());
    state.receiptLogo = state.shopLogo;
    // A currency word the row does not hold keeps the word the counter
    // starts with.
    if (!s.omla.isNull())
        state.currencyUnit.unit = s.omla;
    if (s.omlapart)
        state.currencySubunit.unit = *s.omlapart;

    for (const SwitchField& f : switchFields)
        state.*f.field = s.isOn(QLatin1String(f.column));
    state.verticalList = int(s.switches.value(QStringLiteral("ison15")));
    state.soundsOn = int(s.switches.value(QStringLiteral("ison17")));
    return {};
}

Status getTax(SqlDb& db, ShopState& state)
{
    // The cell numbers follow the order of the SELECT list: 0 is `taxval`, 1 is `tax_id`. Change
    // both together.
    auto rows = db.readInto<TaxRow>(QStringLiteral("SELECT taxval, tax_id FROM taxes"), {},
                                    [](const sqliteraw::Cells& c) { return TaxRow{c.real(0), c.integer(1)}; });
    if (!rows)
        return rows.failure();
    state.taxRows = rows.value();
    // Lets an empty tax table be told apart from one that was not read.
    state.taxRowsRead = true;
    return {};
}

Status sup(SqlDb& db, ShopState& state)
{
    auto rows = db.readData(QStringLiteral("SELECT total FROM money WHERE total_id = 1"));
    if (!rows)
        return rows.failure();
    // Without a row with id 1 the balance keeps its earlier value, and the call still succeeds.
    if (!rows.value().isEmpty())
        state.totaldrahm = rows.value().first().real(QStringLiteral("total"));
    return {};
}

Result<qint64> getLastFactId(SqlDb& db, ShopState& state)
{
    auto rows = db.readData(QStringLiteral("SELECT MAX(fact_id) AS last FROM fact"));
    if (!rows)
        return rows.failure();
    // MAX gives one row even for an empty table, with NULL in it, which leads to number 1. With 41
    // as the largest id the result is 42. This only reads: no number is reserved in the database.
    const qint64 last = rows.value().isEmpty() ? 0 : rows.value().first().integer(QStringLiteral("last"));
    state.factNumber = last + 1;
    return state.factNumber;
}

Result<bool> loadSavedInvoice(SqlDb& db, ShopState& state, qint64 factId, QString& dateStr)
{
    // The LEFT JOIN keeps an invoice whose client is 0 or no longer exists. An inner join would
    // make it look as if it were not live.
    auto header = db.readData(QStringLiteral("SELECT fact.fact_type, fact.total, fact.paye, fact.rimis, fact.byn, "
                                             "fact.amil_id, fact.date, amil.amil_name FROM fact "
                                             "LEFT JOIN amil ON amil.amil_num = fact.amil_id "
                                             "WHERE fact.fact_id = ? AND fact.state = 0"),
                              {factId});
    if (!header)
        return header.failure();
    // Only a live invoice is posted again.
    if (header.value().isEmpty())
        return false;
    auto saved = db.readData(QStringLiteral("SELECT * FROM saledprod WHERE fact_id = ? ORDER BY rowid"), {factId});
    if (!saved)
        return saved.failure();

    // Everything is read before the counter changes: a load that fails
    // half-way must not leave the counter on this invoice's number, where
    // the next sale would be posted over it.
    QList<CartLine> lines;
    QList<QVariantMap> loaded;
    for (const Row& row : saved.value()) {
        // One query per line looks up the product, and the first failure leaves with the state
        // still untouched.
        auto line = savedLine(db, row);
        if (!line)
            return line.failure();
        lines.append(line.value());
        loaded.append(row.toMap());
    }

    const Row& h = header.value().first();
    state.factNumber = factId;
    state.editMode = true;
    state.returnMode = false;
    // The raw rows are kept beside the cart lines, so the invoice as saved stays at hand while the
    // cart is edited.
    state.loadedLines = loaded;
    state.cartLines = lines;
    state.cartProductIds.clear();
    state.priceOverrides.clear();
    for (const CartLine& line : lines) {
        const qint64 id = line.productId();
        // The id list follows the duplicate-lines switch, while the overrides hold one entry per
        // product. Lines of products 7, 7 and 9 give ids 7, 7, 9 with the switch on and 7, 9 with
        // it off; the overrides are for 7 and 9 both times.
        if (state.duplicateLines || !state.cartProductIds.contains(id))
            state.cartProductIds.append(id);
        const bool overridden = std::any_of(state.priceOverrides.cbegin(), state.priceOverrides.cend(),
                                            [id](const PriceOverride& o) { return o.id == id; });
        if (!overridden)
            state.priceOverrides.append({id, 0});
    }
    state.counterClientId = h.integer(QStringLiteral("amil_id"));
    state.idamil = state.counterClientId;
    // Id 0 stands for a sale without a client, so no name is read from the joined column.
    state.amilname = state.counterClientId != 0 ? h.text(QStringLiteral("amil_name")) : QString();
    // Started afresh so that no value of an invoice edited earlier survives in a field not set
    // below.
    state.editSnapshot = EditSnapshot();
    state.editSnapshot.factid = factId;
    state.editSnapshot.typeafter = h.integer(QStringLiteral("fact_type"));
    state.editSnapshot.totalafter = h.real(QStringLiteral("total"));
    auto elsewhere = sales::paidFromElsewhere(db, factId);
    if (!elsewhere)
        return elsewhere.failure();
    state.loadedPayment = storedPayment(h, lines, elsewhere.value(), state.decimalplaces);
    state.payType = state.loadedPayment.payType;
    // Written only for a loaded invoice. In every other case the caller's date stays, which is the
    // opening day when readOpening calls.
    dateStr = h.text(QStringLiteral("date"));
    return true;
}

Status toedit(SqlDb& db, ShopState& state, qint64 factId, QString& dateStr)
{
    // The next number is made first because it must hold for a new sale and for an invoice that
    // isn't live. A live invoice then replaces it with its own number and turns edit mode back on.
    if (auto number = getLastFactId(db, state); !number)
        return number.failure();
    state.editMode = false;
    if (factId == 0)
        return {};
    // A cancelled or returned invoice opens an empty counter.
    if (auto loaded = loadSavedInvoice(db, state, factId, dateStr); !loaded)
        return loaded.failure();
    return {};
}

namespace {

// Runs the reads in an order the later ones depend on: toedit needs the decimal places and
// switches from loadShopSettings, and must come after the defaults for payment type and date,
// which it overwrites for a saved invoice.
void readOpening(SqlDb& db, ShopState& state, qint64 factId, const QDateTime& now, bool withCategories,
                 CounterStart& start)
{
    // Keeps the failure and lets the next read run, so `failures` is in the order of the reads.
    auto note = [&](const Status& s) {
        if (!s)
            start.failures.append(s.failure());
    };
    if (withCategories) {
        // Marks the categories as tried, so a later classesOnce returns at once even if this read
        // fails.
        state.categoriesRead = true;
        note(classes(db, state));
    }
    getcopy(state);
    note(loadShopSettings(db, state));
    note(getTax(db, state));
    note(sup(db, state));
    state.payType = int(sales::PayType::Quote);
    state.rest = 0;
    state.discountPercent = 0;
    state.hour = pos::arabicToEnglishNumbers(now.time().toString(QStringLiteral("HH:mm:ss")));
    start.dateStr = pos::arabicToEnglishNumbers(now.date().toString(QStringLiteral("yyyy-MM-dd")));
    note(toedit(db, state, factId, start.dateStr));
    loadPreferences(state);
    state.shownFavourites = state.favouriteProducts;
}

} // namespace

CounterStart initState(SqlDb& db, ShopState& state, qint64 factId, const QDateTime& now)
{
    CounterStart start;
    readOpening(db, state, factId, now, true, start);
    return start;
}

CounterStart initStateButCategories(SqlDb& db, ShopState& state, qint64 factId, const QDateTime& now)
{
    CounterStart start;
    // The categories flag is not touched here. A fresh state lets classesOnce read them, while one
    // already marked keeps the rows it has.
    readOpening(db, state, factId, now, false, start);
    return start;
}

} // namespace counter
