/*
 * Turns report centre arguments into finished party reports: each template gathers the loose
 * strings and numbers into a head, a party name and totals, has partydocs lay the document out and
 * passes the result to reports::writeReport. Reports that need currency words go through
 * withWords, which reads them first and then runs the layout. The party is a template argument
 * that no parameter can deduce, so a caller must name it, as in debts<Party::Supplier>(...).
 */
#pragma once

#include "base/arabicwords.h"
#include "base/result.h"
#include "data/row.h"
#include "documents/common/reporttemplate.h"
#include "documents/parties/invoicereports.h"
#include "documents/parties/partyreports.h"
#include "documents/parties/vouchersheets.h"

#include <QList>
#include <QString>

// The report centre's party reports that a client and a supplier write
// alike, with the arguments in the order the report centre passes them:
// amilpdfs and mordpdfs name them for each side.
namespace partypdfs {

using partydocs::Party;

// Writes the document `build` makes with the currency words the settings
// row holds now, setting the caller's two units to them.
template <typename Build>
Result<QString> withWords(arabicwords::Unit& unit, arabicwords::Unit& subunit, reports::MissingWord missing,
                          Build build)
{
    auto words = reports::readCurrencyWords(unit, subunit, missing);
    // Without the words `build` is not run, so nothing is laid out or written.
    if (!words)
        return words.failure();
    // The builder's result goes on unchecked: writeReport takes the failure of a layout as well as
    // its document.
    return reports::writeReport(build(words.value()));
}

// The same, for a caller that keeps no units.
template <typename Build>
Result<QString> withSettingsWords(reports::MissingWord missing, Build build)
{
    // These units live for this call only; the words reach the document through the builder's
    // argument.
    arabicwords::Unit unit;
    arabicwords::Unit subunit;
    return withWords(unit, subunit, missing, std::move(build));
}

template <Party P>
Result<QString> voucherPages(arabicwords::Unit& unit, arabicwords::Unit& subunit, const Rows& vouchers,
                             const QString& date, const QString& time, const QString& logo, bool receipt)
{
    // Capturing by reference relies on withWords running the builder before it returns; a builder
    // kept for later would outlive these arguments.
    return withWords(unit, subunit, reports::MissingWord::Empty, [&](const reports::CurrencyWords& words) {
        return partydocs::voucherSheets(P, vouchers, reports::headOf(date, time, logo), receipt, words);
    });
}

template <Party P>
Result<QString> paymentMovement(const Rows& rows, const QString& date, const QString& time, const QString& from,
                                const QString& to, const QString& logo, double total)
{
    // headOf takes the period first, then date and time, unlike the parameters here. All are
    // strings, so a swapped pair would still compile.
    return reports::writeReport(
        partydocs::paymentMovement(P, rows, reports::headOf(from, to, date, time, logo), total));
}

template <Party P>
Result<QString> debts(const Rows& rows, const QString& date, const QString& time, const QString& logo,
                      double invoicesTotal, double openingTotal, double grandTotal)
{
    // The braces fill DebtTotals by position: invoices, opening, grand. The grand total prints as
    // given, so for 300 and 50 the caller must pass 350 itself.
    return reports::writeReport(partydocs::debtReport(P, rows, reports::headOf(date, time, logo),
                                                      {invoicesTotal, openingTotal, grandTotal}));
}

template <Party P>
Result<QString> payments(const Rows& rows, const QString& name, qint64 number, const QString& date,
                         const QString& time, const QString& from, double total, const QString& to,
                         const QString& logo)
{
    // `total` is printed as handed over, not summed from the `mlgh` values of the rows.
    return reports::writeReport(
        partydocs::partyPayments(P, rows, reports::headOf(from, to, date, time, logo), {name, number}, total));
}

template <Party P>
Result<QString> productTotals(const Rows& rows, const QString& name, qint64 number, const QString& date,
                              const QString& time, const QString& from, double totalAmount, double totalQuantity,
                              const QString& to, const QString& logo)
{
    // Amount before quantity: the first prints as money, the second at the quantity decimals, and
    // swapped doubles would compile.
    return reports::writeReport(partydocs::productTotals(P, rows, reports::headOf(from, to, date, time, logo),
                                                         {name, number}, totalAmount, totalQuantity));
}

template <Party P>
Result<QString> invoiceList(const Rows& rows, const QString& name, qint64 number, const QString& date,
                            const QString& time, const QString& from, double totalSum, double restSum,
                            double paidSum, const QString& to, const QString& logo)
{
    // The sums go by position as total, rest, paid, with the rest before the paid amount.
    return reports::writeReport(partydocs::invoiceList(P, rows, reports::headOf(from, to, date, time, logo),
                                                       {name, number}, {totalSum, restSum, paidSum}));
}

template <Party P>
Result<QString> invoicePages(arabicwords::Unit& unit, arabicwords::Unit& subunit, const QList<Rows>& lineLists,
                             const Rows& headers, const QString& name, qint64 number, const QString& date,
                             const QString& time, const QString& from, const QString& to, const QString& logo)
{
    // As in voucherPages, the words are read anew on each call, before the pages are laid out.
    return withWords(unit, subunit, reports::MissingWord::Empty, [&](const reports::CurrencyWords& words) {
        return partydocs::invoicePages(P, partydocs::InvoicePaper::Invoices, lineLists, headers,
                                       reports::headOf(from, to, date, time, logo), {name, number}, words);
    });
}

} // namespace partypdfs
