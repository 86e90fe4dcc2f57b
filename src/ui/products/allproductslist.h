#pragma once

// ui/products: the product pickers and parts that the counter, the purchase
// screen, the catalogue and the stock share. It stands on widgets and shell.

#include "data/row.h"
#include "domain/counter/productpages.h"
#include "ui/widgets/overlaydialog.h"

#include <functional>

class BarcodeAwareTextField;
class BarcodeScannerService;
class ProductPagesModel;
class QListView;
class QPropertyAnimation;

// The all-products list of a selling screen: a list of every product it
// offers, over the screen, with a name search. The arrows move the chosen
// row (from the last to the first and back round), Enter or a tap adds the
// product of the row, and the list stays open for the next one; its close
// button, Escape or a tap outside close it. The rows are read as they are
// shown, so the list opens at once on a whole catalogue.
class AllProductsList : public OverlayDialog {
    Q_OBJECT
public:
    struct Config {
        // Which products the list offers by stock.
        counter::StockFilter stock = counter::StockFilter::Any;
        // The price written on a row.
        std::function<QString(const Row&)> priceText;
        // Adds a row's product; the list is drawn again when it returns.
        std::function<void(const Row&)> add;
        // Pictures on the rows.
        bool showImages = false;
    };

    // `products` holds the rows of the empty search, read by the screen
    // before the list opens; each search reads it again.
    AllProductsList(QWidget* context, counter::ProductPages& products, Config config, BarcodeScannerService* reader);

    int selectedRow() const { return m_selected; }
    QListView* list() const { return m_list; }
    BarcodeAwareTextField* searchField() const { return m_search; }

    // The height the rows are drawn at; making a row visible counts on it.
    static constexpr int rowHeight = 100;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Whether the key was one of the list's.
    bool handleKey(QKeyEvent* event);
    void select(int row);
    void addRow(int row);
    void searchEdited(const QString& text);
    void ensureVisible(int row);
    void placePanel();

    counter::ProductPages& m_products;
    Config m_config;
    BarcodeAwareTextField* m_search = nullptr;
    ProductPagesModel* m_model = nullptr;
    QListView* m_list = nullptr;
    QPropertyAnimation* m_scroll = nullptr;
    int m_selected = 0;
};
