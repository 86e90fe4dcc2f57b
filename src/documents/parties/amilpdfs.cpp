#include "documents/parties/amilpdfs.h"

#include "documents/common/reporttemplate.h"
#include "documents/parties/invoicereports.h"
#include "documents/parties/partyreports.h"
#include "documents/parties/statements.h"
#include "documents/parties/vouchersheets.h"

namespace amilpdfs {

using partydocs::Party;
using reports::headOf;
using reports::writeReport;

Result<QString> amilsnadatpdf(arabicwords::Unit& unit, arabicwords::Unit& subunit, const Rows& vouchers,
                              const QString& date, const QString& time, const QString& logo, bool receipt)
{
    auto words = reports::readCurrencyWords(unit, subunit);
    if (!words)
        return words.failure();
    return writeReport(partydocs::voucherSheets(Party::Client, vouchers, headOf(date, time, logo), receipt, words.value()));
}

Result<QString> sdadamilpdf(const Rows& rows, const QString& date, const QString& time, const QString& from,
                            const QString& to, const QString& logo, double total)
{
    return writeReport(partydocs::paymentMovement(Party::Client, rows, headOf(from, to, date, time, logo), total));
}

Result<QString> amilldmmpdf(const Rows& rows, const QString& date, const QString& time, const QString& logo,
                            double invoicesTotal, double openingTotal, double grandTotal)
{
    return writeReport(partydocs::debtReport(Party::Client, rows, headOf(date, time, logo),
                                             {invoicesTotal, openingTotal, grandTotal}));
}

Result<QString> tracktasdidamilpdf(const Rows& rows, const QString& clientName, qint64 clientNumber, const QString& date,
                                   const QString& time, const QString& from, double total, const QString& to,
                                   const QString& logo)
{
    return writeReport(partydocs::partyPayments(Party::Client, rows, headOf(from, to, date, time, logo),
                                                {clientName, clientNumber}, total));
}

Result<QString> allsaledamilpdf(const Rows& rows, const QString& clientName, qint64 clientNumber, const QString& date,
                                const QString& time, const QString& from, double totalAmount, double totalQuantity,
                                const QString& to, const QString& logo)
{
    return writeReport(partydocs::productTotals(Party::Client, rows, headOf(from, to, date, time, logo),
                                                {clientName, clientNumber}, totalAmount, totalQuantity));
}

Result<QString> amilfactpdf(const Rows& rows, const QString& clientName, qint64 clientNumber, const QString& date,
                            const QString& time, const QString& from, double totalSum, double restSum, double paidSum,
                            const QString& to, const QString& logo)
{
    return writeReport(partydocs::invoiceList(Party::Client, rows, headOf(from, to, date, time, logo),
                                              {clientName, clientNumber}, {totalSum, restSum, paidSum}));
}

Result<QString> amilallfactpdf(arabicwords::Unit& unit, arabicwords::Unit& subunit, const QList<Rows>& lineLists,
                               const Rows& headers, const QString& clientName, qint64 clientNumber, const QString& date,
                               const QString& time, const QString& from, const QString& to, const QString& logo)
{
    auto words = reports::readCurrencyWords(unit, subunit);
    if (!words)
        return words.failure();
    return writeReport(partydocs::invoicePages(Party::Client, partydocs::InvoicePaper::Invoices, lineLists, headers,
                                               headOf(from, to, date, time, logo), {clientName, clientNumber},
                                               words.value()));
}

Result<QString> amilallreturnfactpdf(arabicwords::Unit& unit, arabicwords::Unit& subunit, const QList<Rows>& lineLists,
                                     const Rows& headers, const QString& date, const QString& time, const QString& from,
                                     const QString& to, const QString& logo)
{
    auto words = reports::readCurrencyWords(unit, subunit);
    if (!words)
        return words.failure();
    return writeReport(partydocs::invoicePages(Party::Client, partydocs::InvoicePaper::Returns, lineLists, headers,
                                               headOf(from, to, date, time, logo), {}, words.value()));
}

Result<QString> Amiltafsilpdf(const Rows& rows, const QString& clientName, qint64 clientNumber, const QString& date,
                              const QString& time, const QString& from, double balance, double creditTotal,
                              double debitTotal, const QString& to, const QString& logo)
{
    arabicwords::Unit unit;
    arabicwords::Unit subunit;
    auto words = reports::readCurrencyWords(unit, subunit);
    if (!words)
        return words.failure();
    return writeReport(partydocs::statement(Party::Client, rows, headOf(from, to, date, time, logo),
                                            {clientName, clientNumber},
                                            partydocs::StatementTotals{balance, creditTotal, debitTotal}, words.value()));
}

Result<QString> amilraspdf(const Rows& rows, const QString& clientName, qint64 clientNumber, const QString& date,
                           const QString& time, const QString& from, double balance, double creditTotal,
                           double debitTotal, const QString& to, const QString& logo)
{
    arabicwords::Unit unit;
    arabicwords::Unit subunit;
    auto words = reports::readCurrencyWords(unit, subunit, reports::MissingWord::Fails);
    if (!words)
        return words.failure();
    return writeReport(partydocs::openingMovement(Party::Client, rows, headOf(from, to, date, time, logo),
                                                  {clientName, clientNumber}, {balance, creditTotal, debitTotal},
                                                  words.value()));
}

} // namespace amilpdfs
