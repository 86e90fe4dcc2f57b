#include "ui/suppliers/rasresc.h"

#include "base/helpers.h"
#include "base/moment.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "domain/suppliers/voucherform.h"
#include "ui/shared/balanceoperationheader.h"
#include "ui/shared/partybalancemodel.h"
#include "ui/shared/paymentdialog.h"
#include "ui/shared/voucherprint.h"
#include "ui/suppliers/voucherentry.h"

#include <QDebug>
#include <QPointer>

using parties::BalanceSign;
using suppliers::BalanceFilter;
using suppliers::OperationKind;
namespace codes = suppliers::codes;

namespace {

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
    side.title = [] { return QStringLiteral("الأرصدة الإفـتـتـاحية للموردين "); };
    side.menuTexts[PartyBalanceScreen::Report] = [] { return QStringLiteral("تقرير"); };
    side.menuTexts[PartyBalanceScreen::ReprintReceipt] = [] { return QStringLiteral("إعادة طباعة سند القبض"); };
    side.menuTexts[PartyBalanceScreen::ReprintPayment] = [] { return QStringLiteral("إعادة طباعة سند الصرف"); };
    side.captionText = QStringLiteral("تصفية  حسب: ");
    side.captionStyle = QStringLiteral("QLabel { color: #1565c0; font-size: 12pt; font-weight: bold; }");
    side.amountPointSize = 16;
    side.bodyMargins = QMargins(16, 12, 16, 12);
    side.spacing = 0;
    return side;
}

} // namespace

Rasresc::Rasresc(QWidget* parent)
    : PartyBalanceScreen(supplierSide(), parent)
    , m_opened(supplierdocuments::Stamp::now())
    , m_date(m_opened.date)
{
}

BalanceFilter Rasresc::filter() const
{
    // All, Credit and Debit stand in the order of the signs.
    return BalanceFilter(int(sign()));
}

void Rasresc::report()
{
    // The rows listed now, dated with the operation date.
    supplierdocuments::openOpeningBalancesDocument(this, model()->rows(), {m_date, m_opened.time});
}

PaymentDialog* Rasresc::openOperation(int row)
{
    const Row supplier = model()->partyRow(row);
    const qint64 id = supplier.integer(QStringLiteral("resc_num"));
    if (id <= 0)
        return nullptr;
    const codes::MethodCodes& c = codes::balanceOperationMethods;
    auto* header = new BalanceOperationHeader(supplier.text(QStringLiteral("resc_name")), QStringLiteral("supplierName"),
                                              m_kind == OperationKind::Credit, m_method == c.cash);

    PaymentDialog::Setup s = balanceOperationSetup(QStringLiteral("الرصيد الافتتاحي للمورد"), header, m_statement, m_date,
                                                   {c.cash, c.card, c.cheque}, m_method, m_amount);
    s.places = pos::decimalplaces;
    auto* dialog = new PaymentDialog(this, s);
    dialog->setObjectName(QStringLiteral("operationDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // What is typed outlives the dialog, for the next one.
    connect(dialog, &PaymentDialog::statementEdited, this, [this, dialog] { m_statement = dialog->statement(); });
    connect(dialog, &PaymentDialog::amountEdited, this, [this, dialog] { m_amount = dialog->amountText(); });
    connect(dialog, &PaymentDialog::dateChanged, this, [this](const QString& date) { m_date = date; });
    connect(dialog, &PaymentDialog::methodChanged, this, [this](int method) { m_method = method; });
    followCash(dialog, header, c.cash);
    connect(header, &BalanceOperationHeader::creditChanged, this,
            [this](bool credit) { m_kind = credit ? OperationKind::Credit : OperationKind::Debit; });
    dialog->setPay([this, id, header](PaymentDialog& d) {
        save(d, id, header->credit() ? OperationKind::Credit : OperationKind::Debit, header->boxSwitch());
    });
    dialog->open();
    return dialog;
}

void Rasresc::save(PaymentDialog& dialog, qint64 supplierId, OperationKind kind, bool boxSwitch)
{
    const int places = pos::decimalplaces;
    if (!voucherentry::passes(dialog))
        return;
    suppliers::SupplierOperation op;
    op.supplierId = supplierId;
    op.kind = kind;
    op.method = codes::methodOf(codes::balanceOperation, dialog.method());
    op.boxSwitch = boxSwitch;
    op.amount = suppliers::voucherAmount(dialog.amountText(), places).value_or(0);
    op.statement = dialog.statement();
    op.date = dialog.date();
    op.time = moment::timeNow();
    op.places = places;

    auto posted = dialog.posting([&] { return suppliers::saveOperation(db(), op); });
    if (!posted) {
        qWarning().noquote() << "supplier balance operation:" << posted.failure().detail;
        dialog.showFailure(posted.failure().userText());
        return;
    }
    dialog.accept();
    reload();

    const voucherreprint::Kind voucherKind = voucherreprint::Kind(kind);
    const qint64 number = posted.value().voucher;
    voucherprint::Offer offer;
    offer.text = voucherprint::savedText(voucherKind, number);
    offer.rollText = QStringLiteral("80/50 طباعة سند  قياس");
    offer.exitText = QStringLiteral("إنهاء");
    QPointer<Rasresc> self(this);
    voucherprint::offerSaved(this, voucherreprint::Party::Supplier, voucherKind, number, offer,
                             [self] {
                                 if (!self)
                                     return;
                                 self->m_statement.clear();
                                 self->m_amount.clear();
                             });
}
