#pragma once

#include "ui/scanning/screenpickers.h"

class NewBuyScreen;

// The purchase screen's ways of picking a product without scanning it, and
// its calculator (ScreenPickers): the floating product panel (the
// all-products button shows and hides it), the all-products list (the same
// button, with `ison15` = 1), and the calculator the menu opens. rebuild()
// shows them as the state says, place() lays them over the body.
class PurchasePickers : public ScreenPickers {
    Q_OBJECT
public:
    PurchasePickers(NewBuyScreen& screen, QWidget* body);

    void rebuild();

    // The all-products button of the tool row.
    void allProductsTapped();

private:
    enum class Path { PanelTile, List };

    void addFromPanel(const Row& product) override { add(Path::PanelTile, product); }
    void addFromList(const Row& product) override { add(Path::List, product); }
    void add(Path path, const Row& product);
    void chipTapped(int index);
    void loadPanel(bool everyCategory);

    NewBuyScreen& m_screen;
};
