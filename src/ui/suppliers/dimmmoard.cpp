/*
 * Fits the shared party debts screen to suppliers: supplierSide fills in the model, the query, the
 * texts and the settlement screen, and the base class receives them at construction. Only the
 * report is written here, from a read of its own.
 */
#include "ui/suppliers/dimmmoard.h"

#include "base/texts/s.h"
#include "domain/suppliers/supplierdebts.h"
#include "ui/widgets/snackbar.h"

#include <QDebug>

namespace {

PartyDebtsSide supplierSide()
{
    PartyDebtsSide side;
    side.screenName = "Dimmmoard";
    side.logName = "supplier debts";
    // Must stay a SupplierDebtsModel, because Dimmmoard::model casts to that type without a check.
    side.model = [](QObject* parent) { return new SupplierDebtsModel(parent); };
    side.read = &suppliers::getamil;
    side.title = &S::RemainingAmountsAtSuppliers;
    side.searchHint = &S::Suppliersearch;
    side.menuTexts[0] = [] { return S::partyReport(); };
    side.menuTexts[1] = [] { return S::partyReprintReceipt(); };
    side.menuTexts[2] = [] { return S::partyReprintPayment(); };
    side.settlement = ScreenId::tasdidmoard;
    side.totalCaption = S::supplierTotalCaption();
    side.redCaption = true;
    return side;
}

} // namespace

Dimmmoard::Dimmmoard(QWidget* parent)
    : PartyDebtsScreen(supplierSide(), parent)
    , m_stamp(supplierdocuments::Stamp::now())
{
}

// A failed read is logged and shown, and no document is opened.
void Dimmmoard::openReport()
{
    // The invoices as they stand now, whatever the search.
    auto remaining = suppliers::re(db());
    if (!remaining) {
        qWarning().noquote() << "supplier debts: remaining amounts:" << remaining.failure().detail;
        snackbar::showError(this, remaining.failure().userText());
        return;
    }
    supplierdocuments::openRemainingDocument(this, remaining.value(), m_stamp);
}
