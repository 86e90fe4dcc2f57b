/*
 * Holds the state changes of the purchase screen's return mode and of its return dialog.
 * reurnupdates enters the mode, openReturnDialog starts a form, the three supplier functions keep
 * the form's id in step with the text field, and basketReturnInputOf gathers the result for
 * posting. The field's text and the suggestions live in the screen state, the picked id in the
 * form, so both must be passed along together.
 */
#include "domain/purchases/returnmode.h"

#include "base/helpers.h"
#include "data/sqldb.h"
#include "domain/purchases/returnrecords.h"
#include "domain/suppliers/supplierlist.h"

namespace purchases {

Status reurnupdates(SqlDb& db, NewBuyScreenState& state)
{
    // The mode is switched and the basket emptied before the number is read, so these changes
    // stand even if that read fails.
    state.returnMode = true;
    state.basket.clear();
    state.basketProductIds.clear();
    state.idmom = 0;
    auto number = getreturnid(db);
    if (!number)
        return number.failure();
    state.invoiceNumber = number.value();
    return {};
}

ReturnDialogForm openReturnDialog(NewBuyScreenState& state, const QDateTime& now)
{
    ReturnDialogForm form;
    state.supplierController.text = state.supplierName;
    form.supplierId = state.idmom;
    form.date = pos::arabicToEnglishNumbers(now.date().toString(QStringLiteral("yyyy-MM-dd")));
    state.showReturnSuggestions = false;
    return form;
}

Status typeSupplier(SqlDb& db, NewBuyScreenState& state, ReturnDialogForm& form, const QString& text)
{
    // Dropped before the read, so a failed search cannot leave the id of the earlier supplier
    // beside a new text.
    form.supplierId = 0;
    state.supplierController.text = text;
    if (text.isEmpty()) {
        state.returnSuggestions.clear();
        state.showReturnSuggestions = false;
        return {};
    }
    auto rows = suppliers::readSuppliers(db, text);
    if (!rows)
        return rows.failure();
    state.returnSuggestions = rows.value();
    state.showReturnSuggestions = !state.returnSuggestions.isEmpty();
    return {};
}

void pickSupplier(NewBuyScreenState& state, ReturnDialogForm& form, const Row& supplier)
{
    // Id and name come from the same row, which keeps the two in agreement.
    form.supplierId = supplier.integer(QStringLiteral("resc_num"));
    state.supplierController.text = supplier.text(QStringLiteral("resc_name"));
    state.showReturnSuggestions = false;
}

void submitSupplier(NewBuyScreenState& state, ReturnDialogForm& form)
{
    form.supplierId = 0;
    state.showReturnSuggestions = false;
}

BasketReturnInput basketReturnInputOf(const NewBuyScreenState& state, const ReturnDialogForm& form, int places)
{
    BasketReturnInput in;
    in.lines = state.basket;
    in.places = places;
    in.supplierId = form.supplierId;
    // Taken from the dialog's field, not from state.supplierName, since the user may have changed
    // it there. With supplierId 0 the text alone tells which supplier was meant.
    in.supplierName = state.supplierController.text;
    in.toCashBox = form.toCashBox;
    in.date = form.date;
    in.note = form.note;
    return in;
}

} // namespace purchases
