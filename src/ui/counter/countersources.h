#pragma once

#include "ui/scanning/billheader.h"
#include "ui/scanning/carttablemodel.h"
#include "ui/scanning/searchresults.h"
#include "ui/scanning/statisticsbar.h"
#include "ui/shell/screenappbar.h"

namespace counter {
struct ShopState;
}

// What the counter's shared views show of its state: the cart's cells, the
// search drop-down's rows, the figures under the cart, the captions of the
// app bar's keys and of the header.
namespace countersources {

CartTableModel::Source cart(const counter::ShopState& state);
SearchResultsModel::Source searchResults(const counter::ShopState& state);
StatisticsBar::Figures figures(const counter::ShopState& state, double total);
QString keyText(int number);
// The bill box names a return while `returning` holds.
BillHeader::Texts headerTexts(std::function<bool()> returning);

} // namespace countersources
