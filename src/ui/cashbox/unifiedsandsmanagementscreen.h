#pragma once

#include "data/sqldb.h"
#include "domain/vouchers/vouchers.h"

#include <QWidget>

class PageBar;
class QGraphicsOpacityEffect;
class QLabel;
class QLineEdit;
class QPropertyAnimation;
class QPushButton;
class QStackedWidget;
class QTableView;
class QToolButton;
class RowActionsDelegate;
class VoucherListModel;

// The voucher list: the receipt and payment vouchers of the clients or of
// the suppliers, one kind at a time, newest first, with the invoice
// payments each one made. A search filters the loaded vouchers at every
// keystroke (by party name or number) and pages of ten are shown; nothing
// is read again until a refresh or a change of kind. A row opens its
// details; its delete button cancels the voucher behind the cash-box
// right, in one step that undoes its balance, its paid invoices and, when
// the user turns the switch on, its cash.
class UnifiedSandsManagementScreen : public QWidget {
    Q_OBJECT
public:
    explicit UnifiedSandsManagementScreen(QWidget* parent = nullptr);

    cashbox::Party shownParty() const { return m_party; }
    VoucherListModel* model() const { return m_model; }
    QTableView* table() const { return m_table; }

    // Switches the kind shown; the kind already shown reads nothing again.
    void toggleSandType(cashbox::Party party);
    void loadSandsData();
    // The two actions of a row of the page shown.
    void showSandDetails(int row);
    void deleteSand(int row);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildFilterBar();
    QWidget* buildListArea();
    QWidget* buildPageBar();
    void cancelVoucher(const cashbox::VoucherRow& voucher, bool cashBack);
    void showState();
    void fadeIn();

    SqlDb m_db;
    cashbox::Party m_party = cashbox::Party::Client;
    VoucherListModel* m_model = nullptr;

    PageBar* m_bar = nullptr;
    QLineEdit* m_searchField = nullptr;
    QPushButton* m_clientsButton = nullptr;
    QPushButton* m_suppliersButton = nullptr;
    QToolButton* m_refresh = nullptr;
    QLabel* m_counter = nullptr;
    QStackedWidget* m_area = nullptr;
    QWidget* m_loading = nullptr;
    QWidget* m_failed = nullptr;
    QWidget* m_empty = nullptr;
    QLabel* m_emptyText = nullptr;
    QTableView* m_table = nullptr;
    RowActionsDelegate* m_actions = nullptr;
    QWidget* m_pages = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    QLabel* m_pageText = nullptr;
    QGraphicsOpacityEffect* m_fade = nullptr;
    QPropertyAnimation* m_fadeAnimation = nullptr;
};
