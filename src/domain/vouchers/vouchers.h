#pragma once

#include "base/result.h"
#include "domain/parties/party.h"

#include <QList>
#include <QString>

class SqlDb;

// The vouchers of the clients (`sandam`) or of the suppliers (`sandmo`) as
// the voucher list shows them, each with the invoice payments it made
// (`tasdidfact` / `tasdidfactb` rows naming it in `sandid`), and their
// cancellation, which undoes what the voucher did to the party's balance,
// to the invoices it paid and, when the user asks for it, to the cash box.
namespace cashbox {

using parties::Party;

// One payment a voucher made on an invoice.
struct VoucherPayment {
    qint64 id = 0;
    qint64 invoiceId = 0; // `fact_id` of a client voucher, `factb_id` of a supplier voucher
    double amount = 0;    // a missing amount counts 0
    QString date;
    QString time;
    QString byn;
};

} // namespace cashbox

// Moved as its bytes are (see VoucherRow).
Q_DECLARE_TYPEINFO(cashbox::VoucherPayment, Q_RELOCATABLE_TYPE);

namespace cashbox {

// One voucher of the list.
struct VoucherRow {
    Party party = Party::Client;
    qint64 sandId = 0;
    qint64 partyId = 0;     // `amil_id` or `resc_num`
    QString partyName;      // "غير محدد" when no party record matches
    bool partyFound = false;
    QString partyAddress;
    QString partyPhone;
    QString date;           // "" when missing
    QString time;
    double amount = 0;      // `mlgh`, 0 when missing
    int type = 0;           // `sand_type`: 1 receipt, 2 payment, 0 when missing
    qint64 typeDaf = 0;     // supplier vouchers only
    qint64 fid = 0;         // supplier vouchers only
    QString byn;
    QList<VoucherPayment> facts; // in `date` order, newest first
    double totalPaid = 0;        // what went to invoices; the rest went to the balance

    int factsCount() const { return int(facts.size()); }
    double remainingAmount() const { return amount - totalPaid; }
    bool isCustomer() const { return party == Party::Client; }
};
using VoucherRows = QList<VoucherRow>;

} // namespace cashbox

// Every member moves as its bytes do, so that a long list grows by copying
// memory, not by moving each voucher in turn.
Q_DECLARE_TYPEINFO(cashbox::VoucherRow, Q_RELOCATABLE_TYPE);

namespace cashbox {

// The party name shown when the voucher's party record is gone.
QString unknownPartyName();

// Every voucher of the kind, newest first, with its payment rows: two
// queries, the second reading the payment rows of every voucher of the kind
// by a sub-select. A failing query is a failure, never an empty list.
Result<VoucherRows> getallsandsAdvanced(SqlDb& db);
Result<VoucherRows> getallsandrescAdvanced(SqlDb& db);
Result<VoucherRows> loadVouchers(SqlDb& db, Party party);

// The positions (in `rows`) of the vouchers the search keeps, in the order
// of `rows`: all of them for an empty search, else those whose party name
// contains the search text in any letter case or whose number's digits
// contain it.
QList<int> filterVouchers(const VoucherRows& rows, const QString& search);

// Ten vouchers a page.
inline constexpr int vouchersPerPage = 10;
// The number of pages of `count` filtered vouchers (0 for none).
int voucherPageCount(int count);
// The filtered positions of page `page` (counted from 0).
QList<int> voucherPage(const QList<int>& filtered, int page);

// Whether the cash journal holds the voucher's own row ("sandam" or
// "sandmo" with the voucher's number): the voucher's amount went through
// the cash box when it was written, so its cancellation may move it back.
Result<bool> hasCashRow(SqlDb& db, Party party, qint64 sandId);

struct VoucherCancellation {
    Party party = Party::Client;
    qint64 sandId = 0;
    // The user's switch: move the amount back through the cash box. Counts
    // only when the journal still holds the voucher's cash row.
    bool cashBack = false;
    QString date; // "yyyy-MM-dd" of the reversing journal row
    QString time; // "HH:mm:ss"
    int places = 2; // the shop's decimals
};

// What a cancellation did.
struct VoucherCancelled {
    double balancePart = 0; // B: the amount less what its payment rows paid
    int invoicesReopened = 0;
    bool cashMoved = false;
};

// Cancels one voucher in one unit of work, all of it or nothing. The
// voucher, its party, its payment rows and its cash row are read inside it.
// With B the voucher's amount less what its payment rows paid:
// - client receipt: `rasif` - B, each paid invoice reopened by its payment,
//   the payment rows and the voucher deleted;
// - client payment (any type other than 1): `rasif` + the amount, the
//   voucher deleted;
// - supplier receipt: `rasrec` - B, the voucher deleted;
// - supplier payment (any type other than 1): `rasrec` + B, each paid
//   purchase invoice reopened by its payment, the voucher and its payment
//   rows deleted.
// A paid invoice that no longer exists is passed over. With the switch on
// and the voucher's cash row still in the journal, the amount goes back
// out of the box (receipt) or back in (payment) with a row of kind
// "cancelsandam" / "cancelsandmo". Balances and invoices change by
// relative updates. A voucher no longer there ("voucherGone") and a party
// record that is missing ("clientNotFound", "supplierNotFound") change
// nothing.
Result<VoucherCancelled> cancelVoucher(SqlDb& db, const VoucherCancellation& cancellation);

} // namespace cashbox
