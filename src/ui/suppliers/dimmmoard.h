#pragma once

#include "data/sqldb.h"
#include "domain/suppliers/supplierdebts.h"
#include "ui/suppliers/supplierdocuments.h"

#include <QWidget>

class PageBar;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;
class QToolButton;
class SupplierDebtsModel;

// The supplier debts list: every supplier whose name contains the search
// text and to whom the shop still owes something on credit purchase
// invoices, with the total owed over the list. A click on a line (or Return
// on it) opens the settlement of that supplier's invoices; the list is read
// again when it shows once more. The menu writes the remaining-amounts
// document from the invoices as they stand, and reprints a receipt or a
// payment voucher by its number.
class Dimmmoard : public QWidget {
    Q_OBJECT
public:
    enum MenuItem { Report, ReprintReceipt, ReprintPayment };

    explicit Dimmmoard(QWidget* parent = nullptr);

    QTableView* view() const { return m_view; }
    SupplierDebtsModel* model() const { return m_model; }
    QMenu* menu() const { return m_menu; }
    QString totalText() const;
    const supplierdocuments::Stamp& stamp() const { return m_stamp; }

    // `_DimmmoardState.getamil`: the list again, with the current search.
    void getamil();
    void openSettlement(int row);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void openReport();
    void sizeColumns();
    void retranslate();

    SqlDb m_db;
    bool m_shownOnce = false;
    supplierdocuments::Stamp m_stamp;
    PageBar* m_bar = nullptr;
    QLineEdit* m_search = nullptr;
    QToolButton* m_menuButton = nullptr;
    QMenu* m_menu = nullptr;
    QTableView* m_view = nullptr;
    SupplierDebtsModel* m_model = nullptr;
    QLabel* m_totalCaption = nullptr;
    QLabel* m_total = nullptr;
};
