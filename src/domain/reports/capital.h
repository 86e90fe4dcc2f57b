#pragma once

#include "base/result.h"

#include <QString>

class SqlDb;

// What the shop is worth, as the capital and zakat documents state it:
// eight amounts read from the data file, three subtotals and the capital,
// or the zakat base and its 2.5 %. Computed here once for every report
// that shows them.
namespace reportdata {

// The eight amounts. Only the card and cheque sales depend on the period;
// the rest is the state of the file at the moment of reading.
struct AssetAmounts {
    double card = 0;                // C: live card sales (`fact_type` 3) of the period
    double cheque = 0;              // Q: live cheque sales (`fact_type` 2) of the period
    double stock = 0;               // S: quantity times the cost price, or the selling price for zakat
    double box = 0;                 // B: the cash-box balance
    double clientReceivables = 0;   // R: rests of live sales invoices above 0, plus negative client balances
    double clientPayables = 0;      // P: positive client balances
    double supplierPayables = 0;    // SP: rests of live purchases above 0, plus supplier balances of 0 or more
    double supplierReceivables = 0; // SR: negative supplier balances, as positive amounts
};

struct CapitalFigures {
    double assets = 0;    // A = S + B + C + Q
    double clients = 0;   // K = R - P
    double suppliers = 0; // U = SR - SP
    double total = 0;     // U + A + K, added in that order: the capital, or the zakat base
};

// Real arithmetic, nothing rounded: the documents round only as they print.
CapitalFigures capitalOf(const AssetAmounts& amounts);

inline constexpr double zakatRate = 0.025;
// 2.5 % of the base, with no minimum and no floor: a negative base gives a
// negative zakat.
double zakatOf(const CapitalFigures& figures);

// How the stock is valued.
enum class StockValue {
    Cost,         // `price_cost` times `product_quantity`: the capital
    SellingPrice, // `product_price` times `product_quantity`: the zakat
};

// The eight amounts of the file now, the card and cheque sales dated from
// `from` to `to` ("yyyy-MM-dd", both included). Every sum is one statement;
// a value that is no number counts 0.
Result<AssetAmounts> readAssetAmounts(SqlDb& db, const QString& from, const QString& to, StockValue stock);

} // namespace reportdata
