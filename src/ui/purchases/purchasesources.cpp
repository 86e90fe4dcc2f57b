/*
 * Turns the purchase state into what the shared table, search list, figures bar and header
 * display. The sources are bundles of lambdas that refer to the state and read it anew at each
 * call, so the state must outlive the views using them. Apart from reading further search results,
 * nothing here changes the state.
 */
#include "ui/purchases/purchasesources.h"

#include "base/arabicwords.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/language.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/purchases/basket.h"
#include "domain/purchases/picks.h"
#include "domain/purchases/state.h"

#include <QDebug>

namespace purchasesources {

namespace {

using Column = CartTableModel::Column;

// The text of one basket cell; `row` must lie within the basket. The total is worked from the
// stored cost and quantity and not from the texts shown: with 2 places, a cost of 0.333 and a
// quantity of 3 give 0.999 to format, not 0.33 x 3 = 0.99. Tax, Action and ColumnCount have no
// text.
QString cellText(const purchases::NewBuyScreenState& state, int row, Column column)
{
    const purchases::BasketLine& line = state.basket.at(row);
    const int places = state.decimalplaces;
    switch (column) {
    case Column::Position:
        return QString::number(row + 1);
    case Column::Product:
        return line.productName();
    case Column::Unit:
        return line.unit();
    case Column::Price:
        return formatdrhm::textformat(places, line.cost());
    case Column::Quantity:
        return money::quantityText(line.quantity());
    case Column::Total:
        // Rounded by the money text: the footer's total cuts instead.
        return formatdrhm::textformat(places, line.cost() * line.quantity());
    case Column::Tax:
    case Column::Action:
    case Column::ColumnCount:
        break;
    }
    return {};
}

} // namespace

CartTableModel::Source basket(const purchases::NewBuyScreenState& state)
{
    return {[&state] { return int(state.basket.size()); },
            [&state](int row, Column column) { return cellText(state, row, column); }};
}

SearchResultsModel::Source searchResults(purchases::NewBuyScreenState& state)
{
    SearchResultsModel::Source source;
    // The rows are built afresh from all the results read so far, so a further read shows at the
    // next call.
    source.rows = [&state] {
        QList<QStringList> rows;
        for (const Row& product : state.searchResults.rows) {
            const purchases::SearchRowTexts t = purchases::searchRowTexts(product, state.decimalplaces);
            rows.append({t.name, t.quantity, t.cost});
        }
        return rows;
    };
    // Read once, when the source is made, unlike the header's captions.
    source.priceTitle = S::purchases_purchasePrice();
    // Every match is reached: the list reads on as it scrolls to its end.
    source.canFetchMore = [&state] { return !state.searchResults.complete; };
    source.fetchMore = [&state] {
        if (Status read = purchases::moreSearchResults(pos::sqldb(), state.searchResults); !read)
            qWarning().noquote() << "purchase search:" << read.failure().detail;
    };
    return source;
}

StatisticsBar::Figures figures(const purchases::NewBuyScreenState& state, double total)
{
    StatisticsBar::Figures f;
    f.total = total;
    f.places = state.decimalplaces;
    // A total of 0 gets no words. Otherwise Arabic spells the amount out with the currency's unit
    // and fraction, and other languages repeat it as a formatted number.
    if (total != 0)
        f.words = pos::isaAr()
            ? arabicwords::amountInWords(total, f.places, state.currencyUnit, state.fractionUnit)
            : formatdrhm::textformat(f.places, total);
    f.products = purchases::productCount(state.basket);
    f.pieces = purchases::pieceCount(state.basket);
    return f;
}

// Captions go by key number; 5 and any number outside 1 to 4 give the supplier payment.
QString keyText(int number)
{
    switch (number) {
    case 1: return S::addnprd();
    case 2: return S::Confirmandprint();
    case 3: return S::Cancelinvoice();
    case 4: return S::Editinvoice();
    default: return S::Supplierpayment();
    }
}

BillHeader::Texts headerTexts()
{
    // Functions instead of finished texts, so the captions are looked up each time they are asked
    // for.
    return {[] { return S::suppliers(); }, [] { return S::Purchaseinvoice(); }};
}

// Taking products back, the title names the return in place of the
// purchases: the two side by side would not hold on the bar in French.
QString titleText(const purchases::NewBuyScreenState& state)
{
    return state.returnMode ? QLatin1Char(' ') + S::rtrnpurchbil() : S::purchases();
}

} // namespace purchasesources
