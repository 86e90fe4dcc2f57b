/*
 * Turns the counter's state into what the shared sale views show: cart cells, search rows, the
 * figures under the cart and captions. The cart and search sources are closures that hold a
 * reference to the state and read it at each call, so they follow its changes without being
 * rebuilt, and the state must outlive them. The figures are a plain value worked out once per
 * call, so the caller has to ask again after a change.
 */
#include "ui/counter/countersources.h"

#include "base/money.h"
#include "base/texts/language.h"
#include "base/texts/s.h"
#include "documents/common/numbertext.h"
#include "domain/counter/carttotals.h"
#include "domain/counter/productsearch.h"
#include "domain/counter/shopstate.h"

namespace countersources {

namespace {

using Column = CartTableModel::Column;

QString cellText(const counter::ShopState& state, int row, Column column)
{
    // The row must lie between 0 and the size less one, as `at` does not recover from a bad index;
    // the count closure in `cart` gives that bound.
    const CartLine& line = state.cartLines.at(row);
    const int places = state.decimalplaces;
    switch (column) {
    case Column::Position:
        return QString::number(row + 1);
    case Column::Product:
        return line.productName();
    case Column::Unit:
        return line.unit();
    case Column::Tax:
        return formatdrhm::textformat(places, counter::taxRate(state, line.taxId()));
    case Column::Price:
        // The price shown has the line's `rimis` already taken off: a `ppp` of 50 with a `rimis`
        // of 5 shows 45.
        return formatdrhm::textformat(places, line.ppp - line.rimis);
    case Column::Quantity:
        return money::quantityText(line.quantity);
    case Column::Total: {
        // The total cell reads the cut text back as a number and shows it
        // as money.
        const QString cut = doubleronded::doublerondedString(places, counter::lineTotal(state, line));
        return formatdrhm::textformat(places, money::safeDouble(cut, 0.0));
    }
    case Column::Action:
    case Column::ColumnCount:
        break;
    }
    return {};
}

} // namespace

CartTableModel::Source cart(const counter::ShopState& state)
{
    return {[&state] { return int(state.cartLines.size()); },
            [&state](int row, Column column) { return cellText(state, row, column); }};
}

SearchResultsModel::Source searchResults(const counter::ShopState& state)
{
    // The rows are built afresh at each call, but the price caption is fetched once, here, so a
    // source keeps the caption of the moment it was made.
    return {[&state] {
                QList<QStringList> rows;
                for (const QVariant& entry : state.searchResults) {
                    const counter::SearchRowTexts t = counter::searchRowTexts(counter::searchResultRow(entry), state.decimalplaces);
                    rows.append({t.name, t.quantity, t.price});
                }
                return rows;
            },
            S::captionPrice()};
}

StatisticsBar::Figures figures(const counter::ShopState& state, double total)
{
    StatisticsBar::Figures f;
    f.total = total;
    f.places = state.decimalplaces;
    // One field serves both cases: the total spelled out when `isaAr` holds, otherwise the
    // formatted number.
    f.words = pos::isaAr() ? counter::totalInWords(state, total) : formatdrhm::textformat(f.places, total);
    const counter::CartCounts counts = counter::cartCounts(state.cartLines);
    f.products = counts.products;
    f.pieces = counts.pieces;
    return f;
}

QString keyText(int number)
{
    switch (number) {
    case 1: return S::Fastsale();
    case 2: return S::Confirmandprint();
    case 3: return S::Cancelinvoice();
    case 4: return S::Editinvoice();
    // Number 5 and any number outside 1 to 4 end here, so each number gets a caption.
    default: return S::Payingoffclientdebts();
    }
}

BillHeader::Texts headerTexts(std::function<bool()> returning)
{
    // Both captions are functions, so the text is looked up when asked for. `returning` is called
    // each time as well and must hold a callable, since an empty std::function throws.
    return {[] { return S::Client(); },
            [returning = std::move(returning)] { return returning() ? S::Facre().trimmed() : S::salesbill(); }};
}

} // namespace countersources
