#pragma once

#include "data/row.h"
#include "domain/counter/productpages.h"
#include "domain/counter/productpanellayout.h"

#include <QObject>
#include <QPointF>

#include <functional>

class BarcodeScannerService;
class CalculatorPanel;
class FloatingProductPanel;
class QWidget;

// What a screen that fills a basket, selling or buying, lends its pickers:
// where its state keeps them, how its products are offered, and how it
// shows its state again.
struct PickerSide {
    counter::PanelKeys keys;                       // the panel's place, size and columns
    // Which products are offered by stock, and whether they show their
    // pictures: read as the panel is made and as the list opens.
    std::function<counter::StockFilter()> stock;
    std::function<bool()> showImages;
    std::function<QString(const Row&)> priceText;  // the price on a card or a row
    counter::ProductPanelLayout* layout = nullptr;
    counter::ProductPages* panelProducts = nullptr; // the panel's grid
    counter::ProductPages* allProducts = nullptr;   // the all-products list
    bool* panelOpen = nullptr;
    bool* calculatorOpen = nullptr;
    QPointF* calculatorOffset = nullptr;
    BarcodeScannerService* reader = nullptr;
    QWidget* screen = nullptr;                     // over which the list opens
    std::function<void()> rebuild;
};

// A screen's ways of picking a product without scanning it, and its
// calculator: the floating product panel, the all-products list and the
// calculator the menu opens. Each floats over the screen's body; the side
// says what a product tapped in the panel or the list adds.
class ScreenPickers : public QObject {
    Q_OBJECT
public:
    // Lays the pickers shown over the body.
    virtual void place();
    // The menu's calculator entry.
    void openCalculator();

    FloatingProductPanel* panel() const { return m_panel; }
    CalculatorPanel* calculator() const { return m_calculator; }

protected:
    ScreenPickers(QObject* owner, PickerSide side, QWidget* body);

    // Shows the panel and the calculator as the state says, then place().
    void showPickers();
    // The all-products list, modal until it is closed.
    void openList();

    virtual void addFromPanel(const Row& product) = 0;
    virtual void addFromList(const Row& product) = 0;

    PickerSide m_side;
    QWidget* m_body;
    FloatingProductPanel* m_panel = nullptr;
    CalculatorPanel* m_calculator = nullptr;
};
