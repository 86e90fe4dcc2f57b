#pragma once

#include "data/sqldb.h"
#include "domain/clients/balanceoperation.h"
#include "ui/clients/balanceoperationdialog.h"

#include <QPointer>
#include <QWidget>

class PartyBalanceModel;
class PageBar;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QTableView;
class QToolButton;

// The clients' opening balances: every client whose name contains the
// search text, all of them or only those the shop owes ("له") or who owe the
// shop ("عليه"), with the balance in its own cell. A tap on a client (or
// Return on the selected row) opens the operation dialog, whose save posts a
// receipt or a payment voucher and offers to print it. The menu writes the
// document of the clients listed and reprints a voucher by its number.
//
// The working date is today until the dialog's calendar changes it; the time
// is taken once, when the screen opens, and every operation saved here
// carries it.
class Amilras : public QWidget {
    Q_OBJECT
public:
    explicit Amilras(QWidget* parent = nullptr);

    QTableView* view() const { return m_view; }
    PartyBalanceModel* model() const { return m_model; }
    QLineEdit* searchField() const { return m_search; }
    QLabel* filterCaption() const { return m_caption; }
    QAction* filterAction(clients::MenuAction filter) const;
    // The main menu's entries: 0 the report, 1 and 2 the reprint of a
    // receipt or of a payment voucher.
    QAction* menuAction(int value) const;
    bool showsEmpty() const;

    const QString& workingDate() const { return m_texts.date; }
    const QString& time() const { return m_time; }
    const OperationTexts& operationTexts() const { return m_texts; }
    const Rows& listedRows() const;
    clients::MenuAction filter() const { return m_filter; }
    BalanceOperationDialog* operationDialog() const { return m_dialog; }

    // Reads the list again with the search text and the filter.
    void reload();
    void setFilter(clients::MenuAction filter);
    void showOperationDialog(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildToolBar();
    void saveOperation(BalanceOperationDialog& dialog);
    void showSavedVoucherDialog(voucherreprint::StoredVoucher saved);
    void afterSavedVoucher();
    void report();
    void sizeColumns();
    void retranslate();

    SqlDb m_db;
    QString m_logo; // `store_image` of the settings row, for the report
    OperationTexts m_texts;
    QString m_time;
    clients::MenuAction m_filter = clients::MenuAction::logout;
    QPointer<BalanceOperationDialog> m_dialog;

    PageBar* m_bar = nullptr;
    QToolButton* m_filterButton = nullptr;
    QMenu* m_filterMenu = nullptr;
    QToolButton* m_menuButton = nullptr;
    QMenu* m_menu = nullptr;
    QLineEdit* m_search = nullptr;
    QLabel* m_caption = nullptr;
    QStackedWidget* m_faces = nullptr;
    QTableView* m_view = nullptr;
    PartyBalanceModel* m_model = nullptr;
};
