#pragma once

#include "data/row.h"
#include "domain/catalogue/productlist.h"

#include <QWidget>

class BarcodeAwareTextField;
class ProductTableModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QTableView;

// The product list: the products that are not hidden, a page of 100 at a
// time as the user nears the end, with a search by name on every
// keystroke, a barcode lookup on Enter, a category filter, rows to tick
// (one by one or every loaded row from the header box), the count of
// active products, and the move of the ticked rows to another category.
// Each row carries its actions: a tap sets price and stock, and five icons
// mark it favourite, open its extra barcodes, freeze it, edit it and move
// it to the deleted basket. Its report menu prints the product documents,
// and the ticked rows make barcode labels on the roll or on A4.
class Myprd : public QWidget {
    Q_OBJECT
public:
    explicit Myprd(QWidget* parent = nullptr);

    ProductTableModel* model() const { return m_model; }
    QTableView* view() const { return m_view; }

    // The list from its first page for the search text and category.
    void searchProducts(const QString& text);
    // Enter in the search field.
    void lookUpBarcode();
    void chooseCategory(const QString& name);
    // The row's actions, on the row at `row`.
    void tapRow(int row);
    void toggleFavourite(int row);
    void openBarcodes(int row);
    void toggleFrozen(int row);
    void editProduct(int row);
    void deleteProduct(int row);
    void changeCategoryOfSelected();
    // The report menu "تقرير" on the loaded rows; the roll labels and the A4
    // label sheet of the ticked ones.
    void openReports();
    void openLabels();
    void openLabelSheet();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshCount();
    void refreshCategories();
    void sizeColumns();
    void placeSelectAll();
    void nearEnd(int value);
    void cellTapped(const QModelIndex& index);
    bool permitted(int action);

    ProductTableModel* m_model = nullptr;
    QTableView* m_view = nullptr;
    BarcodeAwareTextField* m_search = nullptr;
    QComboBox* m_categories = nullptr;
    QCheckBox* m_selectAll = nullptr;
    QLabel* m_count = nullptr;
    QString m_selectedClass;
    QStringList m_classes;
    catalogue::ListSettings m_settings;
};
