/*
 * Produces the client lists and invoice documents as PDF files, and prints client and supplier
 * vouchers straight to a printer. The file functions build a document through partydocs and pass
 * it to reports::writeReport. The four voucher functions share one path: voucherOf fills the
 * common fields, then printA4 or print80 adds what its paper needs and prints. Supplier vouchers
 * first read their balance through getdin, and print nothing if that fails.
 */
#include "documents/parties/grap1.h"

#include "base/money.h"
#include "base/pos.h"
#include "data/sqldb.h"
#include "documents/parties/partylists.h"
#include "documents/parties/partyoutput.h"
#include "domain/suppliers/supplierbalance.h"

namespace Grap1 {

using partydocs::Party;

namespace {

// Fills what both papers share. The time, currency and amount in words are left to printA4, and
// the phone, address and shop name to print80.
partydocs::Voucher voucherOf(Party party, bool receipt, qint64 number, const QString& date, const QString& name,
                             double amount, double balance, const QString& statement, const QString& logo)
{
    partydocs::Voucher v;
    v.party = party;
    v.receipt = receipt;
    v.number = number;
    v.date = date;
    v.name = name;
    // One amount on every paper of a voucher, at saving and reprinted: the
    // figures and the words state it at the shop's decimals, taken by the
    // rule of a typed amount (a voucher of an older file may hold more).
    v.amount = money::typedAmount(pos::decimalplaces, amount);
    v.balance = balance;
    v.statement = statement;
    v.logo = logo;
    v.places = pos::decimalplaces;
    return v;
}

// Takes the voucher by value, so the fields added here stay in its own copy. The caller's units
// are handed to readCurrencyWords before anything is printed; if that read fails, the failure is
// logged and no job is sent.
Status printA4(partydocs::Voucher v, arabicwords::Unit& unit, arabicwords::Unit& subunit, const QString& time,
               const doc::output::Sender& printer)
{
    auto words = reports::readCurrencyWords(unit, subunit);
    if (!words)
        return partydocs::logged(words.failure());
    v.time = time;
    v.currency = words.value().unit.unit;
    // Uses the amount voucherOf already brought to the shop's decimals, with the same places, so
    // the words cannot state a different sum from the figures.
    v.words = reports::inWords(v.amount, v.places, words.value());
    return partydocs::printVoucher(partydocs::voucherA4(v), printer);
}

// The roll needs no currency words, so this path takes no units and does not read them from the
// settings row.
Status print80(partydocs::Voucher v, const QString& phone, const QString& address, const QString& shopName,
               const doc::output::Sender& printer)
{
    v.phone = phone;
    v.address = address;
    v.shopName = shopName;
    return partydocs::printVoucher(partydocs::voucher80(v), printer);
}

// A supplier voucher prints the balance the data file gives now.
Result<double> supplierBalance(qint64 supplier)
{
    // The failure is logged here, once, so the callers return it without logging it again. The
    // cast drops the Status that logged gives back, since this function returns the Result itself.
    auto balance = getdin(supplier);
    if (!balance)
        (void)partydocs::logged(balance.failure());
    return balance;
}

} // namespace

// The total is printed as the caller gives it; nothing here compares it with the rows.
Result<QString> generateArabicPdf2(const Rows& rows, const QString& date, const QString& time, const QString& logo,
                                   double total)
{
    return reports::writeReport(
        partydocs::balancesList(Party::Client, rows, reports::headOf(date, time, logo), total), QStringLiteral("2.pdf"));
}

Result<QString> generateArabicPdf(const Rows& rows, const QString& date, const QString& time, const QString& logo)
{
    return reports::writeReport(partydocs::debtsList(Party::Client, rows, reports::headOf(date, time, logo)),
                                    QStringLiteral("1.pdf"));
}

// No sums are passed, unlike gnpdf::gg, which hands the same list builder the caller's totals.
Result<QString> hh(const Rows& rows, const QString& date, const QString& time, const QString& logo)
{
    return reports::writeReport(partydocs::remainingList(Party::Client, rows, reports::headOf(date, time, logo)),
                                    QStringLiteral("1.pdf"));
}

// Has a file name of its own, so neither the debts list nor the balances list overwrites it.
Result<QString> generateArabicPdf3(const Rows& rows, const QString& date, const QString& time, const QString& logo)
{
    return reports::writeReport(
        partydocs::openingBalancesList(Party::Client, rows, reports::headOf(date, time, logo)), QStringLiteral("3.pdf"));
}

// The order is total, rest, paid, in the parameters and in the braces alike; keep the two in step,
// since the compiler cannot tell the doubles apart.
Result<QString> g12(const Rows& invoices, const QString& date, const QString& time, const QString& clientName,
                    const QString& logo, double totalSum, double restSum, double paidSum)
{
    return reports::writeReport(partydocs::invoiceSummary(Party::Client, invoices, reports::headOf(date, time, logo),
                                                              clientName, {totalSum, restSum, paidSum}),
                                    QStringLiteral("1.pdf"));
}

Result<QString> kbir1(arabicwords::Unit& unit, arabicwords::Unit& subunit, const QList<Rows>& lineLists,
                      const Rows& totals, const QString& date, const QString& time, const QString& clientName,
                      const QString& logo)
{
    // Must come before writeReport: the document needs the words, and a failed read then leaves
    // the earlier file as it was.
    auto words = reports::readCurrencyWords(unit, subunit);
    if (!words)
        return words.failure();
    return reports::writeReport(partydocs::invoiceDetails(Party::Client, lineLists, totals,
                                                              reports::headOf(date, time, logo), clientName, words.value()),
                                    QStringLiteral("1.pdf"));
}

// The balance is printed as passed, with no read of the data file, unlike the supplier voucher.
Status sandA4(arabicwords::Unit& unit, arabicwords::Unit& subunit, qint64 number, const QString& date,
              const QString& time, const QString& name, double amount, double balance, const QString& statement,
              bool receipt, const QString& logo, const doc::output::Sender& printer)
{
    return printA4(voucherOf(Party::Client, receipt, number, date, name, amount, balance, statement, logo), unit,
                   subunit, time, printer);
}

// The kind becomes the receipt flag: 1 gives true, while 0, 2 or any other number gives false and
// so a payment.
Status sand80(qint64 number, const QString& date, const QString& name, const QString& statement, int kind,
              const doc::output::Sender& printer, double amount, double balance, const QString& logo,
              const QString& phone, const QString& address, const QString& shopName)
{
    return print80(voucherOf(Party::Client, kind == 1, number, date, name, amount, balance, statement, logo), phone,
                   address, shopName, printer);
}

// The balance parameter is unnamed because its value is ignored; the supplier number at the end
// decides what is printed. The balance is read before the currency words, so if it fails the
// caller's units are not touched.
Status sandA4moard(arabicwords::Unit& unit, arabicwords::Unit& subunit, qint64 number, const QString& date,
                   const QString& time, const QString& name, double amount, double /*balance*/,
                   const QString& statement, bool receipt, const QString& logo, const doc::output::Sender& printer,
                   qint64 supplier)
{
    auto balance = supplierBalance(supplier);
    if (!balance)
        return balance.failure();
    return printA4(voucherOf(Party::Supplier, receipt, number, date, name, amount, balance.value(), statement, logo),
                   unit, subunit, time, printer);
}

// Here the printer comes before the amount and balance, while sandA4moard has it after the logo.
// This one also takes a bool receipt where sand80 takes an int kind; an int passed by habit would
// convert silently, and 2 would become a receipt.
Status sand80moard(qint64 number, const QString& date, const QString& name, const QString& statement, bool receipt,
                   const doc::output::Sender& printer, double amount, double /*balance*/, const QString& logo,
                   const QString& phone, const QString& address, const QString& shopName, qint64 supplier)
{
    auto balance = supplierBalance(supplier);
    if (!balance)
        return balance.failure();
    return print80(voucherOf(Party::Supplier, receipt, number, date, name, amount, balance.value(), statement, logo),
                   phone, address, shopName, printer);
}

// Reads the balance anew at each call and keeps nothing, so a voucher reprinted after further
// movements can show another balance. A failure is returned without being logged; supplierBalance
// does that for the vouchers.
Result<double> getdin(qint64 supplier)
{
    return suppliers::getdin(pos::sqldb(), supplier);
}

} // namespace Grap1
