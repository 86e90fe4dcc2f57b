#pragma once

#include "data/sqldb.h"
#include "documents/common/printjob.h"
#include "domain/reports/invoicelists.h"
#include "ui/parties/settleinvoicemenu.h"

#include <QWidget>

class DamagedFileNote;
class InvoiceListModel;
class PageBar;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;

// The invoices of a report period, sales (`Showallfact`) or purchases
// (`Showallfactb`): one row per live invoice, narrowed as the user types an
// invoice number or a part of the party's name and by the four payment
// boxes; the list is read again on every change. A row opens the
// invoice's menu: view, print (sales only), edit, return, cancel; 300 ms
// after a return or a cancellation the list is read again. The report
// button writes the document of every live invoice of the period,
// whatever the search and the boxes.
class InvoiceListScreen : public QWidget {
    Q_OBJECT
public:
    InvoiceListScreen(reportdata::InvoiceSide side, const reportdata::Period& period, QWidget* parent = nullptr);

    reportdata::InvoiceSide side() const { return m_side; }
    const reportdata::Period& period() const { return m_period; }
    QLineEdit* searchField() const { return m_search; }
    QPushButton* reportButton() const { return m_report; }
    QCheckBox* typeBox(int index) const { return m_boxes[index]; } // cash, credit, card, cheque
    QTableView* view() const { return m_view; }
    InvoiceListModel* model() const { return m_model; }
    const QString& printDate() const { return m_printDate; }
    const QString& printTime() const { return m_printTime; }
    int paperType() const { return m_paperType; }

    // Where Print sends its job (the print service unless a test says).
    void setPrintSender(printjob::Sender sender) { m_sender = std::move(sender); }

    // Reads the list again with the search and the boxes as they stand.
    void updatte();
    // The same 300 ms later: after a return or a cancellation.
    void updatteLater();
    SettleInvoiceMenu* openInvoiceMenu(int row);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslate();
    void readSettings();
    void runSalesItem(SettleInvoiceMenu& menu, SettleInvoiceMenu::Item item, int factType);
    void runPurchaseItem(SettleInvoiceMenu& menu, SettleInvoiceMenu::Item item);
    void writeDocument();
    void sizeColumns();

    reportdata::InvoiceSide m_side;
    reportdata::Period m_period;
    SqlDb m_db;
    reportdata::InvoiceSearch m_searchValue;
    QString m_printDate;
    QString m_printTime;
    QString m_storeImage;
    int m_paperType = 1;
    printjob::Sender m_sender = printjob::printService;

    PageBar* m_bar = nullptr;
    DamagedFileNote* m_damaged = nullptr;
    QLineEdit* m_search = nullptr;
    QPushButton* m_report = nullptr;
    QLabel* m_caption = nullptr;
    QCheckBox* m_boxes[4] = {};
    QTableView* m_view = nullptr;
    InvoiceListModel* m_model = nullptr;
    QTimer* m_later = nullptr;
};
