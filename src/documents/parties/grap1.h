#pragma once

#include "base/arabicwords.h"
#include "base/result.h"
#include "data/row.h"
#include "documents/engine/output.h"

#include <QList>
#include <QString>

// The client documents the client screens call, and the party vouchers.
//
// Lists and invoice documents take the rows the caller read, the date
// ("yyyy-MM-dd", printed as passed), the time ("HH:mm:ss") and the logo
// (`store_image` of the settings row), write the document under its fixed
// name in the documents folder (replacing an earlier one) and give the
// path, which the caller opens with openpdf::openPdfFromAppDirectory. A
// value of the wrong kind, a font that cannot be loaded or a file that
// cannot be written fails and writes nothing. Amounts use the shop's
// decimal places as pos::decimalplaces holds them.
//
// Vouchers are printed, never written: one job of one copy whatever the
// print settings say, sent to `printer` (printjob::onPrinter of the
// invoice printer). A failure is written to the console and given back.
namespace Grap1 {

// "2.pdf": clients the shop owes, from `amil` rows (`amil_num`,
// `amil_name`, `amil_number`, `rasif`) with `rasif` above 0; `total` is
// the caller's sum of `rasif`.
Result<QString> generateArabicPdf2(const Rows& rows, const QString& date, const QString& time, const QString& logo,
                                   double total);
// "1.pdf": client debts, rows of `id`, `name`, `tot`, `laho`, `tott`.
Result<QString> generateArabicPdf(const Rows& rows, const QString& date, const QString& time, const QString& logo);
// "1.pdf": remaining amounts per client, rows of `id`, `name`, `total`,
// `paye`, `rest`; the list sums its rows.
Result<QString> hh(const Rows& rows, const QString& date, const QString& time, const QString& logo);
// "3.pdf": client opening balances, rows of `amil_num`, `amil_name`, `rasif`.
Result<QString> generateArabicPdf3(const Rows& rows, const QString& date, const QString& time, const QString& logo);

// "1.pdf": a client's open credit invoices (`fact` rows with `fact_id`,
// `date`, `total`, `paye`, `rest`) with the caller's sums.
Result<QString> g12(const Rows& invoices, const QString& date, const QString& time, const QString& clientName,
                    const QString& logo, double totalSum, double restSum, double paidSum);
// "1.pdf": each open invoice on pages of its own: its `saledprod` lines
// and, at the same position, its totals map (`idf`, `tf`, `tq`, `rms`,
// `tp`, `tr`, `tax`). Sets the caller's unit words from the settings row.
Result<QString> kbir1(arabicwords::Unit& unit, arabicwords::Unit& subunit, const QList<Rows>& lineLists,
                      const Rows& totals, const QString& date, const QString& time, const QString& clientName,
                      const QString& logo);

// The client voucher on A4. `balance` is what the client owes (above 0) or
// is owed (0 or below), as clients::voucherDebt gives it. Sets the
// caller's unit words from the settings row.
Status sandA4(arabicwords::Unit& unit, arabicwords::Unit& subunit, qint64 number, const QString& date,
              const QString& time, const QString& name, double amount, double balance, const QString& statement,
              bool receipt, const QString& logo, const doc::output::Sender& printer);
// The client voucher on the roll: `kind` 1 a receipt, any other a payment.
Status sand80(qint64 number, const QString& date, const QString& name, const QString& statement, int kind,
              const doc::output::Sender& printer, double amount, double balance, const QString& logo,
              const QString& phone, const QString& address, const QString& shopName);
// The supplier vouchers: the balance printed is getdin of `supplier`, read
// first; the balance passed is not used.
Status sandA4moard(arabicwords::Unit& unit, arabicwords::Unit& subunit, qint64 number, const QString& date,
                   const QString& time, const QString& name, double amount, double balance, const QString& statement,
                   bool receipt, const QString& logo, const doc::output::Sender& printer, qint64 supplier);
Status sand80moard(qint64 number, const QString& date, const QString& name, const QString& statement, bool receipt,
                   const doc::output::Sender& printer, double amount, double balance, const QString& logo,
                   const QString& phone, const QString& address, const QString& shopName, qint64 supplier);

// The balance of a supplier as its vouchers print it (suppliers::getdin
// on the data file of the process).
Result<double> getdin(qint64 supplier);

} // namespace Grap1
