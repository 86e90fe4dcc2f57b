/*
 * Works out the figures of a sale that its layouts share: sums over the lines, and the amounts
 * taken from the stored row or the counter.
 */
#include "documents/sales/saletotals.h"

#include "base/money.h"

namespace salesdocs {

LineSums lineSums(const QList<SaleLine>& lines, int places)
{
    LineSums s;
    for (const SaleLine& l : lines) {
        ++s.count;
        s.pieces += l.quantity;
        // Rounding per line can differ from rounding the sum: three lines with a tax of 0.333 at 2
        // places give 0.99, not 1.00.
        s.tax += money::roundHalfAwayFromZero(places, l.tax * l.quantity);
        s.lineDiscounts += l.rimis * l.quantity;
    }
    return s;
}

Result<PrintedAmounts> printedAmounts(const SaleDocument& sale)
{
    // Checked before the payment type, so a quote for a missing client fails as well.
    if (sale.clientId != 0 && !sale.client)
        return Failure::technical(QStringLiteral("client %1 not found").arg(sale.clientId));
    PrintedAmounts a;
    const bool posted = sale.paymentType >= Cheque && sale.paymentType <= Cash;
    if (posted) {
        if (!sale.stored)
            return Failure::technical(QStringLiteral("invoice %1 not found").arg(sale.number));
        a.total = sale.stored->total;
        a.paid = sale.stored->paid;
        a.rest = sale.stored->rest;
        a.discount = sale.stored->discount;
        a.returned = sale.stored->returned;
        a.fromStoredRow = true;
    } else {
        a.total = sale.counterTotal;
        a.discount = sale.counterDiscount;
    }
    // Whether a tax is stored decides, not its size: a stored 0 stays 0 and is not replaced by the
    // lines' tax.
    const std::optional<double> storedTax = posted ? sale.stored->tax : std::nullopt;
    a.tax = storedTax ? *storedTax : lineSums(sale.lines, sale.decimals).tax;
    return a;
}

bool isBlank(const QString& s)
{
    return s.isEmpty() || s == QLatin1String("null");
}

QString orEmpty(const QString& s)
{
    return s == QLatin1String("null") ? QString() : s;
}

QString barcodeText(qint64 number)
{
    // For example, 1234 becomes "000000001234".
    return QString::number(number).rightJustified(12, QLatin1Char('0'));
}

} // namespace salesdocs
