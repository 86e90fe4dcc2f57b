#pragma once

#include "data/sqldb.h"
#include "domain/clients/clientlist.h"

#include <QWidget>

class ClientListModel;
class PageBar;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableView;

// The client list: every client whose name contains the search text, in
// ascending number. A click on a row (or Return on the selected row) opens
// the edit form; its delete cell (or the Delete key) deletes the client when
// nothing refers to it, after a confirmation. Both are guarded by the right
// to edit clients. The list is read again whenever the page shows again.
class Showamil : public QWidget {
    Q_OBJECT
public:
    explicit Showamil(QWidget* parent = nullptr);

    QTableView* view() const { return m_view; }
    ClientListModel* model() const { return m_model; }
    bool showsEmpty() const;

    // Reads the list again with the current search text.
    void reload();
    void openEdit(qint64 clientId);
    void askDelete(qint64 clientId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void deleteClient(qint64 clientId);
    void refuseDelete(clients::DeleteBlock block);
    void sizeColumns();
    void retranslate();

    SqlDb m_db;
    bool m_shownOnce = false;
    PageBar* m_bar = nullptr;
    QLineEdit* m_search = nullptr;
    QStackedWidget* m_faces = nullptr;
    QTableView* m_view = nullptr;
    ClientListModel* m_model = nullptr;
    QLabel* m_emptyText = nullptr;
};
