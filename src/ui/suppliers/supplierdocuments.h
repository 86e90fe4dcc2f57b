#pragma once

#include "domain/suppliers/supplierdebts.h"
#include "domain/suppliers/supplierhub.h"

#include <QString>

class QWidget;

// The A4 documents of the supplier screens, written to the documents folder
// and opened in the system's viewer. A document that cannot be written is
// said in the red bar.
namespace supplierdocuments {

// The date and time at which the screen opened, printed on its documents.
struct Stamp {
    QString date; // "yyyy-MM-dd", Western digits
    QString time; // "HH:mm:ss"

    static Stamp now();
};

// The amounts remaining owed to suppliers (hub tile 4).
void openOwedDocument(QWidget* context, const QList<suppliers::SupplierOwed>& owed, const Stamp& stamp);
// The suppliers who owe the shop (hub tile 5).
void openOwingDocument(QWidget* context, const suppliers::OwingSuppliers& owing, const Stamp& stamp);
// The remaining amounts per supplier (the debts list's report).
void openRemainingDocument(QWidget* context, const suppliers::RemainingAmounts& remaining, const Stamp& stamp);

} // namespace supplierdocuments
