#pragma once

#include "ui/widgets/overlaydialog.h"

#include <QtGlobal>

#include <functional>

class QPushButton;

// The menu of one sales invoice (the settle screen, the sales invoice
// list): a band in the primary colour with `S.invoicenumber` and the
// number, then the items (view, print when asked for, edit, return,
// cancel) under each other. A chosen item runs the screen's action
// (salesactions), which closes the menu when it goes on and leaves it open
// when it refuses (a right the user lacks, a print that failed). A tap
// outside closes it.
class SettleInvoiceMenu : public OverlayDialog {
    Q_OBJECT
public:
    enum Item { View, Print, Edit, Return, Cancel, ItemCount };

    SettleInvoiceMenu(QWidget* context, qint64 factId, std::function<void(SettleInvoiceMenu&, Item)> chosen,
                      bool withPrint = false);

    qint64 factId() const { return m_factId; }
    // None for the print item of a menu without it.
    QPushButton* item(Item item) const { return m_items[item]; }

private:
    qint64 m_factId = 0;
    QPushButton* m_items[ItemCount] = {};
};
