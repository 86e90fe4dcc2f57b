#pragma once

#include "data/sqldb.h"
#include "domain/suppliers/supplieroperation.h"
#include "ui/suppliers/supplierdocuments.h"

#include <QWidget>

class PageBar;
class PaymentDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;
class QToolButton;
class PartyBalanceModel;

// The supplier opening balances: every supplier whose name contains the
// search text, under the filter of the balance's sign, with the balance in
// its "له" or "عليه" cell. A tap on a row (or Return on it) opens the
// balance operation dialog for that supplier; its save posts the voucher,
// offers to print it, and shows the list again. The menu writes the
// document of the rows listed and reprints a voucher by its number.
//
// The kind, the payment method, the statement, the amount and the date
// live as long as the screen: a dialog opens with what the last one left,
// and the statement and amount are emptied only once a saved voucher's
// offer has closed.
class Rasresc : public QWidget {
    Q_OBJECT
public:
    enum MenuItem { Report, ReprintReceipt, ReprintPayment };

    explicit Rasresc(QWidget* parent = nullptr);

    QTableView* view() const { return m_view; }
    PartyBalanceModel* model() const { return m_model; }
    QMenu* menu() const { return m_menu; }
    QMenu* filterMenu() const { return m_filterMenu; }
    suppliers::BalanceFilter filter() const { return m_filter; }
    QString operationDate() const { return m_date; }

    // `_RasrescState.readDa`: the list again, with the search and the filter.
    void readDa();
    // The operation dialog for the supplier shown at `row`.
    PaymentDialog* openOperation(int row);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setFilter(suppliers::BalanceFilter filter);
    void save(PaymentDialog& dialog, qint64 supplierId, suppliers::OperationKind kind, bool boxSwitch);
    void sizeColumns();
    void retranslate();

    SqlDb m_db;
    supplierdocuments::Stamp m_opened;
    suppliers::BalanceFilter m_filter = suppliers::BalanceFilter::All;
    // What the next operation dialog opens with.
    suppliers::OperationKind m_kind = suppliers::OperationKind::Credit;
    int m_method = 3;
    QString m_statement;
    QString m_amount;
    QString m_date;

    PageBar* m_bar = nullptr;
    QToolButton* m_filterButton = nullptr;
    QMenu* m_filterMenu = nullptr;
    QLineEdit* m_search = nullptr;
    QToolButton* m_menuButton = nullptr;
    QMenu* m_menu = nullptr;
    QLabel* m_filterLine = nullptr;
    QTableView* m_view = nullptr;
    PartyBalanceModel* m_model = nullptr;
};
