/*
 * Describes the return of the purchase screen's basket to BasketReturnFace, which builds the
 * dialog and runs it. The supplier's text, the suggestions and their visibility stay in the
 * screen's state and are reached by pointer, while the date, note and switch live in this dialog's
 * form. Typing, submitting or picking a supplier goes through the purchases functions, which get
 * both state and form, and Save builds its input from the two.
 */
#include "ui/returns/purchasebasketreturndialog.h"

#include "base/moment.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "domain/purchases/posting.h"
#include "ui/returns/returnlook.h"

#include <QDebug>
#include <QLabel>

// The screen's state is kept by reference and must outlive the dialog. The form is made from it
// here, before the body hands references to the form's fields to the side.
PurchaseBasketReturnDialog::PurchaseBasketReturnDialog(QWidget* context, purchases::NewBuyScreenState& state,
                                                       SqlDb& db, BarcodeScannerService* reader)
    : BasketReturnFace(context, reader)
    , m_state(state)
    , m_db(db)
    , m_form(purchases::openReturnDialog(state, moment::now()))
{
    BasketReturnSide side;
    side.objectName = QStringLiteral("purchaseBasketReturnDialog");
    side.escapeKeepsOpen = true;
    side.bind(m_form.date, m_form.saving, m_form.note, m_form.toCashBox);
    side.switchText = S::Addingamountashbox();
    side.switchName = QStringLiteral("toCashBoxSwitch");
    side.minimumWidth = 460;
    side.number = state.invoiceNumber;
    side.total = purchases::basketTotal(pos::decimalplaces, state.basket);
    side.valueBoxes = true;
    side.partyText = S::Supplier();
    side.partyField = QStringLiteral("returnSupplier");
    side.partyHint = S::SearchForSupplierOrTypeName();
    side.partyKeptWhole = true;
    side.partyStyle = QStringLiteral("QLineEdit { background: white; font-size: 18px; font-weight: bold;"
                                     " border: 1px solid #9e9e9e; border-radius: 10px; padding: 4px; }");
    side.party = &m_state.supplierController.text;
    // A failed read of the suggestions is only logged: the dialog stays usable and shows no error
    // for it.
    side.typeParty = [this](const QString& text) {
        if (Status read = purchases::typeSupplier(m_db, m_state, m_form, text); !read)
            qWarning().noquote() << "return supplier suggestions:" << read.failure().detail;
    };
    side.submitParty = [this] { purchases::submitSupplier(m_state, m_form); };
    side.suggestions = &m_state.returnSuggestions;
    side.suggestionsShown = &m_state.showReturnSuggestions;
    // An error left by an earlier try may no longer hold once a supplier is picked, so it is
    // hidden.
    side.pick = [this](const Row& supplier) {
        purchases::pickSupplier(m_state, m_form, supplier);
        m_error->hide();
    };
    side.suggestionsObject = QStringLiteral("returnSupplierSuggestions");
    side.suggestionsStyle = QStringLiteral("QListWidget { background: #eeeeee; font-size: 16px;"
                                           " border-radius: 8px; }");
    side.nameColumn = QStringLiteral("resc_name");
    side.saveText = S::Save();
    // The input is built inside the posted call, so it takes the basket, supplier and switch as
    // they are at Save, not at opening.
    side.save = [this] {
        if (const auto done = postOnce<purchases::PurchaseReturnPosted>("purchase basket return:", [this] {
                return purchases::returnPurchaseBasket(
                    m_db, purchases::basketReturnInputOf(m_state, m_form, pos::decimalplaces));
            }))
            Q_EMIT posted(*done);
    };
    start(side);
}
