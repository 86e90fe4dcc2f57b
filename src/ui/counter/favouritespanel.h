#pragma once

#include <QAbstractListModel>
#include <QFrame>

class CategoryChips;
class QLabel;
class QListView;
class QStackedWidget;

namespace counter {
struct ShopState;
}

// The favourites of the chosen category (`shownFavourites`), one card each.
class FavouritesModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit FavouritesModel(const counter::ShopState& state, QObject* parent = nullptr);

    void refresh();
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const counter::ShopState& m_state;
};

// The favourites panel of the counter, the whole width and 200 high: a
// header with the number of favourites shown, the category strip, and the
// favourite cards side by side (or a note that the category has none). A
// card is tapped to add its product.
class FavouritesPanel : public QFrame {
    Q_OBJECT
public:
    explicit FavouritesPanel(const counter::ShopState& state, QWidget* parent = nullptr);

    // Shows the state's favourites and categories again.
    void refresh();

    CategoryChips* chips() const { return m_chips; }
    QListView* cards() const { return m_cards; }

    static constexpr int panelHeight = 200;

Q_SIGNALS:
    void categoryTapped(int index);
    void cardTapped(int index);

private:
    const counter::ShopState& m_state;
    QLabel* m_count = nullptr;
    CategoryChips* m_chips = nullptr;
    FavouritesModel* m_model = nullptr;
    QListView* m_cards = nullptr;
    QStackedWidget* m_body = nullptr;
};
