#pragma once

#include <QWidget>

class QLabel;
class QFrame;

namespace counter {
struct ShopState;
}

// The bar under the cart: the total with tax, the totals box (the total in
// Arabic words, or as money text in the other languages), the number of
// products and the number of pieces.
class StatisticsBar : public QWidget {
    Q_OBJECT
public:
    explicit StatisticsBar(QWidget* parent = nullptr);

    // Shows the state's cart; `total` is the cart total just worked out.
    void showCart(const counter::ShopState& state, double total);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QLabel* m_totalLabel = nullptr;
    QLabel* m_total = nullptr;
    QFrame* m_wordsBox = nullptr;
    QLabel* m_words = nullptr;
    QLabel* m_productsLabel = nullptr;
    QLabel* m_products = nullptr;
    QLabel* m_piecesLabel = nullptr;
    QLabel* m_pieces = nullptr;
};
