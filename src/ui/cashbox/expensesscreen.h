#pragma once

#include "data/sqldb.h"
#include "ui/cashbox/cashlistmodel.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class RowActionsDelegate;
class PageBar;

// The movement list: the expenses, or the manual deposits and withdrawals
// of the cash box, one list at a time, with a search field that filters at
// every keystroke (and stays when the list changes), a details dialog and a
// delete button per row. Deleting a row cancels it behind the cash-box
// right: its records go and the balance is put back, all in one step; the
// success notice comes only once that step has landed.
class ExpensesScreen : public QWidget {
    Q_OBJECT
public:
    explicit ExpensesScreen(QWidget* parent = nullptr);

    CashListModel::List shownList() const { return m_list; }
    QTableView* table() const { return m_table; }
    CashListModel* model() const { return m_model; }

    void showList(CashListModel::List list);
    // The two actions of a row of the list shown.
    void showSandDetails(int row);
    void deleteSand(int row);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildFilterBar();
    QWidget* buildListArea();
    // Reads the shown list again for the search text.
    void rebuild();
    void cancelRow(const Row& row);
    void showState();

    SqlDb m_db;
    CashListModel* m_model = nullptr;
    CashListModel::List m_list = CashListModel::List::Expenses;
    QString m_search;

    PageBar* m_bar = nullptr;
    QLineEdit* m_searchField = nullptr;
    QPushButton* m_expensesButton = nullptr;
    QPushButton* m_movementsButton = nullptr;
    QStackedWidget* m_area = nullptr;
    QWidget* m_loading = nullptr;
    QWidget* m_failed = nullptr;
    QWidget* m_empty = nullptr;
    QTableView* m_table = nullptr;
    RowActionsDelegate* m_actions = nullptr;
};
