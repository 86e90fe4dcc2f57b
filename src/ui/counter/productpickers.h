#pragma once

#include "base/result.h"
#include "ui/scanning/screenpickers.h"

class FavouritesButton;
class FavouritesPanel;
class Shop;

namespace counter {
struct ScanResult;
}

// The counter's ways of picking a product without scanning it, and its
// calculator (ScreenPickers): the floating product panel (the all-products
// button shows and hides it), the all-products list (the same button, with
// `ison15` = 1), the favourites button with its panel (with `ison35`), and
// the calculator of the menu. rebuild() shows them as the counter's state
// says, place() lays them over the body.
class ProductPickers : public ScreenPickers {
    Q_OBJECT
public:
    ProductPickers(Shop& shop, QWidget* body);

    void rebuild();
    void place() override;

    // The all-products button of the tool row.
    void allProductsTapped();
    // The favourites button.
    void favouritesTapped();

    FavouritesPanel* favouritesPanel() const { return m_favouritesPanel; }
    FavouritesButton* favouritesButton() const { return m_favouritesButton; }

private:
    enum class Path { PanelCard, Favourite, List };

    void addFromPanel(const Row& product) override { add(Path::PanelCard, product); }
    void addFromList(const Row& product) override { add(Path::List, product); }

    void add(Path path, const Row& product);
    // Shows what an add came to: the beep, the shortage notice or the pack
    // question and its opening.
    void finish(Path path, const Result<counter::ScanResult>& added);
    void openPack(Path path, const counter::ScanResult& asked);
    // A chip of either strip: its category chosen, or chosen off when it
    // was the one chosen; the panel's grid shows the choice. False for no
    // such chip.
    bool chooseCategory(int index);
    void panelChipTapped(int index);
    void favouritesChipTapped(int index);

    Shop& m_shop;
    FavouritesPanel* m_favouritesPanel = nullptr;
    FavouritesButton* m_favouritesButton = nullptr;
};
