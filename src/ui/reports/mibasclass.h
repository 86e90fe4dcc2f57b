#pragma once

#include "data/sqldb.h"
#include "domain/reports/productsales.h"

#include <QAbstractTableModel>
#include <QWidget>

class DamagedFileNote;
class DelayedSearch;
class PageBar;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class QTableView;
class ProductSalesModel;
class ReportMenuDialog;

// The products sold in a report period: one line per product with its
// average price and the quantity sold, narrowed by a part of the product's
// name a pause after the user stops typing. The report button offers the
// products of the period and the products by client as documents.
class Mibasclass : public QWidget {
    Q_OBJECT
public:
    explicit Mibasclass(const reportdata::Period& period, QWidget* parent = nullptr);

    const reportdata::Period& period() const { return m_period; }
    QLineEdit* searchField() const { return m_search; }
    QPushButton* reportButton() const { return m_report; }
    QTableView* view() const { return m_view; }
    ProductSalesModel* model() const { return m_model; }
    // The text shown in place of the list: none, failed, or still reading.
    QLabel* notice() const { return m_notice; }
    const QList<reportdata::ProductSale>& productRows() const { return m_productRows; }
    bool searchPending() const;

    // Reads the list again with the search as it stands.
    void getSalesProducts();
    ReportMenuDialog* showReportDialog();
    // 0: by product, 1: by product and client.
    void generateReport(int kind);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void showRows();

    reportdata::Period m_period;
    SqlDb m_db;
    QString m_searchText;
    QString m_storeImage;
    QString m_storeName;
    QList<reportdata::ProductSale> m_productRows;

    bool m_failed = false;
    PageBar* m_bar = nullptr;
    QLineEdit* m_search = nullptr;
    QPushButton* m_report = nullptr;
    QTableView* m_view = nullptr;
    ProductSalesModel* m_model = nullptr;
    QLabel* m_notice = nullptr;
    DamagedFileNote* m_damaged = nullptr;
    QStackedLayout* m_stack = nullptr;
    DelayedSearch* m_delayed = nullptr;
};

// The lines of the product-sales list: the product's name with the search
// marked, its average price in green, the quantity sold in blue.
class ProductSalesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Product, AveragePrice, Quantity, ColumnCount };
    // The role of the product cell's search text.
    static constexpr int SearchRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(const QList<reportdata::ProductSale>& rows, const QString& search);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<reportdata::ProductSale> m_rows;
    QString m_search;
};
