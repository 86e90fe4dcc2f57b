/*
 * Records opening-balance operations for suppliers and prints the list of balances. supplierSide()
 * packs the texts, the model and the reader that PartyBalanceScreen works with, and the
 * constructor starts the operation date from the moment of opening. A confirmed dialog reaches
 * save(), which checks it, posts the operation, closes the dialog, reloads the list and offers the
 * new voucher for printing. The statement and amount kept in texts() outlive the dialog, so they
 * are cleared when that offer reports back.
 */
#include "ui/suppliers/rasresc.h"

#include "base/helpers.h"
#include "base/moment.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "domain/suppliers/voucherform.h"
#include "ui/parties/partybalancemodel.h"
#include "ui/parties/voucherprint.h"
#include "ui/suppliers/voucherentry.h"

#include <QDebug>
#include <QPointer>

using parties::BalanceSign;
using suppliers::OperationKind;
namespace codes = suppliers::codes;

namespace {

// The dialog's kind is the operation's and the voucher's: a credit is a
// receipt, a debit a payment.
static_assert(int(OperationKind::Credit) == int(voucherreprint::Kind::Receipt)
              && int(OperationKind::Debit) == int(voucherreprint::Kind::Payment));

PartyBalanceSide supplierSide()
{
    PartyBalanceSide side;
    side.screenName = "Rasresc";
    side.listName = "balancesList";
    side.menuName = "balancesMenu";
    side.captionName = "filterLine";
    side.logName = "supplier balances:";
    side.model = [](QObject* parent) {
        return new PartyBalanceModel({QStringLiteral("resc_num"), QStringLiteral("resc_name"), QStringLiteral("rasrec")},
                                     [] { return QStringList{S::Supnum(), S::Supnm()}; },
                                     PartyBalanceModel::Figure::Cut, parent);
    };
    side.read = [](SqlDb& db, const QString& text, BalanceSign sign) {
        return parties::balanceRows(db, parties::Party::Supplier, text, sign);
    };
    side.party = voucherreprint::Party::Supplier;
    // The title and menu texts are functions, looked up when called; captionText and the
    // operation's title below are fixed when the side is built.
    side.title = [] { return S::supplierOpeningTitle(); };
    side.menuTexts[PartyBalanceScreen::Report] = [] { return S::partyReport(); };
    side.menuTexts[PartyBalanceScreen::ReprintReceipt] = [] { return S::partyReprintReceipt(); };
    side.menuTexts[PartyBalanceScreen::ReprintPayment] = [] { return S::partyReprintPayment(); };
    side.captionText = S::supplierFilterBy();
    side.captionStyle = QStringLiteral("QLabel { color: #1565c0; font-size: 12pt; font-weight: bold; }");
    side.amountPointSize = 16;
    side.bodyMargins = QMargins(16, 12, 16, 12);
    side.spacing = 0;
    const codes::MethodCodes& c = codes::balanceOperationMethods;
    side.operation.title = S::supplierOpeningBalance();
    side.operation.dialogName = QStringLiteral("operationDialog");
    side.operation.nameObject = QStringLiteral("supplierName");
    // Cash, card, cheque: side() in tasdidmoard.cpp puts cheque before card, so the two lists are
    // not interchangeable.
    side.operation.methods = {c.cash, c.card, c.cheque};
    side.operation.keepsChoice = true;
    return side;
}

} // namespace

Rasresc::Rasresc(QWidget* parent)
    : PartyBalanceScreen(supplierSide(), parent)
    , m_opened(supplierdocuments::Stamp::now())
{
    texts().date = m_opened.date;
}

// Date and time have different sources: if the screen opened at 09:15:00 and the operation date
// was moved back a day, the document carries the earlier day beside 09:15:00.
void Rasresc::report()
{
    // The rows listed now, dated with the operation date.
    supplierdocuments::openOpeningBalancesDocument(this, model()->rows(), {texts().date, m_opened.time});
}

void Rasresc::save(PartyOperationDialog& dialog, qint64 supplierId, const QString&)
{
    const int places = pos::decimalplaces;
    if (!voucherentry::passes(dialog))
        return;
    suppliers::SupplierOperation op;
    op.supplierId = supplierId;
    op.kind = OperationKind(dialog.operation());
    op.method = codes::methodOf(codes::balanceOperation, dialog.method());
    op.boxSwitch = dialog.boxSwitch();
    op.amount = suppliers::voucherAmount(dialog.amountText(), places).value_or(0);
    op.statement = dialog.statement();
    op.date = dialog.date();
    // The date is the one in the dialog, but the time is the clock's at saving, not the opening
    // time in m_opened.
    op.time = moment::timeNow();
    op.places = places;

    auto posted = dialog.posting([&] { return suppliers::saveOperation(db(), op); });
    if (!posted) {
        // A failed posting returns before accept(), so the dialog keeps the entries and the list
        // is not reloaded.
        qWarning().noquote() << "supplier balance operation:" << posted.failure().detail;
        dialog.showFailure(posted.failure().userText());
        return;
    }
    dialog.accept();
    reload();

    // A plain cast between two enums, which the static_assert at the top of the file keeps equal
    // in number.
    const voucherreprint::Kind kind = voucherreprint::Kind(op.kind);
    const qint64 number = posted.value().voucher;
    voucherprint::Offer offer;
    offer.text = voucherprint::savedText(kind, number);
    offer.rollText = S::supplierPrintRoll();
    offer.exitText = S::Exit();
    // The screen may be gone by the time the offer calls back, so the callback holds a guarded
    // pointer instead of a bare this.
    QPointer<Rasresc> self(this);
    voucherprint::offerSaved(this, voucherreprint::Party::Supplier, kind, number, offer, [self] {
        if (!self)
            return;
        self->texts().statement.clear();
        self->texts().amount.clear();
    });
}
