/*
 * Works on the dialog's fields as texts: each calculation parses the ones it needs and writes its
 * outcome back as text. openInventoryForm fills the form, and the edit functions then rewrite the
 * field that was not typed. The averages also need the line as it opened, so the caller keeps that
 * InventoryLine beside the form. At the save, inventoryResult turns the texts into numbers and
 * priceBelowCost tests them.
 */
#include "domain/purchases/lineform.h"

#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "domain/account/access.h"

namespace purchases {

namespace {

double number(const QString& text, double fallback = 0.0)
{
    return money::safeDouble(text, fallback);
}

} // namespace

InventoryForm openInventoryForm(const InventoryLine& line, int places)
{
    InventoryForm form;
    form.places = places;
    form.newQuantity = money::editQuantityText(line.quantity);
    form.totalCost = money::editAmountText(places, line.cost * line.quantity);
    form.newCost = money::editAmountText(places, line.cost);
    form.newPrice = money::editAmountText(places, line.price);
    form.newPrice2 = money::editAmountText(places, line.price2);
    form.newPrice3 = money::editAmountText(places, line.price3);
    form.expiry = line.expiry;
    return form;
}

QString fixedDecimals(int places, double x)
{
    // Rounding comes first, so the 'f' format only pads zeros: 2.5 at 2 places gives "2.50".
    return QString::number(money::roundOnDecimalText(places, x), 'f', places);
}

void quantityOrCostEdited(InventoryForm& form)
{
    if (form.newQuantity.isEmpty() || form.newCost.isEmpty())
        return;
    form.totalCost = fixedDecimals(2, number(form.newQuantity) * number(form.newCost));
}

// The total stays as typed. Quantity 3 and total 10 give a cost of "3.33" at 2 places, and
// multiplying back would turn the 10 into 9.99.
void totalEdited(InventoryForm& form)
{
    if (form.newQuantity.isEmpty() || form.totalCost.isEmpty())
        return;
    const double q = number(form.newQuantity, 1.0);
    const double t = number(form.totalCost);
    if (q > 0)
        form.newCost = fixedDecimals(form.places, t / q);
}

void calculateAverageCost(InventoryForm& form, const InventoryLine& line)
{
    if (form.newQuantity.isEmpty() || form.totalCost.isEmpty())
        return;
    // The typed total is used, not quantity x cost, so a rounded unit cost does not distort the
    // average. A line of 10 at 5 plus 5 for a total of 40 gives 90 / 15 = "6.00".
    const double q = number(form.newQuantity);
    const double t = number(form.totalCost);
    const double s = line.quantity + q;
    if (s > 0)
        form.averageCost = fixedDecimals(form.places, (line.cost * line.quantity + t) / s);
}

void calculateAveragePrice(InventoryForm& form, const InventoryLine& line)
{
    if (form.newQuantity.isEmpty() || form.newPrice.isEmpty())
        return;
    const double q = number(form.newQuantity);
    const double p = number(form.newPrice);
    const double s = line.quantity + q;
    // A sum of 0 would divide by zero, so the earlier average stays.
    if (s > 0)
        form.averagePrice = fixedDecimals(form.places, (line.price * line.quantity + p * q) / s);
}

InventoryResult inventoryResult(const InventoryForm& form)
{
    InventoryResult r;
    r.quantity = number(form.newQuantity);
    r.cost = number(form.newCost);
    r.price = number(form.newPrice);
    r.price2 = number(form.newPrice2);
    r.price3 = number(form.newPrice3);
    r.totalCost = number(form.totalCost);
    r.averageCost = number(form.averageCost);
    r.averagePrice = number(form.averagePrice);
    r.expiryDate = form.expiry;
    return r;
}

std::optional<int> priceBelowCost(const InventoryResult& r)
{
    // Unlike the other two, a first price of 0 is tested too, and fails against a cost above 0. A
    // price equal to the cost passes.
    if (r.price < r.cost)
        return 1;
    if (r.price2 < r.cost && r.price2 != 0)
        return 2;
    if (r.price3 < r.cost && r.price3 != 0)
        return 3;
    return std::nullopt;
}

QString priceBelowCostText(int level)
{
    return S::purchases_priceBelowCost().arg(level);
}

bool costEditable()
{
    return account::allowed(pos::salison14, account::Guard::WithoutLock);
}

bool pricesEditable(bool salePriceEditable)
{
    return salePriceEditable && account::allowed(pos::salison4, account::Guard::WithoutLock);
}

} // namespace purchases
