#pragma once

#include "ui/counter/overlaydialog.h"

#include <QtGlobal>

#include <functional>

class QPushButton;

// The menu of one invoice of the settle screen: a band in the primary
// colour with `S.invoicenumber` and the number, then four items (view,
// edit, return, cancel) under each other. A chosen item runs the screen's
// action, which closes the menu when it goes on and leaves it open when it
// refuses (a right the user lacks). A tap outside closes it.
class SettleInvoiceMenu : public OverlayDialog {
    Q_OBJECT
public:
    enum Item { View, Edit, Return, Cancel, ItemCount };

    SettleInvoiceMenu(QWidget* context, qint64 factId, std::function<void(SettleInvoiceMenu&, Item)> chosen);

    qint64 factId() const { return m_factId; }
    QPushButton* item(Item item) const { return m_items[item]; }

private:
    qint64 m_factId = 0;
    QPushButton* m_items[ItemCount] = {};
};

// The return and the cancellation of a sales invoice are still to come:
// until they are, both say so from here. `done` is the caller's reload,
// run once the invoice was returned or cancelled.
namespace laterinvoiceactions {

void returnInvoice(QWidget* context, qint64 factId, std::function<void()> done);
void cancelInvoice(QWidget* context, qint64 factId, std::function<void()> done);

} // namespace laterinvoiceactions
