#pragma once

#include "data/row.h"
#include "domain/counter/productpages.h"
#include "domain/counter/productpanellayout.h"
#include "ui/widgets/dragmove.h"

#include <QFrame>
#include <QPointer>

#include <array>
#include <functional>
#include <optional>

class BarcodeAwareTextField;
class BarcodeScannerService;
class CategoryChips;
class ProductPagesModel;
class QLabel;
class QSpacerItem;
class QTableView;
class QToolButton;

// The floating product panel of a selling screen: a box over the screen
// with a filter field, a strip of category chips and a grid of product
// cards; a tap on a card adds the product. It is dragged by its free area,
// made higher or lower with its handle (bottom right) or a pinch, and given
// more or fewer columns with its zoom buttons; its width follows the
// columns. Place, size and columns are written to the preferences under the
// screen's keys after a move, a resize and a change of the columns.
//
// The screen owns the panel's layout and its grid rows (they live in the
// screen's state) and decides what a chip does: the panel tells it which
// chip was tapped and that the filter changed, and reads the grid again
// when asked.
class FloatingProductPanel : public QFrame {
    Q_OBJECT
public:
    struct Config {
        // Where the panel's place, size and columns are kept.
        counter::PanelKeys keys;
        // Which products the grid offers by stock.
        counter::StockFilter stock = counter::StockFilter::Any;
        // The price written on a card.
        std::function<QString(const Row&)> priceText;
        // A tap on a card.
        std::function<void(const Row&)> add;
        // Pictures on the cards.
        bool showImages = false;
    };

    FloatingProductPanel(counter::ProductPanelLayout& layout, counter::ProductPages& products, Config config,
                         BarcodeScannerService* reader, QWidget* parent);

    // Reads the grid again for the filter text and `category` (none
    // chosen: every category), by the panel's stock filter. A failed read
    // leaves the grid empty.
    Status load(const std::optional<counter::Category>& category);

    // The chips of the strip and the highlighted one (-1 for none).
    void setCategories(const QStringList& labels, int highlighted);

    // Takes the place and size of the layout; the cards are drawn again
    // (prices follow the price level).
    void place();

    BarcodeAwareTextField* filterField() const { return m_filter; }
    QTableView* grid() const { return m_grid; }
    CategoryChips* chips() const { return m_chips; }
    QWidget* resizeHandle() const { return m_handle; }

Q_SIGNALS:
    void categoryTapped(int index);
    // The filter text changed: the screen reads the grid again for its
    // chosen category.
    void filterEdited();
    void closeTapped();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void changeColumns(bool more);
    void fitCells();
    QSize windowSize() const;

    counter::ProductPanelLayout& m_layout;
    counter::ProductPages& m_products;
    Config m_config;
    BarcodeAwareTextField* m_filter = nullptr;
    QLabel* m_columnsText = nullptr;
    QWidget* m_columnsGroup = nullptr;
    // The gaps either side of the filter field, a hundredth of the window.
    std::array<QSpacerItem*, 2> m_gaps{};
    CategoryChips* m_chips = nullptr;
    ProductPagesModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QWidget* m_handle = nullptr;
    DragMove m_drag;                     // the panel is being moved
    std::optional<QPointF> m_resizeFrom; // the handle is being dragged
    double m_pinchStart = 0;
};
