#include "documents/parties/mordpdfs.h"

#include "documents/common/reporttemplate.h"
#include "documents/parties/invoicereports.h"
#include "documents/parties/partyreports.h"
#include "documents/parties/statements.h"
#include "documents/parties/vouchersheets.h"

namespace mordpdfs {

using partydocs::Party;
using reports::headOf;
using reports::writeReport;

Result<QString> mord1(const Rows& rows, const QString& date, const QString& time, const QString& logo,
                      double invoicesTotal, double openingTotal, double grandTotal)
{
    return writeReport(partydocs::debtReport(Party::Supplier, rows, headOf(date, time, logo),
                                             {invoicesTotal, openingTotal, grandTotal}));
}

Result<QString> mord2(const Rows& rows, const QString& supplierName, qint64 supplierNumber, const QString& date,
                      const QString& time, const QString& from, const QString& to, const QString& logo)
{
    arabicwords::Unit unit;
    arabicwords::Unit subunit;
    auto words = reports::readCurrencyWords(unit, subunit, reports::MissingWord::Fails);
    if (!words)
        return words.failure();
    return writeReport(partydocs::statement(Party::Supplier, rows, headOf(from, to, date, time, logo),
                                            {supplierName, supplierNumber}, std::nullopt, words.value()));
}

Result<QString> mord3(const Rows& rows, const QString& supplierName, qint64 supplierNumber, const QString& date,
                      const QString& time, const QString& from, double balance, double creditTotal, double debitTotal,
                      const QString& to, const QString& logo)
{
    return writeReport(partydocs::openingMovement(Party::Supplier, rows, headOf(from, to, date, time, logo),
                                                  {supplierName, supplierNumber}, {balance, creditTotal, debitTotal},
                                                  {}));
}

Result<QString> mord4(const Rows& rows, const QString& supplierName, qint64 supplierNumber, const QString& date,
                      const QString& time, const QString& from, double totalSum, double restSum, double paidSum,
                      const QString& to, const QString& logo)
{
    return writeReport(partydocs::invoiceList(Party::Supplier, rows, headOf(from, to, date, time, logo),
                                              {supplierName, supplierNumber}, {totalSum, restSum, paidSum}));
}

Result<QString> mord5(arabicwords::Unit& unit, arabicwords::Unit& subunit, const QList<Rows>& lineLists,
                      const Rows& headers, const QString& supplierName, qint64 supplierNumber, const QString& date,
                      const QString& time, const QString& from, const QString& to, const QString& logo)
{
    auto words = reports::readCurrencyWords(unit, subunit);
    if (!words)
        return words.failure();
    return writeReport(partydocs::invoicePages(Party::Supplier, partydocs::InvoicePaper::Invoices, lineLists, headers,
                                               headOf(from, to, date, time, logo), {supplierName, supplierNumber},
                                               words.value()));
}

Result<QString> mord6(arabicwords::Unit& unit, arabicwords::Unit& subunit, const Rows& vouchers, const QString& date,
                      const QString& time, const QString& logo, bool receipt)
{
    auto words = reports::readCurrencyWords(unit, subunit);
    if (!words)
        return words.failure();
    return writeReport(partydocs::voucherSheets(Party::Supplier, vouchers, headOf(date, time, logo), receipt, words.value()));
}

Result<QString> mord7(const Rows& rows, const QString& supplierName, qint64 supplierNumber, const QString& date,
                      const QString& time, const QString& from, double total, const QString& to, const QString& logo)
{
    return writeReport(partydocs::partyPayments(Party::Supplier, rows, headOf(from, to, date, time, logo),
                                                {supplierName, supplierNumber}, total));
}

Result<QString> mord8(const Rows& rows, const QString& supplierName, qint64 supplierNumber, const QString& date,
                      const QString& time, const QString& from, double totalAmount, double totalQuantity,
                      const QString& to, const QString& logo)
{
    return writeReport(partydocs::productTotals(Party::Supplier, rows, headOf(from, to, date, time, logo),
                                                {supplierName, supplierNumber}, totalAmount, totalQuantity));
}

Result<QString> mord9(const Rows& rows, const QString& date, const QString& time, const QString& from,
                      const QString& to, const QString& logo, double total)
{
    return writeReport(partydocs::paymentMovement(Party::Supplier, rows, headOf(from, to, date, time, logo), total));
}

} // namespace mordpdfs
