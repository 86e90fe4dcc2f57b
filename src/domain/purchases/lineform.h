#pragma once

#include <QString>

#include <optional>

// The purchase-line dialog's arithmetic and checks, apart from its widgets:
// the texts its fields open with, what a typed quantity, cost or total
// makes of the others, the two averages, and the save's test of the sale
// prices against the cost. It reads and writes nothing in the data file.
namespace purchases {

// The line the dialog opened on, as the basket passed it.
struct InventoryLine {
    double quantity = 0;
    double cost = 0;
    double price = 0;
    double price2 = 0;
    double price3 = 0;
    QString expiry;
};

// The texts of the dialog's editable fields, and the shop's decimal places
// of money by which a cost worked out from a total and the two averages
// are written.
struct InventoryForm {
    int places = 2;
    QString newQuantity;
    QString totalCost;
    QString newCost;
    QString averageCost = QStringLiteral("0.0");
    QString newPrice;
    QString newPrice2;
    QString newPrice3;
    QString averagePrice = QStringLiteral("0.0");
    QString expiry;
};

// The fields as the dialog opens them: each number as its plain text
// (3 as "3.0"), the total as cost x quantity.
InventoryForm openInventoryForm(const InventoryLine& line, int places);

// A number written with exactly `places` decimals, rounded to nearest.
QString fixedDecimals(int places, double x);

// The quantity or the cost typed: the total becomes quantity x cost, with
// two decimals, when both texts are there.
void quantityOrCostEdited(InventoryForm& form);
// The total typed: the cost becomes total / quantity, at the shop's
// places, when both texts are there and the quantity (1 when it is no
// number) is above 0.
void totalEdited(InventoryForm& form);

// The average buttons, over the line as it opened and what was typed, at
// the shop's places; nothing when a text they need is empty or the summed
// quantity is not above 0.
void calculateAverageCost(InventoryForm& form, const InventoryLine& line);
void calculateAveragePrice(InventoryForm& form, const InventoryLine& line);

// What the save hands to the basket, each field read as a number (0 when
// it is none).
struct InventoryResult {
    double quantity = 0;
    double cost = 0;
    double price = 0;
    double price2 = 0;
    double price3 = 0;
    double totalCost = 0;
    double averageCost = 0;
    double averagePrice = 0;
    QString expiryDate;
};
InventoryResult inventoryResult(const InventoryForm& form);

// The first sale price below the cost: 1 for the first price, 2 or 3 for
// another price that is set (0 counts as not set); none when each passes.
std::optional<int> priceBelowCost(const InventoryResult& result);

// The warning of a price level below the cost.
QString priceBelowCostText(int level);

// Who may change the cost fields (without the login lock: nobody logged
// in, an administrator or the cost right) and the sale prices (the same
// with the sale-price right, and only while the shop allows price changes).
bool costEditable();
bool pricesEditable(bool salePriceEditable);

} // namespace purchases
