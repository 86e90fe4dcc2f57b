#pragma once

#include "data/sqldb.h"
#include "ui/clients/clientdocuments.h"

#include <QWidget>

class ClientDebtsModel;
class PageBar;
class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QTableView;
class QToolButton;

// The client debts list: every client whose name contains the search text
// and who still owes something on live credit invoices, with what remains
// on them and the total over the list. A click on a line (or Return on it)
// opens the settlement of that client's invoices, and the list is read
// again when it shows once more; the line's message button (or Return on
// it) prepares the debt reminder. The menu writes the remaining-amounts
// document from the invoices as they stand, and reprints a receipt or a
// payment voucher by its number.
class Dimmamil : public QWidget {
    Q_OBJECT
public:
    enum MenuItem { Report, ReprintReceipt, ReprintPayment };

    explicit Dimmamil(QWidget* parent = nullptr);

    QTableView* view() const { return m_view; }
    ClientDebtsModel* model() const { return m_model; }
    QMenu* menu() const { return m_menu; }
    QLineEdit* searchField() const { return m_search; }
    QString totalText() const;
    bool showsEmpty() const;
    const clientdocuments::Stamp& stamp() const { return m_stamp; }

    // `_DimmamilState._loadClientsData`: the list again, with the search.
    void loadClientsData();
    void openSettlement(int row);
    void openReminder(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void openLine(const QModelIndex& index);
    void openReport();
    void sizeColumns();
    void retranslate();

    SqlDb m_db;
    bool m_shownOnce = false;
    clientdocuments::Stamp m_stamp;
    PageBar* m_bar = nullptr;
    QLineEdit* m_search = nullptr;
    QToolButton* m_menuButton = nullptr;
    QMenu* m_menu = nullptr;
    QStackedWidget* m_faces = nullptr;
    QTableView* m_view = nullptr;
    ClientDebtsModel* m_model = nullptr;
    QLabel* m_total = nullptr;
};
