#pragma once

#include "ui/scanning/billheader.h"
#include "ui/scanning/carttablemodel.h"
#include "ui/scanning/searchresults.h"
#include "ui/scanning/statisticsbar.h"

namespace purchases {
struct NewBuyScreenState;
}

// What the purchase screen's shared views show of its state: the basket's
// cells, the search drop-down's rows, the figures under the basket, the
// captions of the app bar's keys and of the header, and the title.
namespace purchasesources {

CartTableModel::Source basket(const purchases::NewBuyScreenState& state);
SearchResultsModel::Source searchResults(purchases::NewBuyScreenState& state);
// `total` is the cut total just worked out (calctotal).
StatisticsBar::Figures figures(const purchases::NewBuyScreenState& state, double total);
QString keyText(int number);
BillHeader::Texts headerTexts();
QString titleText(const purchases::NewBuyScreenState& state);

} // namespace purchasesources
