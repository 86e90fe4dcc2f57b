#pragma once

#include "data/sqldb.h"
#include "domain/stock/basket.h"

#include <QWidget>

class BasketTableModel;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;

// The deleted-products basket: the products the product list deleted, found
// by a piece of their name, their old product number or a barcode, each
// with a tick, its buttons to bring it back or remove it for good, and the
// two header buttons that do the same for the whole basket. Each operation
// asks first and runs behind its right.
class Deletedprod : public QWidget {
    Q_OBJECT
public:
    explicit Deletedprod(QWidget* parent = nullptr);

    BasketTableModel* model() const { return m_model; }
    QTableView* view() const { return m_view; }
    QLineEdit* searchField() const { return m_search; }
    QPushButton* restoreAllButton() const { return m_restoreAll; }
    QPushButton* deleteAllButton() const { return m_deleteAll; }

    // A change of the search text: the list shows what it finds.
    void searchChanged(const QString& text);
    // Enter: the rows whose names hold the text join those listed.
    void addNameMatches();
    void restoreRow(int row);
    void deleteRow(int row);
    void restoreAll();
    void deleteAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void getstore();
    // Every basket row, whatever the search field holds.
    void updatte();
    void list(const stock::BasketQuery& query, bool addToListed);
    // Asks `title`; on OK runs `operation` with OK off while it runs.
    void confirmThen(const QString& title, const std::function<Status()>& operation);
    void cellTapped(const QModelIndex& index);
    void sizeColumns();
    void placeHeaderWidgets();

    SqlDb m_db;
    BasketTableModel* m_model = nullptr;
    QTableView* m_view = nullptr;
    QLineEdit* m_search = nullptr;
    QCheckBox* m_tickAll = nullptr;
    QPushButton* m_restoreAll = nullptr;
    QPushButton* m_deleteAll = nullptr;
};
