#pragma once

#include "base/result.h"
#include "data/row.h"

#include <QString>

class SqlDb;

// The supplier side panel of the purchase screen: the suppliers found by
// name, whether the typed name is a supplier already, the add of a
// supplier by name and the choice of the purchase's supplier.
namespace purchases {

struct NewBuyScreenState;

// The suppliers whose name contains the text (Latin letters without regard
// to case), every supplier for an empty text or one blank, into
// `suppliers` (getmoards). A failed read keeps the rows shown.
Status getmoards(SqlDb& db, NewBuyScreenState& state, const QString& text);

// A change of the search text: the list for it, and whether a supplier has
// exactly that name (`supplierNameKnown`).
Status supplierSearchEdited(SqlDb& db, NewBuyScreenState& state, const QString& text);

// The add button: a supplier of that name with balance 0, for a user who
// may add suppliers (`mayAdd`); then the list for the name. The new
// supplier is not chosen. Gives false, writing nothing, when the user may
// not.
Result<bool> addPanelSupplier(SqlDb& db, NewBuyScreenState& state, const QString& name, bool mayAdd);

// A row of the list tapped: that supplier is the purchase's; the panel
// hides.
void chooseSupplier(NewBuyScreenState& state, const Row& supplier);

// The long press of the suppliers button: no supplier, the panel hidden.
void clearSupplier(NewBuyScreenState& state);

} // namespace purchases
