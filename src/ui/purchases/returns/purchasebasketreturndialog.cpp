/*
 * Fits the supplier's side onto the shared BasketReturnFace dialog. supplierSide gives the base
 * its texts, object names and styles, and the small overrides answer for the supplier field and
 * its suggestions. Typing, submitting and picking all go through m_state, held by reference to the
 * purchase screen's state, and through m_form, and save() builds its input from the same two.
 */
#include "ui/purchases/returns/purchasebasketreturndialog.h"

#include "base/moment.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "domain/purchases/posting.h"
#include "ui/returns/returnlook.h"

#include <QDebug>
#include <QLabel>

namespace {

BasketReturnSide supplierSide(const purchases::NewBuyScreenState& state)
{
    BasketReturnSide side;
    side.objectName = QStringLiteral("purchaseBasketReturnDialog");
    side.minimumWidth = 460;
    side.number = state.invoiceNumber;
    // Worked out once, when the dialog is built, from the basket as it stands at that moment.
    side.total = purchases::basketTotal(pos::decimalplaces, state.basket);
    side.valueBoxes = true;
    side.switchText = S::Addingamountashbox();
    side.switchName = QStringLiteral("toCashBoxSwitch");
    side.partyText = S::Supplier();
    side.partyField = QStringLiteral("returnSupplier");
    side.partyStyle = QStringLiteral("QLineEdit { background: white; font-size: 18px; font-weight: bold;"
                                     " border: 1px solid #9e9e9e; border-radius: 10px; padding: 4px; }");
    side.suggestionsObject = QStringLiteral("returnSupplierSuggestions");
    side.suggestionsStyle = QStringLiteral("QListWidget { background: #eeeeee; font-size: 16px;"
                                           " border-radius: 8px; }");
    side.nameColumn = QStringLiteral("resc_name");
    side.saveText = S::Save();
    side.escapeKeepsOpen = true;
    return side;
}

} // namespace

PurchaseBasketReturnDialog::PurchaseBasketReturnDialog(QWidget* context, purchases::NewBuyScreenState& state,
                                                       SqlDb& db, BarcodeScannerService* reader)
    : BasketReturnFace(context, reader, supplierSide(state))
    , m_state(state)
    , m_db(db)
    , m_form(purchases::openReturnDialog(state, moment::now()))
{
    // Must come last: the base is built before m_state, m_db and m_form exist, and virtual calls
    // made from its constructor would not reach this class.
    start();
}

QString PurchaseBasketReturnDialog::party() const
{
    return m_state.supplierController.text;
}

void PurchaseBasketReturnDialog::typeParty(const QString& text)
{
    // A failed read is only logged, so the user can go on typing.
    if (Status read = purchases::typeSupplier(m_db, m_state, m_form, text); !read)
        qWarning().noquote() << "return supplier suggestions:" << read.failure().detail;
}

void PurchaseBasketReturnDialog::submitParty()
{
    purchases::submitSupplier(m_state, m_form);
}

const Rows& PurchaseBasketReturnDialog::suggestions() const
{
    return m_state.returnSuggestions;
}

bool PurchaseBasketReturnDialog::suggestionsShown() const
{
    return m_state.showReturnSuggestions;
}

void PurchaseBasketReturnDialog::pickSuggestion(int index)
{
    // The index counts into returnSuggestions as it stands now, so the list must not have changed
    // since its rows were shown.
    purchases::pickSupplier(m_state, m_form, m_state.returnSuggestions.at(index));
    m_error->hide();
}

void PurchaseBasketReturnDialog::save()
{
    // The input is built inside the callback, from the state at posting time. Without a result,
    // posted is not emitted.
    if (const auto done = postOnce<purchases::PurchaseReturnPosted>(m_form.saving, "purchase basket return:", [this] {
            return purchases::returnPurchaseBasket(m_db,
                                                   purchases::basketReturnInputOf(m_state, m_form, pos::decimalplaces));
        }))
        Q_EMIT posted(*done);
}
