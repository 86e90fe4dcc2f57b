#pragma once

#include "ui/shared/overlaydialog.h"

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
