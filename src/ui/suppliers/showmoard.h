#pragma once

#include "data/sqldb.h"
#include "domain/suppliers/supplierlist.h"

#include <QWidget>

class PageBar;
class PartyListModel;
class QLineEdit;
class QTableView;

// The supplier list: every supplier whose name contains the search text, in
// ascending number, with its number, name, phone and a delete cell. A click
// on a row (or Return on the selected row) opens the edit dialog; the
// delete cell (or the Delete key) deletes the supplier when nothing refers
// to it, after a confirmation. Both need the right to edit suppliers. The
// list is read again after every change of the search, edit and delete.
class showmoard : public QWidget {
    Q_OBJECT
public:
    explicit showmoard(QWidget* parent = nullptr);

    QTableView* view() const { return m_view; }
    PartyListModel* model() const { return m_model; }

    // Reads the list again with the current search text.
    void reload();
    void openEdit(qint64 supplierId);
    void askDelete(qint64 supplierId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void deleteSupplier(qint64 supplierId);
    void refuseDelete(suppliers::DeleteBlock block);
    void sizeColumns();
    void retranslate();

    SqlDb m_db;
    PageBar* m_bar = nullptr;
    QLineEdit* m_search = nullptr;
    QTableView* m_view = nullptr;
    PartyListModel* m_model = nullptr;
};
