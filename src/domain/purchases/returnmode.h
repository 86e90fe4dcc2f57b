#pragma once

#include "base/result.h"
#include "data/row.h"
#include "domain/purchases/basketreturn.h"
#include "domain/purchases/state.h"

#include <QDateTime>
#include <QString>

class SqlDb;

// The purchase screen's return mode: its basket becomes products sent back
// to a supplier, Pay opens the return dialog, and the dialog's rules apart
// from its widgets live here.
namespace purchases {

// `_NewBuyScreenState.reurnupdates`: return mode on, an empty basket, no
// supplier id (the name shown stays), and the next return number shown.
// A number that cannot be read keeps the one shown.
Status reurnupdates(SqlDb& db, NewBuyScreenState& state);

// The return dialog while it is open; each opening starts afresh.
struct ReturnDialogForm {
    // The supplier the money goes to: the one whose name the field shows
    // when it was picked, 0 for none. Set together with the field's text,
    // so that it never names another supplier than the field does.
    qint64 supplierId = 0;
    QString date;          // the return date, today at opening
    bool toCashBox = false;
    QString note;
    bool saving = false;
};

// Pay in return mode: the supplier field takes the name shown on the
// screen and the supplier id the screen's pick (0 unless a supplier was
// picked on the screen in return mode); the suggestions are hidden.
ReturnDialogForm openReturnDialog(NewBuyScreenState& state, const QDateTime& now);

// A change of the supplier field's text: the pick goes, and the suppliers
// whose name holds the text are read into the screen's return suggestions,
// which show when one matches (`getSs9`, `getSuggestionss9`). An empty text
// reads nothing and hides the list.
Status typeSupplier(SqlDb& db, NewBuyScreenState& state, ReturnDialogForm& form, const QString& text);
// A suggestion tapped: that supplier, its name in the field, the list closed.
void pickSupplier(NewBuyScreenState& state, ReturnDialogForm& form, const Row& supplier);
// Enter in the field: the pick goes, the text stays, the list closes.
void submitSupplier(NewBuyScreenState& state, ReturnDialogForm& form);

// The posting's input from the screen's basket and the dialog.
BasketReturnInput basketReturnInputOf(const NewBuyScreenState& state, const ReturnDialogForm& form, int places);

} // namespace purchases
