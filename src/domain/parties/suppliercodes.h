#pragma once

#include <QString>
#include <QtGlobal>

// The stored codes of the supplier side of the accounts, read and written
// by every supplier screen, the purchase screen, the voucher list and the
// reports. Stored files keep these values: never renumber one.
//
// Balance `resc.rasrec`: above 0 the shop owes the supplier ("له", the
// supplier's credit), below 0 the supplier owes the shop ("عليه"). What the
// shop owes a supplier in all is the rest of its open credit purchase
// invoices plus a positive `rasrec`.
namespace suppliers::codes {

// `factb.fact_type`: the purchase paid on credit (term).
inline constexpr int creditInvoice = 4;

// `factb.state`.
inline constexpr int live = 0;
inline constexpr int returned = 1;
inline constexpr int cancelled = 2;

// The invoice conditions on `factb` columns, each column prefixed with
// `alias` and a dot when one is given.
// A live credit invoice: credit and neither returned nor cancelled.
QString liveCreditInvoice(const QString& alias = {});
// An open one: something of it is still owed.
QString openCreditInvoice(const QString& alias = {});

// `sandmo.sand_type`.
inline constexpr int receipt = 1; // credits the supplier: the balance rises
inline constexpr int payment = 2; // debits the supplier: open invoices are paid or the balance falls

// `sandmo.fid`: 0 for a balance operation, 1 for a payment spread over the
// supplier's open invoices, otherwise the purchase invoice one payment (or
// the refund of a returned invoice, `byn` "rfb") belongs to. 1 is also the
// number of the first purchase invoice, so a voucher is never chosen by
// `fid` alone: the vouchers that paid an invoice are the payments of its
// supplier that a `tasdidfactb` row of that invoice names
// (vouchersPayingInvoice).
inline constexpr qint64 balanceOperation = 0;
inline constexpr qint64 spreadPayment = 1;
inline const QString refundStatement = QStringLiteral("rfb");

// The payment vouchers of supplier ?1 that paid purchase invoice ?2, on
// `sandmo` columns: bind the supplier, then the invoice.
inline const QString vouchersPayingInvoice = QStringLiteral(
    "resc_num = ? AND sand_type = 2 AND sand_id IN (SELECT sandid FROM tasdidfactb WHERE factb_id = ?)");

// `sandmo.type_daf`, numbered by the writer.
struct MethodCodes {
    int cash;
    int card;
    int cheque;
};
// Balance operations (fid 0) keep their own numbering.
inline constexpr MethodCodes balanceOperationMethods{3, 2, 1};
// Every payment on invoices: pay-all, pay-one, the purchase screen's
// supplier payment and the refund of a returned invoice. Pay-all vouchers
// stored by earlier versions hold 1 cash, 3 card, 2 cheque and cannot be
// told apart from the purchase screen's (both have fid 1).
inline constexpr MethodCodes invoicePaymentMethods{1, 2, 3};

enum class Method { Cash, Card, Cheque, Unknown };

// How a stored voucher was paid, decoded by its writer (told by `fid`).
Method methodOf(qint64 fid, int typeDaf);

// The code a writer stores for `method` (Unknown stores 0).
int codeOf(const MethodCodes& codes, Method method);

} // namespace suppliers::codes
