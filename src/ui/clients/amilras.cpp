/*
 * Sets up the shared party balance screen for clients and adds the posting of balance operations.
 * clientSide() supplies the texts, styles, model and query the base class works with. save()
 * checks the form, posts the operation, closes the dialog and reloads the list, then offers to
 * print the voucher; closing that offer resets the form texts for the next operation. The texts
 * held by the base link the steps: save() reads them, afterSavedVoucher() resets them and report()
 * takes its date from them.
 */
#include "ui/clients/amilras.h"

#include "base/helpers.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/startup/seeds.h"
#include "domain/parties/voucherdebt.h"
#include "ui/clients/clientdocuments.h"
#include "ui/parties/partybalancemodel.h"
#include "ui/parties/voucherprint.h"
#include "ui/widgets/calendardialog.h"
#include "ui/widgets/snackbar.h"

#include <QDebug>

using clients::MenuAction;
using parties::BalanceSign;

namespace {

// The title and menu texts are stored as functions that can be called again later, while the
// caption, the empty-list text and the operation title are fetched here, in the language current
// when the screen is built.
PartyBalanceSide clientSide()
{
    PartyBalanceSide side;
    side.screenName = "Amilras";
    side.listName = "balanceList";
    side.menuName = "mainMenu";
    side.captionName = "filterCaption";
    side.logName = "opening balances: list:";
    side.model = [](QObject* parent) {
        return new PartyBalanceModel({QStringLiteral("amil_num"), QStringLiteral("amil_name"), QStringLiteral("rasif")},
                                     [] { return QStringList{S::custnum(), S::clientnm()}; },
                                     PartyBalanceModel::Figure::Rounded, parent);
    };
    side.read = [](SqlDb& db, const QString& text, BalanceSign sign) {
        return parties::balanceRows(db, parties::Party::Client, text, sign);
    };
    side.party = voucherreprint::Party::Client;
    side.title = &S::rasidamil;
    side.menuTexts[PartyBalanceScreen::Report] = &S::REPORT;
    side.menuTexts[PartyBalanceScreen::ReprintReceipt] = &S::Reptintre;
    side.menuTexts[PartyBalanceScreen::ReprintPayment] = &S::Reptintre1;
    side.captionText = S::clientFilterBy();
    side.captionStyle = QStringLiteral("QLabel { font-size: 12pt; font-weight: bold; color: #455a64; }");
    side.marksFilter = true;
    side.menuStyle = QStringLiteral("QMenu { font-size: 13pt; } QMenu::item { padding: 8px 28px; }");
    side.buttonMinimum = QSize(44, 44);
    side.buttonStyle = QStringLiteral("QToolButton::menu-indicator { image: none; }");
    side.searchCentred = true;
    side.searchPointSize = 12;
    side.headerStyle = QStringLiteral("QHeaderView::section { background: #e3f2fd;"
                                      " font-size: 12pt; font-weight: bold; padding: 8px;"
                                      " border: none; }");
    side.listPointSize = 12;
    side.emptyText = S::clientNone();
    side.bodyMargins = QMargins(16, 8, 16, 12);
    side.searchTakesFocus = true;
    side.operation.title = S::rasamil0();
    side.operation.dialogName = QStringLiteral("balanceOperationDialog");
    side.operation.nameObject = QStringLiteral("clientName");
    side.operation.payName = QStringLiteral("save");
    // The methods are stored as plain ints because the shared side description does not use the
    // clients' enum; their order is cash, card, cheque.
    side.operation.methods = {int(clients::BalanceMethod::Cash), int(clients::BalanceMethod::Card),
                              int(clients::BalanceMethod::Cheque)};
    side.operation.amount = QStringLiteral("0");
    return side;
}

} // namespace

// The base is constructed first, so db() can be used for the stamp. The stamp is taken once, and
// report() uses its time and logo for as long as the screen lives.
Amilras::Amilras(QWidget* parent)
    : PartyBalanceScreen(clientSide(), parent)
    , m_opened(clientdocuments::Stamp::now(db()))
{
    // The decimal places of the balances, as the settings hold them now.
    if (Status loaded = startup::getNOP(db()); !loaded)
        qWarning().noquote() << "opening balances: decimal places:" << loaded.failure().detail;
    texts().date = CalendarDialog::dateText(QDate::currentDate());
}

QAction* Amilras::filterAction(MenuAction filter) const
{
    // Translates the menu action into a balance sign and lets the overload for signs find the
    // action.
    return filterAction(clients::signOf(filter));
}

void Amilras::save(PartyOperationDialog& entry, qint64 clientId, const QString& name)
{
    // The cast is unchecked: the dialog passed in must be a BalanceOperationDialog.
    auto& dialog = static_cast<BalanceOperationDialog&>(entry);
    const OperationTexts& typed = texts();
    const clients::OperationFormError refused =
        clients::checkOperationForm(typed.amount, typed.statement, pos::decimalplaces);
    if (refused != clients::OperationFormError::None) {
        // Both fields are updated on each refusal, so a message from an earlier try goes when its
        // field is no longer the reason. An amount below the decimal places gets an empty text
        // first and then its own message, which needs the number of places.
        dialog.showAmountError(refused == clients::OperationFormError::Amount ? S::fillfield() : QString());
        if (refused == clients::OperationFormError::AmountBelowPlaces)
            dialog.showAmountBelowPlaces(pos::decimalplaces);
        dialog.showStatementError(refused == clients::OperationFormError::Statement ? S::fillfield() : QString());
        return;
    }
    clients::BalanceOperation op;
    op.clientId = clientId;
    op.operation = dialog.operation();
    op.method = dialog.method();
    op.boxSwitch = dialog.boxSwitch();
    // The dereference relies on checkOperationForm() having accepted the amount above.
    op.amount = *pos::typedNumber(typed.amount);
    op.statement = typed.statement;
    op.date = typed.date;
    op.places = pos::decimalplaces;

    // The write runs inside the dialog's posting(), which passes back the result: the voucher's
    // number, time and amount, or the failure.
    const auto voucher = dialog.posting([&] { return clients::saveOperation(db(), op); });
    if (!voucher) {
        // Nothing was written: the dialog stays open as typed.
        qWarning().noquote() << "opening balances: save:" << voucher.failure().detail;
        dialog.showFailure(voucher.failure().userText());
        return;
    }
    dialog.accept();
    reload();

    // Number, time and amount come from the result of the save, and the rest from the operation as
    // posted. The record holds its own values, so resetting the form texts later does not alter
    // the voucher.
    voucherreprint::StoredVoucher saved;
    saved.party = voucherreprint::Party::Client;
    saved.kind = op.operation;
    saved.number = voucher.value().voucher;
    saved.date = op.date;
    saved.time = voucher.value().time;
    saved.amount = voucher.value().amount;
    saved.statement = op.statement;
    saved.partyId = op.clientId;
    saved.name = name;
    showSavedVoucherDialog(saved);
}

void Amilras::showSavedVoucherDialog(voucherreprint::StoredVoucher saved)
{
    const QString text = voucherprint::savedText(saved.kind, saved.number);
    // The callback may run after the screen has been destroyed; the QPointer is then null and
    // nothing is printed.
    QPointer<Amilras> self(this);
    QDialog* dialog = voucherprint::askPaper(
        this,
        [self, saved](voucherprint::Paper paper) mutable {
            if (!self)
                return;
            // The debt as the file holds it now, after the posting.
            auto debt = clients::voucherDebt(self->db(), saved.partyId);
            // Without the debt the voucher is not printed, as its balance would be missing; the
            // operation itself is already saved.
            if (!debt) {
                qWarning().noquote() << "opening balances: voucher debt:" << debt.failure().detail;
                snackbar::showError(self, debt.failure().userText());
                return;
            }
            // The lambda is mutable because it fills in the balance on its own copy of the
            // voucher.
            saved.balance = debt.value();
            (void)voucherprint::print(self, saved, paper);
        },
        text);
    dialog->setObjectName(QStringLiteral("savedVoucher"));
    // Every action, printing or not, readies the screen for the next operation.
    connect(dialog, &QDialog::finished, this, &Amilras::afterSavedVoucher);
}

void Amilras::afterSavedVoucher()
{
    // The date is left as it is, so the next operation starts with the same one.
    texts().statement.clear();
    texts().amount = QStringLiteral("0.00");
    reload();
}

void Amilras::report()
{
    clientdocuments::openOpeningBalancesDocument(this, model()->rows(), {texts().date, m_opened.time, m_opened.logo});
}
