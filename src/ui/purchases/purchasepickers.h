#pragma once

#include "data/row.h"

#include <QObject>

class CalculatorPanel;
class FloatingProductPanel;
class NewBuyScreen;
class QWidget;

// The purchase screen's ways of picking a product without scanning it, and
// its calculator: the floating product panel (the all-products button
// shows and hides it), the all-products list (the same button, with
// `ison15` = 1), and the calculator the menu opens. Each floats over the
// screen's body; rebuild() shows them as the state says, place() lays them
// over the body.
class PurchasePickers : public QObject {
    Q_OBJECT
public:
    PurchasePickers(NewBuyScreen& screen, QWidget* body);

    void rebuild();
    void place();

    // The all-products button of the tool row.
    void allProductsTapped();
    // The menu's calculator entry.
    void openCalculator();

    FloatingProductPanel* panel() const { return m_panel; }
    CalculatorPanel* calculator() const { return m_calculator; }

private:
    enum class Path { PanelTile, List };

    void add(Path path, const Row& product);
    void chipTapped(int index);
    void loadPanel(bool everyCategory);

    NewBuyScreen& m_screen;
    QWidget* m_body;
    FloatingProductPanel* m_panel = nullptr;
    CalculatorPanel* m_calculator = nullptr;
};
